/*
 * Starts the fade-out only from the fade-in state; other states are left alone.
 */
#include "flow/ClosesContinuePanel.h"

namespace game {

void ClosesContinuePanel::OnEnable() {
  if (pauseMenu && pauseMenu->CurrentStateName() == "ContinuePanel_FadeIn") pauseMenu->Play("ContinuePanel_FadeOut");
}

}  // namespace game
