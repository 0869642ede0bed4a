#include "spider/EnclosureFill.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace game {

void EnclosureFill::Update() {
  std::vector<std::vector<platform::Vec2>> now;
  if (enclosure && enclosure->isActiveAndEnabled())
    for (int i = 0; i < enclosure->pathCount(); ++i) now.push_back(enclosure->GetPath(i));
  if (now != paths_) {
    paths_ = std::move(now);
    age_ = 0.0f;
  } else {
    age_ += platform::Time::unscaledDeltaTime();
  }
}

void EnclosureFill::Draw(platform::DrawContext& ctx) {
  float t = settleTime > 0.0f ? platform::Clamp01(age_ / settleTime) : 1.0f;
  float alpha = platform::Lerp(flashAlpha, restAlpha, t * (2.0f - t));
  const platform::Transform* tr = transform();
  for (const auto& path : paths_) {
    if (path.size() < 3) continue;
    std::vector<platform::Vec2> world;
    world.reserve(path.size());
    for (platform::Vec2 p : path) world.push_back(tr->TransformPoint(p));
    ctx.FillPolygon(world, color.WithAlpha(color.a * alpha));
    ctx.Stroke(world, 0.03f, color.WithAlpha(color.a * (0.4f + alpha)), true);
  }
}

}  // namespace game
