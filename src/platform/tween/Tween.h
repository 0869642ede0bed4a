#pragma once
// One tween: changes one value of one target over a duration, with an ease, a delay, loops and
// callbacks. Made by the helpers in Tweens.h and advanced by the world's TweenManager.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace platform {

class TweenManager;

/// What happens at the end of each loop but the last.
enum class LoopType {
  Restart,      ///< jump back to the start value
  Yoyo,         ///< play the loop backwards in time (so an out-ease comes back as an in-ease)
  Incremental,  ///< keep going: each loop starts where the last one ended
};

/// How a rotation tween reads its target angle (degrees).
enum class RotateMode {
  Fast,           ///< the shortest way round (at most 180 degrees)
  FastBeyond360,  ///< the raw difference: 0 → 720 turns twice
  Add,            ///< relative: the angle is added to the start
};

/// Up to four floats: the value a tween drives (a float, a Vec2 or a Color).
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

/// A tween. Settings chain (`tween->SetEase(Ease::Linear).SetLoops(2)`) and are read at the
/// tween's first pass of the manager (the first Advance after its creation); changes made after
/// that are ignored. Callbacks and the id may be set at any time.
///
/// Time: scaled tweens advance by Time::deltaTime (so they stand still at time scale 0: no
/// value change and no callbacks), unscaled ones by Time::unscaledDeltaTime. The delay is waited
/// once, before the first loop. The start value is read when the delay is over, at the tween's
/// first update; OnStart runs then, before the first value is applied.
///
/// Callbacks, in this order within one update: OnStart (once), the value is applied, OnUpdate,
/// OnStepComplete (a loop ended; at most once per update even if a long frame crosses several
/// short loops), OnComplete (the last loop ended). OnKill runs only when the tween is killed
/// (Kill, or a kill by id / target / all); never after completion and never when the target is
/// gone. A tween whose target is gone is dropped silently: no callback at all.
class Tween {
 public:
  ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings (ignored once the tween has had its first pass).
  /// The curve (default OutQuad; shakes default to Linear).
  Tween& SetEase(Ease ease);
  /// Seconds to wait before the first loop (negative or NaN counts as 0).
  Tween& SetDelay(float seconds);
  /// `count` loops in all (−1 or any negative: forever; 0 counts as 1).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// String id: matched only by the string operations of the manager. Replaces any int id.
  Tween& SetId(std::string id);
  /// Int id: matched only by the int operations of the manager. Replaces any string id.
  Tween& SetId(int id);
  /// The object this tween works on: used by kill / pause / play / complete by target, and
  /// once it is gone the tween is dropped silently. nullptr = no target.
  Tween& SetTarget(const Object* target);
  template <class T>
  Tween& SetTarget(const Ref<T>& target) {
    return SetTarget(static_cast<const Object*>(target.get()));
  }
  /// true = real time (unscaledDeltaTime), false (default) = scaled time.
  Tween& SetUpdate(bool unscaled);
  /// true = advanced in the late pass (after the late per-frame hooks) instead of step 8.
  Tween& SetLate(bool late);
  /// The duration given at creation is a speed (units of the value per second): the duration
  /// becomes |change| ÷ speed, fixed at the first update. A speed of 0 or less gives duration 0.
  /// Shakes ignore it.
  Tween& SetSpeedBased(bool speedBased = true);
  /// The end value given at creation is added to the start value (read at the first update).
  Tween& SetRelative(bool relative = true);

  // Callbacks (may be set at any time, also from inside a callback of this tween; each
  // replaces the previous one of its kind; an empty function clears it, except from inside
  // the very callback being cleared).
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Controls.
  /// Stop where it is and run OnKill (never OnComplete). During a pass of the manager the
  /// tween stops at once and OnKill runs at the end of the pass. Does nothing if not active.
  void Kill();
  /// Jump to the end of the last loop (of the current loop for endless tweens): reads the start
  /// value first if the tween had not started (skipping the delay, running OnStart), applies
  /// the end value, runs OnUpdate then OnComplete. Does nothing if not active.
  void Complete();
  /// Stop advancing until Play.
  void Pause();
  void Play();

  /// Still held by the manager: neither completed, killed nor dropped.
  bool IsActive() const { return state_ == State::Active; }
  /// Active and not paused.
  bool IsPlaying() const { return IsActive() && !paused_; }
  /// Finished by reaching its end or by Complete.
  bool IsComplete() const { return state_ == State::Completed; }
  /// The delay is over and the start value has been read.
  bool HasStarted() const { return started_; }
  /// Seconds into the current loop (the delay not counted).
  float Elapsed() const { return position_; }
  /// Seconds of one loop (for speed-based tweens: 0 until the first update fixes it).
  float Duration() const { return speedBased_ && !started_ ? 0.0f : duration_; }
  /// Loops finished so far.
  int64_t CompletedLoops() const { return completedLoops_; }
  int Loops() const { return loops_; }

  bool HasStringId() const { return idKind_ == IdKind::String; }
  bool HasIntId() const { return idKind_ == IdKind::Int; }
  const std::string& StringId() const { return stringId_; }
  int IntId() const { return intId_; }
  /// The target as set (may be gone; see TargetGone).
  const Object* Target() const { return target_; }
  /// It had a target and that target has been removed.
  bool TargetGone() const { return targetLife_ && !targetLife_->alive; }

 private:
  friend class TweenManager;
  friend class Tweens;

  enum class State : uint8_t { Active, Completed, Killed, Dropped };
  enum class IdKind : uint8_t { None, String, Int };
  enum class EndRule : uint8_t { Absolute, Relative, ShortestAngle };

  /// Shake settings; the path is built at the first update.
  struct Shake {
    Vec2 strength;
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
    std::vector<Vec2> path;  // offsets from the start; the last one is (0, 0)
  };

  Tween() = default;

  /// One update by `dt` seconds of this tween's own time (scaled or not, chosen by the manager).
  void Step(float dt);
  /// Read the start value and fix the change and duration; runs OnStart. False if it ended.
  bool Begin();
  /// Apply the value of loop `loop` at fraction `fraction` of that loop.
  void ApplyAt(int64_t loop, float fraction);
  void BuildShakePath();
  Vec2 ShakeOffset(float progress) const;
  void Finish();
  void Drop();

  // Value plumbing.
  int size_ = 1;
  std::function<TweenValue()> getter_;
  std::function<void(const TweenValue&)> setter_;
  TweenValue endGiven_;
  TweenValue start_;
  TweenValue end_;
  TweenValue change_;
  EndRule endRule_ = EndRule::Absolute;
  std::unique_ptr<Shake> shake_;

  // Settings.
  Ease ease_ = kDefaultEase;
  float delay_ = 0.0f;
  float duration_ = 0.0f;  // seconds, or the speed for speed-based tweens until Begin
  int loops_ = 1;          // -1 = forever
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool late_ = false;
  bool speedBased_ = false;
  bool relative_ = false;

  IdKind idKind_ = IdKind::None;
  std::string stringId_;
  int intId_ = 0;
  const Object* target_ = nullptr;
  std::shared_ptr<LifeToken> targetLife_;

  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  // Progress.
  TweenManager* manager_ = nullptr;
  State state_ = State::Active;
  bool locked_ = false;
  bool paused_ = false;
  bool started_ = false;
  float delayLeft_ = 0.0f;
  float position_ = 0.0f;  // seconds into the current loop
  int64_t completedLoops_ = 0;
};

}  // namespace platform
