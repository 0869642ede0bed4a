/*
 * Turns polygons, discs, strokes and glows into coloured triangles, appended to one shared vertex
 * list and one index list. Hard-edged shapes are antialiased by geometry: a solid inside is
 * bordered by a band kFringe wide that fades to zero alpha. Indices are absolute positions in
 * vertices_, so each shape must note where its own vertices start. The scratch vectors are reused
 * from call to call, and both Fringe and Stroke overwrite clean_, so neither may be handed points
 * that live there.
 */
#include "platform/render/GeometryBatch.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Keeps the colour channels, so interpolation across a fringe changes only the alpha and does not
// darken the edge.
SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

SDL_Color ScaleAlpha(SDL_Color c, float s) {
  return {c.r, c.g, c.b, static_cast<Uint8>(std::clamp(c.a * s + 0.5f, 0.0f, 255.0f))};
}

// A quarter turn that keeps the length: (1, 0) becomes (0, 1). Stroke sides and cap directions all
// depend on this sense of rotation.
Vec2 LeftNormal(Vec2 d) { return {-d.y, d.x}; }

bool AllFinite(const Vec2* p, int n) {
  for (int i = 0; i < n; ++i)
    if (!IsFinite(p[i])) return false;
  return true;
}

// Shoelace sum; the sign gives the winding. The square (0,0), (1,0), (1,1), (0,1) gives +1, and
// the reverse order gives -1.
float SignedArea(const Vec2* p, int n) {
  float a = 0.0f;
  for (int i = 0; i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return 0.5f * a;
}

// Counts the edges crossed by a ray from q towards +x. The half-open comparison counts a vertex
// shared by two edges once and skips horizontal edges, so the division below never has a zero
// divisor.
bool InsideEvenOdd(const Vec2* p, int n, Vec2 q) {
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    if ((p[i].y > q.y) != (p[j].y > q.y)) {
      float x = p[j].x + (q.y - p[j].y) / (p[i].y - p[j].y) * (p[i].x - p[j].x);
      if (q.x < x) inside = !inside;
    }
  }
  return inside;
}

}  // namespace

int GeometryBatch::CircleSegments(float radiusPixels) {
  // Written as a negation so that NaN also takes this exit. Beyond it the argument of acos stays
  // above 0.5.
  if (!(radiusPixels > 0.5f)) return 6;
  // Half the angle of a side whose middle lies 0.25 pixel inside the true circle. Radius 8 gives a
  // step of 0.251, and pi / 0.251 = 12.5 rounds up to 13 sides.
  float step = std::acos(1.0f - 0.25f / radiusPixels);
  // For huge radii the step can round to 0; the floor keeps the division finite.
  int n = static_cast<int>(std::ceil(kPi / std::max(step, 1e-3f)));
  return std::clamp(n, 6, kMaxCircleSegments);
}

const Vec2* GeometryBatch::UnitCircle(int segments) {
  static std::vector<Vec2> tables[kMaxCircleSegments + 1];
  segments = std::clamp(segments, 1, kMaxCircleSegments);
  std::vector<Vec2>& t = tables[segments];
  // Each table is filled on first use and not changed afterwards, so the returned pointer stays
  // valid.
  if (t.empty()) {
    t.reserve(static_cast<size_t>(segments));
    float step = 2.0f * kPi / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i)
      t.push_back(Vec2{std::cos(step * static_cast<float>(i)), std::sin(step * static_cast<float>(i))});
  }
  return t.data();
}

int GeometryBatch::Add(Vec2 p, SDL_Color c) {
  SDL_Vertex v;
  v.position = {p.x, p.y};
  v.color = c;
  v.tex_coord = {0.0f, 0.0f};
  vertices_.push_back(v);
  return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::Triangle(Vec2 a, SDL_Color ca, Vec2 b, SDL_Color cb, Vec2 c, SDL_Color cc) {
  // Checked before the first Add, so a refused triangle leaves no unused vertices behind.
  if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) return;
  int ia = Add(a, ca), ib = Add(b, cb), ic = Add(c, cc);
  Tri(ia, ib, ic);
}

// A fan from points[0], which covers the outline only if it is convex. Five points give three
// triangles.
void GeometryBatch::FillConvex(const Vec2* points, int count, SDL_Color color) {
  if (count < 3 || !AllFinite(points, count)) return;
  int first = Add(points[0], color);
  int prev = Add(points[1], color);
  for (int i = 2; i < count; ++i) {
    int cur = Add(points[i], color);
    Tri(first, prev, cur);
    prev = cur;
  }
  // The winding tells Fringe which side is outside; an outline with almost no area has no clear
  // outside and gets no fringe.
  float area = SignedArea(points, count);
  if (std::fabs(area) > 1e-6f) Fringe(points, count, color, area > 0 ? 1.0f : -1.0f);
}

void GeometryBatch::Fringe(const Vec2* points, int count, SDL_Color color, float outwardSign) {
  // Coinciding neighbours are dropped first, since an edge of no length has no direction to take a
  // normal from.
  clean_.clear();
  for (int i = 0; i < count; ++i)
    if (clean_.empty() || (points[i] - clean_.back()).SqrLength() > 1e-6f) clean_.push_back(points[i]);
  while (clean_.size() > 1 && (clean_.front() - clean_.back()).SqrLength() <= 1e-6f) clean_.pop_back();
  int n = static_cast<int>(clean_.size());
  if (n < 3) return;
  SDL_Color outer = Transparent(color);
  // Point i puts its solid vertex at base + 2i and its transparent one at base + 2i + 1; the quads
  // below rely on this.
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    Vec2 p = clean_[i];
    Vec2 d0 = (p - clean_[(i + n - 1) % n]).Normalized();
    Vec2 d1 = (clean_[(i + 1) % n] - p).Normalized();
    // Outward normal: for positive area the inside is on the left of each edge.
    Vec2 n0 = Vec2{d0.y, -d0.x} * outwardSign;
    Vec2 n1 = Vec2{d1.y, -d1.x} * outwardSign;
    Vec2 m = n0 + n1;
    float ml = m.Length();
    // At a spike that folds back on itself the two normals cancel, so one edge's normal stands in.
    m = ml > 1e-3f ? m / ml : n0;
    // Dividing by cosHalf keeps the band kFringe wide along both edges: at a square corner cosHalf
    // is 0.707 and the outer point moves out 1.41 times kFringe.
    float cosHalf = std::max(Vec2::Dot(m, n0), 0.5f);  // caps the mitre at twice the fringe
    Add(p, color);
    Add(p + m * (kFringe / cosHalf), outer);
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    Quad(base + 2 * i, base + 2 * j, base + 2 * j + 1, base + 2 * i + 1);
  }
}

// Cuts the shape into horizontal slabs at every vertex and every crossing. Inside a slab the edges
// keep their left-to-right order, so the fill is a row of trapezoids between edges 0 and 1, 2 and
// 3, and so on.
void GeometryBatch::FillEvenOdd(const Vec2* points, int count, SDL_Color color) {
  if (count < 3 || !AllFinite(points, count)) return;
  edges_.clear();
  ys_.clear();
  for (int i = 0; i < count; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % count];
    ys_.push_back(a.y);
    if (a.y == b.y) continue;  // horizontal edges bound no slab
    // Edges run from smaller to larger y, so yTop < yBottom holds below and the slope is x per
    // unit of y.
    if (b.y < a.y) std::swap(a, b);
    edges_.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
  }
  if (edges_.size() < 2) return;
  std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });
  auto xAt = [](const Edge& e, float y) { return e.xTop + (y - e.yTop) * e.slope; };

  // Every crossing of two edges starts a slab, so that no two edges cross inside one.
  bool crossed = false;
  for (size_t i = 0; i < edges_.size(); ++i) {
    const Edge& e = edges_[i];
    // Sorting by yTop lets the scan stop at the first edge that starts at or past the end of e.
    for (size_t j = i + 1; j < edges_.size() && edges_[j].yTop < e.yBottom; ++j) {
      const Edge& f = edges_[j];
      float y0 = std::max(e.yTop, f.yTop), y1 = std::min(e.yBottom, f.yBottom);
      if (y1 <= y0) continue;
      float da = xAt(e, y0) - xAt(f, y0), db = xAt(e, y1) - xAt(f, y1);
      // Strict signs: edges that merely meet at a shared vertex have a difference of 0 there and
      // do not count as crossing.
      if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
        // The gap changes linearly with y: da = -2 and db = 6 give -2 / -8, a quarter of the way
        // from y0 to y1.
        ys_.push_back(y0 + (y1 - y0) * (da / (da - db)));
        crossed = true;
      }
    }
  }
  std::sort(ys_.begin(), ys_.end());
  ys_.erase(std::unique(ys_.begin(), ys_.end()), ys_.end());

  active_.clear();
  size_t next = 0;
  for (size_t s = 0; s + 1 < ys_.size(); ++s) {
    float y0 = ys_[s], y1 = ys_[s + 1];
    if (y1 - y0 < 1e-5f) continue;
    // Edges are tested at the middle of the slab, where no vertex lies, so it is clear which ones
    // span it.
    float ym = 0.5f * (y0 + y1);
    while (next < edges_.size() && edges_[next].yTop < ym) active_.push_back(static_cast<int>(next++));
    active_.erase(std::remove_if(active_.begin(), active_.end(), [&](int k) { return edges_[k].yBottom <= ym; }),
                  active_.end());
    order_.clear();
    for (int k : active_) order_.emplace_back(xAt(edges_[k], ym), k);
    std::sort(order_.begin(), order_.end());
    // Steps by two because the gap between edges 1 and 2 is outside under the even-odd rule.
    for (size_t k = 0; k + 1 < order_.size(); k += 2) {
      const Edge& a = edges_[order_[k].second];
      const Edge& b = edges_[order_[k + 1].second];
      float xa0 = xAt(a, y0), xa1 = xAt(a, y1), xb0 = xAt(b, y0), xb1 = xAt(b, y1);
      // Skipped only when both ends are closed up; a triangle tip has one closed end and is still
      // drawn.
      if (xb0 - xa0 < 1e-6f && xb1 - xa1 < 1e-6f) continue;
      int i0 = Add({xa0, y0}, color), i1 = Add({xb0, y0}, color), i2 = Add({xb1, y1}, color),
          i3 = Add({xa1, y1}, color);
      Quad(i0, i1, i2, i3);
    }
  }

  if (!crossed) {
    // Without crossings one winding holds for the whole outline, so a single mitred fringe will
    // do.
    float area = SignedArea(points, count);
    if (std::fabs(area) > 1e-6f) Fringe(points, count, color, area > 0 ? 1.0f : -1.0f);
    return;
  }
  // Self-crossing: each edge finds its own outside by probing half a pixel to one side.
  SDL_Color outer = Transparent(color);
  for (int i = 0; i < count; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % count];
    Vec2 d = (b - a).Normalized();
    if (d.SqrLength() == 0.0f) continue;
    Vec2 nrm = LeftNormal(d);
    Vec2 mid = (a + b) * 0.5f;
    bool leftInside = InsideEvenOdd(points, count, mid + nrm * 0.5f);
    bool rightInside = InsideEvenOdd(points, count, mid - nrm * 0.5f);
    if (leftInside == rightInside) continue;  // an edge lying inside the fill
    Vec2 out = (leftInside ? -nrm : nrm) * kFringe;
    int ia = Add(a, color), ib = Add(b, color), ic = Add(b + out, outer), id = Add(a + out, outer);
    Quad(ia, ib, ic, id);
  }
}

void GeometryBatch::FillCircle(Vec2 center, float radius, SDL_Color color) {
  if (!IsFinite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return;
  // A radius of 0.25 is drawn as 0.5 with a quarter of the alpha, which is the ratio of the two
  // areas.
  if (radius < 0.5f) {
    // Sub-pixel dots keep their coverage as alpha.
    color = ScaleAlpha(color, (radius / 0.5f) * (radius / 0.5f));
    radius = 0.5f;
  }
  int segs = CircleSegments(radius);
  // Written in place (a particle burst is hundreds of these a frame): the centre, then a rim
  // and a fringe corner per side; a triangle to the rim and a fringe quad per side.
  const auto c = static_cast<int>(vertices_.size());
  const int base = c + 1;
  // Resized before the pointer is taken, since growing the vector may move its storage.
  vertices_.resize(vertices_.size() + 1 + 2 * static_cast<size_t>(segs));
  SDL_Vertex* v = vertices_.data() + c;
  const SDL_Color outer = Transparent(color);
  *v++ = {{center.x, center.y}, color, {0.0f, 0.0f}};
  const Vec2* unit = UnitCircle(segs);
  for (int i = 0; i < segs; ++i) {
    const Vec2 rim = center + unit[i] * radius, fringe = center + unit[i] * (radius + kFringe);
    *v++ = {{rim.x, rim.y}, color, {0.0f, 0.0f}};
    *v++ = {{fringe.x, fringe.y}, outer, {0.0f, 0.0f}};
  }
  indices_.resize(indices_.size() + 9 * static_cast<size_t>(segs));
  int* t = indices_.data() + indices_.size() - 9 * static_cast<size_t>(segs);
  for (int i = 0; i < segs; ++i) {
    const int a = base + 2 * i, b = base + 2 * ((i + 1) % segs);
    // Tri(c, a, b), then Quad(a, b, b + 1, a + 1) as its two triangles.
    const int k[9] = {c, a, b, a, b, b + 1, a, b + 1, a + 1};
    for (int n = 0; n < 9; ++n) t[n] = k[n];
    t += 9;
  }
}

// Draws a pie slice from the unit vector `from` through the signed angle `sweep`, with its own
// fringe. The caller adds the centre vertex and passes its index.
void GeometryBatch::Fan(Vec2 center, Vec2 from, float sweep, float radius, SDL_Color color, int centerIndex) {
  float step = 2.0f * kPi / static_cast<float>(CircleSegments(radius));
  // At least one step, which also keeps the next division valid for a zero sweep. A half turn at
  // radius 8 covers 6.5 of 13 sides and takes 7 steps.
  int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
  float a = sweep / static_cast<float>(steps);
  float ca = std::cos(a), sa = std::sin(a);
  SDL_Color outer = Transparent(color);
  Vec2 u = from;
  int rim = Add(center + u * radius, color);
  int fr = Add(center + u * (radius + kFringe), outer);
  for (int k = 0; k < steps; ++k) {
    // Rotating by the fixed step needs sine and cosine only once per fan.
    u = {u.x * ca - u.y * sa, u.x * sa + u.y * ca};
    int rim2 = Add(center + u * radius, color);
    int fr2 = Add(center + u * (radius + kFringe), outer);
    Tri(centerIndex, rim, rim2);
    Quad(rim, rim2, fr2, fr);
    rim = rim2;
    fr = fr2;
  }
}

// Each kept point yields a cross-section of four vertices, and strips join the section leaving one
// point to the section entering the next. Sharp corners have two different sections; the others
// share one.
void GeometryBatch::Stroke(const Vec2* points, const float* halfWidths, const SDL_Color* colors, int count, bool closed,
                           bool roundCaps) {
  if (count < 1 || !AllFinite(points, count)) return;
  clean_.clear();
  cleanWidth_.clear();
  cleanColor_.clear();
  for (int i = 0; i < count; ++i) {
    // Of coinciding points the first keeps its width and colour.
    if (!clean_.empty() && (points[i] - clean_.back()).SqrLength() <= 1e-6f) continue;
    float hw = std::isfinite(halfWidths[i]) ? std::max(halfWidths[i], 0.0f) : 0.0f;
    SDL_Color c = colors[i];
    if (hw < 0.5f) {
      // Hairlines: draw one pixel wide and keep the coverage as alpha.
      c = ScaleAlpha(c, hw / 0.5f);
      // This also keeps hw above zero, which `section` divides by.
      hw = 0.5f;
    }
    clean_.push_back(points[i]);
    cleanWidth_.push_back(hw);
    cleanColor_.push_back(c);
  }
  // A closed line may repeat its first point at the end; the repeat would give the closing segment
  // no direction.
  if (closed)
    while (clean_.size() > 1 && (clean_.front() - clean_.back()).SqrLength() <= 1e-6f) {
      clean_.pop_back();
      cleanWidth_.pop_back();
      cleanColor_.pop_back();
    }
  int n = static_cast<int>(clean_.size());
  if (n == 1) {
    // A single point has no direction, so only round caps can show it, as a dot.
    if (roundCaps) FillCircle(clean_[0], cleanWidth_[0], cleanColor_[0]);
    return;
  }
  // Two points enclose nothing, and closing them would draw the same segment twice.
  if (closed && n < 3) closed = false;

  struct Section {
    int lo, l, r, ro;  // left fringe, left edge, right edge, right fringe
  };
  auto section = [&](Vec2 p, Vec2 offset, float hw, SDL_Color c) {
    // The offset may be a mitre longer than hw. Scaling it by this ratio puts the fringe kFringe
    // beyond the edge, measured square to the segment.
    float s = (hw + kFringe) / hw;
    Section sec;
    sec.lo = Add(p + offset * s, Transparent(c));
    sec.l = Add(p + offset, c);
    sec.r = Add(p - offset, c);
    sec.ro = Add(p - offset * s, Transparent(c));
    return sec;
  };
  auto strip = [&](const Section& a, const Section& b) {
    Quad(a.lo, a.l, b.l, b.lo);
    Quad(a.l, a.r, b.r, b.l);
    Quad(a.r, a.ro, b.ro, b.r);
  };

  Section firstIn{}, prevOut{};
  for (int i = 0; i < n; ++i) {
    Vec2 p = clean_[i];
    float hw = cleanWidth_[i];
    SDL_Color c = cleanColor_[i];
    bool hasPrev = closed || i > 0;
    bool hasNext = closed || i < n - 1;
    Vec2 dPrev = hasPrev ? (p - clean_[(i + n - 1) % n]).Normalized() : Vec2{};
    Vec2 dNext = hasNext ? (clean_[(i + 1) % n] - p).Normalized() : Vec2{};
    Section in{}, out{};
    if (!hasPrev) {
      Vec2 nrm = LeftNormal(dNext);
      out = section(p, nrm * hw, hw, c);
      if (roundCaps) {
        // A positive half turn from the left normal passes through the backward direction: for a
        // line along (1, 0) it goes from (0, 1) through (-1, 0).
        Fan(p, nrm, kPi, hw, c, Add(p, c));
      } else {
        int a = Add(p - dNext * kFringe + nrm * hw, Transparent(c));
        int b = Add(p - dNext * kFringe - nrm * hw, Transparent(c));
        Quad(out.l, a, b, out.r);
      }
    } else if (!hasNext) {
      Vec2 nrm = LeftNormal(dPrev);
      in = section(p, nrm * hw, hw, c);
      if (roundCaps) {
        // Starting from the opposite normal makes the same positive half turn bulge forward.
        Fan(p, -nrm, kPi, hw, c, Add(p, c));
      } else {
        // A butt end fades out over kFringe past the end point, across the stroke's full width.
        int a = Add(p + dPrev * kFringe + nrm * hw, Transparent(c));
        int b = Add(p + dPrev * kFringe - nrm * hw, Transparent(c));
        Quad(in.l, a, b, in.r);
      }
    } else {
      Vec2 n0 = LeftNormal(dPrev), n1 = LeftNormal(dNext);
      Vec2 m = n0 + n1;
      float ml = m.Length();
      float cosHalf = ml > 1e-4f ? Vec2::Dot(m / ml, n0) : 0.0f;
      // Holds for turns of up to 120 degrees, so a mitre reaches at most twice the half width; a
      // right angle gives 1.41 times.
      if (cosHalf >= 0.5f) {
        in = out = section(p, m / ml * (hw / cosHalf), hw, c);
      } else {
        // Sharp turn: end one segment square, start the next square, round the outer corner.
        in = section(p, n0 * hw, hw, c);
        out = section(p, n1 * hw, hw, c);
        float sweep = std::atan2(Vec2::Cross(n0, n1), Vec2::Dot(n0, n1));
        bool leftTurn = Vec2::Cross(dPrev, dNext) > 0.0f;
        // The gap opens on the side away from the turn, which is the right side for a left turn.
        // The sweep from n0 to n1 is also the sweep between their opposites.
        Fan(p, leftTurn ? -n0 : n0, sweep, hw, c, Add(p, c));
      }
    }
    if (i == 0) firstIn = in;
    if (i > 0) strip(prevOut, in);
    prevOut = out;
  }
  // The first point's entering section was kept so that the last segment can end on the same
  // vertices.
  if (closed) strip(prevOut, firstIn);
}

// Draws concentric rings: ring r lies at ringRadii[r] times the radius and has profile[r] times
// the colour's alpha. A positive sidesForRadius sets the number of sides from a radius other than
// the drawn one.
void GeometryBatch::RadialProfile(Vec2 center, float radius, SDL_Color color, const float* profile,
                                  const float* ringRadii, int rings, float sidesForRadius) {
  if (!IsFinite(center) || !(radius > 0.0f) || !std::isfinite(radius) || rings < 2) return;
  // Soft discs hide their facets: fewer sides than a hard edge needs.
  int segs = std::clamp(GeometryBatch::CircleSegments(sidesForRadius > 0.0f ? sidesForRadius : radius) / 2, 8, 40);
  const Vec2* unit = UnitCircle(segs);
  int prevBase = -1;
  bool prevIsPoint = false;
  for (int r = 0; r < rings; ++r) {
    SDL_Color c = ScaleAlpha(color, profile[r]);
    float rad = ringRadii[r] * radius;
    int base = static_cast<int>(vertices_.size());
    // A ring of no radius is one vertex, joined to the next ring by single triangles. With 8
    // sides, a centre and two rings make 8 triangles and then 8 quads.
    bool isPoint = rad <= 0.0f;
    if (isPoint) {
      Add(center, c);
    } else {
      for (int i = 0; i < segs; ++i) Add(center + unit[i] * rad, c);
    }
    // Nothing joins a ring to a centre point that comes after it, so a centre point belongs first
    // in the list.
    if (prevBase >= 0 && !isPoint) {
      for (int i = 0; i < segs; ++i) {
        int j = (i + 1) % segs;
        if (prevIsPoint)
          Tri(prevBase, base + i, base + j);
        else
          Quad(prevBase + i, prevBase + j, base + j, base + i);
      }
    }
    prevBase = base;
    prevIsPoint = isPoint;
  }
}

void GeometryBatch::Glow(Vec2 center, float radius, SDL_Color color) {
  RadialProfile(center, radius, color, kGlowProfile, kGlowRadii, kGlowRings);
}

}  // namespace platform
