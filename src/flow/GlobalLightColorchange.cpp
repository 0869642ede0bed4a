#include "flow/GlobalLightColorchange.h"

#include "platform/render/Light2D.h"
#include "platform/tween/Tweens.h"

namespace game {

void GlobalLightColorchange::Start() {
  if (!light2D) return;
  platform::Tweens::Color(light2D.get(), newColor, speed)->SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace game
