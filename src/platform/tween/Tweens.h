#pragma once
// Helpers that make tweens in the current world (World::Current().tweens()). Each sets the
// tween's target: transform tweens target the transform's object, colour and alpha tweens the
// component. The start value is read at the tween's first update, so these can be called
// before the value settles. Durations are seconds (or speeds, see Tween::SetSpeedBased).
// Given nothing to work on (a null transform or component, an empty getter or setter), they log
// an error and return a tween that is already inactive, so chained settings are harmless.
#include <concepts>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Tintable.h"
#include "platform/tween/Tween.h"

namespace platform {

class Transform;

class Tweens {
 public:
  /// World position.
  static TweenPtr Move(Transform* transform, Vec2 to, float duration);
  static TweenPtr MoveX(Transform* transform, float to, float duration);
  static TweenPtr MoveY(Transform* transform, float to, float duration);
  /// Position relative to the parent.
  static TweenPtr LocalMove(Transform* transform, Vec2 to, float duration);
  static TweenPtr LocalMoveX(Transform* transform, float to, float duration);
  static TweenPtr LocalMoveY(Transform* transform, float to, float duration);
  /// World rotation in degrees. Fast ends exactly on `degrees` after turning the short way;
  /// FastBeyond360 turns the raw difference; Add turns by `degrees`.
  static TweenPtr Rotate(Transform* transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
  /// Rotation relative to the parent, same modes.
  static TweenPtr LocalRotate(Transform* transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
  /// Local scale.
  static TweenPtr Scale(Transform* transform, Vec2 to, float duration);
  static TweenPtr Scale(Transform* transform, float uniform, float duration);

  /// The colour of a tintable component (all four channels).
  template <class T>
  requires std::derived_from<T, Object> && std::derived_from<T, Tintable>
  static TweenPtr Color(T* target, platform::Color to, float duration) {
    return MakeColor(target, target, to, duration);
  }
  /// Same, for a component known only as a Component (it must implement Tintable).
  static TweenPtr Color(Component* target, platform::Color to, float duration);

  /// Alpha: a Fadable's own alpha if the target has one, else the alpha of a Tintable's colour
  /// (the other channels are left as they are at every update).
  template <class T>
  requires std::derived_from<T, Object> &&
      (std::derived_from<T, Fadable> || std::derived_from<T, Tintable>)static TweenPtr
      Fade(T* target, float alpha, float duration) {
    if constexpr (std::derived_from<T, Fadable>)
      return MakeFade(target, target, nullptr, alpha, duration);
    else
      return MakeFade(target, nullptr, target, alpha, duration);
  }
  /// Same, for a component known only as a Component (it must implement Fadable or Tintable).
  static TweenPtr Fade(Component* target, float alpha, float duration);

  /// Any float through a getter and a setter. `target` (may be nullptr) is what kill / pause
  /// by target match, and once it is gone the tween is dropped before calling the setter again.
  static TweenPtr Float(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                        float to, float duration);
  /// Any 2D value through a getter and a setter; `target` as for Float.
  static TweenPtr Vector2(const Object* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                          float duration);

  /// Shake the local position around where it is at the first update and end exactly there.
  /// `vibrato` kicks per second (at least two in all); each kick goes about the opposite way of
  /// the last, turned by a random angle of up to ±`randomness` degrees (0..180); `strength` is
  /// the largest offset on each axis; with `fadeOut` the kicks shrink linearly to nothing;
  /// `snapping` rounds offsets to whole units. Random numbers come from platform::Random when
  /// the shake starts, so a seeded run repeats. Ease: Linear unless set (it maps time to the
  /// progress along the path of kicks). Speed-based and relative settings are ignored.
  static TweenPtr ShakePosition(Transform* transform, float duration, Vec2 strength, int vibrato = 10,
                                float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  static TweenPtr ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                                float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

  /// A tween with no value that calls `fn` on completion after `seconds` (scaled time unless
  /// `unscaled`). Kill it to cancel the call.
  static TweenPtr DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

 private:
  static TweenPtr MakeValue(const Object* target, int size, std::function<TweenValue()> getter,
                            std::function<void(const TweenValue&)> setter, TweenValue to, float duration);
  static TweenPtr MakeRotate(Transform* transform, bool local, float degrees, float duration, RotateMode mode);
  static TweenPtr MakeShake(Transform* transform, float duration, Vec2 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut);
  static TweenPtr Inactive(const char* why);
  static TweenPtr MakeColor(const Object* target, Tintable* tint, platform::Color to, float duration);
  static TweenPtr MakeFade(const Object* target, Fadable* fadable, Tintable* tint, float alpha, float duration);
};

}  // namespace platform
