/*
 * Ties the paged skin list to the saved selection. Start hooks both list events to one handler,
 * which updates the record, follower and arrows and then the buttons; UpdatePanels sends the list
 * to the saved skin. The targeted index is asked from the list each time, and ownership from the
 * saved data.
 */
#include "flow/PlayerSelecter.h"

#include <algorithm>

#include "flow/AdsManager.h"
#include "flow/ShopRecords.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PagedPanelList.h"

namespace game {

namespace {
platform::PathFollower* FollowerOf(const std::vector<platform::Ref<platform::GameObject>>& players, int i) {
  if (i < 0 || static_cast<size_t>(i) >= players.size() || !players[static_cast<size_t>(i)]) return nullptr;
  return players[static_cast<size_t>(i)]->GetComponent<platform::PathFollower>();
}
}  // namespace

void PlayerSelecter::Start() {
  platform::Ref<PlayerSelecter> self(this);
  if (scrollRect) {
    auto changed = [self](int) {
      if (!self) return;
      self->LevelIndexChanged();
      self->CheckIfPlayerUnlocked();
    };
    // Subscribed before UpdatePanels, so a notification raised by its move already finds the
    // handler.
    scrollRect->onPanelChangeStarted.AddListener(changed);
    scrollRect->onPanelChanged.AddListener(changed);
  }
  UpdatePanels();
  CheckIfPlayerUnlocked();
  if (AdsManager::instance) AdsManager::instance->ShowBanner();
}

int PlayerSelecter::TargetedPanel() const { return scrollRect ? scrollRect->TargetedPanel() : 0; }

void PlayerSelecter::UpdatePanels() {
  auto* d = shop::Record();
  int selected = d ? d->playerIndexSelected : 0;
  if (scrollRect && scrollRect->PanelCount() > 0) {
    // A saved index past the end falls back to the last panel: 7 with 5 panels becomes 4. Without
    // panels it stays unclamped, and FollowerOf checks the range itself.
    selected = std::clamp(selected, 0, scrollRect->PanelCount() - 1);
    scrollRect->SetStartingPanel(0);
    scrollRect->GoToPanel(selected);
  }
  playerPathFollower = FollowerOf(players, selected);
}

void PlayerSelecter::LevelIndexChanged() {
  const int t = TargetedPanel();
  if (auto* d = shop::Record(); d && shop::SkinOwned(t)) d->playerIndexSelected = t;
  playerPathFollower = FollowerOf(players, t);
  // Without a list the target and count are both 0, which turns both arrows off.
  shop::SetArrows(leftArrow.get(), rightArrow.get(), t, scrollRect ? scrollRect->PanelCount() : 0);
}

void PlayerSelecter::CheckIfPlayerUnlocked() {
  const bool owned = shop::SkinOwned(TargetedPanel());
  if (playBtn) playBtn->interactable = owned;
  if (survivalBtn) survivalBtn->interactable = owned;
  if (plusChromasBtn) plusChromasBtn->SetActive(owned);
}

void PlayerSelecter::AnimateSelectedPlayer(const std::string& gamemode) {
  if (!shop::SkinOwned(TargetedPanel())) return;
  // Taken again here so that the walk goes to the skin targeted at the moment of the press.
  playerPathFollower = FollowerOf(players, TargetedPanel());
  if (playerPathFollower) playerPathFollower->SetPath(gamemode == "Play" ? pathPlay : pathSurvival);
}

}  // namespace game
