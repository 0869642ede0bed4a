#pragma once
// The level selector: one panel per level in a paged list, locked ones tinted dark grey, the
// play button usable only on an unlocked panel, and after a win the move to the next panel
// while the newly unlocked one brightens.
//
// The list's swipes are switched off while a level is loaded or played (SetSelecting), so the
// selected level cannot change under a running level.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class Button;
class Image;
class PagedPanelList;
}  // namespace platform

namespace game {

class AnimateLevelPanels;

class LevelSelecter : public platform::Component {
 public:
  platform::Ref<platform::PagedPanelList> ScrollRect;
  /// The list's content object: every level image is re-parented under it at set-up.
  platform::Ref<platform::GameObject> content;
  /// The picture of each level, in level order: picture i is placed on image i.
  std::vector<platform::Ref<platform::GameObject>> levelSprites;
  /// The level panels, in level order.
  std::vector<platform::Ref<platform::Image>> images;
  platform::Ref<platform::Button> playBtn;
  platform::Ref<AnimateLevelPanels> animateLevelPanels;
  /// Seconds (real time) before the automatic move to the next panel.
  float waitForAutomaticScroll = 1.0f;
  /// Seconds of the brightening of a newly unlocked level.
  float unlockLevelChangeColorTime = 0.6f;

  /// First-frame hook: UpdateLevelPanels(); the list's notifications call LevelIndexChanged and
  /// CheckIfLevelUnlocked.
  void Start() override;
  /// Lay out and tint the panels, rest the list on the selected level.
  void UpdateLevelPanels();
  /// levelIndexSelected := the list's targeted panel.
  void LevelIndexChanged();
  /// The play button is interactable exactly when levelIndexUnlockedMax >= the targeted panel.
  void CheckIfLevelUnlocked();
  /// Timed routine: after waitForAutomaticScroll real seconds, go to the next panel and
  /// brighten the newly unlocked one (nothing at the last panel or with nothing unlocked).
  platform::Routine GoToNextPanel();
  /// Swipes and the play button on (selecting) or off (a level is loaded or played).
  void SetSelecting(bool selecting);

 private:
  platform::Routine ShowAllAtEndOfFrame();
  int Count() const { return static_cast<int>(images.size()); }
};

}  // namespace game
