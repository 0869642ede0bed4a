#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenManager.h"

namespace platform {
namespace {

// Below this a loop counts as instant: keeps the loop arithmetic far from overflow.
constexpr float kMinDuration = 1e-5f;
// A loop whose time is this close to its end counts as ended, so that sixty steps of 1/60 s
// finish a one-second tween despite float rounding.
constexpr float kEndSlack = 1e-5f;
// A shake never has more segments than this, whatever vibrato × duration asks for.
constexpr int kMaxShakeSegments = 4096;

bool Finite(const TweenValue& v, int size) {
  for (int i = 0; i < size; ++i)
    if (!std::isfinite(v.v[i])) return false;
  return true;
}

// Run a callback that may replace itself: the running closure is kept alive until it returns.
void Run(std::function<void()>& slot) {
  if (!slot) return;
  std::function<void()> running = std::move(slot);
  slot = nullptr;  // a moved-from function is in an unspecified state: make the test below mean something
  running();
  if (!slot) slot = std::move(running);
}

}  // namespace

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
  if (!locked_) ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!locked_) delay_ = delayLeft_ = (seconds > 0.0f && std::isfinite(seconds)) ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (locked_) return *this;
  loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  idKind_ = IdKind::String;
  stringId_ = std::move(id);
  return *this;
}

Tween& Tween::SetId(int id) {
  idKind_ = IdKind::Int;
  intId_ = id;
  stringId_.clear();
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (locked_) return *this;
  target_ = target;
  targetLife_ = target ? target->lifeToken() : nullptr;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (!locked_) unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetLate(bool late) {
  if (!locked_) late_ = late;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (!locked_ && !shake_) speedBased_ = speedBased;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (!locked_ && !shake_) relative_ = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  onKill_ = std::move(fn);
  return *this;
}

void Tween::Pause() {
  if (IsActive()) paused_ = true;
}

void Tween::Play() {
  if (IsActive()) paused_ = false;
}

void Tween::Kill() {
  if (state_ != State::Active) return;
  state_ = State::Killed;
  if (manager_) {
    manager_->needsCompaction_ = true;
    if (manager_->inPass_) {
      manager_->killedInPass_.push_back(this);
      return;
    }
  }
  // Moved out first: the callback may replace it or drop the last owner of this tween.
  auto fn = std::move(onKill_);
  if (fn) fn();
}

void Tween::Drop() {
  state_ = State::Dropped;
  if (manager_) manager_->needsCompaction_ = true;
}

void Tween::Finish() {
  state_ = State::Completed;
  if (manager_) manager_->needsCompaction_ = true;
  auto fn = std::move(onComplete_);
  if (fn) fn();
}

void Tween::Complete() {
  if (state_ != State::Active) return;
  if (TargetGone()) {
    Drop();
    return;
  }
  delayLeft_ = 0.0f;
  if (!started_ && !Begin()) return;
  if (loops_ >= 0)
    completedLoops_ = loops_;
  else
    ++completedLoops_;
  position_ = duration_;
  ApplyAt(completedLoops_ - 1, 1.0f);
  Run(onUpdate_);
  if (state_ != State::Active) return;
  Finish();
}

bool Tween::Begin() {
  started_ = true;
  if (getter_) start_ = getter_();
  if (shake_) {
    end_ = start_;
    change_ = TweenValue{};
  } else {
    EndRule rule = relative_ ? EndRule::Relative : endRule_;
    for (int i = 0; i < size_; ++i) {
      float s = start_.v[i], given = endGiven_.v[i];
      switch (rule) {
        case EndRule::Absolute:
          end_.v[i] = given;
          break;
        case EndRule::Relative:
          end_.v[i] = s + given;
          break;
        case EndRule::ShortestAngle:
          end_.v[i] = s + DeltaAngle(s, given);
          break;
      }
      change_.v[i] = end_.v[i] - s;
    }
    if (speedBased_) {
      float sq = 0.0f;
      for (int i = 0; i < size_; ++i) sq += change_.v[i] * change_.v[i];
      float speed = duration_;
      duration_ = (speed > 0.0f && std::isfinite(speed)) ? std::sqrt(sq) / speed : 0.0f;
    }
  }
  if (!Finite(start_, size_) || !Finite(end_, size_) || !Finite(change_, size_)) {
    Log::Warning("Tween dropped: its start or end value is not a finite number");
    Drop();
    return false;
  }
  if (!(duration_ >= kMinDuration) || !std::isfinite(duration_)) duration_ = 0.0f;
  if (shake_) BuildShakePath();
  Run(onStart_);
  return state_ == State::Active;
}

void Tween::Step(float dt) {
  if (state_ != State::Active || paused_) return;
  if (TargetGone()) {
    Drop();
    return;
  }
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > kEndSlack) return;
    dt = std::max(0.0f, -delayLeft_);
    delayLeft_ = 0.0f;
  }
  if (!started_ && !Begin()) return;

  bool loopEnded = false;
  bool finished = false;
  int64_t loop = 0;
  float fraction = 0.0f;
  if (duration_ <= 0.0f) {
    // Instant loops: a finite tween ends at once; an endless one ends one loop per update.
    if (loops_ >= 0) {
      completedLoops_ = loops_;
      finished = true;
    } else {
      ++completedLoops_;
      loopEnded = true;
    }
    loop = completedLoops_ - 1;
    fraction = 1.0f;
  } else {
    position_ += dt;
    if (position_ + kEndSlack >= duration_) {
      auto passed = std::max<int64_t>(1, static_cast<int64_t>(std::floor((position_ + kEndSlack) / duration_)));
      if (loops_ >= 0 && completedLoops_ + passed >= loops_) {
        completedLoops_ = loops_;
        position_ = duration_;
        finished = true;
      } else {
        completedLoops_ += passed;
        position_ -= static_cast<float>(passed) * duration_;
        position_ = std::clamp(position_, 0.0f, duration_);
        loopEnded = true;
      }
    }
    loop = finished ? completedLoops_ - 1 : completedLoops_;
    fraction = finished ? 1.0f : position_ / duration_;
  }

  ApplyAt(loop, fraction);
  Run(onUpdate_);
  if (state_ != State::Active) return;
  if (loopEnded || finished) {
    Run(onStepComplete_);
    if (state_ != State::Active) return;
  }
  if (finished) Finish();
}

void Tween::ApplyAt(int64_t loop, float fraction) {
  if (!setter_) return;
  bool backwards = loopType_ == LoopType::Yoyo && (loop % 2) != 0;
  float e = Evaluate(ease_, backwards ? 1.0f - fraction : fraction);
  TweenValue value;
  if (shake_) {
    Vec2 offset = ShakeOffset(e);
    value.v[0] = start_.v[0] + offset.x;
    value.v[1] = start_.v[1] + offset.y;
  } else if (loopType_ == LoopType::Incremental) {
    auto base = static_cast<float>(loop);
    for (int i = 0; i < size_; ++i) value.v[i] = start_.v[i] + change_.v[i] * (base + e);
  } else {
    // The ends are written exactly, not as start + change, so a finished tween lands on the
    // value asked for. A fast rotation lands on the asked angle itself (the same angle as
    // start + the shortest difference, up to whole turns).
    for (int i = 0; i < size_; ++i) {
      if (e == 1.0f)
        value.v[i] = endRule_ == EndRule::ShortestAngle && !relative_ ? endGiven_.v[i] : end_.v[i];
      else if (e == 0.0f)
        value.v[i] = start_.v[i];
      else
        value.v[i] = start_.v[i] + change_.v[i] * e;
    }
  }
  setter_(value);
}

void Tween::BuildShakePath() {
  Shake& s = *shake_;
  float wanted = static_cast<float>(std::max(s.vibrato, 1)) * duration_;
  int segments = std::clamp(static_cast<int>(std::lround(wanted)), 2, kMaxShakeSegments);
  float randomness = std::clamp(std::isfinite(s.randomness) ? s.randomness : 0.0f, 0.0f, 180.0f);
  s.path.assign(static_cast<size_t>(segments), Vec2{});
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i + 1 < segments; ++i) {
    // Each kick goes roughly the opposite way of the last one, turned by up to ±randomness.
    if (i > 0) angle += 180.0f + Random::Range(-randomness, randomness);
    float fade = s.fadeOut ? static_cast<float>(segments - 1 - i) / static_cast<float>(segments - 1) : 1.0f;
    Vec2 dir = Vec2::Rotate({1.0f, 0.0f}, angle);
    Vec2 offset{dir.x * s.strength.x * fade, dir.y * s.strength.y * fade};
    if (s.snapping) offset = {std::round(offset.x), std::round(offset.y)};
    s.path[static_cast<size_t>(i)] = offset;
  }
  s.path.back() = Vec2{};
}

Vec2 Tween::ShakeOffset(float progress) const {
  const auto& path = shake_->path;
  if (path.empty()) return {};
  int segments = static_cast<int>(path.size());
  float at = Clamp01(progress) * static_cast<float>(segments);
  int seg = std::min(static_cast<int>(at), segments - 1);
  float f = at - static_cast<float>(seg);
  Vec2 from = seg == 0 ? Vec2{} : path[static_cast<size_t>(seg - 1)];
  Vec2 to = path[static_cast<size_t>(seg)];
  if (f >= 1.0f) return to;
  Vec2 offset = Vec2::Lerp(from, to, f);
  if (shake_->snapping) offset = {std::round(offset.x), std::round(offset.y)};
  return offset;
}

}  // namespace platform
