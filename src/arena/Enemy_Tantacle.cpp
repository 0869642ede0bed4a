/*
 * Simulates and draws a chain of points that trails behind a swinging root. Start sizes the arrays
 * and the line alike and lays the chain out, then LateUpdate moves it each frame. Positions and
 * velocities persist between frames, one velocity per point, because SmoothDamp continues from
 * both.
 */
#include "arena/Enemy_Tantacle.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"

namespace game {

using platform::LineRenderer;
using platform::Time;
using platform::Vec2;

Vec2 Enemy_Tantacle::SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec2 change = current - target;
  const Vec2 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vec2 output = target + (change + temp) * decay;
  // Arriving past the target would make the chain ring: stop on it instead.
  if (Vec2::Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = (output - target) / deltaTime;
  }
  // A non-finite value would be fed back next frame and spread to the points behind, so the point
  // restarts at its target.
  if (!platform::IsFinite(output) || !platform::IsFinite(velocity)) {
    velocity = {};
    return target;
  }
  return output;
}

Vec2 Enemy_Tantacle::RootPosition() const {
  return wiggleDir ? wiggleDir->transform().position() : transform()->position();
}

Vec2 Enemy_Tantacle::TrailDirection() const {
  return targetDir ? targetDir->transform().right() : transform()->right();
}

void Enemy_Tantacle::HandToLine() {
  if (lr) lr->SetPositions(segmentPoses);
}

void Enemy_Tantacle::Start() {
  if (!lr) lr = GetComponent<LineRenderer>();
  // A negative length counts as 0, which leaves an empty chain that ResetLr and LateUpdate skip.
  const int count = std::max(0, length);
  if (lr) lr->SetPositionCount(count);
  segmentPoses.assign(static_cast<size_t>(count), Vec2{});
  segmentV.assign(static_cast<size_t>(count), Vec2{});
  ResetLr();
}

void Enemy_Tantacle::ResetLr() {
  if (segmentPoses.empty()) return;
  const Vec2 step = TrailDirection() * targetDist;
  segmentPoses[0] = RootPosition();
  for (size_t i = 1; i < segmentPoses.size(); ++i) segmentPoses[i] = segmentPoses[i - 1] + step;
  HandToLine();
}

void Enemy_Tantacle::LateUpdate() {
  if (wiggleDir) wiggleDir->transform().localRotation = std::sin(Time::time() * wiggleSpeed) * wiggleMagnitude;
  if (segmentPoses.empty()) return;
  segmentPoses[0] = RootPosition();
  const Vec2 step = TrailDirection() * targetDist;
  const float dt = Time::deltaTime();
  // Root to tip matters: each point chases its predecessor's position from this frame. The reverse
  // order would add a frame of lag per point.
  for (size_t i = 1; i < segmentPoses.size(); ++i)
    segmentPoses[i] = SmoothDamp(segmentPoses[i], segmentPoses[i - 1] + step, segmentV[i], smoothSpeed, dt);
  HandToLine();
}

}  // namespace game
