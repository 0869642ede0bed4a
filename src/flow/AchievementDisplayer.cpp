/*
 * Queues achievement indexes and shows them one after another on a single popup card. Each request
 * adds to both indexes and loops, and one coroutine drains them, filling in the card before its
 * fade-in and sound. Requests made while the object is inactive stay queued until it is enabled.
 */
#include "flow/AchievementDisplayer.h"

#include "base/AudioManagerScript.h"
#include "flow/AchievementSlider.h"
#include "meta/AchievementsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Label.h"

namespace game {
namespace {

using platform::GameObject;

GameObject* Child(GameObject* obj, int i) {
  if (!obj) return nullptr;
  platform::Transform* t = obj->transform().GetChild(i);
  return t ? t->gameObject() : nullptr;
}

void SetText(GameObject* obj, const std::string& text) {
  if (auto* label = obj ? obj->GetComponent<platform::Label>() : nullptr) label->text = text;
}

}  // namespace

void AchievementDisplayer::SpawnAchievement(int index) {
  indexes.push_back(index);
  ++loops;
  if (gameObject()->activeInHierarchy()) StartCoroutine(PopUps(), "PopUps");
}

platform::Routine AchievementDisplayer::PopUps() {
  if (isRunning || loops <= 0) co_return;
  // loops is read again on each pass, so a request made during the wait extends this run. If 7
  // arrives while 4 is showing, loops becomes 2, the second coroutine returns at the guard above,
  // and this one shows 7 next.
  for (int i = 0; i < loops; ++i) {
    isRunning = true;
    if (!indexes.empty()) {
      const int index = indexes.front();
      indexes.pop_front();
      showing = index;
      ++shown;
      SetAchievementUIProperties(index);
    }
    if (anim) anim->Play("AchievementFadeIn");
    if (!sound.empty() && AudioManagerScript::instance) AudioManagerScript::instance->Play(sound);
    // Real time, so the card also moves on while game time is stopped.
    co_await platform::WaitForSecondsRealtime(seconds);
    isRunning = false;
    showing = -1;
  }
  loops = 0;
}

void AchievementDisplayer::OnDisable() {
  // The routine ends with the object; nothing else would clear the flag, and every later
  // completion would wait behind it for good.
  isRunning = false;
  showing = -1;
  // The index on screen was already popped, so it is not shown again: three requests cut off
  // during the first leave 2 for OnEnable.
  loops = static_cast<int>(indexes.size());
}

void AchievementDisplayer::OnEnable() {
  if (loops > 0) StartCoroutine(PopUps(), "PopUps");
}

void AchievementDisplayer::SetAchievementUIProperties(int index) {
  // The card reads maxValue before the manager's call below.
  UpdateAchievementsUIText(index);
  if (AchievementsManager::instance) AchievementsManager::instance->UpdateAchievementsMaxValue(index);
}

void AchievementDisplayer::UpdateAchievementsUIText(int index) {
  AchievementsManager* model = AchievementsManager::instance.get();
  GameObject* content = Child(achievementUI.get(), 0);
  if (!model || !content || index < 0 || index >= static_cast<int>(model->achievementsValues.size())) return;
  SetText(Child(content, 0), model->AchievementsUIText(index, 0));
  SetText(Child(content, 1), model->AchievementsUIText(index, 1));
  if (auto* bar = content->GetComponentInChildren<AchievementSlider>(true)) {
    bar->SetSliderValueMax(model->achievementsValues[static_cast<size_t>(index)].maxValue);
    platform::Transform* completed = content->transform().Find("CompletedPanel");
    bar->UpdateSliderValueToMax(completed ? completed->gameObject() : nullptr);
  }
}

}  // namespace game
