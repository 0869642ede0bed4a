/*
 * Awards eyes for growth in the total of saved stars, comparing it with the total of the frame
 * before.
 */
#include "flow/EyesForStars.h"

#include "flow/EyesAward.h"
#include "state/GameManager.h"
#include "state/StarSistemDataSaveable.h"

namespace game {

int EyesForStars::TotalStars() {
  const GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->starSistemDataSaveable) return 0;
  int total = 0;
  for (const StarSistemDataSaveable::Levels& l : gm->starSistemDataSaveable->levels) total += l.stars;
  return total;
}

void EyesForStars::Start() { stars_ = TotalStars(); }

void EyesForStars::Update() {
  const int total = TotalStars();
  const int gained = total - stars_;
  // Stored before the award and also after a drop: 5 to 7 gives 2 eyes once, and the next frame
  // gives none.
  stars_ = total;
  if (gained > 0) AwardEyes(*this, wonAt.get(), gained, sendDelay);
}

}  // namespace game
