#pragma once
// The slide of the selector's panels: the neighbours of the selected panel slide 500 canvas
// pixels away when play is pressed and back when the selector returns; then the level run
// takes over ("LoadSelectedLevel").
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
}

namespace game {

class LevelSpawner;

class AnimateLevelPanels : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Image>> images;
  /// The selected level at the last start or slide-out: the level the run loads.
  int levelIndexSelected = 0;
  platform::Ref<LevelSpawner> levelSpawnerInstance;

  /// First-frame hook: levelIndexSelected from the record; the level run's instance.
  void Start() override;
  /// Hide the selected panel and slide its neighbours out over 1 s (scaled time).
  void AnimatePanelsJumpOut();
  /// Start the level run's "LoadSelectedLevel" routine on it.
  void LoadSelectedLevel();
  /// Show the stored panel and slide its neighbours back over 1 s.
  void AnimatePanelsJumpIn();

 private:
  void Slide(int index, float dx);
};

}  // namespace game
