/*
 * Triggers one refresh of the sibling best-score label on the first frame.
 */
#include "state/BestScoreOnStart.h"

#include "platform/core/GameObject.h"
#include "state/BestScore.h"

namespace game {

void BestScoreOnStart::Start() {
  if (auto* best = GetComponent<BestScore>()) best->UpdateBestScore();
}

}  // namespace game
