/*
 * Builds tweens out of closures that read and write up to four floats, and hands them to the
 * current world's TweenManager. The factories for values pack their end value with Of and go
 * through MakeValue; the shake and the delayed call fill in a Tween themselves. A request with
 * nothing to work on ends in Inactive, whose tween never reaches the manager. Nothing is read or
 * moved here: the getter first runs once the manager advances the tween.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

namespace platform {
namespace {

// NaN fails the comparison, so NaN, infinity, zero and negative values all become 0.
float SafeDuration(float seconds) { return seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f; }

// The Of overloads fill the leading floats and zero the rest. The size given to MakeValue must
// match how many were filled: 1 for a float, 2 for a Vec2, 4 for a Color.
TweenValue Of(float a) { return TweenValue{{a, 0, 0, 0}}; }
TweenValue Of(Vec2 a) { return TweenValue{{a.x, a.y, 0, 0}}; }
TweenValue Of(const Color& c) { return TweenValue{{c.r, c.g, c.b, c.a}}; }

}  // namespace

// Returns a real object rather than null so that callers can chain settings on it. It is marked
// Dropped and is not added to the manager, so it is never advanced.
TweenPtr Tweens::Inactive(const char* why) {
  Log::Error(std::string("Tween not made: ") + why);
  TweenPtr t(new Tween());
  t->state_ = Tween::State::Dropped;
  return t;
}

// Shared path of the value tweens. `to` is stored as given, and endRule_ decides later how it
// relates to the start value, which is why MakeRotate can still change the rule on the returned
// tween. The target is what kills by target match, so it should be the object whose lifetime the
// closures depend on.
TweenPtr Tweens::MakeValue(const Object* target, int size, std::function<TweenValue()> getter,
                           std::function<void(const TweenValue&)> setter, TweenValue to, float duration) {
  TweenPtr t(new Tween());
  t->size_ = size;
  t->getter_ = std::move(getter);
  t->setter_ = std::move(setter);
  t->endGiven_ = to;
  t->duration_ = SafeDuration(duration);
  t->SetTarget(target);
  return World::Current().tweens().Add(std::move(t));
}

TweenPtr Tweens::Move(Transform* tr, Vec2 to, float d) {
  if (!tr) return Inactive("Move on a null transform");
  // The closures hold the raw transform pointer, so the transform's object is passed as the target
  // to tie the tween to it.
  return MakeValue(
      tr->gameObject(), 2, [tr] { return Of(tr->position()); },
      [tr](const TweenValue& v) {
        tr->SetPosition({v.v[0], v.v[1]});
      },
      Of(to), d);
}

TweenPtr Tweens::MoveX(Transform* tr, float to, float d) {
  if (!tr) return Inactive("MoveX on a null transform");
  return MakeValue(
      tr->gameObject(), 1, [tr] { return Of(tr->position().x); },
      [tr](const TweenValue& v) {
        // The other axis is read again at each update instead of being captured once, so y can be
        // changed by something else, such as a MoveY tween, while this runs.
        tr->SetPosition({v.v[0], tr->position().y});
      },
      Of(to), d);
}

TweenPtr Tweens::MoveY(Transform* tr, float to, float d) {
  if (!tr) return Inactive("MoveY on a null transform");
  return MakeValue(
      tr->gameObject(), 1, [tr] { return Of(tr->position().y); },
      [tr](const TweenValue& v) {
        // As in MoveX, with x kept at its present value.
        tr->SetPosition({tr->position().x, v.v[0]});
      },
      Of(to), d);
}

TweenPtr Tweens::LocalMove(Transform* tr, Vec2 to, float d) {
  if (!tr) return Inactive("LocalMove on a null transform");
  return MakeValue(
      tr->gameObject(), 2, [tr] { return Of(tr->localPosition); },
      [tr](const TweenValue& v) {
        // Writes the local field directly, so the end value is relative to the parent and no world
        // conversion is involved.
        tr->localPosition = {v.v[0], v.v[1]};
      },
      Of(to), d);
}

TweenPtr Tweens::LocalMoveX(Transform* tr, float to, float d) {
  if (!tr) return Inactive("LocalMoveX on a null transform");
  return MakeValue(
      tr->gameObject(), 1, [tr] { return Of(tr->localPosition.x); },
      [tr](const TweenValue& v) { tr->localPosition.x = v.v[0]; }, Of(to), d);
}

TweenPtr Tweens::LocalMoveY(Transform* tr, float to, float d) {
  if (!tr) return Inactive("LocalMoveY on a null transform");
  return MakeValue(
      tr->gameObject(), 1, [tr] { return Of(tr->localPosition.y); },
      [tr](const TweenValue& v) { tr->localPosition.y = v.v[0]; }, Of(to), d);
}

// Local and world rotation differ only in the closures; the mode is applied afterwards, the same
// way for both.
TweenPtr Tweens::MakeRotate(Transform* tr, bool local, float degrees, float d, RotateMode mode) {
  if (!tr) return Inactive("Rotate on a null transform");
  TweenPtr t = local ? MakeValue(
                           tr->gameObject(), 1, [tr] { return Of(tr->localRotation); },
                           [tr](const TweenValue& v) { tr->localRotation = v.v[0]; }, Of(degrees), d)
                     : MakeValue(
                           tr->gameObject(), 1, [tr] { return Of(tr->rotation()); },
                           [tr](const TweenValue& v) { tr->SetRotation(v.v[0]); }, Of(degrees), d);
  // Setting the rule after MakeValue has added the tween still works, because a new tween fixes
  // its settings at its first pass. Starting at 350 with `degrees` 10, Fast turns +20,
  // FastBeyond360 turns -340, and Add turns +10 to end at 360.
  switch (mode) {
    case RotateMode::Fast:
      t->endRule_ = Tween::EndRule::ShortestAngle;
      break;
    case RotateMode::FastBeyond360:
      t->endRule_ = Tween::EndRule::Absolute;
      break;
    case RotateMode::Add:
      t->endRule_ = Tween::EndRule::Relative;
      break;
  }
  return t;
}

TweenPtr Tweens::Rotate(Transform* tr, float degrees, float d, RotateMode mode) {
  return MakeRotate(tr, false, degrees, d, mode);
}

TweenPtr Tweens::LocalRotate(Transform* tr, float degrees, float d, RotateMode mode) {
  return MakeRotate(tr, true, degrees, d, mode);
}

TweenPtr Tweens::Scale(Transform* tr, Vec2 to, float d) {
  if (!tr) return Inactive("Scale on a null transform");
  return MakeValue(
      tr->gameObject(), 2, [tr] { return Of(tr->localScale); },
      [tr](const TweenValue& v) {
        tr->localScale = {v.v[0], v.v[1]};
      },
      Of(to), d);
}

TweenPtr Tweens::Scale(Transform* tr, float uniform, float d) { return Scale(tr, Vec2{uniform, uniform}, d); }

// `target` and `tint` are the same component seen through two types: the Object pointer serves for
// matching, the Tintable one for reading and writing the colour.
TweenPtr Tweens::MakeColor(const Object* target, Tintable* tint, platform::Color to, float d) {
  if (!target || !tint) return Inactive("Color on a null or untintable target");
  return MakeValue(
      target, 4, [tint] { return Of(tint->GetColor()); },
      [tint](const TweenValue& v) {
        tint->SetColor({v.v[0], v.v[1], v.v[2], v.v[3]});
      },
      Of(to), d);
}

TweenPtr Tweens::Color(Component* target, platform::Color to, float d) {
  // The cast gives null both for a null component and for one that is not Tintable, so MakeColor's
  // check covers the two cases.
  return MakeColor(target, dynamic_cast<Tintable*>(target), to, d);
}

// When a component is both Fadable and Tintable, the Fadable's alpha is used and the colour is
// left alone.
TweenPtr Tweens::MakeFade(const Object* target, Fadable* fadable, Tintable* tint, float alpha, float d) {
  if (!target || (!fadable && !tint)) return Inactive("Fade on a null target or one with no alpha");
  if (fadable)
    return MakeValue(
        target, 1, [fadable] { return Of(fadable->GetAlpha()); },
        [fadable](const TweenValue& v) { fadable->SetAlpha(v.v[0]); }, Of(alpha), d);
  // The setter takes the current colour at each update and replaces only its alpha, so a colour
  // tween or a script can change the other channels meanwhile.
  return MakeValue(
      target, 1, [tint] { return Of(tint->GetColor().a); },
      [tint](const TweenValue& v) { tint->SetColor(tint->GetColor().WithAlpha(v.v[0])); }, Of(alpha), d);
}

TweenPtr Tweens::Fade(Component* target, float alpha, float d) {
  return MakeFade(target, dynamic_cast<Fadable*>(target), dynamic_cast<Tintable*>(target), alpha, d);
}

TweenPtr Tweens::Float(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                       float d) {
  // Calling an empty std::function throws, so one is refused here instead of failing later in a
  // pass. The target is not checked, since null is allowed.
  if (!getter || !setter) return Inactive("Float needs a getter and a setter");
  return MakeValue(
      target, 1, [g = std::move(getter)] { return Of(g()); },
      [s = std::move(setter)](const TweenValue& v) { s(v.v[0]); }, Of(to), d);
}

TweenPtr Tweens::Vector2(const Object* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                         float d) {
  if (!getter || !setter) return Inactive("Vector2 needs a getter and a setter");
  return MakeValue(
      target, 2, [g = std::move(getter)] { return Of(g()); },
      [s = std::move(setter)](const TweenValue& v) {
        s({v.v[0], v.v[1]});
      },
      Of(to), d);
}

// Does not use MakeValue because a shake has no end value: the kicks come from shake_, and the
// getter supplies the position they are centred on.
TweenPtr Tweens::MakeShake(Transform* tr, float d, Vec2 strength, int vibrato, float randomness, bool snapping,
                           bool fadeOut) {
  if (!tr) return Inactive("ShakePosition on a null transform");
  // A NaN or infinite strength is replaced, not refused, so the caller still gets a tween that
  // runs for its duration.
  if (!IsFinite(strength)) strength = {};
  TweenPtr t(new Tween());
  t->size_ = 2;
  t->getter_ = [tr] { return Of(tr->localPosition); };
  t->setter_ = [tr](const TweenValue& v) { tr->localPosition = {v.v[0], v.v[1]}; };
  t->duration_ = SafeDuration(d);
  // Set before the tween is returned, so a caller can still choose another ease.
  t->ease_ = Ease::Linear;
  t->shake_ = std::make_unique<Tween::Shake>();
  t->shake_->strength = strength;
  t->shake_->vibrato = vibrato;
  t->shake_->randomness = randomness;
  t->shake_->snapping = snapping;
  t->shake_->fadeOut = fadeOut;
  t->SetTarget(tr->gameObject());
  return World::Current().tweens().Add(std::move(t));
}

TweenPtr Tweens::ShakePosition(Transform* tr, float d, Vec2 strength, int vibrato, float randomness, bool snapping,
                               bool fadeOut) {
  return MakeShake(tr, d, strength, vibrato, randomness, snapping, fadeOut);
}

TweenPtr Tweens::ShakePosition(Transform* tr, float d, float strength, int vibrato, float randomness, bool snapping,
                               bool fadeOut) {
  return MakeShake(tr, d, Vec2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

// With size_ 0 there is no getter or setter, only a duration and a completion callback. No target
// is set, so calls that match by target do not find this tween unless the caller gives it one.
// Even with 0 seconds `fn` does not run inside this call, because the tween starts with the next
// pass.
TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
  TweenPtr t(new Tween());
  t->size_ = 0;
  t->duration_ = SafeDuration(seconds);
  t->ease_ = Ease::Linear;
  t->unscaled_ = unscaled;
  t->onComplete_ = std::move(fn);
  return World::Current().tweens().Add(std::move(t));
}

}  // namespace platform
