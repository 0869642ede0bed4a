#include "arena/FireFlicker.h"

#include <cmath>

#include "platform/time/Time.h"

namespace game {

using platform::Color;

void FireFlicker::OnEnable() {
  if (embers) {
    embers->Clear();
    embers->Play();
  }
}

void FireFlicker::Update() {
  float s = platform::Time::time();
  float wobble = 0.5f + 0.25f * std::sin(s * rates.x) + 0.25f * std::sin(s * rates.y + phase);  // 0..1
  float alpha = low + depth * wobble;
  if (tint) tint->color = Color::White().WithAlpha(alpha);
  if (embers) embers->color = Color::White().WithAlpha(alpha);
}

}  // namespace game
