/*
 * Drives a paged list of level panels from the saved selected and unlocked indices. Start wires
 * the list's notifications, which write the targeted panel into the saved record and then refresh
 * the play button, so both follow the list as it moves. UpdateLevelPanels lays the panels out and
 * darkens locked ones; GoToNextPanel later scrolls on and fades the newest unlocked one to white.
 */
#include "flow/LevelSelecter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedPanelList.h"
#include "state/GameManager.h"

namespace game {

namespace {
const platform::Color kLocked{25.0f / 255.0f, 25.0f / 255.0f, 25.0f / 255.0f, 1.0f};

// Callers must test the result: it is null while no GameManager is registered.
GameManager::GameManagerData* Record() {
  return GameManager::instance ? &GameManager::instance->gameManagerData : nullptr;
}
}  // namespace

void LevelSelecter::Start() {
  platform::Ref<LevelSelecter> self(this);
  if (ScrollRect) {
    ScrollRect->onPanelChangeStarted.AddListener([self](int) {
      // The list may still hold this listener after the component is gone; the Ref is then empty,
      // which a captured raw pointer could not show.
      if (!self) return;
      self->LevelIndexChanged();
      self->CheckIfLevelUnlocked();
    });
    ScrollRect->onPanelChanged.AddListener([self](int) {
      if (!self) return;
      self->LevelIndexChanged();
      self->CheckIfLevelUnlocked();
    });
  }
  UpdateLevelPanels();
  CheckIfLevelUnlocked();
}

void LevelSelecter::UpdateLevelPanels() {
  auto* d = Record();
  if (d && Count() > 0) {
    // A saved index outside the panels would select a level that does not exist.
    d->levelIndexSelected = std::clamp(d->levelIndexSelected, 0, Count() - 1);
  }
  const int selected = d ? d->levelIndexSelected : 0;
  const int unlocked = d ? d->levelIndexUnlockedMax : 0;
  if (Count() > 0 && images[0]) images[0]->gameObject()->SetActive(false);
  if (selected >= 0 && selected < Count() && images[static_cast<size_t>(selected)])
    images[static_cast<size_t>(selected)]->gameObject()->SetActive(true);
  for (int i = 0; i < Count(); ++i) {
    if (!images[static_cast<size_t>(i)]) continue;
    platform::GameObject* panel = images[static_cast<size_t>(i)]->gameObject();
    if (i < static_cast<int>(levelSprites.size()) && levelSprites[static_cast<size_t>(i)]) {
      platform::Transform& picture = levelSprites[static_cast<size_t>(i)]->transform();
      // Repeated calls leave an already placed picture alone; only a newly parented one is moved
      // to the panel's origin.
      if (picture.parent() != &panel->transform()) {
        picture.SetParent(&panel->transform(), false);
        picture.localPosition = {};
      }
    }
    if (content && panel->transform().parent() != &content->transform())
      panel->transform().SetParent(&content->transform(), true);
  }
  // This loop only darkens. With unlocked at 2 of 5 panels, 3 and 4 turn dark; when 3 is unlocked
  // later, it keeps its dark colour through this call until GoToNextPanel brightens it.
  for (int i = std::max(0, unlocked + 1); i < Count(); ++i)
    if (images[static_cast<size_t>(i)]) images[static_cast<size_t>(i)]->color = kLocked;
  if (ScrollRect) ScrollRect->SetStartingPanel(selected);
  if (gameObject()->activeInHierarchy()) StartCoroutine(ShowAllAtEndOfFrame(), "ShowAll");
}

platform::Routine LevelSelecter::ShowAllAtEndOfFrame() {
  co_await platform::WaitForEndOfFrame();
  for (auto& image : images)
    if (image) image->gameObject()->SetActive(true);
}

void LevelSelecter::LevelIndexChanged() {
  if (auto* d = Record(); d && ScrollRect) d->levelIndexSelected = ScrollRect->TargetedPanel();
}

void LevelSelecter::CheckIfLevelUnlocked() {
  auto* d = Record();
  if (!playBtn || !ScrollRect) return;
  playBtn->interactable = d && d->levelIndexUnlockedMax >= ScrollRect->TargetedPanel();
}

platform::Routine LevelSelecter::GoToNextPanel() {
  co_await platform::WaitForSecondsRealtime(waitForAutomaticScroll);
  auto* d = Record();
  if (!d || !ScrollRect) co_return;
  // With 5 panels, selected 3 moves on to 4, while selected 4 fails the test and the list stays at
  // rest.
  if (d->levelIndexUnlockedMax != 0 && d->levelIndexSelected + 1 < Count()) {
    ScrollRect->GoToPanel(d->levelIndexSelected + 1);
    int u = d->levelIndexUnlockedMax;
    if (u >= 0 && u < Count() && images[static_cast<size_t>(u)])
      platform::Tweens::Color(images[static_cast<size_t>(u)].get(), platform::Color::White(),
                              unlockLevelChangeColorTime)
          ->SetEase(platform::Ease::InCubic);
  }
}

void LevelSelecter::SetSelecting(bool selecting) {
  if (ScrollRect) ScrollRect->interactable = selecting;
  if (playBtn) {
    // Turning selection back on tests the targeted panel again instead of enabling the button
    // outright, so a locked level stays unplayable.
    if (selecting)
      CheckIfLevelUnlocked();
    else
      playBtn->interactable = false;
  }
}

}  // namespace game
