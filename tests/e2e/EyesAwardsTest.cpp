// The eyes of the real play scenes: a survival run earns one for every 100 points (each counted
// when it reaches the counter, also when the run is left while they fly), and the counter on the
// HUD shows them. (Level mode's eyes, one per star newly earned, are checked with the first
// level's win in LevelModeFreshSaveTest.)
#include <fstream>
#include <iterator>

#include "arena/EyesCollectableManager.h"
#include "platform/ui/Label.h"
#include "state/GameManager.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

class EyesAwards : public RealScene {
 protected:
  int Eyes() const { return game::GameManager::instance->gameManagerData.eyesCollected; }
  std::string Counter() const {
    GameObject* counter = GameObject::FindWithTag("EyeCollectedUI");
    auto* label = counter ? counter->GetComponent<platform::Label>() : nullptr;
    return label ? label->text : "<none>";
  }
  /// What the script verb `score` does: the game's own score update.
  void AddScore(int n) { game::GameManager::instance->AddScore(n); }
  void StartRun() {
    ReturningPlayer();
    Open("SurvivalScene");
    Seconds(1.0f);
  }
};

TEST_F(EyesAwards, ASurvivalRunEarnsAnEyeForEveryHundredPointsCountedAsTheyArrive) {
  StartRun();
  AddScore(250);
  Seconds(0.2f);
  auto* eyes = game::EyesCollectableManager::instance.get();
  ASSERT_NE(eyes, nullptr);
  EXPECT_EQ(eyes->Outstanding(), 2) << "two eyes spread where the spider scored";
  EXPECT_EQ(Eyes(), 0);
  Seconds(2.5f);
  EXPECT_EQ(Eyes(), 2);
  EXPECT_EQ(Counter(), "2");
  AddScore(40);
  Seconds(0.5f);
  AddScore(40);  // 330: one more step passed
  Seconds(3.0f);
  EXPECT_EQ(Eyes(), 3);
}

TEST_F(EyesAwards, EyesStillFlyingWhenTheRunIsLeftAreCounted) {
  StartRun();
  AddScore(320);
  Seconds(0.8f);  // sent after 0.7 s: on their way
  ASSERT_EQ(game::EyesCollectableManager::instance->Outstanding(), 3);
  ASSERT_LT(Eyes(), 3);
  world->LoadSceneNow("MenuScene");
  EXPECT_EQ(Eyes(), 3);
  Seconds(2.0f);
  EXPECT_EQ(Eyes(), 3);
}

// The phone takes the game to the background while eyes fly (and may end it there): the save
// written then already holds them.
TEST_F(EyesAwards, EyesStillFlyingWhenTheGameGoesToTheBackgroundAreInTheSave) {
  StartRun();
  AddScore(320);
  Seconds(0.8f);
  ASSERT_EQ(game::EyesCollectableManager::instance->Outstanding(), 3);
  ASSERT_LT(Eyes(), 3);
  world->NotifyPause(true);
  Step(1);  // the notice is handed out at the end of the frame
  std::ifstream in(saves / "GameManagerData.json");
  const std::string saved{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(saved.find("\"eyesCollected\":3,"), std::string::npos) << saved;
  world->NotifyPause(false);
  Seconds(2.0f);
  EXPECT_EQ(Eyes(), 3) << "the eyes that flew on arrived uncounted";
}

}  // namespace
}  // namespace feeltest
