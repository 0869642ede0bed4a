#include "flow/LevelManager.h"

#include <algorithm>

#include "platform/render/VirtualCamera.h"

namespace game {

void LevelManager::Start() { StartCoroutine(Opening(), "Opening"); }

platform::Routine LevelManager::Opening() {
  if (Camera_FirstTimeCinematics) Camera_FirstTimeCinematics->SetPriority(20);
  co_await platform::WaitForSeconds(0.15f);
  if (!camZoomed) co_return;
  // The level run sets the wide camera 2 above or below the play camera; a play camera at 100
  // would otherwise take the view from the selector. Both move up together.
  const int before = camZoomed->priority;
  camZoomed->SetPriority(100);
  if (showLevelCam && showLevelCam->priority > before) showLevelCam->SetPriority(std::max(showLevelCam->priority, 102));
}

}  // namespace game
