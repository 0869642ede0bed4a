/*
 * Restarts one age clock whenever the shield flag changes, then derives the bubble's scale and
 * alpha from that clock on each shielded frame.
 */
#include "spider/ShieldBubble.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/time/Time.h"
#include "spider/PlayerMovement.h"

namespace game {

void ShieldBubble::Update() {
  if (!bubble) return;
  const bool shielded = playerMovement && playerMovement->isShielded;
  if (shielded != shown_) {
    shown_ = shielded;
    age_ = 0.0f;
    bubble->gameObject()->SetActive(shielded);
  }
  if (!shielded) return;
  age_ += platform::Time::unscaledDeltaTime();

  // Pop in with a small overshoot, then breathe by 4 %.
  float pop = popSeconds > 0.0f ? std::clamp(age_ / popSeconds, 0.0f, 1.0f) : 1.0f;
  // The sine returns to 0 when pop reaches 1, so this factor ends at 1 and leaves only the breath.
  float overshoot = 1.0f + 0.25f * std::sin(pop * platform::kPi);
  float breath = 1.0f + 0.04f * std::sin(age_ * 2.0f * platform::kPi * 1.5f);
  float s = pop * overshoot * breath;
  bubble->transform()->localScale = {s, s};

  // The last second blinks, faster toward the end.
  float alpha = 1.0f;
  float left = shieldSeconds - age_;
  if (left < blinkSeconds) {
    // The rate climbs from 4 to 10 as `left` falls to 0: halfway through the blink it is 7. The
    // clamp holds it at 10 afterwards.
    float rate = 4.0f + 6.0f * (1.0f - std::max(left, 0.0f) / std::max(blinkSeconds, 1e-3f));
    alpha = 0.35f + 0.65f * (0.5f + 0.5f * std::cos(age_ * rate * 2.0f * platform::kPi));
  }
  bubble->color = platform::Color::White().WithAlpha(alpha);
}

}  // namespace game
