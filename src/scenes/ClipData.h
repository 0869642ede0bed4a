#pragma once
// An animation clip as a data file gives it: its length, whether it loops, and tracks of
// [seconds, value] keys on objects below the animated one (by path, "" for itself).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/anim/AnimationClip.h"

namespace game::clip_data {

/// What a track moves; "scale" moves both local scale axes with the same keys.
enum class Property { PositionX, PositionY, ScaleX, ScaleY, Scale, Rotation, Alpha, Active };
std::span<const content::EnumName<Property>> Names(Property);

struct Track {
  std::string path;
  Property property = Property::Alpha;
  std::vector<platform::Vec2> keys;  // [seconds, value]
};
template <class V>
void Fields(Track& t, V& v) {
  v("path", t.path);
  v("property", t.property);
  v("keys", t.keys);
}

struct Clip {
  float length = 0.0f;  // seconds
  bool loop = false;
  std::vector<Track> tracks;
};
template <class V>
void Fields(Clip& c, V& v) {
  v("length", c.length);
  v("loop", c.loop);
  v("tracks", c.tracks);
}

/// Keys as the host's keyframes.
std::vector<platform::Keyframe> Keys(const std::vector<platform::Vec2>& keys);
/// The clip `name` with these tracks, in order ("scale": the x track, then the y track).
std::shared_ptr<platform::AnimationClip> Make(const std::string& name, const Clip& clip);
/// The clip of state `name` from a file's clips by state (an empty clip when the file has none:
/// the shipped-files test checks that every state the code names is there).
std::shared_ptr<platform::AnimationClip> MakeState(const std::map<std::string, Clip>& clips, const std::string& name);

}  // namespace game::clip_data
