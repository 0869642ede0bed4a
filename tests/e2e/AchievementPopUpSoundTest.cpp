// A completion pop-up is heard as well as seen: the tier reached in play comes in with the
// "Unlocked" chime, once, as its card shows.
#include <string>
#include <vector>

#include "base/AudioManagerScript.h"
#include "flow/AchievementDisplayer.h"
#include "state/GameManager.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

class AchievementPopUpSound : public RealScene {};

TEST_F(AchievementPopUpSound, TheReachedTierComesInWithTheChime) {
  ReturningPlayer();
  Open("SurvivalScene");
  Seconds(1.0f);
  auto* popUps = world->FindObjectOfType<game::AchievementDisplayer>();
  ASSERT_NE(popUps, nullptr);
  game::GameManager::instance->AddScore(10);  // "Make Score Of 10": the score achievement's first tier
  auto chimes = [] {
    int n = 0;
    for (const game::SoundPlay& p : game::AudioManagerScript::PlaysThisFrame()) n += p.name == "Unlocked" ? 1 : 0;
    return n;
  };
  EXPECT_EQ(popUps->shown, 1) << "the pop-up comes in at once";
  int heard = chimes();
  for (int i = 0; i < Frames(2.0f); ++i) {
    Step();
    heard += chimes();
  }
  EXPECT_EQ(heard, 1) << "one chime, with the card";
}

}  // namespace
}  // namespace feeltest
