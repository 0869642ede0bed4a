#include "spider/EnclosureFill.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "state/GameManager.h"

namespace game {

void EnclosureFill::Update() {
  Paths now;
  if (enclosure && enclosure->isActiveAndEnabled())
    for (int i = 0; i < enclosure->pathCount(); ++i) now.push_back(enclosure->GetPath(i));
  const float dt = platform::Time::unscaledDeltaTime();
  fadeAge_ += dt;
  if (now != paths_) {
    // The outline that goes fades out from where its flash stood.
    if (!paths_.empty() && fadeOutTime > 0.0f) {
      fading_ = std::move(paths_);
      fadeAge_ = 0.0f;
    }
    paths_ = std::move(now);
    age_ = 0.0f;
  } else {
    age_ += dt;
  }
  if (fadeAge_ >= fadeOutTime) fading_.clear();
}

float EnclosureFill::Presence() const {
  if (!paths_.empty()) return 1.0f;
  if (fading_.empty() || fadeOutTime <= 0.0f) return 0.0f;
  float t = 1.0f - platform::Clamp01(fadeAge_ / fadeOutTime);
  return t * t;
}

void EnclosureFill::DrawPaths(platform::DrawContext& ctx, const Paths& paths, float fill, float rim) const {
  const platform::Transform* tr = transform();
  for (const auto& path : paths) {
    if (path.size() < 3) continue;
    std::vector<platform::Vec2> world;
    world.reserve(path.size());
    for (platform::Vec2 p : path) world.push_back(tr->TransformPoint(p));
    ctx.FillPolygon(world, color.WithAlpha(color.a * fill));
    ctx.Stroke(world, 0.03f, color.WithAlpha(color.a * rim), true);
  }
}

float EnclosureFill::FillAlpha() const {
  // Reduced motion: no flash, the enclosure shows at its resting look at once.
  const bool flash = settleTime > 0.0f && !GameManager::Settings().reducedMotion;
  const float t = flash ? platform::Clamp01(age_ / settleTime) : 1.0f;
  return platform::Lerp(flashAlpha, restAlpha, t * (2.0f - t));
}

void EnclosureFill::Draw(platform::DrawContext& ctx) {
  // The outline that went fades from its resting look; its rim fades with the fill.
  if (!fading_.empty() && paths_.empty()) {
    const float fade = Presence();
    DrawPaths(ctx, fading_, restAlpha * fade, (0.4f + restAlpha) * fade);
  }
  const float alpha = FillAlpha();
  DrawPaths(ctx, paths_, alpha, 0.4f + alpha);
}

}  // namespace game
