/*
 * Runs an endless colour tween on a light and checks the reduced motion setting each frame; tween_
 * is set exactly while the light breathes.
 */
#include "flow/GlobalLightColorchange.h"

#include "platform/render/Light2D.h"
#include "platform/tween/Tweens.h"
#include "state/GameManager.h"

namespace game {

void GlobalLightColorchange::Start() {
  if (!light2D) return;
  from_ = light2D->color;
  if (!GameManager::Settings().reducedMotion) Breathe();
}

void GlobalLightColorchange::Update() {
  if (!light2D) return;
  const bool still = GameManager::Settings().reducedMotion;
  if (still && tween_) {
    // Killed before the colour is put back, so the tween cannot write over it.
    tween_->Kill();
    tween_.reset();
    light2D->color = from_;
  } else if (!still && !tween_) {
    Breathe();
  }
}

void GlobalLightColorchange::Breathe() {
  tween_ = platform::Tweens::Color(light2D.get(), newColor, speed);
  // Yoyo runs every second loop backwards, so the colour returns without a jump.
  tween_->SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace game
