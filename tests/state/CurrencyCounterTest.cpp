// The six labels that show fields of the game-state record, and the HUD built from them.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimationPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "scenes/HoopSetup.h"
#include "state/BestScore.h"
#include "state/CollectablesPanelTextUpdate.h"
#include "state/DiamondsCounter.h"
#include "state/EyesCollectableText.h"
#include "state/GameManager.h"
#include "state/PauseMenuScore.h"
#include "state/RubinsCounter.h"

namespace labelstest {
namespace {

using platform::GameObject;
using platform::Label;

constexpr float kFrame = 1.0f / 60.0f;
// What a label shows before anything writes it (a string object: g++ 12 at -O3 warns falsely
// about assigning a short literal).
const std::string kUnwritten = "-";

// Sets up a world with a game manager and a canvas for the labels. Any warning logged during a
// test fails it in TearDown, so each test also checks that its labels work quietly.
class Labels : public ::testing::Test {
 protected:
  platform::World world;
  game::GameManager* manager = nullptr;
  GameObject* canvas = nullptr;

  void SetUp() override {
    platform::Log::ClearWarnings();
    manager = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    canvas = platform::Ui::MakeCanvas("Hud")->gameObject();
  }
  void TearDown() override {
    for (const std::string& w : platform::Log::Warnings()) ADD_FAILURE() << "warning logged: " << w;
  }
  // Hands out the live record by reference: a test writes a field here and the components under
  // test read the same object.
  game::GameManager::GameManagerData& Record() { return manager->gameManagerData; }
  Label* MakeLabel(const std::string& name) {
    return platform::Ui::MakeLabel(canvas, name, {540, 500}, "", 48, platform::Color::White());
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
};

// Scales up to 1.2 and back to 1 over 0.2 s without looping, so isPlaying() turns false by itself
// about 12 frames after a refresh.
std::shared_ptr<platform::AnimationClip> Pulse() {
  auto clip = std::make_shared<platform::AnimationClip>("CounterUpdated", 0.2f, false);
  clip->AddTrack("", platform::AnimationProperty::LocalScaleX, {{0.0f, 1.0f}, {0.1f, 1.2f}, {0.2f, 1.0f}});
  return clip;
}

// The currency counters: the value at the moment of the refresh, and the pulse at every
// refresh, the first one (before the first frame) included, also when nothing changed.
template <class Counter>
void CheckCounter(platform::World& world, int& field, Label* label) {
  // The label and animation are assigned only after the component is added, so the first refresh
  // has to wait for the Step below; a refresh during AddComponent would find neither.
  auto* counter = label->gameObject()->AddComponent<Counter>();
  auto* anim = label->gameObject()->AddComponent<platform::AnimationPlayer>([](platform::AnimationPlayer& p) {
    p.clip = Pulse();
    // Without this the clip could start by itself, and the isPlaying() check after the first frame
    // would prove nothing about the counter.
    p.playAutomatically = false;
  });
  counter->text = label;
  counter->anim = anim;
  // `field` refers to the record's own member. Seven digits are enough for a thousands separator
  // to show up if one were added.
  field = 1234567;
  world.Step(kFrame);
  EXPECT_EQ(label->text, "1234567") << "plain digits, no separators";
  EXPECT_TRUE(anim->isPlaying()) << "pulses at the first refresh";
  // 20 frames are about 0.33 s, longer than the 0.2 s clip. The pulse must be over here, or the
  // next isPlaying() check could pass on the old one.
  for (int i = 0; i < 20; ++i) world.Step(kFrame);
  ASSERT_FALSE(anim->isPlaying());

  field = 1234567;  // unchanged
  counter->UpdateCounter();
  EXPECT_TRUE(anim->isPlaying()) << "pulses also when the value did not change";
  field = 0;
  EXPECT_EQ(label->text, "1234567") << "holds no value of its own and does not follow by itself";
  counter->UpdateCounter();
  EXPECT_EQ(label->text, "0");
}

TEST_F(Labels, DiamondsCounterShowsDiamondsAndPulsesAtEveryRefresh) {
  CheckCounter<game::DiamondsCounter>(world, Record().diamondsCounter, MakeLabel("Diamonds"));
}

TEST_F(Labels, RubinsCounterShowsRubiesAndPulsesAtEveryRefresh) {
  CheckCounter<game::RubinsCounter>(world, Record().rubinsCounter, MakeLabel("Rubies"));
}

// No refresh call is made here, unlike for the currency counters: one frame after each change is
// enough.
TEST_F(Labels, EyesFollowEveryFrame) {
  Label* label = MakeLabel("Eyes");
  label->gameObject()->AddComponent<game::EyesCollectableText>()->text = label;
  Record().eyesCollected = 3;
  Step();
  EXPECT_EQ(label->text, "3");
  Record().eyesCollected = 42;
  Step();
  EXPECT_EQ(label->text, "42");
}

TEST_F(Labels, BestScoreWritesOnlyWhenTold) {
  Label* label = MakeLabel("Best");
  // The placeholder makes a missing write visible: after three frames it must still be there,
  // though the record already holds 980.
  label->text = kUnwritten;
  auto* best = label->gameObject()->AddComponent<game::BestScore>();
  best->text = label;
  Record().bestScore = 980;
  Step(3);
  EXPECT_EQ(label->text, kUnwritten);
  best->UpdateBestScore();
  EXPECT_EQ(label->text, "980");
}

TEST_F(Labels, PauseScoreIsTheScoreWhenThePanelWasShown) {
  GameObject* panel = GameObject::Create("PausePanel", &canvas->transform());
  // Hidden before the label and its component are added, so the first activation happens with the
  // score already set to 57.
  panel->SetActive(false);
  Label* label = platform::Ui::MakeLabel(panel, "Score", {0, 0}, "", 64, platform::Color::White());
  label->gameObject()->AddComponent<game::PauseMenuScore>()->text = label;
  Record().score = 57;
  panel->SetActive(true);
  // Checked without a Step in between: the text is written during SetActive(true) itself, so the
  // panel never shows an old score for a frame.
  EXPECT_EQ(label->text, "57");
  Record().score = 60;
  Step(2);
  EXPECT_EQ(label->text, "57") << "does not follow while shown";
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(label->text, "60");
}

TEST_F(Labels, TheRunSummaryShowsHoopsAndKillsAsTheyWereWhenItWasCreated) {
  Record().hoopsCollectedInOneRound = 12;
  Record().killedEnemiesInOneRound = 7;
  Label* hoops = MakeLabel("Hoops");
  Label* kills = MakeLabel("Kills");
  auto* summary = GameObject::Create("Summary")->AddComponent<game::CollectablesPanelTextUpdate>();
  // The order matters: hoops go to the first label and kills to the second. The list is filled
  // after creation and read during the following Step.
  summary->text = {hoops, kills};
  Step();
  EXPECT_EQ(hoops->text, "12");
  EXPECT_EQ(kills->text, "7");
  Record().killedEnemiesInOneRound = 8;
  Step(2);
  EXPECT_EQ(kills->text, "7");

  // A summary with one label only, or none, writes what it has.
  Label* lone = MakeLabel("Lone");
  // The component must check the list's length before each write, since one label gets the hoops
  // only and an empty list gets nothing.
  GameObject::Create("Short")->AddComponent<game::CollectablesPanelTextUpdate>()->text = {lone};
  GameObject::Create("Empty")->AddComponent<game::CollectablesPanelTextUpdate>();
  Step();
  EXPECT_EQ(lone->text, "12");
}

TEST_F(Labels, WithoutAGameManagerNothingIsWrittenAndNothingBreaks) {
  GameObject::Destroy(manager->gameObject());
  // The Step lets the destruction take effect; the assertion then confirms that the static
  // instance no longer points to the old manager.
  Step();
  ASSERT_FALSE(game::GameManager::instance);
  Label* label = MakeLabel("Diamonds");
  label->text = kUnwritten;
  // Both components share one label, so a write by either would replace the placeholder. One
  // refreshes by itself in the Step, the other only through the explicit call.
  auto* counter = label->gameObject()->AddComponent<game::DiamondsCounter>();
  counter->text = label;
  auto* best = label->gameObject()->AddComponent<game::BestScore>();
  best->text = label;
  Step();
  best->UpdateBestScore();
  EXPECT_EQ(label->text, kUnwritten);
}

TEST_F(Labels, TheHudShowsScoreBestAndCurrenciesLargeEnoughToRead) {
  Record().bestScore = 321;
  Record().diamondsCounter = 14;
  Record().rubinsCounter = 3;
  game::hoop_setup::ScoreLabels hud = game::hoop_setup::BuildScoreLabels(canvas);
  Step();
  // Stops the test here if a part is missing, because the lines below dereference all four.
  ASSERT_TRUE(hud.score && hud.bestScore && hud.diamonds && hud.rubies);
  EXPECT_EQ(hud.score->text, "0");
  EXPECT_EQ(hud.bestScore->text->text, "321") << "the best score shows from the start";
  EXPECT_EQ(hud.diamonds->text->text, "14");
  EXPECT_EQ(hud.rubies->text->text, "3");
  // Goes through every label under the canvas, so one added to the HUD later is checked too. Only
  // the label's position is tested against the 1080 x 1920 area, not the extent of its text.
  for (Label* l : canvas->GetComponentsInChildren<Label>()) {
    EXPECT_GE(l->fontSize, 40.0f) << l->gameObject()->name;
    platform::Vec2 at = platform::Ui::CanvasPosition(*l->gameObject());
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, 1080.0f);
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, 1920.0f);
  }
}

}  // namespace
}  // namespace labelstest
