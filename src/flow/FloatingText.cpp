/*
 * Moves and fades a text from its age in unscaled time, always measured from the values taken in
 * Start.
 */
#include "flow/FloatingText.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace game {

void FloatingText::Start() {
  from_ = transform()->position();
  text_ = GetComponent<platform::TextRenderer>();
  if (text_) base_ = text_->color;
}

void FloatingText::Update() {
  age_ += platform::Time::unscaledDeltaTime();
  const float t = platform::Clamp01(age_ / seconds);
  // Fast at first, then slowing: halfway through the time, the text has made 0.75 of its rise.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  transform()->SetPosition(from_ + platform::Vec2{0.0f, rise * eased});
  // Alpha is full up to t = 0.5, half at 0.75 and zero at 1.
  if (text_) text_->color = base_.WithAlpha(base_.a * (t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f));
  if (t >= 1.0f) platform::GameObject::Destroy(gameObject());
}

}  // namespace game
