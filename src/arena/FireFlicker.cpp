/*
 * Makes a tint and its embers flicker together by deriving one alpha per frame from two summed
 * sine waves.
 */
#include "arena/FireFlicker.h"

#include <cmath>

#include "platform/time/Time.h"
#include "state/GameManager.h"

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
  if (GameManager::Settings().reducedMotion) wobble = 0.5f;  // steady, at the flicker's middle
  // Alpha stays between low and low + depth: 0.6 and 0.4 give 0.8 at wobble 0.5.
  float alpha = low + depth * wobble;
  if (tint) tint->color = Color::White().WithAlpha(alpha);
  if (embers) embers->color = Color::White().WithAlpha(alpha);
}

}  // namespace game
