/*
 * Applies the saved post-processing choice to the application at start and flips it on request.
 * The toggle changes the saved record through a reference first, so SetPostProcessing then reads
 * the new value.
 */
#include "flow/MainCameraPostProcessingOffOn.h"

#include "platform/app/App.h"
#include "state/GameManager.h"

namespace game {

void MainCameraPostProcessingOffOn::Start() { SetPostProcessing(); }

void MainCameraPostProcessingOffOn::SetPostProcessing() {
  if (!GameManager::instance) return;
  platform::App::SetPostProcessing(GameManager::instance->gameManagerData.postProcessing);
}

void MainCameraPostProcessingOffOn::TurnOffPostProcessing() {
  if (!GameManager::instance) return;
  bool& on = GameManager::instance->gameManagerData.postProcessing;
  on = !on;
  SetPostProcessing();
}

}  // namespace game
