#pragma once
// A wiggling tentacle: a follow-the-leader chain of points drawn as a line. The root follows
// `wiggleDir` (which swings back and forth about z); every further point chases a spot
// `targetDist` beyond its predecessor along the right axis of `targetDir`, smoothed by a
// critically damped spring, so the tip lags most when the tentacle turns or moves. The spider's
// legs are such tentacles.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace game {

class Enemy_Tantacle : public platform::Component {
 public:
  /// Number of points of the tentacle.
  int length = 0;
  /// The tentacle's drawing (world-space points); the line on this object when not set.
  platform::Ref<platform::LineRenderer> lr;

 private:
  /// The points, root first (z is always 0 in this 2D game).
  std::vector<platform::Vec2> segmentPoses;
  /// Each point's smoothing velocity (world units per second).
  std::vector<platform::Vec2> segmentV;

 public:
  /// Rest distance between neighbouring points (world units).
  float targetDist = 0.0f;
  /// Smoothing time of a point following its target (seconds; at least 0.0001 is used).
  float smoothSpeed = 0.0f;
  /// Its right axis is the direction in which the tentacle trails; this object when not set.
  platform::Ref<platform::GameObject> targetDir;
  /// Angular frequency of the wiggle (radians per second of game time).
  float wiggleSpeed = 0.0f;
  /// Amplitude of the wiggle (degrees).
  float wiggleMagnitude = 0.0f;
  /// The root, which wiggles; this object (without a wiggle) when not set.
  platform::Ref<platform::GameObject> wiggleDir;

  /// First-frame hook: gives the line `length` points, makes the point and velocity arrays
  /// (velocities zero) and lays the chain out straight (ResetLr).
  void Start() override;
  /// Late per-frame hook, in scaled time: swings the root, moves point 0 to it, then each point
  /// towards its predecessor + right(targetDir) × targetDist by smooth damping (no speed cap,
  /// the frame's scaled time as step), and hands the points to the line.
  void LateUpdate() override;
  /// Lay the chain out straight: point 0 at the root, each next one targetDist further along
  /// the right axis of targetDir; hands the points to the line. Velocities are kept.
  void ResetLr();

  /// The points as they stand, root first.
  const std::vector<platform::Vec2>& points() const { return segmentPoses; }
  /// The points' smoothing velocities.
  const std::vector<platform::Vec2>& velocities() const { return segmentV; }

  /// Critically damped spring smoothing from `current` towards `target` over `smoothTime`
  /// seconds, advanced by `deltaTime`; updates `velocity`. Never overshoots the target. With
  /// `deltaTime` 0 nothing moves.
  static platform::Vec2 SmoothDamp(platform::Vec2 current, platform::Vec2 target, platform::Vec2& velocity,
                                   float smoothTime, float deltaTime);

 private:
  platform::Vec2 RootPosition() const;
  platform::Vec2 TrailDirection() const;
  void HandToLine();
};

}  // namespace game
