/*
 * Stores a list of points and draws it as one stroke with a width and colour for each point. Draw
 * brings the points into world space, measures the length, then fills the scratch lists from each
 * point's share of that length; the lists are members so their memory is reused between draws.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  Vec2 fill = positions_.empty() ? Vec2{} : positions_.back();
  positions_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vec2 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range (count " +
               std::to_string(positionCount()) + ")");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::Draw(DrawContext& ctx) {
  size_t n = positions_.size();
  if (n < 2 || !(color.a > 0.0f)) return;
  world_.clear();
  float scale = 1.0f;
  if (useWorldSpace) {
    world_ = positions_;
  } else {
    const Transform* t = transform();
    for (Vec2 p : positions_) world_.push_back(t->TransformPoint(p));
    Vec2 s = t->lossyScale();
    // A stroke has one width per point, so uneven scaling is averaged geometrically: a scale of
    // (4, 1) gives a factor of 2.
    scale = std::sqrt(std::fabs(s.x * s.y));
  }
  // Width and colour follow the distance along the line (the closing segment counts too).
  float total = 0.0f;
  for (size_t i = 1; i < n; ++i) total += Vec2::Distance(world_[i - 1], world_[i]);
  if (loop) total += Vec2::Distance(world_[n - 1], world_[0]);
  widths_.clear();
  colors_.clear();
  float run = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) run += Vec2::Distance(world_[i - 1], world_[i]);
    // Points at distances 0, 3 and 10 get t = 0, 0.3 and 1. When all points coincide the index is
    // used instead, and n >= 2 keeps the divisor above zero.
    float t = total > 1e-9f && std::isfinite(total) ? run / total : static_cast<float>(i) / static_cast<float>(n - 1);
    widths_.push_back(widthMultiplier * scale * Lerp(startWidth, endWidth, t));
    colors_.push_back(Color::Lerp(startColor, endColor, t) * color);
  }
  ctx.cap = roundCaps ? StrokeCap::Round : StrokeCap::Butt;
  ctx.StrokeVarying(world_, widths_, colors_, loop);
  ctx.cap = StrokeCap::Butt;
}

}  // namespace platform
