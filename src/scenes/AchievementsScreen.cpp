#include "scenes/AchievementsScreen.h"

#include "scenes/MenuScreenPanel.h"
#include "scenes/UiLayout.h"

namespace game {

platform::GameObject* BuildAchievementsScreen(platform::Transform* canvasRoot) {
  return BuildMenuScreenPanel(canvasRoot, "AchievementsScreen", ui_layout::UiData().achievementsScreen);
}

}  // namespace game
