/*
 * Copies one entry's count of unclaimed tiers from the shared model into a label each time the
 * object is enabled; a later change shows only after another UpdateValue call.
 */
#include "flow/AchievementIndexOfValueCompletedTxt.h"

#include <string>

#include "meta/AchievementsManager.h"
#include "platform/ui/Label.h"

namespace game {

void AchievementIndexOfValueCompletedTxt::OnEnable() { UpdateValue(); }

void AchievementIndexOfValueCompletedTxt::UpdateValue() {
  AchievementsManager* model = AchievementsManager::instance.get();
  if (!model || !txt || index < 0 || index >= static_cast<int>(model->achievementsValues.size())) return;
  txt->text = std::to_string(model->achievementsValues[static_cast<size_t>(index)].indexOfValueCompleted);
}

}  // namespace game
