/*
 * Rebuilds the achievement rows from the model's entries and turns a press into a claim. Both row
 * views go through FillTexts and differ in how the bar fills and whether the CompletedPanel
 * follows. A claim pays the reward bar, lowers the entry's count and then runs the same row check
 * as an opening, so the row shows either the next unclaimed tier or its open progress.
 */
#include "flow/AchievementsSpawner.h"

#include "base/AudioManagerScript.h"
#include "base/SaturatingAdd.h"
#include "flow/AchievementRewardPanel.h"
#include "flow/AchievementSlider.h"
#include "meta/AchievementsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

using platform::GameObject;

// The result points into the model's vector, so use it at once and do not keep it: a change in the
// vector's size can leave it dangling.
AchievementsManager::AchievementsValues* Entry(int index) {
  AchievementsManager* model = AchievementsManager::instance.get();
  if (!model || index < 0 || index >= static_cast<int>(model->achievementsValues.size())) return nullptr;
  return &model->achievementsValues[static_cast<size_t>(index)];
}

GameObject* Child(GameObject* obj, int i) {
  if (!obj) return nullptr;
  platform::Transform* t = obj->transform().GetChild(i);
  return t ? t->gameObject() : nullptr;
}

GameObject* Named(GameObject* obj, const char* name) {
  if (!obj) return nullptr;
  platform::Transform* t = obj->transform().Find(name);
  return t ? t->gameObject() : nullptr;
}

void SetText(GameObject* obj, const std::string& text) {
  if (auto* label = obj ? obj->GetComponent<platform::Label>() : nullptr) label->text = text;
}

}  // namespace

void AchievementsSpawner::OnEnable() { CheckIfAchievementsAreCompleted(); }

void AchievementsSpawner::CheckIfAchievementsAreCompleted() {
  for (size_t i = 0; i < achievementsUI.size(); ++i) CheckIfAchievementIsCompleted(static_cast<int>(i));
}

void AchievementsSpawner::CheckIfAchievementIsCompleted(int index) {
  AchievementsManager::AchievementsValues* entry = Entry(index);
  if (!entry || index >= static_cast<int>(achievementsUI.size())) return;
  GameObject* content = Child(achievementsUI[static_cast<size_t>(index)].get(), 0);
  if (entry->indexOfValueCompleted < 1) {
    // The panel can still be showing from the last claimed tier, and the open view's fill does not
    // touch it.
    if (GameObject* completed = Named(content, "CompletedPanel")) completed->SetActive(false);
    UpdateAchievementsUIText(index);
  } else {
    SetAchievementsUITextCompleted(index);
  }
  // Applied on top of either view, so a finished entry can still offer tiers to claim.
  if (entry->isDisabled)
    if (GameObject* disabled = Named(content, "DisabledPanel")) disabled->SetActive(true);
}

GameObject* AchievementsSpawner::FillTexts(int index) {
  AchievementsManager::AchievementsValues* entry = Entry(index);
  if (!entry || index >= static_cast<int>(achievementsUI.size())) return nullptr;
  // Runs before maxValue is read below, so the bar's maximum includes any change this call makes
  // to the entry.
  entry->UpdateMaxValueOfCompleted();
  GameObject* content = Child(achievementsUI[static_cast<size_t>(index)].get(), 0);
  if (!content) return nullptr;
  // Needs no null check: Entry has returned an entry, which it does only when the instance exists.
  const AchievementsManager& model = *AchievementsManager::instance;
  SetText(Child(content, 0), model.AchievementsUIText(index, 0));
  SetText(Child(content, 1), model.AchievementsUIText(index, 1));
  if (auto* bar = content->GetComponentInChildren<AchievementSlider>(true)) bar->SetSliderValueMax(entry->maxValue);
  return content;
}

void AchievementsSpawner::UpdateAchievementsUIText(int index) {
  GameObject* content = FillTexts(index);
  if (!content) return;
  // Entry cannot be null here, because FillTexts returns a content object only for a valid entry.
  if (auto* bar = content->GetComponentInChildren<AchievementSlider>(true))
    bar->UpdateSliderValueToFromZero(Entry(index)->currentValue);
}

void AchievementsSpawner::SetAchievementsUITextCompleted(int index) {
  GameObject* content = FillTexts(index);
  if (!content) return;
  // The panel holds the claim control, so the next claim has to wait until the bar is full.
  if (auto* bar = content->GetComponentInChildren<AchievementSlider>(true))
    bar->UpdateSliderValueToMax(Named(content, "CompletedPanel"));
}

void AchievementsSpawner::AchievementCompletedBtnPressed(int index) {
  AchievementsManager::AchievementsValues* entry = Entry(index);
  // A press left over from a claim already made (or a row that shows nothing to claim).
  if (!entry || entry->indexOfValueCompleted < 1) return;
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("Unlocked");
  if (achievementRewardPanel) achievementRewardPanel->UpdateSliderValueFor(entry->price);
  // Comes after the price is read, since this call may change the entry. With 2 tiers waiting, one
  // press pays one price, leaves 1 and refills the row as completed.
  entry->IndexOfValueCompletedDecrease();
  CheckIfAchievementIsCompleted(index);
}

int AchievementsSpawner::UnclaimedCompletions() {
  int total = 0;
  if (AchievementsManager::instance)
    for (const auto& entry : AchievementsManager::instance->achievementsValues)
      if (entry.indexOfValueCompleted > 0) total = SaturatingAdd(total, entry.indexOfValueCompleted);
  return total;
}

}  // namespace game
