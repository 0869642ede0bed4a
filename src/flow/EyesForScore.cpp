/*
 * Turns score into eyes by comparing the steps earned with the steps already given, so a jump over
 * several steps pays them all at once.
 */
#include "flow/EyesForScore.h"

#include "flow/EyesAward.h"
#include "state/GameManager.h"

namespace game {

namespace {
int Score() { return GameManager::instance ? GameManager::instance->gameManagerData.score : 0; }
}  // namespace

void EyesForScore::Start() {
  last_ = Score();
  given_ = pointsPerEye > 0 ? last_ / pointsPerEye : 0;
}

void EyesForScore::Update() {
  const int score = Score();
  if (pointsPerEye <= 0) return;
  // With 100 points per eye, a fall from 250 to 30 sets the given count from 2 to 0.
  if (score < last_) given_ = score / pointsPerEye;  // a new run
  last_ = score;
  const int earned = score / pointsPerEye;
  if (earned <= given_) return;
  const int eyes = earned - given_;
  given_ = earned;
  AwardEyes(*this, wonAt.get(), eyes, sendDelay);
}

}  // namespace game
