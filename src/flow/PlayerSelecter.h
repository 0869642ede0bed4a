#pragma once
// The skin screen's selection: the paged list of skin panels, its arrows, the Play and Survival
// controls, the plus control of the chroma list, and the chosen spider's walk along a path into
// a mode.
//
// What is worn is what the record says (`playerIndexSelected`), and the record only ever names
// an owned skin: browsing to a locked panel shows it (and switches Play, Survival and the plus
// control off) but leaves the last owned choice in the record, so leaving the screen in any way
// (a mode, the menu, the background, quitting) plays with something that was bought.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PathFollower.h"

namespace platform {
class Button;
class PagedPanelList;
}  // namespace platform

namespace game {

class PlayerBuy;

class PlayerSelecter : public platform::Component {
 public:
  /// The skin panels' list.
  platform::Ref<platform::PagedPanelList> scrollRect;
  platform::Ref<platform::Button> playBtn;
  platform::Ref<platform::Button> survivalBtn;
  /// Opens the chroma list; shown only on an owned skin.
  platform::Ref<platform::GameObject> plusChromasBtn;
  platform::Ref<platform::Button> leftArrow;
  platform::Ref<platform::Button> rightArrow;
  /// Per skin, in panel order: the object holding the skin's figure (its first child is the
  /// figure, whose first child is the body with one child per part) and a PathFollower.
  std::vector<platform::Ref<platform::GameObject>> players;
  platform::CanvasPath pathPlay;
  platform::CanvasPath pathSurvival;
  platform::Ref<PlayerBuy> playerBuy;
  /// The follower of the targeted skin.
  platform::Ref<platform::PathFollower> playerPathFollower;

  /// First-frame hook: the list's notifications (a move starting and a move settling) call
  /// LevelIndexChanged and CheckIfPlayerUnlocked; UpdatePanels(); the advert banner.
  void Start() override;
  /// The list starts on panel 0 and moves to the worn skin; its follower is taken.
  void UpdatePanels();
  /// The targeted panel changed: the record takes it when it is owned; its follower is taken;
  /// the arrows follow.
  void LevelIndexChanged();
  /// Play, Survival and the plus control are usable exactly on an owned skin.
  void CheckIfPlayerUnlocked();
  /// Sends the targeted (owned) spider along pathPlay ("Play") or pathSurvival (any other name).
  /// Nothing on a locked skin.
  void AnimateSelectedPlayer(const std::string& gamemode);
  /// The panel the list shows or is heading for (0 without a list).
  int TargetedPanel() const;
};

}  // namespace game
