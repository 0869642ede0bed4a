#include "platform/render/SdlDrawContext.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer, TextCache* text) : renderer_(renderer), text_(text) {}

void SdlDrawContext::BeginWorld(Vec2 cameraPosition, float orthographicSize, const Rect& viewport) {
  Flush();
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
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlDrawContext::BeginScreen(const Rect& viewport) {
  Flush();
  sx_ = viewport.w / Input::kCanvasWidth;
  sy_ = viewport.h / Input::kCanvasHeight;
  ox_ = viewport.x;
  oy_ = viewport.y;
  unitsPerPixel = sx_ > 0 ? 1.0f / sx_ : 1.0f;
  SetClip(viewport);
}

void SdlDrawContext::BeginPixels() {
  Flush();
  sx_ = sy_ = 1.0f;
  ox_ = oy_ = 0.0f;
  unitsPerPixel = 1.0f;
  clip_ = {0, 0, 1 << 20, 1 << 20};
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawContext::Submit(GeometryBatch& batch, BlendMode mode) {
  if (batch.Empty()) return;
  const auto& v = batch.vertices();
  const auto& idx = batch.indices();
  if (cpuTarget_) {
    SDL_RenderFlush(renderer_);  // text queued on the same surface goes first
    SoftwareRasterizer::Draw(cpuTarget_, clip_, v.data(), idx.data(), static_cast<int>(idx.size()), mode);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdlBlend(mode));
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
  batch.Clear();
}

void SdlDrawContext::Flush() { Submit(batch_, batchBlend_); }

void SdlDrawContext::FlushHalos() {
  Flush();
  Submit(halos_, BlendMode::Additive);
  if (cpuTarget_ && !cpuHalos_.empty()) {
    SDL_RenderFlush(renderer_);
    for (const CpuHalo& h : cpuHalos_)
      SoftwareRasterizer::Glow(cpuTarget_, clip_, h.center.x, h.center.y, h.radius, h.color, BlendMode::Additive);
  }
  cpuHalos_.clear();
}

void SdlDrawContext::Prepare() {
  if (blend != batchBlend_) {
    Flush();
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

void SdlDrawContext::FillRect(Rect rect, Color color) {
  Prepare();
  Vec2 q[4] = {ToPixels({rect.x, rect.y}), ToPixels({rect.x + rect.w, rect.y}),
               ToPixels({rect.x + rect.w, rect.y + rect.h}), ToPixels({rect.x, rect.y + rect.h})};
  batch_.FillConvex(q, 4, ToSdl(color));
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
  Flush();
  float w = static_cast<float>(e->width) * heightPx / static_cast<float>(e->height);
  Vec2 p = ToPixels(position);
  float x = align == TextAlign::Left ? p.x : align == TextAlign::Center ? p.x - 0.5f * w : p.x - w;
  SDL_FRect dst{x, p.y - 0.5f * heightPx, w, heightPx};
  SDL_SetTextureColorMod(e->texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(e->texture, ToByte(color.a * alpha));
  SDL_SetTextureBlendMode(e->texture, ToSdlBlend(blend));
  SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
}

void SdlDrawContext::Glow(Vec2 center, float radius, Color color) {
  Prepare();
  Vec2 c = ToPixels(center);
  float r = radius * pixelsPerUnit();
  if (cpuTarget_) {
    // Filled pixel by pixel: a ring of triangles costs dozens of row setups per pixel row.
    Flush();
    SDL_RenderFlush(renderer_);  // text queued on the same surface goes first
    SoftwareRasterizer::Glow(cpuTarget_, clip_, c.x, c.y, r, ToSdl(color), blend);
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
  batch_.RadialProfile(ToPixels(center), outer, ToSdl(color), profile, radii, n);
}

}  // namespace platform
