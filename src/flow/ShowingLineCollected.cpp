/*
 * Reacts to the spider's touch in one of two ways: the marker is destroyed outright, or it stays
 * and two colour tweens are chained on it, the second started by the first one's completion.
 */
#include "flow/ShowingLineCollected.h"

#include "base/AudioManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tintable.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"

namespace game {

void ShowingLineCollected::OnContactBegin(platform::Collider2D* other) {
  if (!other || other->tag() != "Spider") return;
  if (isSurvival) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  if (dynamic_cast<platform::Tintable*>(spriteRenderer.get())) {
    // The completion callback captures this copy of the Ref instead of `this`, and tests it again
    // before it starts the fade.
    platform::Ref<platform::Component> sprite = spriteRenderer;
    platform::Tweens::Color(sprite.get(), platform::Color::White(), kFlashDuration)->OnComplete([sprite] {
      if (sprite) platform::Tweens::Color(sprite.get(), platform::Color{0.0f, 0.0f, 0.0f, 0.0f}, kFadeDuration);
    });
  }
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("HoopCollected", 1.0f);
}

}  // namespace game
