#pragma once
// Clips of keyed values that animation states and players apply to an object and its children.
#include <string>
#include <vector>

namespace platform {

class GameObject;

/// What a track drives on its target object.
enum class AnimationProperty {
  LocalPositionX,
  LocalPositionY,
  LocalScaleX,
  LocalScaleY,
  LocalRotation,  // degrees
  ColorR,         // through the first component on the target that is a Tintable
  ColorG,
  ColorB,
  ColorA,
  Alpha,   // a Fadable on the target if there is one, else the Tintable's colour alpha
  Active,  // SetActive(value > 0.5) on the target
};

/// How a track fills the time between two keys.
enum class KeyInterpolation {
  Auto,  // Constant for Active tracks, Linear for the others
  Linear,
  Constant,  // hold each key's value until the next key
};

struct Keyframe {
  float time = 0.0f;  // seconds from the clip's start
  float value = 0.0f;
};

struct AnimationTrack {
  /// Target relative to the animated object: "" = itself, "Child/Grandchild" = a descendant
  /// by names (inactive ones included).
  std::string path;
  AnimationProperty property = AnimationProperty::LocalPositionX;
  /// In time order (AnimationClip::AddTrack sorts them).
  std::vector<Keyframe> keys;
  KeyInterpolation interpolation = KeyInterpolation::Auto;

  /// The value at `time` seconds: the first key's value before it, the last key's after it.
  /// A track without keys gives 0 (and is never applied).
  float Evaluate(float time) const;
};

class AnimationClip {
 public:
  std::string name;
  /// Seconds. 0 or less: the time of the last key of any track.
  float length = 0.0f;
  /// A looping clip wraps its time; a non-looping one holds its last frame.
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  AnimationClip() = default;
  AnimationClip(std::string clipName, float seconds, bool looping)
      : name(std::move(clipName)), length(seconds), loop(looping) {}

  /// Add a track (its keys sorted by time); returns the clip for chaining.
  AnimationClip& AddTrack(const std::string& path, AnimationProperty property, std::vector<Keyframe> keys,
                          KeyInterpolation interpolation = KeyInterpolation::Auto);
  /// Length in seconds as played (see `length`); never negative, never NaN.
  float Duration() const;
  /// Clip time for `elapsed` seconds of playing: wrapped for a loop, clamped to [0, Duration]
  /// otherwise.
  float ClipTime(float elapsed) const;
  /// Apply every track at clip time `time` to `root` and its descendants. A missing target
  /// path, or a colour / alpha track on an object with nothing to tint, logs one warning per
  /// world and is skipped.
  void Sample(GameObject& root, float time) const;
};

}  // namespace platform
