#include "platform/render/SdlDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/TextCache.h"

namespace platform {
namespace {

Uint8 ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, so + 0.5 rounds half up
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_BlendMode ToSdlBlend(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

/// Sprites hold premultiplied colour: over is (1, 1 - source alpha); additive adds the colour
/// and leaves the alpha.
SDL_BlendMode PremultipliedBlend(BlendMode b) {
  if (b == BlendMode::Additive)
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

constexpr int kSpriteBorder = 2;      // transparent texels around every sprite
constexpr int kMaxSpriteSide = 1024;  // larger looks are painted as shapes
constexpr int kMaxSpritePixels = 200 * 200;
constexpr size_t kSpriteBudget = 1 << 21;  // pixels kept (8 MiB) before old looks go
constexpr uint64_t kSpriteLifetime = 120;  // frames a look is kept without being drawn
constexpr int kAtlasSide = 2048;
constexpr int kFirstAtlasSide = 512;
constexpr int kHaloScale = 4;  // software halos: output pixels per halo pixel, each way (AddEnlarged's)
// GPU glows come from discs of these sides (texels across): the smallest at least as wide as
// the glow on screen, so a disc is only ever enlarged (no shimmer from skipped texels).
constexpr int kGlowSides[] = {8, 16, 32, 64, 128};
constexpr uint64_t kGlowKey = 0x676C6F7764697363ull;
constexpr uint64_t kTextKey = 0x74657874676C7970ull;

/// Pixels per unit rounded to a step of 1/16 octave (a look that grows smoothly repaints a
/// few times, not every frame); the quad makes up the difference.
float Bucket(float pixelsPerUnit) { return std::exp2(std::round(std::log2(pixelsPerUnit) * 16.0f) / 16.0f); }

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

/// The smallest rectangle holding every texel that is not clear (empty when all are).
SDL_Rect UsedTexels(const std::vector<uint32_t>& pixels, int w, int h) {
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = pixels.data() + static_cast<ptrdiff_t>(y) * w;
    int first = 0;
    while (first < w && row[first] == 0) ++first;
    if (first == w) continue;
    int last = w - 1;
    while (row[last] == 0) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last + 1);
    y0 = std::min(y0, y);
    y1 = y + 1;
  }
  return x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
}

Rect Normalized(Rect r) {
  if (r.w < 0) {
    r.x += r.w;
    r.w = -r.w;
  }
  if (r.h < 0) {
    r.y += r.h;
    r.h = -r.h;
  }
  return r;
}

/// A straight colour premultiplied by its alpha (the alpha kept), as the atlas's texels are.
SDL_Color Premultiplied(SDL_Color c) {
  auto times = [a = c.a](Uint8 v) { return static_cast<Uint8>((v * a + 127) / 255); };
  return {times(c.r), times(c.g), times(c.b), c.a};
}

}  // namespace

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer, TextCache* text) : renderer_(renderer), text_(text) {}

SdlDrawContext::~SdlDrawContext() { DropAtlas(); }

void SdlDrawContext::SetRenderer(SDL_Renderer* renderer) {
  if (renderer != renderer_) DropAtlas();
  renderer_ = renderer;
}

void SdlDrawContext::BeginWorld(Vec2 cameraPosition, float orthographicSize, const Rect& viewport) {
  FlushBatch();
  float halfH = std::isfinite(orthographicSize) && orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  float scale = 0.5f * viewport.h / halfH;
  if (!IsFinite(cameraPosition)) cameraPosition = {};
  sx_ = scale;
  sy_ = -scale;
  ox_ = viewport.x + 0.5f * viewport.w - cameraPosition.x * sx_;
  oy_ = viewport.y + 0.5f * viewport.h - cameraPosition.y * sy_;
  unitsPerPixel = 1.0f / scale;
  SetClip(viewport);
}

void SdlDrawContext::SetClip(const Rect& viewport) {
  int x0 = static_cast<int>(std::floor(viewport.x)), y0 = static_cast<int>(std::floor(viewport.y));
  int x1 = static_cast<int>(std::ceil(viewport.x + viewport.w)),
      y1 = static_cast<int>(std::ceil(viewport.y + viewport.h));
  clip_ = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  if (renderer_) SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlDrawContext::BeginScreen(const Rect& viewport) {
  FlushBatch();
  sx_ = viewport.w / Input::kCanvasWidth;
  sy_ = viewport.h / Input::kCanvasHeight;
  ox_ = viewport.x;
  oy_ = viewport.y;
  unitsPerPixel = sx_ > 0 ? 1.0f / sx_ : 1.0f;
  SetClip(viewport);
}

void SdlDrawContext::BeginPixels() {
  FlushBatch();
  sx_ = sy_ = 1.0f;
  ox_ = oy_ = 0.0f;
  unitsPerPixel = 1.0f;
  clip_ = {0, 0, 1 << 20, 1 << 20};
  if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawContext::Submit(GeometryBatch& batch, BlendMode mode) {
  if (!spriteIndices_.empty()) {
    if (tracking_) Touch(spriteVertices_.data(), spriteVertices_.size());
    SDL_SetTextureBlendMode(atlas_, PremultipliedBlend(mode));
    SDL_RenderGeometry(renderer_, atlas_, spriteVertices_.data(), static_cast<int>(spriteVertices_.size()),
                       spriteIndices_.data(), static_cast<int>(spriteIndices_.size()));
    spriteVertices_.clear();
    spriteIndices_.clear();
  }
  if (batch.Empty()) return;
  const auto& v = batch.vertices();
  const auto& idx = batch.indices();
  if (cpuTarget_) {
    if (renderer_) SDL_RenderFlush(renderer_);  // text queued on the same surface goes first
    raster_.Draw(cpuTarget_, clip_, v.data(), idx.data(), static_cast<int>(idx.size()), mode);
  } else {
    if (tracking_) Touch(v.data(), v.size());
    SDL_SetRenderDrawBlendMode(renderer_, ToSdlBlend(mode));
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
  batch.Clear();
}

void SdlDrawContext::FlushBatch() { Submit(batch_, batchBlend_); }

void SdlDrawContext::Flush() {
  FlushBatch();
  raster_.Flush();
}

void SdlDrawContext::TrackBounds() {
  FlushBatch();
  tracking_ = true;
  touched_[0] = touched_[1] = 1e30f;
  touched_[2] = touched_[3] = -1e30f;
}

SDL_Rect SdlDrawContext::TakeBounds() {
  FlushBatch();
  tracking_ = false;
  if (!(touched_[0] <= touched_[2] && touched_[1] <= touched_[3])) return {0, 0, 0, 0};
  // Whole pixels around every point sent, cut to the clip.
  auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
  int x0 = std::max(pixel(std::floor(touched_[0])), clip_.x), y0 = std::max(pixel(std::floor(touched_[1])), clip_.y);
  int x1 = std::min(pixel(std::ceil(touched_[2])), clip_.x + clip_.w),
      y1 = std::min(pixel(std::ceil(touched_[3])), clip_.y + clip_.h);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

void SdlDrawContext::Touch(const SDL_Vertex* v, size_t n) {
  for (size_t i = 0; i < n; ++i) Touch(v[i].position.x, v[i].position.y, v[i].position.x, v[i].position.y);
}

void SdlDrawContext::Touch(float x0, float y0, float x1, float y1) {
  // A point that is not finite may touch anything.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    x0 = y0 = -1e30f;
    x1 = y1 = 1e30f;
  }
  touched_[0] = std::min(touched_[0], x0);
  touched_[1] = std::min(touched_[1], y0);
  touched_[2] = std::max(touched_[2], x1);
  touched_[3] = std::max(touched_[3], y1);
}

void SdlDrawContext::FlushHalos() {
  FlushBatch();
  Submit(halos_, BlendMode::Additive);
  if (cpuTarget_ && !cpuHalos_.empty()) {
    if (renderer_) SDL_RenderFlush(renderer_);
    // Halos are wide and soft: filled at a quarter of the resolution, then added once.
    int x0 = std::max(clip_.x, 0), y0 = std::max(clip_.y, 0);
    int x1 = std::min(clip_.x + clip_.w, cpuTarget_->w), y1 = std::min(clip_.y + clip_.h, cpuTarget_->h);
    int w = (std::max(x1 - x0, 0) + kHaloScale - 1) / kHaloScale,
        h = (std::max(y1 - y0, 0) + kHaloScale - 1) / kHaloScale;
    if (w > 0 && h > 0) {
      const float k = 1.0f / kHaloScale;
      float ux0 = 1e30f, uy0 = 1e30f, ux1 = -1e30f, uy1 = -1e30f;
      smallHalos_.clear();
      for (const CpuHalo& halo : cpuHalos_) {
        float cx = (halo.center.x - static_cast<float>(x0)) * k, cy = (halo.center.y - static_cast<float>(y0)) * k;
        float r = halo.radius * k;
        smallHalos_.push_back({cx, cy, r, halo.color});
        ux0 = std::min(ux0, cx - r);
        uy0 = std::min(uy0, cy - r);
        ux1 = std::max(ux1, cx + r);
        uy1 = std::max(uy1, cy + r);
      }
      auto clampTo = [](float v, int hi) { return std::clamp(static_cast<int>(std::floor(v)), 0, hi); };
      SDL_Rect used{clampTo(ux0, w), clampTo(uy0, h), 0, 0};
      used.w = clampTo(ux1 + 1.0f, w) - used.x;
      used.h = clampTo(uy1 + 1.0f, h) - used.y;
      // Each band of the frame fills the small rows it reads: no wait for the whole small picture.
      raster_.AddHalos(cpuTarget_, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, w, h, smallHalos_.data(),
                       static_cast<int>(smallHalos_.size()), used);
    }
  }
  cpuHalos_.clear();
}

void SdlDrawContext::Prepare() {
  if (!spriteIndices_.empty()) FlushBatch();
  if (blend != batchBlend_) {
    FlushBatch();
    batchBlend_ = blend;
  }
}

SDL_Color SdlDrawContext::ToSdl(Color c) const { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)}; }

void SdlDrawContext::ToPixelsInto(const std::vector<Vec2>& points) {
  px_.clear();
  for (Vec2 p : points) px_.push_back(ToPixels(p));
}

void SdlDrawContext::FillPolygon(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3) return;
  Prepare();
  ToPixelsInto(points);
  batch_.FillEvenOdd(px_.data(), static_cast<int>(px_.size()), ToSdl(color));
}

void SdlDrawContext::FillConvexPolygon(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3) return;
  Prepare();
  ToPixelsInto(points);
  batch_.FillConvex(px_.data(), static_cast<int>(px_.size()), ToSdl(color));
}

void SdlDrawContext::FillCircle(Vec2 center, float radius, Color color) {
  Prepare();
  batch_.FillCircle(ToPixels(center), radius * pixelsPerUnit(), ToSdl(color));
}

void SdlDrawContext::Stroke(const std::vector<Vec2>& points, float width, Color color, bool closed) {
  if (points.empty()) return;
  Prepare();
  ToPixelsInto(points);
  widths_.assign(points.size(), 0.5f * width * pixelsPerUnit());
  colors_.assign(points.size(), ToSdl(color));
  batch_.Stroke(px_.data(), widths_.data(), colors_.data(), static_cast<int>(px_.size()), closed,
                cap == StrokeCap::Round);
}

void SdlDrawContext::StrokeGradient(const std::vector<Vec2>& points, float width, const std::vector<Color>& colors,
                                    bool closed) {
  if (points.empty()) return;
  Prepare();
  ToPixelsInto(points);
  widths_.assign(points.size(), 0.5f * width * pixelsPerUnit());
  colors_.clear();
  for (size_t i = 0; i < points.size(); ++i)
    colors_.push_back(ToSdl(i < colors.size() ? colors[i] : (colors.empty() ? Color::White() : colors.back())));
  batch_.Stroke(px_.data(), widths_.data(), colors_.data(), static_cast<int>(px_.size()), closed,
                cap == StrokeCap::Round);
}

void SdlDrawContext::StrokeVarying(const std::vector<Vec2>& points, const std::vector<float>& widths,
                                   const std::vector<Color>& colors, bool closed) {
  if (points.empty()) return;
  Prepare();
  ToPixelsInto(points);
  widths_.clear();
  colors_.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    float w = i < widths.size() ? widths[i] : (widths.empty() ? 0.0f : widths.back());
    widths_.push_back(0.5f * w * pixelsPerUnit());
    colors_.push_back(ToSdl(i < colors.size() ? colors[i] : (colors.empty() ? Color::White() : colors.back())));
  }
  batch_.Stroke(px_.data(), widths_.data(), colors_.data(), static_cast<int>(px_.size()), closed,
                cap == StrokeCap::Round);
}

bool SdlDrawContext::ClearsTarget(Vec2 topLeft, Vec2 bottomRight, SDL_Color color) {
  if (color.a != 255 || blend != BlendMode::Alpha) return false;
  // Most fills do not even cover the clip: that is answered before asking the target's size.
  if (!(topLeft.x <= static_cast<float>(clip_.x) && topLeft.y <= static_cast<float>(clip_.y) &&
        bottomRight.x >= static_cast<float>(clip_.x + clip_.w) &&
        bottomRight.y >= static_cast<float>(clip_.y + clip_.h)))
    return false;
  int w = 0, h = 0;
  if (cpuTarget_) {
    w = cpuTarget_->w;
    h = cpuTarget_->h;
  } else if (SDL_Texture* target = renderer_ ? SDL_GetRenderTarget(renderer_) : nullptr) {
    if (SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0) return false;
  } else if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    return false;
  }
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  const bool clipAll = clip_.x <= 0 && clip_.y <= 0 && clip_.x + clip_.w >= w && clip_.y + clip_.h >= h;
  if (!clipAll || !(topLeft.x <= 0.0f && topLeft.y <= 0.0f && bottomRight.x >= fw && bottomRight.y >= fh)) return false;
  FlushBatch();
  if (cpuTarget_) {
    if (renderer_) SDL_RenderFlush(renderer_);  // text queued on the same surface goes first
    raster_.Clear(cpuTarget_, color);
  } else {
    if (tracking_) Touch(-1e30f, -1e30f, 1e30f, 1e30f);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_RenderClear(renderer_);
  }
  return true;
}

void SdlDrawContext::FillRect(Rect rect, Color color) {
  Prepare();
  Vec2 q[4] = {ToPixels({rect.x, rect.y}), ToPixels({rect.x + rect.w, rect.y}),
               ToPixels({rect.x + rect.w, rect.y + rect.h}), ToPixels({rect.x, rect.y + rect.h})};
  const SDL_Color c = ToSdl(color);
  const Vec2 lo{std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y)},
      hi{std::max(q[0].x, q[2].x), std::max(q[0].y, q[2].y)};
  if (ClearsTarget(lo, hi, c)) return;
  batch_.FillConvex(q, 4, c);
}

void SdlDrawContext::FillRoundedRect(Rect rect, float radius, Color color) {
  rect = Normalized(rect);
  float r = std::isfinite(radius) ? std::clamp(radius, 0.0f, 0.5f * std::min(rect.w, rect.h)) : 0.0f;
  if (r * pixelsPerUnit() < 0.5f) {
    FillRect(rect, color);
    return;
  }
  Prepare();
  int perCorner = std::max(2, GeometryBatch::CircleSegments(r * pixelsPerUnit()) / 4);
  px_.clear();
  // Corner centres in loop order; (cos a, -sin a) with a falling from 90 degrees walks the
  // outline once (the same formula serves y-down canvas and y-up world coordinates).
  const Vec2 centers[4] = {{rect.x + rect.w - r, rect.y + r},
                           {rect.x + rect.w - r, rect.y + rect.h - r},
                           {rect.x + r, rect.y + rect.h - r},
                           {rect.x + r, rect.y + r}};
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k <= perCorner; ++k) {
      float a = kPi * 0.5f * (1.0f - static_cast<float>(c) - static_cast<float>(k) / static_cast<float>(perCorner));
      px_.push_back(ToPixels(centers[c] + Vec2{std::cos(a), -std::sin(a)} * r));
    }
  }
  batch_.FillConvex(px_.data(), static_cast<int>(px_.size()), ToSdl(color));
}

void SdlDrawContext::Text(const std::string& text, Vec2 position, float size, Color color, TextAlign align, bool bold) {
  if (!text_ || text.empty() || !IsFinite(position)) return;
  float heightPx = size * (sy_ < 0 ? -sy_ : sy_);
  const TextCache::Entry* e = text_->Get(text, heightPx, bold);
  if (!e) return;
  float w = static_cast<float>(e->width) * heightPx / static_cast<float>(e->height);
  Vec2 p = ToPixels(position);
  float x = align == TextAlign::Left ? p.x : align == TextAlign::Center ? p.x - 0.5f * w : p.x - w;
  SDL_FRect dst{x, p.y - 0.5f * heightPx, w, heightPx};
  // GPU: from the atlas, batched with the looks and glows around it.
  if (!cpuTarget_ && TextQuad(text, bold, *e, dst, color)) return;
  FlushBatch();
  if (cpuTarget_ && QueueText(*e, dst, color)) return;
  // SDL draws the text into the same surface: what is queued goes first.
  if (cpuTarget_) raster_.Flush();
  SDL_SetTextureColorMod(e->texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(e->texture, ToByte(color.a * alpha));
  SDL_SetTextureBlendMode(e->texture, ToSdlBlend(blend));
  if (tracking_) Touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
}

bool SdlDrawContext::QueueText(const TextCache::Entry& e, const SDL_FRect& dst, Color color) {
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  if (e.pixels.empty() || SDL_GetTextureScaleMode(e.texture, &mode) != 0 ||
      !SoftwareRasterizer::BlitTextMatchesSdl(mode))
    return false;
  // SDL's software renderer places the copy at the float rectangle's whole parts; a copy that
  // would be clipped is left to SDL (its clipped scaling samples other texels).
  const float lo = -1e6f, hi = 1e6f;
  if (!(dst.x >= lo && dst.y >= lo && dst.x + dst.w <= hi && dst.y + dst.h <= hi)) return false;
  const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (d.w <= 0 || d.h <= 0 || d.x < std::max(clip_.x, 0) || d.y < std::max(clip_.y, 0) ||
      d.x + d.w > std::min(clip_.x + clip_.w, cpuTarget_->w) || d.y + d.h > std::min(clip_.y + clip_.h, cpuTarget_->h))
    return false;
  const uint32_t* pixels = e.pixels.data();
  int w = e.width, h = e.height;
  if (mode != SDL_ScaleModeNearest && (d.w != w || d.h != h)) {
    // Smooth scaling: SDL's stretch of the texture, kept with the text, then copied as it is.
    pixels = text_->Stretched(e, d.w, d.h);
    if (!pixels) return false;
    w = d.w;
    h = d.h;
  }
  if (renderer_) SDL_RenderFlush(renderer_);  // text left to SDL earlier goes first
  raster_.BlitText(cpuTarget_, clip_, pixels, w, h, w, d,
                   SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * alpha)}, blend);
  if (tracking_) Touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  return true;
}

void SdlDrawContext::Glow(Vec2 center, float radius, Color color) {
  Vec2 c = ToPixels(center);
  float r = radius * pixelsPerUnit();
  // GPU: one textured octagon, batched with the looks around it.
  if (GlowQuad(c, r, ToSdl(color))) {
    if (glowHalos) halos_.Glow(c, r * 1.8f, ToSdl(color.WithAlpha(color.a * 0.35f)));
    return;
  }
  Prepare();
  if (cpuTarget_) {
    // Filled pixel by pixel: a ring of triangles costs dozens of row setups per pixel row.
    FlushBatch();
    if (renderer_) SDL_RenderFlush(renderer_);  // text queued on the same surface goes first
    raster_.Glow(cpuTarget_, clip_, c.x, c.y, r, ToSdl(color), blend);
    if (glowHalos) cpuHalos_.push_back({c, r * 1.8f, ToSdl(color.WithAlpha(color.a * 0.35f))});
    return;
  }
  batch_.Glow(c, r, ToSdl(color));
  if (glowHalos) halos_.Glow(c, r * 1.8f, ToSdl(color.WithAlpha(color.a * 0.35f)));
}

void SdlDrawContext::Triangles(const std::vector<Vec2>& points, const std::vector<Color>& colors) {
  Prepare();
  bool perPoint = colors.size() >= points.size();
  SDL_Color one = ToSdl(colors.empty() ? Color::White() : colors[0]);
  for (size_t i = 0; i + 2 < points.size(); i += 3) {
    batch_.Triangle(ToPixels(points[i]), perPoint ? ToSdl(colors[i]) : one, ToPixels(points[i + 1]),
                    perPoint ? ToSdl(colors[i + 1]) : one, ToPixels(points[i + 2]),
                    perPoint ? ToSdl(colors[i + 2]) : one);
  }
}

void SdlDrawContext::LightDisc(Vec2 center, float innerRadius, float outerRadius, float falloff, Color color) {
  float outer = outerRadius * pixelsPerUnit();
  if (!(outer > 0.5f) || !std::isfinite(outer)) return;
  float inner = std::clamp(innerRadius * pixelsPerUnit(), 0.0f, outer);
  float exponent = 1.0f + 2.0f * Clamp01(std::isfinite(falloff) ? falloff : 0.5f);
  constexpr int kRamp = 8;
  float radii[kRamp + 2];
  float profile[kRamp + 2];
  int n = 0;
  radii[n] = 0.0f;
  profile[n++] = 1.0f;
  float innerFrac = inner / outer;
  for (int k = innerFrac > 0.0f ? 0 : 1; k <= kRamp; ++k) {
    float t = static_cast<float>(k) / kRamp;
    radii[n] = innerFrac + (1.0f - innerFrac) * t;
    profile[n++] = std::pow(1.0f - t, exponent);
  }
  Prepare();
  batch_.RadialProfile(ToPixels(center), outer, ToSdl(color), profile, radii, n, outer * lightMapScale);
}

void SdlDrawContext::BeginFrame() {
  ++frame_;
  if (frame_ % 30 != 0 && spritePixels_ <= kSpriteBudget) return;
  raster_.Flush();  // queued blits read the pixels of the looks about to go
  // Forget looks unused for a while; over budget, all but this frame's.
  uint64_t keepFrom =
      spritePixels_ > kSpriteBudget ? frame_ - 1 : (frame_ > kSpriteLifetime ? frame_ - kSpriteLifetime : 0);
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.lastUsed < keepFrom) {
      spritePixels_ -= it->second.pixels.size();
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
}

SdlDrawContext::Sprite* SdlDrawContext::FindOrPaint(uint64_t key, const Aabb& bounds, float ppuX, float ppuY,
                                                    float alphaFactor, LookPainter& painter) {
  uint64_t full = Mix(Mix(Mix(key, FloatBits(ppuX)), FloatBits(ppuY)), ToByte(alphaFactor));
  auto found = sprites_.find(full);
  if (found != sprites_.end()) {
    found->second.lastUsed = frame_;
    return &found->second;
  }
  float w = (bounds.max.x - bounds.min.x) * ppuX, h = (bounds.max.y - bounds.min.y) * ppuY;
  if (!(w >= 0.0f) || !(h >= 0.0f) || w > kMaxSpriteSide || h > kMaxSpriteSide) return nullptr;
  int sw = static_cast<int>(std::ceil(w)) + 2 * kSpriteBorder, sh = static_cast<int>(std::ceil(h)) + 2 * kSpriteBorder;
  if (sw * sh > kMaxSpritePixels) return nullptr;

  Sprite sprite;
  sprite.w = sw;
  sprite.h = sh;
  sprite.pixels.assign(static_cast<size_t>(sw) * sh, 0u);
  sprite.pixelsPerUnitX = ppuX;
  sprite.pixelsPerUnitY = ppuY;
  sprite.localTopLeft = {bounds.min.x - kSpriteBorder / ppuX, bounds.max.y + kSpriteBorder / ppuY};
  sprite.lastUsed = frame_;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(sprite.pixels.data(), sw, sh, 32, sw * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  if (!painter_) {
    painter_ = std::make_unique<SdlDrawContext>(nullptr, nullptr);
    painter_->raster_.SetThreads(1);  // a look is small, and its pixels are read right after
  }
  SdlDrawContext& p = *painter_;
  p.sprites = false;
  p.glowHalos = true;  // collected, not painted: halos are drawn at the look's place each frame
  p.SetCpuTarget(surface);
  p.BeginPixels();
  p.alpha = 1.0f;
  p.blend = BlendMode::Alpha;
  p.cap = StrokeCap::Butt;
  // Local units to sprite pixels (y down): the sprite's top-left corner at (0, 0).
  Affine2 toSprite{{-sprite.localTopLeft.x * ppuX, sprite.localTopLeft.y * ppuY}, {ppuX, 0}, {0, -ppuY}};
  painter.PaintLook(p, toSprite, alphaFactor);
  p.Flush();
  sprite.used = UsedTexels(sprite.pixels, sw, sh);
  sprite.halos.swap(p.cpuHalos_);
  p.cpuHalos_.clear();
  p.SetCpuTarget(nullptr);
  SDL_FreeSurface(surface);
  spritePixels_ += sprite.pixels.size();
  return &sprites_.emplace(full, std::move(sprite)).first->second;
}

bool SdlDrawContext::DrawLook(uint64_t key, const Aabb& localBounds, const Affine2& toUnits, Color tint,
                              LookPainter& painter) {
  if (!sprites) return false;
  // The look's axes in output pixels.
  const Vec2 ax{toUnits.ex.x * sx_, toUnits.ex.y * sy_}, ay{toUnits.ey.x * sx_, toUnits.ey.y * sy_};
  const float lx = ax.Length(), ly = ay.Length();
  if (!(lx > 1e-4f) || !(ly > 1e-4f) || !std::isfinite(lx) || !std::isfinite(ly)) return false;
  if (!(localBounds.max.x >= localBounds.min.x) || !(localBounds.max.y >= localBounds.min.y)) return true;
  const float alphaFactor = Clamp01(tint.a * alpha);
  if (ToByte(alphaFactor) == 0) return true;
  const float ppuX = Bucket(lx), ppuY = Bucket(ly);
  const bool gpu = !cpuTarget_;
  if (gpu && (!renderer_ || atlasFailed_)) return false;
  Sprite* sprite = FindOrPaint(key, localBounds, ppuX, ppuY, alphaFactor, painter);
  if (!sprite) return false;

  // Sprite point (u, v) -> output pixels: origin + u * uAxis + v * vAxis.
  const Vec2 corner = ToPixels(toUnits(sprite->localTopLeft));
  const Vec2 uAxis = ax * (1.0f / ppuX), vAxis = ay * (-1.0f / ppuY);
  const SDL_Color rgb{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), 255};
  if (glowHalos && !sprite->halos.empty()) {
    // The halos are wide and faint: filled where the look is now, not kept in the sprite.
    const float scale = std::sqrt(std::fabs(uAxis.x * vAxis.y - uAxis.y * vAxis.x));
    for (const CpuHalo& h : sprite->halos) {
      Vec2 c = corner + uAxis * h.center.x + vAxis * h.center.y;
      SDL_Color col{static_cast<Uint8>(h.color.r * rgb.r / 255), static_cast<Uint8>(h.color.g * rgb.g / 255),
                    static_cast<Uint8>(h.color.b * rgb.b / 255), h.color.a};
      if (gpu)
        halos_.Glow(c, h.radius * scale, col);
      else
        cpuHalos_.push_back({c, h.radius * scale, col});
    }
  }
  if (!gpu) {
    FlushBatch();
    if (renderer_) SDL_RenderFlush(renderer_);  // text queued on the same surface goes first
    raster_.BlitSprite(cpuTarget_, clip_, sprite->pixels.data(), sprite->w, sprite->h, sprite->w, corner, uAxis, vAxis,
                       rgb, blend, &sprite->used);
    return true;
  }
  PrepareSprite();
  if (!PlaceInAtlas(*sprite)) return false;
  // The quad leaves out the outermost texel of the (transparent) border, so that filtering at
  // its edges never reads the atlas beyond the sprite (old texels of a restarted atlas).
  const float inv = 1.0f / static_cast<float>(atlasSize_);
  const SDL_Rect& r = sprite->atlas;
  const float u0 = static_cast<float>(r.x + 1) * inv, v0 = static_cast<float>(r.y + 1) * inv;
  const float u1 = static_cast<float>(r.x + r.w - 1) * inv, v1 = static_cast<float>(r.y + r.h - 1) * inv;
  const float w = static_cast<float>(sprite->w - 1), h = static_cast<float>(sprite->h - 1);
  auto at = [&](float u, float v) {
    Vec2 p = corner + uAxis * u + vAxis * v;
    return SDL_FPoint{p.x, p.y};
  };
  SpriteQuad({at(1, 1), at(w, 1), at(w, h), at(1, h)}, rgb, u0, v0, u1, v1);
  return true;
}

void SdlDrawContext::SpriteQuad(const SDL_FPoint (&corners)[4], SDL_Color color, float u0, float v0, float u1,
                                float v1) {
  const int base = static_cast<int>(spriteVertices_.size());
  spriteVertices_.push_back({corners[0], color, {u0, v0}});
  spriteVertices_.push_back({corners[1], color, {u1, v0}});
  spriteVertices_.push_back({corners[2], color, {u1, v1}});
  spriteVertices_.push_back({corners[3], color, {u0, v1}});
  for (int k : {0, 1, 2, 0, 2, 3}) spriteIndices_.push_back(base + k);
}

void SdlDrawContext::PrepareSprite() {
  if (!batch_.Empty() || blend != batchBlend_) {
    FlushBatch();
    batchBlend_ = blend;
  }
}

SdlDrawContext::Sprite* SdlDrawContext::GlowSprite(int side) {
  const uint64_t key = Mix(kGlowKey, static_cast<uint64_t>(side));
  auto found = sprites_.find(key);
  if (found != sprites_.end()) {
    found->second.lastUsed = frame_;
    return &found->second;
  }
  Sprite sprite;
  sprite.w = sprite.h = side + 2;
  sprite.pixels.assign(static_cast<size_t>(sprite.w) * sprite.h, 0u);
  sprite.lastUsed = frame_;
  // The alpha the glow's rings give at each texel's centre (linear between rings, as the
  // triangles interpolate it), premultiplied white.
  const float half = 0.5f * static_cast<float>(side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float d = std::sqrt(dx * dx + dy * dy);
      float a = 0.0f;
      for (int k = 1; k < GeometryBatch::kGlowRings; ++k) {
        if (d <= GeometryBatch::kGlowRadii[k]) {
          const float r0 = GeometryBatch::kGlowRadii[k - 1], r1 = GeometryBatch::kGlowRadii[k];
          const float t = (d - r0) / (r1 - r0);
          a = GeometryBatch::kGlowProfile[k - 1] +
              (GeometryBatch::kGlowProfile[k] - GeometryBatch::kGlowProfile[k - 1]) * t;
          break;
        }
      }
      const uint32_t b = ToByte(a);
      sprite.pixels[static_cast<size_t>(y + 1) * sprite.w + (x + 1)] = b | b << 8 | b << 16 | b << 24;
    }
  }
  sprite.used = {1, 1, side, side};
  spritePixels_ += sprite.pixels.size();
  return &sprites_.emplace(key, std::move(sprite)).first->second;
}

bool SdlDrawContext::GlowQuad(Vec2 center, float radius, SDL_Color color) {
  if (cpuTarget_ || !sprites || !renderer_ || atlasFailed_) return false;
  if (!IsFinite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return true;  // nothing to draw
  int side = kGlowSides[std::size(kGlowSides) - 1];
  for (int s : kGlowSides)
    if (static_cast<float>(s) >= 2.0f * radius) {
      side = s;
      break;
    }
  Sprite* sprite = GlowSprite(side);
  PrepareSprite();
  if (!PlaceInAtlas(*sprite)) return false;
  // The disc's texels (inside the border) over [center - radius, center + radius]; an octagon
  // around the circle leaves out the clear corners.
  const float inv = 1.0f / static_cast<float>(atlasSize_);
  const float u0 = static_cast<float>(sprite->atlas.x + 1) * inv, v0 = static_cast<float>(sprite->atlas.y + 1) * inv;
  const float du = static_cast<float>(side) * inv;
  // Premultiplied: the texels carry the profile, the vertices the colour times its alpha.
  const SDL_Color pm = Premultiplied(color);
  constexpr float t = 0.41421356f;  // tan(22.5 degrees): the octagon's half side over its inner radius
  static constexpr float kOctagon[8][2] = {{-t, -1}, {t, -1}, {1, -t}, {1, t}, {t, 1}, {-t, 1}, {-1, t}, {-1, -t}};
  const int base = static_cast<int>(spriteVertices_.size());
  for (const auto& o : kOctagon)
    spriteVertices_.push_back({{center.x + o[0] * radius, center.y + o[1] * radius},
                               pm,
                               {u0 + (o[0] + 1.0f) * 0.5f * du, v0 + (o[1] + 1.0f) * 0.5f * du}});
  for (int k = 1; k + 1 < 8; ++k) {
    spriteIndices_.push_back(base);
    spriteIndices_.push_back(base + k);
    spriteIndices_.push_back(base + k + 1);
  }
  return true;
}

bool SdlDrawContext::TextQuad(const std::string& text, bool bold, const TextCache::Entry& e, const SDL_FRect& dst,
                              Color color) {
  if (!sprites || !renderer_ || atlasFailed_ || e.coverage.empty()) return false;
  if (e.width + 2 > kMaxSpriteSide || e.height + 2 > kMaxSpriteSide ||
      static_cast<size_t>(e.width + 2) * static_cast<size_t>(e.height + 2) > kMaxSpritePixels)
    return false;
  const uint64_t key =
      Mix(Mix(Mix(kTextKey, std::hash<std::string>{}(text)), static_cast<uint64_t>(e.height)), bold ? 1u : 0u);
  Sprite* sprite = nullptr;
  if (auto found = sprites_.find(key);
      found != sprites_.end() && found->second.w == e.width + 2 && found->second.h == e.height + 2) {
    sprite = &found->second;
  } else {
    // The text's white glyphs, premultiplied, inside a border that repeats the edge texels (as
    // a texture of its own is sampled beyond its edges).
    Sprite made;
    made.w = e.width + 2;
    made.h = e.height + 2;
    made.pixels.assign(static_cast<size_t>(made.w) * made.h, 0u);
    for (int y = 0; y < made.h; ++y)
      for (int x = 0; x < made.w; ++x) {
        const int cx = std::clamp(x - 1, 0, e.width - 1), cy = std::clamp(y - 1, 0, e.height - 1);
        const uint32_t a = e.coverage[static_cast<size_t>(cy) * e.width + cx];
        made.pixels[static_cast<size_t>(y) * made.w + x] = a | a << 8 | a << 16 | a << 24;
      }
    made.used = {1, 1, e.width, e.height};
    if (found != sprites_.end()) {
      spritePixels_ -= found->second.pixels.size();
      sprites_.erase(found);
    }
    spritePixels_ += made.pixels.size();
    sprite = &sprites_.emplace(key, std::move(made)).first->second;
  }
  sprite->lastUsed = frame_;
  PrepareSprite();
  if (!PlaceInAtlas(*sprite)) return false;
  const float inv = 1.0f / static_cast<float>(atlasSize_);
  const float u0 = static_cast<float>(sprite->atlas.x + 1) * inv, v0 = static_cast<float>(sprite->atlas.y + 1) * inv;
  const float u1 = u0 + static_cast<float>(e.width) * inv, v1 = v0 + static_cast<float>(e.height) * inv;
  // Premultiplied: the texels carry the glyphs' coverage, the vertices the tint times its alpha.
  const SDL_Color tint =
      Premultiplied(SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * alpha)});
  SpriteQuad({{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}}, tint, u0,
             v0, u1, v1);
  return true;
}

bool SdlDrawContext::MakeAtlas(int side) {
  DropAtlas();
  atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
  if (!atlas_ || SDL_SetTextureBlendMode(atlas_, PremultipliedBlend(BlendMode::Alpha)) != 0) {
    Log::Warning(std::string("sprites: no atlas texture, looks are drawn as shapes: ") + SDL_GetError());
    DropAtlas();
    atlasFailed_ = true;
    return false;
  }
  SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeLinear);
  atlasRenderer_ = renderer_;
  atlasSize_ = side;
  shelfX_ = shelfY_ = shelfH_ = 0;
  return true;
}

bool SdlDrawContext::PlaceInAtlas(Sprite& sprite) {
  if (!atlas_ || atlasRenderer_ != renderer_) {
    SDL_RendererInfo info;
    atlasMaxSize_ = kAtlasSide;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
      atlasMaxSize_ = std::min({atlasMaxSize_, info.max_texture_width,
                                info.max_texture_height > 0 ? info.max_texture_height : atlasMaxSize_});
    // Small at first: a new texture costs its whole size in memory writes on a software GL, and
    // few looks are on screen at the start.
    if (!MakeAtlas(std::min(kFirstAtlasSide, atlasMaxSize_))) return false;
  }
  if (sprite.atlasGeneration == atlasGeneration_) return true;
  // A sprite that fits the largest atlas grows the atlas to fit it.
  if (sprite.w + 1 > atlasMaxSize_ || sprite.h + 1 > atlasMaxSize_) return false;
  while (sprite.w + 1 > atlasSize_ || sprite.h + 1 > atlasSize_) {
    FlushBatch();
    if (!MakeAtlas(std::min(atlasSize_ * 2, atlasMaxSize_))) return false;
  }
  if (shelfX_ + sprite.w + 1 > atlasSize_) {
    shelfY_ += shelfH_;
    shelfX_ = shelfH_ = 0;
  }
  if (shelfY_ + sprite.h + 1 > atlasSize_) {
    // Full: what is queued from the old places goes first; then a twice as large atlas, or, at
    // the largest, this one starts over. The looks are placed again as they are drawn.
    FlushBatch();
    if (atlasSize_ < atlasMaxSize_) {
      if (!MakeAtlas(std::min(atlasSize_ * 2, atlasMaxSize_))) return false;
    } else {
      shelfX_ = shelfY_ = shelfH_ = 0;
      ++atlasGeneration_;
    }
  }
  sprite.atlas = {shelfX_, shelfY_, sprite.w, sprite.h};
  sprite.atlasGeneration = atlasGeneration_;
  shelfX_ += sprite.w + 1;
  shelfH_ = std::max(shelfH_, sprite.h + 1);
  SDL_UpdateTexture(atlas_, &sprite.atlas, sprite.pixels.data(), sprite.w * 4);
  return true;
}

void SdlDrawContext::DropAtlas() {
  spriteVertices_.clear();
  spriteIndices_.clear();
  if (atlas_) SDL_DestroyTexture(atlas_);
  atlas_ = nullptr;
  atlasRenderer_ = nullptr;
  ++atlasGeneration_;
}

}  // namespace platform
