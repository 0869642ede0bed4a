// Dragging the settings screen's volume slider lets the player hear the new level: its preview
// sound plays while the finger moves it, a few times a second at most, and not at all while the
// slider stands still.
#include <string>

#include "base/AudioManagerScript.h"
#include "scenes/UiLayout.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

class VolumePreview : public RealScene {
 protected:
  int Previews(int frames) {
    const std::string& sound = game::ui_layout::UiData().settingsVolume.previewSound;
    int n = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      for (const game::SoundPlay& p : game::AudioManagerScript::PlaysThisFrame()) n += p.name == sound ? 1 : 0;
    }
    return n;
  }
};

TEST_F(VolumePreview, ADragIsHeardAFewTimesASecond) {
  ASSERT_FALSE(game::ui_layout::UiData().settingsVolume.previewSound.empty());
  ReturningPlayer();
  Open("MenuScene");
  Step(2);
  Tap("SettingsButton");
  Seconds(0.8f);  // the screen fades in
  // A one-second drag along the slider's track, one move a frame.
  std::vector<std::string> drag{"0 down 800 480"};
  for (int f = 1; f <= 60; ++f) drag.push_back(std::to_string(f) + " move " + std::to_string(800 - 7 * f) + " 480");
  drag.push_back("61 up 380 480");
  Play(drag);
  const int heard = Previews(62);
  EXPECT_GE(heard, 3) << "heard while it moves";
  EXPECT_LE(heard, 8) << "not every frame";
  EXPECT_EQ(Previews(60), 0) << "silent once the finger is off";
}

}  // namespace
}  // namespace feeltest
