/*
 * Writes one of two texts into a label from the saved post-processing flag, at Start and on
 * request.
 */
#include "flow/PostProcessingOnOffText.h"

#include "platform/ui/Label.h"
#include "state/GameManager.h"

namespace game {

void PostProcessingOnOffText::Start() { UpdateText(); }

void PostProcessingOnOffText::UpdateText() {
  if (!text || !GameManager::instance) return;
  text->text = GameManager::instance->gameManagerData.postProcessing ? txt1 : txt2;
}

}  // namespace game
