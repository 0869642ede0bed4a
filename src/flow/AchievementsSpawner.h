#pragma once
// The rows of the achievements screen: one per achievement, each showing its title,
// description and progress, the completed view with its claim control, and the disabled look.
//
// A row is an object whose first child holds the title label (its first child), the
// description label (its second child), a slider with an AchievementSlider somewhere below,
// and the direct children "CompletedPanel" (the claim control and badge) and "DisabledPanel".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class AchievementRewardPanel;

class AchievementsSpawner : public platform::Component {
 public:
  /// The rows, by achievement number.
  std::vector<platform::Ref<platform::GameObject>> achievementsUI;
  /// The reward bar that claims pay into.
  platform::Ref<AchievementRewardPanel> achievementRewardPanel;

  /// Enable hook (the screen opens, the first time before its first frame):
  /// CheckIfAchievementsAreCompleted(), so every opening rebuilds the rows.
  void OnEnable() override;
  /// CheckIfAchievementIsCompleted for every row, in order.
  void CheckIfAchievementsAreCompleted();
  /// Row `index`: the open view (CompletedPanel hidden, the bar filling from 0 to the
  /// progress) while nothing is unclaimed, otherwise the completed view (the bar filling to
  /// the target, then the CompletedPanel); the DisabledPanel once the entry is finished.
  void CheckIfAchievementIsCompleted(int index);
  /// Fills row `index` as an open row.
  void UpdateAchievementsUIText(int index);
  /// Fills row `index` as a completed row.
  void SetAchievementsUITextCompleted(int index);
  /// The claim control of row `index` (a press, real time): with at least one unclaimed
  /// completion, "Unlocked" plays, the entry's points go to the reward bar, the entry counts one
  /// claim and the row is rebuilt. A press with nothing to claim does nothing.
  void AchievementCompletedBtnPressed(int index);

  /// The unclaimed completions of every entry together (0 without the model).
  static int UnclaimedCompletions();

 private:
  /// Titles, description and bar maximum of row `index` after UpdateMaxValueOfCompleted;
  /// returns the row's content object (its first child), or nullptr.
  platform::GameObject* FillTexts(int index);
};

}  // namespace game
