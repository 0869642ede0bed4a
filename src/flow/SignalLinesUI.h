#pragma once
// A screen that answers every press with a burst where the finger went down and a bubble
// sound; it greets the player with a click when it opens.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class SignalLinesUI : public platform::Component {
 public:
  /// Seconds a press burst lives (scaled time).
  static constexpr float kBurstLifetime = 1.0f;

  /// Template name of the press effect.
  std::string PS;

  /// First-frame hook: PlaySharpSound().
  void Start() override;
  /// Per-frame hook: when the primary pointer went down this frame, the pointer's canvas point
  /// goes through the main camera (or, without one, the camera tagged "Camera_Static") to a
  /// world point, InstantiateMask there, and "Bloop" plays with a pitch drawn from [0.9, 1.4].
  void Update() override;
  /// Plays "Sharp".
  void PlaySharpSound();
  /// Creates PS at the world point `targetPos` (no rotation) as a child of this object and
  /// removes it kBurstLifetime seconds later. Nothing when PS is not a template.
  void InstantiateMask(platform::Vec2 targetPos);
};

}  // namespace game
