// The software rasteriser's shortcuts against the plain way they stand in for, byte for byte:
// triangle rows of a pixel or two blended in place, fringe ramps eight pixels at once (and rows
// that miss a sliver found with one test), sprite quads whose ends alone are checked for real
// texels, the light multiply that leaves clear pixels unread, and the halos' enlargement two
// columns at once.
#include <SDL2/SDL_surface.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "SurfaceBytes.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/SoftwareSpans.h"

namespace {

using namespace platform;
using test::Bytes;
using test::MakeSurface;

void Randomise(SDL_Surface* s, std::mt19937& rng) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = rng();
  }
}

const uint8_t* At(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + static_cast<ptrdiff_t>(x) * 4;
}

int CeilAbove(float t) {
  int i = static_cast<int>(t);
  return t > static_cast<float>(i) ? i + 1 : i;
}

// Triangles filled the long way: every row's three edges tested in turn, every span (however
// short) handed to the span loops. The rasteriser must give these bytes.
void PlainDraw(SDL_Surface* target, const SDL_Rect& clip, const std::vector<SDL_Vertex>& vertices, BlendMode blend) {
  const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  const int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
  if (cx1 <= cx0 || cy1 <= cy0) return;
  const bool additive = blend == BlendMode::Additive;
  for (size_t t = 0; t + 2 < vertices.size(); t += 3) {
    const SDL_Vertex *a = &vertices[t], *b = &vertices[t + 1], *c = &vertices[t + 2];
    float dx1 = b->position.x - a->position.x, dy1 = b->position.y - a->position.y;
    float dx2 = c->position.x - a->position.x, dy2 = c->position.y - a->position.y;
    float area = dx1 * dy2 - dy1 * dx2;
    if (!(std::fabs(area) > 1e-6f)) continue;
    if (area < 0) {
      std::swap(b, c);
      std::swap(dx1, dx2);
      std::swap(dy1, dy2);
      area = -area;
    }
    const float ymin = std::min({a->position.y, b->position.y, c->position.y});
    const float ymax = std::max({a->position.y, b->position.y, c->position.y});
    const float xmin = std::min({a->position.x, b->position.x, c->position.x});
    const float xmax = std::max({a->position.x, b->position.x, c->position.x});
    if (ymax < static_cast<float>(cy0) || ymin > static_cast<float>(cy1) || xmax < static_cast<float>(cx0) ||
        xmin > static_cast<float>(cx1))
      continue;
    const int j0 = std::max(cy0, static_cast<int>(std::ceil(std::max(ymin, static_cast<float>(cy0) - 1.0f) - 0.5f)));
    const int j1 =
        std::min(cy1 - 1, static_cast<int>(std::floor(std::min(ymax, static_cast<float>(cy1) + 1.0f) - 0.5f)));
    const float ca[4] = {float(a->color.r), float(a->color.g), float(a->color.b), float(a->color.a)};
    const float cb[4] = {float(b->color.r), float(b->color.g), float(b->color.b), float(b->color.a)};
    const float cc[4] = {float(c->color.r), float(c->color.g), float(c->color.b), float(c->color.a)};
    const bool uniform = std::equal(ca, ca + 4, cb) && std::equal(ca, ca + 4, cc);
    const bool alphaOnly = !uniform && std::equal(ca, ca + 3, cb) && std::equal(ca, ca + 3, cc);
    float gx[4] = {0, 0, 0, 0}, gy[4] = {0, 0, 0, 0};
    if (!uniform) {
      for (int k = 0; k < 4; ++k) {
        const float d1 = cb[k] - ca[k], d2 = cc[k] - ca[k];
        gx[k] = (d1 * dy2 - d2 * dy1) / area;
        gy[k] = (d2 * dx1 - d1 * dx2) / area;
      }
    } else if (a->color.a == 0) {
      continue;
    }
    struct Edge {
      float px, py, dx, dy, xPerY;
    };
    auto edge = [](const SDL_Vertex* p, const SDL_Vertex* q) {
      const float dx = q->position.x - p->position.x, dy = q->position.y - p->position.y;
      const SDL_Vertex* from = dy < 0.0f ? q : p;
      return Edge{from->position.x, from->position.y, dx, dy, dy != 0.0f ? dx / dy : 0.0f};
    };
    const Edge edges[3] = {edge(a, b), edge(b, c), edge(c, a)};
    for (int j = j0; j <= j1; ++j) {
      const float yc = static_cast<float>(j) + 0.5f;
      float xl = static_cast<float>(cx0), xr = static_cast<float>(cx1);
      bool empty = false;
      for (const Edge& e : edges) {
        if (e.dy > 0.0f) {
          xr = std::min(xr, e.px + (yc - e.py) * e.xPerY);
        } else if (e.dy < 0.0f) {
          xl = std::max(xl, e.px + (yc - e.py) * e.xPerY);
        } else if (float k = e.dx * (yc - e.py); k < 0.0f || (k == 0.0f && !(e.dx > 0.0f))) {
          empty = true;
        }
      }
      if (empty || !(xr > xl)) continue;
      const int i0 = std::max(cx0, CeilAbove(xl - 0.5f)), i1 = std::min(cx1, CeilAbove(xr - 0.5f));
      if (i1 <= i0) continue;
      auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                            static_cast<ptrdiff_t>(j) * target->pitch) +
                i0;
      const int n = i1 - i0;
      if (uniform) {
        spans::Uniform(d, n, a->color.r, a->color.g, a->color.b, a->color.a, additive);
        continue;
      }
      const float fx = static_cast<float>(i0) + 0.5f - a->position.x, fy = yc - a->position.y;
      int64_t v[4], step[4];
      for (int k = 0; k < 4; ++k) {
        float start = ca[k] + gx[k] * fx + gy[k] * fy;
        start = start > 0.0f ? std::min(start, 255.0f) : 0.0f;
        v[k] = static_cast<int64_t>(start * 65536.0f + 32768.0f);
        float g = gx[k] * 65536.0f;
        g = g > -1.7e7f ? std::min(g, 1.7e7f) : -1.7e7f;
        step[k] = static_cast<int64_t>(g);
      }
      if (alphaOnly)
        spans::AlphaRamp(d, n, a->color.r, a->color.g, a->color.b, v[3], step[3], additive);
      else
        spans::Gradient(d, n, v, step, additive);
    }
  }
}

SDL_Vertex Vertex(float x, float y, SDL_Color c) { return SDL_Vertex{{x, y}, c, {0, 0}}; }

// What strokes and shapes send: anti-aliased fringes (a pixel wide or less, at every angle,
// fading out), their solid cores, axis-aligned quads (horizontal edges), slivers and specks,
// and big gradient triangles, partly off the surface.
std::vector<SDL_Vertex> Fixture(std::mt19937& rng, int w, int h) {
  std::uniform_real_distribution<float> x(-10.0f, static_cast<float>(w) + 10.0f),
      y(-10.0f, static_cast<float>(h) + 10.0f), unit(0.0f, 1.0f);
  auto colour = [&](Uint8 alpha) {
    return SDL_Color{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), alpha};
  };
  std::vector<SDL_Vertex> v;
  auto quad = [&](SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_FPoint p3, SDL_Color c01, SDL_Color c23) {
    for (auto [p, c] : {std::pair{p0, c01}, {p1, c01}, {p2, c23}, {p0, c01}, {p2, c23}, {p3, c23}})
      v.push_back(Vertex(p.x, p.y, c));
  };
  for (int i = 0; i < 60; ++i) {
    // A stroke: a core and a fringe on each side, one colour, alpha falling to 0 outwards.
    const float angle = unit(rng) * 6.2832f, length = 3.0f + unit(rng) * 60.0f;
    const float width = 0.2f + unit(rng) * 3.0f, fringe = 0.3f + unit(rng) * 1.2f;
    const float ux = std::cos(angle), uy = std::sin(angle), nx = -uy, ny = ux;
    const float sx = x(rng), sy = y(rng), ex = sx + ux * length, ey = sy + uy * length;
    SDL_Color solid = colour(static_cast<Uint8>(i % 3 == 0 ? 255 : 1 + rng() % 255)), clear = solid;
    clear.a = 0;
    auto at = [&](float px, float py, float off) { return SDL_FPoint{px + nx * off, py + ny * off}; };
    const float hw = width / 2;
    quad(at(sx, sy, -hw), at(ex, ey, -hw), at(ex, ey, hw), at(sx, sy, hw), solid, solid);
    quad(at(sx, sy, hw), at(ex, ey, hw), at(ex, ey, hw + fringe), at(sx, sy, hw + fringe), solid, clear);
    quad(at(sx, sy, -hw - fringe), at(ex, ey, -hw - fringe), at(ex, ey, -hw), at(sx, sy, -hw), clear, solid);
  }
  for (int i = 0; i < 30; ++i) {
    // Axis-aligned boxes (whole and half pixels), specks and slivers.
    const float bx = std::round(x(rng) * 2) / 2, by = std::round(y(rng) * 2) / 2;
    const float bw = 0.5f + std::round(unit(rng) * 20) / 2, bh = 0.5f + std::round(unit(rng) * 20) / 2;
    const SDL_Color c = colour(static_cast<Uint8>(rng() % 256));
    quad({bx, by}, {bx + bw, by}, {bx + bw, by + bh}, {bx, by + bh}, c, c);
    const float px = x(rng), py = y(rng);
    v.push_back(Vertex(px, py, colour(200)));
    v.push_back(Vertex(px + unit(rng) * 1.5f, py + unit(rng) * 0.7f, colour(90)));
    v.push_back(Vertex(px - unit(rng), py + unit(rng) * 30.0f, colour(255)));
  }
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 3; ++k) v.push_back(Vertex(x(rng), y(rng), colour(static_cast<Uint8>(rng()))));
  return v;
}

TEST(TriangleShortcuts, GiveThePlainFillsBytes) {
  std::mt19937 rng(11);
  constexpr int kW = 97, kH = 83;
  auto fast = MakeSurface(kW, kH), plain = MakeSurface(kW, kH);
  ASSERT_TRUE(fast && plain);
  // The whole surface, a clip inside it, and thin bands of rows (the queue's band edges cut
  // every triangle that crosses them).
  const SDL_Rect clips[] = {{0, 0, kW, kH}, {7, 5, 61, 70}, {0, 30, kW, 1}, {0, 31, kW, 3}, {-5, 50, kW + 9, 17}};
  for (int round = 0; round < 6; ++round) {
    const std::vector<SDL_Vertex> vertices = Fixture(rng, kW, kH);
    std::vector<int> indices(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive})
      for (const SDL_Rect& clip : clips) {
        Randomise(fast.get(), rng);
        std::memcpy(plain->pixels, fast->pixels, static_cast<size_t>(fast->pitch) * kH);
        SoftwareRasterizer::Draw(fast.get(), clip, vertices.data(), indices.data(), static_cast<int>(indices.size()),
                                 blend);
        PlainDraw(plain.get(), clip, vertices, blend);
        ASSERT_EQ(Bytes(fast.get()), Bytes(plain.get()))
            << "round " << round << " clip " << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h
            << (blend == BlendMode::Additive ? " additive" : " alpha");
      }
  }
}

// Sprite rows checked only at each quad's ends: shrunk (several texels a pixel), enlarged,
// turned, mirrored and nearly edge-on sprites, at fractional places, so that spans start and
// end with pixels that fall off the texels; eight or four at once against one at a time.
TEST(SpriteShortcuts, QuadsCheckedAtTheirEndsGiveThePixelByPixelBytes) {
  std::mt19937 rng(5);
  constexpr int kW = 131, kH = 97, kSw = 23, kSh = 17;
  std::vector<uint32_t> sprite(static_cast<size_t>(kSw) * kSh);
  for (uint32_t& p : sprite) {
    const uint32_t a = rng() & 0xFF, c = a ? rng() % (a + 1) : 0;
    p = c | (c << 8) | ((a / 2) << 16) | (a << 24);
  }
  auto wide = MakeSurface(kW, kH), narrow = MakeSurface(kW, kH);
  ASSERT_TRUE(wide && narrow);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < 600; ++i) {
    const float turn = unit(rng) * 6.2832f, su = 0.15f + unit(rng) * 4.0f, sv = 0.15f + unit(rng) * 4.0f;
    const float mirror = i % 5 == 0 ? -1.0f : 1.0f;
    Vec2 u{std::cos(turn) * su * mirror, std::sin(turn) * su * mirror};
    Vec2 v = i % 7 == 0 ? Vec2{u.x * 0.9f + 0.01f, u.y * 0.9f}  // nearly parallel: edge-on
                        : Vec2{-std::sin(turn) * sv, std::cos(turn) * sv};
    Vec2 origin{unit(rng) * kW, unit(rng) * kH};
    if (i % 2 == 0) {
      // Axes in quarters and places in eighths put pixel centres right on the texels' edge,
      // where rounding leaves a span's first or last pixel off the real texels.
      auto snap = [](float f, float k) { return std::round(f * k) / k; };
      u = {snap(u.x, 4), snap(u.y, 4)};
      v = {snap(v.x, 4), snap(v.y, 4)};
      origin = {snap(origin.x, 8), snap(origin.y, 8)};
    }
    const SDL_Rect clip = i % 3 == 0 ? SDL_Rect{0, 0, kW, kH} : SDL_Rect{5 + i % 11, i % 40, 90, 1 + i % 13};
    const SDL_Color tint{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), 255};
    const BlendMode blend = i % 2 ? BlendMode::Additive : BlendMode::Alpha;
    Randomise(wide.get(), rng);
    std::memcpy(narrow->pixels, wide->pixels, static_cast<size_t>(wide->pitch) * kH);
    for (SDL_Surface* s : {wide.get(), narrow.get()}) {
      SoftwareRasterizer::wideSimd = s == wide.get();
      SoftwareRasterizer::BlitSprite(s, clip, sprite.data(), kSw, kSh, kSw, origin, u, v, tint, blend);
    }
    SoftwareRasterizer::wideSimd = true;
    ASSERT_EQ(Bytes(wide.get()), Bytes(narrow.get())) << "sprite " << i;
  }
}

// A light multiplied into a frame: every product of two bytes (frame pixel x, light pixel y
// of a 256 x 256 square), then a layer that is mostly clear (runs of clear pixels of every
// length around the eight- and four-pixel steps). Clear pixels stay clear, the others are
// Div255 of the product with their alpha kept, eight, four or one at a time.
TEST(LightShortcuts, ClearPixelsStayClearAndTheRestAreTheRoundedProduct) {
  std::mt19937 rng(3);
  for (bool everyProduct : {true, false})
    for (bool wide : {true, false}) {
      const int w = everyProduct ? 256 : 77, h = everyProduct ? 256 : 21, inset = everyProduct ? 0 : 3;
      const SDL_Rect area{inset, inset / 2, w - 2 * inset, h - inset};
      auto frame = MakeSurface(w, h), light = MakeSurface(area.w, area.h), before = MakeSurface(w, h);
      ASSERT_TRUE(frame && light && before);
      Randomise(light.get(), rng);
      Randomise(frame.get(), rng);
      for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) +
                                                static_cast<ptrdiff_t>(y) * frame->pitch);
        auto* lit = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(light->pixels) +
                                                static_cast<ptrdiff_t>(std::min(y, area.h - 1)) * light->pitch);
        for (int x = 0; x < w;) {
          if (everyProduct) {
            row[x] = static_cast<uint32_t>(x) * 0x01010101u;
            lit[x] = static_cast<uint32_t>(y) * 0x00010101u | (static_cast<uint32_t>(rng()) << 24);
            ++x;
            continue;
          }
          const int run = 1 + static_cast<int>(rng() % 13);
          if (rng() % 3 != 0) std::fill(row + x, row + std::min(w, x + run), 0u);
          x += run;
        }
      }
      std::memcpy(before->pixels, frame->pixels, static_cast<size_t>(frame->pitch) * h);
      SoftwareRasterizer::wideSimd = wide;
      SoftwareRasterizer::Multiply(frame.get(), area, light.get());
      SoftwareRasterizer::wideSimd = true;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uint8_t* was = At(before.get(), x, y);
          const uint8_t* now = At(frame.get(), x, y);
          const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
          for (int k = 0; k < 4; ++k) {
            int expect = was[k];
            if (inside && k < 3) {
              const uint8_t* l = At(light.get(), x - area.x, y - area.y);
              expect = static_cast<int>(spans::Div255(static_cast<uint32_t>(was[k]) * l[k]));
            }
            ASSERT_EQ(now[k], expect) << (wide ? "wide" : "narrow") << " pixel " << x << "," << y << " channel " << k;
          }
        }
    }
}

// The quarter-size halos enlarged eight output pixels (two small columns) at once against four:
// small pictures with clear patches, placed so that columns reach past either end of the row
// (the area starting left of the target, or running past its right edge), with used boxes
// that start on even and odd columns, over every row band.
TEST(HaloShortcuts, TwoColumnsAtOnceGiveTheFourPixelBytes) {
  std::mt19937 rng(21);
  constexpr int kW = 101, kH = 37, kSw = 29, kSh = 11;
  auto small = MakeSurface(kSw, kSh), wide = MakeSurface(kW, kH), narrow = MakeSurface(kW, kH);
  ASSERT_TRUE(small && wide && narrow);
  const SDL_Rect areas[] = {{0, 0, kW, kH}, {-7, 3, 4 * kSw, 4 * kSh}, {-2, -5, 4 * kSw, 4 * kSh}, {5, 1, 90, 30}};
  const SDL_Rect useds[] = {{0, 0, kSw, kSh}, {3, 2, 17, 6}, {4, 0, 1, kSh}, {10, 4, 2, 2}};
  for (int round = 0; round < 4; ++round) {
    Randomise(small.get(), rng);
    for (int y = 0; y < kSh; ++y) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(small->pixels) + static_cast<ptrdiff_t>(y) * small->pitch);
      for (int x = 0; x < kSw; ++x)
        if ((x / (2 + round) + y) % 3 == 0) row[x] = 0u;  // clear patches, as around halos
    }
    for (const SDL_Rect& area : areas)
      for (const SDL_Rect& used : useds)
        for (int rowBegin : {0, 13}) {
          Randomise(wide.get(), rng);
          std::memcpy(narrow->pixels, wide->pixels, static_cast<size_t>(wide->pitch) * kH);
          for (SDL_Surface* s : {wide.get(), narrow.get()}) {
            SoftwareRasterizer::wideSimd = s == wide.get();
            SoftwareRasterizer::AddEnlarged(s, area, small.get(), used, rowBegin, rowBegin + 19);
          }
          SoftwareRasterizer::wideSimd = true;
          ASSERT_EQ(Bytes(wide.get()), Bytes(narrow.get()))
              << "round " << round << " area " << area.x << "," << area.y << " used " << used.x << "," << used.y
              << " rows from " << rowBegin;
        }
  }
}

}  // namespace
