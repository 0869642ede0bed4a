// Animation clips read from a data file: each track becomes the host's track, "scale" both axes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "scenes/ClipData.h"

namespace clips = game::clip_data;
using platform::AnimationProperty;

namespace {

// Root object of the parsed JSON. The Fields overload below ties the key "clip" to the member,
// which is how Parse fills it.
struct File {
  clips::Clip clip;
};
template <class V>
void Fields(File& f, V& v) {
  v("clip", f.clip);
}

TEST(ClipData, EveryTrackBecomesAHostTrackInOrderAndScaleMovesBothAxes) {
  // The warning list belongs to the whole process, so one left by an earlier test would fail the
  // empty check below.
  platform::Log::ClearWarnings();
  File f;
  // The second track leaves out its path on purpose, and the parse must still give no warning.
  game::content::Parse(R"({"clip": {"length": 0.5, "loop": true, "tracks": [
      {"path": "Graph", "property": "scale", "keys": [[0.0, 0.4], [0.5, 1.0]]},
      {"property": "active", "keys": [[0.0, 1.0]]},
      {"path": "A/B", "property": "rotation", "keys": [[0.0, 0.0], [0.5, -90.0]]}]}})",
                       "clip.json", f);
  EXPECT_TRUE(platform::Log::Warnings().empty());
  auto clip = clips::Make("Pulse", f.clip);
  EXPECT_EQ(clip->name, "Pulse");
  EXPECT_EQ(clip->length, 0.5f);
  EXPECT_TRUE(clip->loop);
  struct Expected {
    const char* path;
    AnimationProperty property;
    float lastValue;
  };
  // Three tracks in the file give four here: "scale" expands in place to X then Y with the same
  // keys, and the track without a path gets an empty one. Order counts, since the loop compares by
  // index.
  const Expected expected[] = {{"Graph", AnimationProperty::LocalScaleX, 1.0f},
                               {"Graph", AnimationProperty::LocalScaleY, 1.0f},
                               {"", AnimationProperty::Active, 1.0f},
                               {"A/B", AnimationProperty::LocalRotation, -90.0f}};
  // This has to stop the test on a mismatch, because the loop indexes the clip's tracks by the
  // length of the expected table.
  ASSERT_EQ(clip->tracks.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(clip->tracks[i].path, expected[i].path);
    EXPECT_EQ(clip->tracks[i].property, expected[i].property);
    EXPECT_EQ(clip->tracks[i].keys.back().value, expected[i].lastValue);
  }
}

}  // namespace
