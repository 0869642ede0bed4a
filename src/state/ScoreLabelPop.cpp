/*
 * Compares the record's score with the last one seen on each late update, and touches the label
 * and animation only on a difference.
 */
#include "state/ScoreLabelPop.h"

#include <string>

#include "state/GameManager.h"

namespace game {

void ScoreLabelPop::Start() { shown_ = Score(); }

void ScoreLabelPop::LateUpdate() {
  const int score = Score();
  if (score == shown_) return;
  // Stored before the label and pop checks, so a change counts as shown even if either is unset.
  shown_ = score;
  if (label) label->text = std::to_string(score);
  if (pop) pop->Play();
}

int ScoreLabelPop::Score() { return GameManager::instance ? GameManager::instance->gameManagerData.score : 0; }

}  // namespace game
