/*
 * Runs one laser cycle per enable: clear the last cycle, pick two distinct anchors, place the end
 * sprites, then let a routine show the warning and start the beam. pts links the steps: SetPoints
 * fills it, and the methods that draw from it return early while it holds fewer than two points.
 * Cycles reuse the same lines and collider, so ResetAllLr has to run first.
 */
#include "arena/LaserBeam.h"

#include <cmath>

#include "base/AudioManagerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::Vec2;

namespace {

constexpr float kSamePoint = 0.00001f;
// After this many draws without a second anchor the first distinct candidate is taken, so the
// cycle ends in bounded time whatever the random source does.
constexpr int kMaxDraws = 1000;

bool Same(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < kSamePoint; }

}  // namespace

void LaserBeam::OnEnable() {
  ResetAllLr();
  SetPoints();
  if (pts.size() < 2) return;
  SetLaserEndSprites();
  StartCoroutine(AnimationConcept(), "AnimationConcept");
}

void LaserBeam::OnDisable() {
  if (beamTween_) beamTween_->Kill();
  beamTween_.reset();
  warning_ = false;
}

void LaserBeam::Update() {
  if (!warning_ || !lrWarning) return;
  warningElapsed_ += platform::Time::deltaTime();
  // A throb between 60 % and full strength: visible at once, clearly "alive".
  float pulse = 0.5f + 0.5f * std::cos(warningElapsed_ * warningPulseRate * 2.0f * platform::kPi);
  platform::Color c = lrWarning->color;
  // With warningPulseRate at 3, alpha is 1.0 at the start, where the cosine is 1, and falls to 0.6
  // after 1/6 s, where it is -1.
  lrWarning->color = c.WithAlpha(0.6f + 0.4f * pulse);
}

Vec2 LaserBeam::RndPoint() {
  std::vector<Vec2> live;
  for (const auto& p : points)
    if (p) live.push_back(p->transform().position());
  if (live.empty()) return {};
  return live[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(live.size())))];
}

void LaserBeam::SetPoints() {
  pts.clear();
  // This check comes before the random draws, because with a single position the redraw loop below
  // could not find a second one.
  bool distinct = false;
  Vec2 first;
  bool haveFirst = false;
  for (const auto& p : points) {
    if (!p) continue;
    Vec2 q = p->transform().position();
    if (!haveFirst) {
      first = q;
      haveFirst = true;
    } else if (!Same(q, first)) {
      distinct = true;
      break;
    }
  }
  if (!distinct) {
    if (!warnedAboutPoints_) {
      platform::Log::Warning("LaserBeam '" + gameObject()->name +
                             "': fewer than two distinct anchor points, no laser this cycle");
      warnedAboutPoints_ = true;
    }
    return;
  }
  point1 = RndPoint();
  point2 = RndPoint();
  for (int draws = 1; Same(point2, point1); ++draws) {
    if (draws >= kMaxDraws) {
      for (const auto& p : points)
        if (p && !Same(p->transform().position(), point1)) {
          point2 = p->transform().position();
          break;
        }
      break;
    }
    point2 = RndPoint();
  }
  pts = {point1, point2};
}

void LaserBeam::SetLaserEndSprites() {
  if (pts.size() < 2) return;
  Vec2 a = pts[0], b = pts[1];
  Vec2 d = a - b;
  // For a start at (0, 0) and an end at (2, 0), alpha is 180: sprite 0 turns to 90, its up axis
  // pointing left, and sprite 1 to 270, pointing right.
  float alpha = std::atan2(d.y, d.x) * platform::kRad2Deg;
  if (laserEndSprites[0]) {
    laserEndSprites[0]->transform().SetPosition(a);
    laserEndSprites[0]->transform().SetRotation(alpha - 90.0f);
  }
  if (laserEndSprites[1]) {
    laserEndSprites[1]->transform().SetPosition(b);
    laserEndSprites[1]->transform().SetRotation(alpha + 90.0f);
  }
}

void LaserBeam::ResetAllLr() {
  if (beamTween_) beamTween_->Kill();
  beamTween_.reset();
  warning_ = false;
  if (lr) lr->SetPositionCount(0);
  if (lrGlow) lrGlow->SetPositionCount(0);
  pts.clear();
  if (edgeColl) edgeColl->SetEnabled(false);
  if (lrWarning) lrWarning->SetPositionCount(0);
}

void LaserBeam::SetWarningLr() {
  if (pts.size() < 2) return;
  if (lrWarning) {
    lrWarning->SetPositionCount(2);
    lrWarning->SetPosition(0, pts[0]);
    lrWarning->SetPosition(1, pts[1]);
    lrWarning->widthMultiplier = maxLrWarningWidth;
  }
  warning_ = true;
  // Restarting the clock makes each warning begin at the peak of its pulse.
  warningElapsed_ = 0.0f;
  if (!warningSound.empty() && AudioManagerScript::instance) AudioManagerScript::instance->Play(warningSound);
}

void LaserBeam::SetBeamEnd(Vec2 end) {
  // After ResetAllLr the lines hold no positions, so the count is tested before index 1 is
  // written.
  if (lr && lr->positionCount() >= 2) lr->SetPosition(1, end);
  if (lrGlow && lrGlow->positionCount() >= 2) lrGlow->SetPosition(1, end);
}

void LaserBeam::AnimateLr() {
  if (pts.size() < 2) return;
  Vec2 a = pts[0], b = pts[1];
  warning_ = false;
  if (edgeColl) edgeColl->SetEnabled(true);
  // Both ends start on the first anchor, so the beam has no length until the tween moves position
  // 1.
  for (platform::LineRenderer* line : {lr.get(), lrGlow.get()}) {
    if (!line) continue;
    line->SetPositionCount(2);
    line->SetPosition(0, a);
    line->SetPosition(1, a);
  }
  if (lrWarning) lrWarning->widthMultiplier = 0.0f;
  // Set before the tween is built, because the tween's getter reads this member.
  movingPoint_ = a;
  beamTween_ = platform::Tweens::Vector2(
      this, [this] { return movingPoint_; }, [this](Vec2 v) { movingPoint_ = v; }, b, laserAnimationTime);
  beamTween_->OnUpdate([this] { SetBeamEnd(movingPoint_); });
  if (edgeColl) {
    const platform::Transform& t = edgeColl->gameObject()->transform();
    // The lines are given world positions, but the collider takes points local to its own object,
    // hence the conversion.
    edgeColl->SetPoints({t.InverseTransformPoint(a), t.InverseTransformPoint(b)});
  }
}

platform::Routine LaserBeam::AnimationConcept() {
  SetWarningLr();
  co_await platform::WaitForSeconds(lrWarningAnimationTime);
  AnimateLr();
}

}  // namespace game
