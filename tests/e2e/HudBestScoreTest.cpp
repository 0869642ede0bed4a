// The run's end raises the best score on the dead panel and on the HUD above it alike: the two
// never disagree behind the panel.
#include <string>

#include "flow/SurvivalLevelManager.h"
#include "platform/ui/Label.h"
#include "state/GameManager.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

class HudBestScore : public RealScene {
 protected:
  static std::string Text(const std::string& root, const std::string& path) {
    GameObject* r = GameObject::Find(root);
    platform::Transform* t = r ? r->transform().Find(path) : nullptr;
    auto* label = t ? t->gameObject()->GetComponent<platform::Label>() : nullptr;
    return label ? label->text : "<none>";
  }
};

TEST_F(HudBestScore, TheHudShowsTheNewBestWithTheDeadPanel) {
  ReturningPlayer();
  Open("SurvivalScene");
  Seconds(1.0f);
  ASSERT_EQ(Text("HUD", "BestScore"), "0");
  game::GameManager::instance->AddScore(7);
  auto* run = world->FindObjectOfType<game::SurvivalLevelManager>();
  ASSERT_NE(run, nullptr);
  run->GameOver();
  Seconds(0.5f);
  Tap("DeclineButton");
  Step(6);
  Seconds(0.5f);
  EXPECT_EQ(Text("RunPanels", "DeadPanel/Card/BestScore"), "7");
  EXPECT_EQ(Text("HUD", "BestScore"), "7") << "the HUD behind the panel agrees";
}

}  // namespace
}  // namespace feeltest
