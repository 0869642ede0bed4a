#include "scenes/SettingsScreen.h"

#include "scenes/MenuScreenPanel.h"
#include "scenes/UiLayout.h"

namespace game {

platform::GameObject* BuildSettingsScreen(platform::Transform* canvasRoot) {
  return BuildMenuScreenPanel(canvasRoot, "SettingsScreen", ui_layout::UiData().settingsScreen);
}

}  // namespace game
