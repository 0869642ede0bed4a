/*
 * Evaluates keyframe tracks and writes the results onto a game object and its children. AddTrack
 * cleans and sorts the keys, an order that Evaluate's binary search and Duration's use of the last
 * key both rely on. ClipTime turns elapsed time into a time within the clip, wrapped or clamped,
 * and Sample applies every track at a given time. Tracks are applied in the order they were added,
 * so a later one wins where two write the same property.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tintable.h"
#include "platform/core/World.h"

namespace platform {
namespace {

const char* PropertyName(AnimationProperty p) {
  switch (p) {
    case AnimationProperty::LocalPositionX:
      return "LocalPositionX";
    case AnimationProperty::LocalPositionY:
      return "LocalPositionY";
    case AnimationProperty::LocalScaleX:
      return "LocalScaleX";
    case AnimationProperty::LocalScaleY:
      return "LocalScaleY";
    case AnimationProperty::LocalRotation:
      return "LocalRotation";
    case AnimationProperty::ColorR:
      return "ColorR";
    case AnimationProperty::ColorG:
      return "ColorG";
    case AnimationProperty::ColorB:
      return "ColorB";
    case AnimationProperty::ColorA:
      return "ColorA";
    case AnimationProperty::Alpha:
      return "Alpha";
    case AnimationProperty::Active:
      return "Active";
  }
  return "?";
}

template <class T>
T* FirstOf(GameObject& obj) {
  // Component order decides which match is used; components that are no longer alive are passed
  // over.
  for (auto& c : obj.components())
    if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) return t;
  return nullptr;
}

}  // namespace

float AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (!(time > keys.front().time)) return keys.front().value;  // also NaN
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key strictly later than `time`, so among keys sharing a time the last one
  // takes over. With keys (0, 0), (1, 10), (1, 20), (2, 30), time 1 gives 20, a jump, and time 1.5
  // gives 25. With sorted, finite keys neither end check below fires.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys.begin()) return next->value;
  auto prev = next - 1;
  if (next == keys.end()) return prev->value;
  // Auto means a step for Active, which has no in-between state, and a straight line for the other
  // properties.
  bool constant = interpolation == KeyInterpolation::Constant ||
                  (interpolation == KeyInterpolation::Auto && property == AnimationProperty::Active);
  float span = next->time - prev->time;
  // Keys that almost coincide would make the division below blow up, so the earlier value is held.
  if (constant || !(span > 1e-9f)) return prev->value;
  return Lerp(prev->value, next->value, (time - prev->time) / span);
}

AnimationClip& AnimationClip::AddTrack(const std::string& path, AnimationProperty property, std::vector<Keyframe> keys,
                                       KeyInterpolation interpolation) {
  // Must come before the sort: a NaN time compares false with everything and would break the
  // ordering the sort requires. The stable sort then keeps keys of equal time in the order given,
  // which settles the value after a jump.
  std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); });
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks.push_back({path, property, std::move(keys), interpolation});
  return *this;
}

float AnimationClip::Duration() const {
  // An explicit length wins, even when it is shorter than the keys; otherwise the latest last key
  // among the tracks counts, or 0 without keys.
  if (std::isfinite(length) && length > 0.0f) return length;
  float last = 0.0f;
  for (auto& t : tracks)
    if (!t.keys.empty() && std::isfinite(t.keys.back().time)) last = std::max(last, t.keys.back().time);
  return last;
}

float AnimationClip::ClipTime(float elapsed) const {
  float d = Duration();
  if (!std::isfinite(elapsed) || d <= 0.0f) return 0.0f;
  if (loop) {
    // fmod keeps the sign of `elapsed`: in a clip of 2 seconds, 5 gives 1, while -0.5 stays -0.5
    // and is moved to 1.5. Exactly 2 wraps to 0, so a looping clip restarts there instead of
    // holding its end.
    float t = std::fmod(elapsed, d);
    return t < 0.0f ? t + d : t;
  }
  return std::clamp(elapsed, 0.0f, d);
}

void AnimationClip::Sample(GameObject& root, float time) const {
  Ref<GameObject> rootRef(&root);
  for (const AnimationTrack& track : tracks) {
    // Evaluate returns 0 for an empty track, which would otherwise overwrite the property.
    if (track.keys.empty()) continue;
    if (!rootRef) return;  // an earlier track's activation hooks removed the object
    GameObject* target = &root;
    if (!track.path.empty()) {
      Transform* t = root.transform().Find(track.path);
      if (!t) {
        root.world().animations().WarnOnce(
            "path:" + root.name + ":" + name + ":" + track.path,
            "Animation clip \"" + name + "\" on \"" + root.name + "\": no child at path \"" + track.path + "\"");
        continue;
      }
      target = t->gameObject();
    }
    float v = track.Evaluate(time);
    Transform& tr = target->transform();
    // Called only by the colour and alpha cases, so other tracks do not warn. The key leaves out
    // the property, so several colour tracks of one clip on the same target share a single
    // warning.
    auto tintable = [&]() -> Tintable* {
      Tintable* tint = FirstOf<Tintable>(*target);
      if (!tint)
        root.world().animations().WarnOnce("tint:" + target->Path() + ":" + name,
                                           "Animation clip \"" + name + "\": \"" + target->Path() +
                                               "\" has nothing to tint for its " + PropertyName(track.property) +
                                               " track");
      return tint;
    };
    switch (track.property) {
      case AnimationProperty::LocalPositionX:
        tr.localPosition.x = v;
        break;
      case AnimationProperty::LocalPositionY:
        tr.localPosition.y = v;
        break;
      case AnimationProperty::LocalScaleX:
        tr.localScale.x = v;
        break;
      case AnimationProperty::LocalScaleY:
        tr.localScale.y = v;
        break;
      case AnimationProperty::LocalRotation:
        tr.localRotation = v;
        break;
      case AnimationProperty::ColorR:
      case AnimationProperty::ColorG:
      case AnimationProperty::ColorB:
      case AnimationProperty::ColorA:
        if (Tintable* tint = tintable()) {
          // Reading the colour back and changing one channel lets separate R, G, B and A tracks
          // add up.
          Color c = tint->GetColor();
          if (track.property == AnimationProperty::ColorR) c.r = v;
          if (track.property == AnimationProperty::ColorG) c.g = v;
          if (track.property == AnimationProperty::ColorB) c.b = v;
          if (track.property == AnimationProperty::ColorA) c.a = v;
          tint->SetColor(c);
        }
        break;
      case AnimationProperty::Alpha:
        // A Fadable takes precedence: when there is one, the tint's own alpha is left alone.
        if (Fadable* fade = FirstOf<Fadable>(*target)) {
          fade->SetAlpha(v);
        } else if (Tintable* tint = tintable()) {
          tint->SetColor(tint->GetColor().WithAlpha(v));
        }
        break;
      case AnimationProperty::Active:
        // Activation may run hooks that remove objects, so nothing touches the target after this,
        // and the loop tests rootRef before the next track uses the root. A value of exactly 0.5
        // deactivates.
        target->SetActive(v > 0.5f);
        break;
    }
  }
}

}  // namespace platform
