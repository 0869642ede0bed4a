/*
 * Turns clips read from data into the platform's animation clips. MakeState picks a clip by state
 * name and passes it to Make, which adds the tracks in their given order, converting their points
 * through Keys.
 */
#include "scenes/ClipData.h"

namespace game::clip_data {

namespace {
// A new Property needs a row here and a case in Make: the switch has no default, so its tracks
// would be dropped silently.
constexpr content::EnumName<Property> kPropertyNames[] = {
    {"positionX", Property::PositionX}, {"positionY", Property::PositionY}, {"scaleX", Property::ScaleX},
    {"scaleY", Property::ScaleY},       {"scale", Property::Scale},         {"rotation", Property::Rotation},
    {"alpha", Property::Alpha},         {"active", Property::Active}};
}  // namespace

// The unnamed argument only selects this overload by its type.
std::span<const content::EnumName<Property>> Names(Property) { return kPropertyNames; }

// Order is kept, not sorted: the point (0.5, 2) becomes the keyframe {0.5, 2}, value 2 at half a
// second.
std::vector<platform::Keyframe> Keys(const std::vector<platform::Vec2>& keys) {
  std::vector<platform::Keyframe> out;
  out.reserve(keys.size());
  for (platform::Vec2 k : keys) out.push_back({k.x, k.y});
  return out;
}

std::shared_ptr<platform::AnimationClip> Make(const std::string& name, const Clip& clip) {
  using P = platform::AnimationProperty;
  auto out = std::make_shared<platform::AnimationClip>(name, clip.length, clip.loop);
  for (const Track& t : clip.tracks) {
    switch (t.property) {
      case Property::PositionX:
        out->AddTrack(t.path, P::LocalPositionX, Keys(t.keys));
        break;
      case Property::PositionY:
        out->AddTrack(t.path, P::LocalPositionY, Keys(t.keys));
        break;
      case Property::ScaleX:
        out->AddTrack(t.path, P::LocalScaleX, Keys(t.keys));
        break;
      case Property::ScaleY:
        out->AddTrack(t.path, P::LocalScaleY, Keys(t.keys));
        break;
      // One set of keys feeds two tracks, so a value of 2 doubles both axes together.
      case Property::Scale:
        out->AddTrack(t.path, P::LocalScaleX, Keys(t.keys));
        out->AddTrack(t.path, P::LocalScaleY, Keys(t.keys));
        break;
      case Property::Rotation:
        out->AddTrack(t.path, P::LocalRotation, Keys(t.keys));
        break;
      case Property::Alpha:
        out->AddTrack(t.path, P::Alpha, Keys(t.keys));
        break;
      case Property::Active:
        out->AddTrack(t.path, P::Active, Keys(t.keys));
        break;
    }
  }
  return out;
}

// A missing name gives a non-null clip of length 0, not looping and without tracks, still carrying
// the requested name.
std::shared_ptr<platform::AnimationClip> MakeState(const std::map<std::string, Clip>& clips, const std::string& name) {
  auto it = clips.find(name);
  return Make(name, it == clips.end() ? Clip{} : it->second);
}

}  // namespace game::clip_data
