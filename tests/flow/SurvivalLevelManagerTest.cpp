// The survival run: death, the continue offer, the dead panel, pause and resume, leaving the
// scene, and the menu's way in. The arena and the spider are the spider tests' fixture; the
// run's manager and panels are the real ones the survival scene uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/SceneManagerScript.h"
#include "flow/SurvivalLevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/time/Time.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MenuScene.h"
#include "scenes/RunPanels.h"
#include "support/SpiderFixture.h"

namespace runtest {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Time;
using spidertest::kFrame;

// At 60 frames a second this is 0.4 s, so a fade begun just before the steps has ended when its
// alpha is checked. The panels move in real time, which makes the same count right while the world
// is stopped or slowed.
constexpr int kPanelFrames = 24;  // a little over the panels' 0.3 s
constexpr float kSlowMotion = 0.3f;

// Puts the real manager and panels on top of the spider arena. A test loads the run, brings about
// a death or presses a control, steps the world and then reads the time scale, animator states,
// camera priorities and game record. The scene is built by a registered function, so a retry
// inside the game goes through the same wiring.
class RunFixture : public spidertest::SpiderFixture {
 protected:
  // Points at the manager of the latest build. BuildRun assigns it again after a reload, along
  // with panels, so checks after a retry look at the new run.
  Ref<game::SurvivalLevelManager> run;
  game::RunPanelObjects panels;
  int builds = 0;

  void BuildRun() {
    Build({});
    shooter->slowMotionEffect = kSlowMotion;
    // Slow motion is forbidden unless a test allows it, so that a plain run resumes at a time
    // scale of exactly 1. A test that wants it must set canSlowMotion after LoadRun, because each
    // build switches it off again.
    shooter->canSlowMotion = false;
    auto* m = GameObject::Create("SurvivalLevelManager")->AddComponent<game::SurvivalLevelManager>();
    run = m;
    m->zoomedCam = zoomed;
    m->showLevelCam = unZoomed;
    m->webMovement = web;
    m->player_Shoot_Web = shooter;
    movement->survivalLevelManager = m;
    panels = game::BuildRunPanels(m);
    // These two vanish at a death and come back with a continue. A pause leaves them showing.
    m->gameObjectsToDisable.push_back(spider);
    m->gameObjectsToDisable.push_back(webObject);
    ++builds;
  }

  /// Loads the run as "SurvivalScene" (so that retry rebuilds it) and runs a first frame.
  void LoadRun() {
    platform::World::RegisterScene("SurvivalScene", [this] { BuildRun(); });
    world.LoadSceneNow("SurvivalScene");
    // The manager's first frame belongs to loading: without it a test would start before the run
    // has set itself up.
    Step();
  }

  // Returns a reference, so tests can plant values as well as read them. GameManager::instance
  // must exist, so call it after a scene has been loaded.
  game::GameManager::GameManagerData& Record() { return game::GameManager::instance->gameManagerData; }

  GameObject* Enemy(const std::string& name = "Enemy") {
    GameObject* e = GameObject::Create(name);
    e->tag = "Enemy";
    // Spawned on top of the spider, so the colliders overlap at once and no movement is needed.
    // The tag lets a test find the enemy again and remove it.
    e->transform().localPosition = SpiderAt();
    e->AddComponent<platform::BoxCollider2D>()->size = {0.3f, 0.3f};
    return e;
  }

  /// An enemy touches the spider; the contact needs a fixed step (four frames in slow motion).
  void Die() {
    // Five steps leave one to spare over those four. The enemy stays in the scene afterwards, and
    // removing it is left to the test.
    Enemy();
    Step(5);
  }

  /// Alpha of the panel at `path` below the panels' canvas (-1 when there is none).
  float Alpha(const std::string& path) {
    // Each lookup allows for a missing object, so a wrong path or a panel without a group ends in
    // -1, outside the 0 to 1 of a real alpha, and fails the comparison instead of crashing the
    // test.
    GameObject* root = GameObject::Find("RunPanels");
    platform::Transform* t = root ? root->transform().Find(path) : nullptr;
    auto* group = t ? t->gameObject()->GetComponent<platform::PanelGroup>() : nullptr;
    return group ? group->alpha : -1.0f;
  }

  // Asks the UI for the names it currently offers and looks for an exact match, so a control in a
  // hidden panel and one that does not exist both give false.
  bool Usable(const std::string& control) {
    auto names = world.ui().ControlNames();
    return std::find(names.begin(), names.end(), control) != names.end();
  }

  // The camera with the higher priority is taken as the live one; a tie counts as not zoomed.
  bool ZoomedIsLive() const { return zoomed->priority > unZoomed->priority; }
};

// Two runs are built one after the other, with stale values planted before each. The combo must
// come back as 1, not 0, because it is the amount a score increase adds.
TEST_F(RunFixture, TheRunStartsWithAFreshScoreAndTheOfferArmed) {
  platform::World::RegisterScene("Carrier", [this] { BuildRun(); });
  // A record left by an earlier run.
  world.LoadSceneNow("Carrier");
  Record().score = 40;
  Record().comboAmount = 4;
  Record().killedEnemiesInOneRound = 3;
  Record().hoopsCollectedInOneRound = 2;
  run->canDisplayRewarded = false;
  Step();
  // The manager's first frame already ran in that first step: start a second run.
  Record().score = 40;
  Record().comboAmount = 4;
  LoadRun();
  EXPECT_EQ(Record().score, 0);
  EXPECT_EQ(Record().comboAmount, 1);
  EXPECT_EQ(Record().killedEnemiesInOneRound, 0);
  EXPECT_EQ(Record().hoopsCollectedInOneRound, 0);
  EXPECT_TRUE(run->canDisplayRewarded);
  EXPECT_TRUE(Usable("PauseButton"));
  for (const char* hidden : {"ResumeButton", "ContinueButton", "DeclineButton", "RetryButton", "MenuButton"})
    EXPECT_FALSE(Usable(hidden)) << hidden << " must not be usable while playing";
}

// Starts from slow motion on purpose: if ending it came after stopping time, the scale would
// finish at 1 and the world would run on behind the offer.
TEST_F(RunFixture, FirstDeathOffersTheContinueWithTimeStopped) {
  LoadRun();
  shooter->canSlowMotion = true;
  shooter->SlowMotionStart();
  Step();
  ASSERT_FLOAT_EQ(Time::timeScale(), kSlowMotion);

  Die();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "slow motion ends first, then the offer stops time";
  EXPECT_FALSE(run->canDisplayRewarded);
  EXPECT_EQ(panels.pausePanelAnim->CurrentStateName(), "ContinuePanel_FadeIn");
  EXPECT_FALSE(spider->activeSelf());
  EXPECT_FALSE(webObject->activeSelf());
  EXPECT_FALSE(panels.pauseButton->activeSelf());
  EXPECT_EQ(unZoomed->priority, zoomed->priority + 2);
  EXPECT_EQ(web->lr->positionCount(), 0) << "the web is cleared";

  // The panel moves in real time while the world stands still.
  const float gameTime = Time::time();
  Step(kPanelFrames);
  EXPECT_FLOAT_EQ(Time::time(), gameTime);
  EXPECT_FLOAT_EQ(Alpha("PauseMenu/ContinuePanel"), 1.0f);
  // Both panels hang under PauseMenu and share one animator, pausePanelAnim, so this makes sure
  // the offer does not bring the pause panel with it.
  EXPECT_FLOAT_EQ(Alpha("PauseMenu/PausePanel"), 0.0f);
  EXPECT_TRUE(Usable("ContinueButton"));
  EXPECT_TRUE(Usable("DeclineButton"));
  EXPECT_FALSE(Usable("RetryButton"));
  EXPECT_EQ(Record().numberOfDeaths, 0) << "an offered continue is not a death yet";
}

struct ContinueCase {
  const char* name;
  bool canSlowMotion;
  float timeScale;  // after continuing: a moment of slow motion when allowed
};

class ContinueRun : public RunFixture, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueRun, ContinuingResumesTheRunOnTheZoomedCamera) {
  const ContinueCase& c = GetParam();
  LoadRun();
  shooter->canSlowMotion = c.canSlowMotion;
  Die();
  Step(kPanelFrames);
  // The enemy that killed the spider still stands on its spot. It is removed, and a frame run,
  // before the spider returns, or the contact could end the run again.
  for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) GameObject::Destroy(e);
  Step();

  // Called directly, without the button, because accepting by the button goes through an advert;
  // ContinueWithAdvert covers that way. The checks below come before another frame, so they see
  // what the call itself does.
  run->ContinuePlaying();
  EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
  EXPECT_TRUE(spider->activeSelf());
  EXPECT_TRUE(webObject->activeSelf());
  EXPECT_TRUE(panels.pauseButton->activeSelf());
  EXPECT_EQ(unZoomed->priority, zoomed->priority - 2);
  EXPECT_FALSE(run->canDisplayRewarded) << "one offer per run";
  EXPECT_EQ(panels.pausePanelAnim->CurrentStateName(), "ContinuePanel_FadeOut");

  Step(kPanelFrames);
  EXPECT_FLOAT_EQ(Alpha("PauseMenu/ContinuePanel"), 0.0f);
  EXPECT_FALSE(Usable("ContinueButton"));
  EXPECT_TRUE(Usable("PauseButton"));
  const float before = Time::time();
  Step(6);
  EXPECT_GT(Time::time(), before) << "the world moves again";
  // By the end of this step 24 + 6 + 40 = 70 frames have passed since the continue, about 1.17 s,
  // just beyond the second that the slow motion lasts.
  Step(40);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the continue's slow motion wears off by itself";
}

INSTANTIATE_TEST_SUITE_P(Run, ContinueRun,
                         ::testing::Values(ContinueCase{"WithoutSlowMotion", false, 1.0f},
                                           ContinueCase{"WithSlowMotion", true, kSlowMotion}),
                         spidertest::CaseName());

// A resumed run (the pause panel's RESUME, or a continue) gets a second of slow motion to find
// the spider; without a press it wears off, and a press held over its end keeps it until release.
TEST_F(RunFixture, ResumedSlowMotionWearsOffUnlessAPressHoldsIt) {
  for (bool fromContinue : {false, true}) {
    for (bool held : {false, true}) {
      SCOPED_TRACE(std::string(fromContinue ? "continue" : "resume") + (held ? ", held" : ""));
      LoadRun();
      shooter->canSlowMotion = true;
      shooter->resumeSlowMotionSeconds = 1.0f;
      if (fromContinue) {
        Die();
        Step(kPanelFrames);
        for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) GameObject::Destroy(e);
        Step();
        run->ContinuePlaying();
      } else {
        ASSERT_TRUE(world.ui().Press("PauseButton"));
        Step(kPanelFrames);
        ASSERT_TRUE(world.ui().Press("ResumeButton"));
      }
      Step(30);
      EXPECT_FLOAT_EQ(Time::timeScale(), kSlowMotion) << "half a second in: still slowed";
      if (held) Press({0.0f, -2.0f});
      // Brings the total to at least 70 frames, about 1.17 s, past the second set above. The press
      // began at 0.5 s, inside the slow motion, so in the held case the scale is still 0.3 here.
      Step(40);
      EXPECT_FLOAT_EQ(Time::timeScale(), held ? kSlowMotion : 1.0f);
      if (held) {
        Release({0.0f, -2.0f});
        Step();
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the release ends it";
      }
    }
  }
}

// The first death uses up the offer and the continue does not renew it, so the second has nothing
// to offer and ends the run.
TEST_F(RunFixture, SecondDeathAfterAContinueGoesStraightToTheDeadPanel) {
  LoadRun();
  Record().bestScore = 2;
  Die();
  for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) GameObject::Destroy(e);
  Step();
  run->ContinuePlaying();
  Step(kPanelFrames);
  // Set between the deaths: 7 beats the planted best of 2, which shows that the best score is
  // settled when the run ends.
  Record().score = 7;

  Die();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(panels.deadPanelAnim->CurrentStateName(), "DeadPanel_FadeIn");
  // The state is left over from the continue; a second offer would have changed it to
  // ContinuePanel_FadeIn.
  EXPECT_EQ(panels.pausePanelAnim->CurrentStateName(), "ContinuePanel_FadeOut") << "no second offer";
  EXPECT_TRUE(run->canDisplayRewarded) << "re-armed once the run ends";
  EXPECT_EQ(Record().bestScore, 7);
  EXPECT_EQ(Record().numberOfDeaths, 1);
  EXPECT_FALSE(spider->activeSelf());
  Step(kPanelFrames);
  EXPECT_FLOAT_EQ(Alpha("DeadPanel"), 1.0f);
  EXPECT_TRUE(Usable("RetryButton"));
  EXPECT_TRUE(Usable("MenuButton"));
  EXPECT_FALSE(Usable("ContinueButton"));
}

// score and best are planted before the death, and expectedBest is the higher of the two: 12 over
// 5 gives 12, 3 under 9 keeps 9, and a tie at 4 stays 4.
struct DeclineCase {
  const char* name;
  int score;
  int best;
  int expectedBest;
};

class DeclineRun : public RunFixture, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(DeclineRun, DecliningEndsTheRunOnTheDeadPanel) {
  const DeclineCase& c = GetParam();
  LoadRun();
  Record().score = c.score;
  Record().bestScore = c.best;
  Die();
  Step(kPanelFrames);
  ASSERT_TRUE(world.ui().Press("DeclineButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Record().bestScore, c.expectedBest);
  EXPECT_EQ(Record().score, c.score) << "the run's score stays for the dead panel";
  EXPECT_EQ(Record().numberOfDeaths, 1) << "the death counts once";
  EXPECT_TRUE(run->canDisplayRewarded);
  EXPECT_EQ(panels.deadPanelAnim->CurrentStateName(), "DeadPanel_FadeIn");
  EXPECT_FALSE(spider->activeSelf()) << "play objects stay hidden";

  Step(kPanelFrames);
  EXPECT_FLOAT_EQ(Alpha("DeadPanel"), 1.0f);
  EXPECT_FLOAT_EQ(Alpha("PauseMenu/ContinuePanel"), 0.0f);
  EXPECT_FALSE(Usable("DeclineButton"));
  EXPECT_TRUE(Usable("RetryButton"));
#if __has_include("state/BestScore.h")
  // These texts are compared only in a build that has state/BestScore.h, so the rest of the test
  // does not depend on it.
  EXPECT_EQ(panels.deadScoreText->text, std::to_string(c.score));
  EXPECT_EQ(panels.bestScoreText->text, std::to_string(c.expectedBest));
#endif
}

INSTANTIATE_TEST_SUITE_P(Run, DeclineRun,
                         ::testing::Values(DeclineCase{"NewBest", 12, 5, 12}, DeclineCase{"BelowBest", 3, 9, 9},
                                           DeclineCase{"EqualBest", 4, 4, 4}),
                         spidertest::CaseName());

TEST_F(RunFixture, PauseStopsTimeAndResumeRestartsIt) {
  LoadRun();
  // The priorities climb and do not return to their start. With a start of 10, the first pause
  // puts the wide camera at 12 and the resume puts the zoomed one at 14; the second round gives 16
  // and 18, that is 10 + 4 * 2. Two rounds show that the swap still works from the raised values.
  const int zoomedStart = zoomed->priority;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(world.ui().Press("PauseButton"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(panels.pauseButton->activeSelf());
    EXPECT_FALSE(ZoomedIsLive());
    EXPECT_TRUE(spider->activeSelf()) << "only the pause objects hide";
    const float gameTime = Time::time();
    Step(kPanelFrames);
    EXPECT_FLOAT_EQ(Time::time(), gameTime);
    EXPECT_FLOAT_EQ(Alpha("PauseMenu/PausePanel"), 1.0f);
    EXPECT_TRUE(Usable("ResumeButton"));

    ASSERT_TRUE(world.ui().Press("ResumeButton"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(panels.pauseButton->activeSelf());
    EXPECT_TRUE(ZoomedIsLive());
    // Pausing lifts the wide camera 2 above the zoomed one, resuming the zoomed one 2 above that.
    EXPECT_EQ(zoomed->priority, zoomedStart + 4 * round);
    EXPECT_EQ(unZoomed->priority, zoomed->priority - 2);
    Step(kPanelFrames);
    EXPECT_FLOAT_EQ(Alpha("PauseMenu/PausePanel"), 0.0f);
    EXPECT_FALSE(Usable("ResumeButton"));
    EXPECT_GT(Time::time(), gameTime);
  }
}

TEST_F(RunFixture, RetryFromThePauseReloadsTheSceneAfterOneSecondOfRealTime) {
  LoadRun();
  Record().score = 9;
  ASSERT_TRUE(world.ui().Press("PauseButton"));
  Step(kPanelFrames);
  ASSERT_TRUE(world.ui().Press("RetryButton"));
  EXPECT_EQ(panels.canvasTransition->CurrentStateName(), "WhiteImageFadeIn");
  // 55 frames are about 0.92 s, so the load is still pending; the 8 more below make 63, or 1.05 s,
  // and carry it past the second. Game time stands still throughout, so a wait counted in game
  // time would never end.
  Step(55);
  EXPECT_EQ(builds, 1) << "still waiting";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  Step(8);
  EXPECT_EQ(builds, 2);
  Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Record().score, 0) << "a fresh run";
  EXPECT_TRUE(run->canDisplayRewarded);
  EXPECT_TRUE(Usable("PauseButton"));
}

TEST_F(RunFixture, MenuRestoresTimeAtOnceAndLeavesAfterTheTransition) {
  int menus = 0;
  platform::World::RegisterScene("MenuScene", [&menus] { ++menus; });
  LoadRun();
  Die();
  Step(kPanelFrames);
  // With 0.5 s to wait, 26 frames (0.43 s) are too few and 34 (0.57 s) are enough. It is set
  // before the press that starts the wait.
  run->canvasTransitionDuration = 0.5f;
  ASSERT_TRUE(world.ui().Press("DeclineButton"));
  Step(kPanelFrames);
  ASSERT_TRUE(world.ui().Press("MenuButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(panels.canvasTransition->CurrentStateName(), "WhiteImageFadeIn");
  Step(26);
  EXPECT_EQ(menus, 0);
  Step(8);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(world.activeSceneName(), "MenuScene");
}

// The scene loader on its own.
class SceneLoaderTest : public ::testing::Test {
 protected:
  platform::World world;
  int loads = 0;
  void SetUp() override {
    platform::World::RegisterScene("LoaderTarget", [this] { ++loads; });
    platform::World::RegisterScene("LoaderStart", [] {
      // First is created first, and so is the one that registers; the test on the second loader
      // relies on this order.
      GameObject::Create("First")->AddComponent<game::SceneManagerScript>();
      GameObject::Create("Second")->AddComponent<game::SceneManagerScript>();
    });
    world.LoadSceneNow("LoaderStart");
    world.Step(kFrame);
  }
};

TEST_F(SceneLoaderTest, TheFirstLoaderRegistersAndASecondOneStays) {
  ASSERT_TRUE(game::SceneManagerScript::instance);
  EXPECT_EQ(game::SceneManagerScript::instance->gameObject()->name, "First");
  EXPECT_NE(GameObject::Find("Second"), nullptr);
}

TEST_F(SceneLoaderTest, AnImmediateLoadHappensAtTheEndOfTheFrameWithTimeRunning) {
  Time::SetTimeScale(0.0f);
  world.Step(kFrame);
  game::SceneManagerScript::instance->LoadScene("LoaderTarget");
  // The call itself restores the time scale, while the load is seen only after the next step.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  world.Step(kFrame);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(world.activeSceneName(), "LoaderTarget");
}

TEST_F(SceneLoaderTest, ADelayedLoadWaitsInRealTimeWhileTimeIsStopped) {
  Time::SetTimeScale(0.0f);
  world.Step(kFrame);
  // The wait is in real time: 55 frames fall short of the second and 63 pass it. The time scale
  // stays 0 until the load, unlike with the menu control, which restores it at the press.
  game::SceneManagerScript::instance->StartCoroutine(
      game::SceneManagerScript::instance->LoadSceneWithTransition("LoaderTarget", 1.0f));
  for (int i = 0; i < 55; ++i) world.Step(kFrame);
  EXPECT_EQ(loads, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  for (int i = 0; i < 8; ++i) world.Step(kFrame);
  EXPECT_EQ(loads, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SceneLoaderTest, ABackgroundLoadWaitsForItsActivation) {
  platform::World::RegisterScene("GameScene", [this] { ++loads; });
  game::SceneManagerScript::instance->LoadGameSceneAsync();
  ASSERT_TRUE(game::SceneManagerScript::instance->asyncOperation);
  // Keeps its own reference to the operation, because the checks after the load can no longer
  // count on the loader of the scene that was left.
  auto load = game::SceneManagerScript::instance->asyncOperation;
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  EXPECT_EQ(loads, 0);
  EXPECT_FALSE(load->isDone);
  load->allowSceneActivation = true;
  world.Step(kFrame);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(load->isDone);
}

// The menu: its one control starts a survival run behind the transition image.
class MenuTest : public ::testing::Test {
 protected:
  platform::World world;
  int runs = 0;
  void SetUp() override {
    platform::Log::ClearWarnings();
    platform::World::RegisterScene("MenuScene", game::BuildMenuScene);
    platform::World::RegisterScene("SurvivalScene", [this] { ++runs; });
  }
  void TearDown() override {
    // Each warning logged during the test becomes its own failure, which is why SetUp first clears
    // what earlier tests left.
    for (const std::string& w : platform::Log::Warnings()) ADD_FAILURE() << "warning logged: " << w;
  }
};

TEST_F(MenuTest, PlayLoadsTheSurvivalSceneAfterTheTransition) {
  world.LoadSceneNow("MenuScene");
  world.Step(kFrame);
  ASSERT_NE(GameObject::Find("Title"), nullptr);
  auto names = world.ui().ControlNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "PlayButton"), names.end());
  ASSERT_TRUE(world.ui().Press("PlayButton"));
  EXPECT_FALSE(world.ui().Press("PlayButton")) << "one press leaves the menu";
  auto* transition = GameObject::Find("TransitionImage")->GetComponent<platform::Animator>();
  EXPECT_EQ(transition->CurrentStateName(), "WhiteImageFadeIn");
  for (int i = 0; i < 55; ++i) world.Step(kFrame);
  EXPECT_EQ(runs, 0);
  // At 0.92 s the image must already cover the screen, so that the change of scene at 1 s happens
  // unseen.
  EXPECT_GT(GameObject::Find("TransitionImage")->GetComponent<platform::PanelGroup>()->alpha, 0.99f);
  for (int i = 0; i < 8; ++i) world.Step(kFrame);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(world.activeSceneName(), "SurvivalScene");
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

TEST_F(RunFixture, TheExplanationCardShowsOnceWhenSwitchedOnAndPutsItselfAway) {
  LoadRun();
  GameObject* explainer = GameObject::FindWithTag("Explainer");
  ASSERT_NE(explainer, nullptr);
  ASSERT_GT(explainer->transform().childCount(), 0);
  GameObject* card = explainer->transform().GetChild(0)->gameObject();
  EXPECT_FALSE(card->activeSelf()) << "off until the first hoop";

  // A hoop switches it on while the world is in slow motion: the card keeps real time.
  Time::SetTimeScale(kSlowMotion);
  card->SetActive(true);
  Step(30);
  EXPECT_FLOAT_EQ(card->GetComponent<platform::PanelGroup>()->alpha, 1.0f);
  // 270 frames make 4.5 s, and the 40 after that make 310, about 5.17 s, so the card must go
  // between the two. Counted at the slowed rate of 0.3, 310 frames would be only 1.55 s and the
  // card would still be up.
  Step(4 * 60);
  EXPECT_TRUE(card->activeSelf()) << "long enough to read";
  Step(40);
  EXPECT_FALSE(card->activeSelf());
}

}  // namespace
}  // namespace runtest

// The continue panel's controls with the real advert manager and the local advert service
// (built when the adverts are part of the game).
#if __has_include("flow/AdsManager.h")
#include "flow/AdsManager.h"
#include "platform/ads/AdService.h"

namespace runtest {
namespace {

// Where the run stands once the advert has answered: going on, ended on the dead panel, or still
// stopped with the offer open.
enum class After { Playing, Dead, StillOffered };

struct AdvertCase {
  const char* name;
  const char* answer;
  After after;
};

class ContinueWithAdvert : public RunFixture, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(ContinueWithAdvert, TheAcceptControlShowsTheRewardedVideoAndItsResultDecides) {
  const AdvertCase& c = GetParam();
  // LoadRun is not used here, since it would register the scene without the AdsManager.
  platform::World::RegisterScene("SurvivalScene", [this] {
    BuildRun();
    GameObject::Create("Ads")->AddComponent<game::AdsManager>();
  });
  world.LoadSceneNow("SurvivalScene");
  Step();
  Record().adPopupMaxNumber = 100;  // no interstitial in the way
  Die();
  for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) GameObject::Destroy(e);
  Step(kPanelFrames);
  // The answer is set before the press, as the press is what shows the advert. Script's result is
  // asserted, so an answer the service does not accept stops the test here.
  ASSERT_TRUE(platform::AdService::Get().Script(c.answer));
  ASSERT_TRUE(world.ui().Press("ContinueButton"));
  // 90 frames are 1.5 s: half a second for the answer and a full one for the panels to finish
  // fading, so what is usable has settled.
  Step(90);  // the scripted advert answers in half a second of real time
  EXPECT_FLOAT_EQ(Time::timeScale(), c.after == After::StillOffered ? 0.0f : 1.0f);
  EXPECT_EQ(spider->activeSelf(), c.after == After::Playing);
  EXPECT_EQ(Usable("RetryButton"), c.after == After::Dead);
  EXPECT_EQ(Usable("ContinueButton"), c.after == After::StillOffered);
  EXPECT_EQ(Usable("DeclineButton"), c.after == After::StillOffered) << "the player can still decline";
  EXPECT_EQ(Record().numberOfDeaths, c.after == After::Dead ? 1 : 0);
  // The service's notice of an advert that is not ready is expected there.
  if (c.after == After::StillOffered) platform::Log::ClearWarnings();
}

// After a continue the panel fades out with its controls still usable: pressing them again
// must neither show a second advert (whose reward would continue the run once more, or revive
// it after a later death) nor end the live run.
TEST_F(RunFixture, TheContinuePanelsControlsDoNothingOnceTheOfferIsAnswered) {
  platform::World::RegisterScene("SurvivalScene", [this] {
    BuildRun();
    GameObject::Create("Ads")->AddComponent<game::AdsManager>();
  });
  world.LoadSceneNow("SurvivalScene");
  Step();
  Record().adPopupMaxNumber = 100;  // no interstitial in the way
  Die();
  for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) GameObject::Destroy(e);
  Step(kPanelFrames);
  platform::AdService& ads = platform::AdService::Get();
  ASSERT_TRUE(ads.Script("finished"));
  ASSERT_TRUE(world.ui().Press("ContinueButton"));
  // The offer closes with the press itself, before the advert has answered.
  EXPECT_FALSE(run->continueOfferOpen);
  // Steps one frame at a time, up to 2 s, and stops as soon as the spider is back. A fixed wait
  // such as 90 frames would run past the fade-out, when the controls are gone and there is nothing
  // left to test.
  for (int i = 0; i < 120 && !spider->activeSelf(); ++i) Step();
  ASSERT_TRUE(spider->activeSelf()) << "the run continued";
  Step();
  ASSERT_TRUE(Usable("ContinueButton")) << "the fade-out has its controls usable: the case this is about";
  // The UI may accept these presses, so their results are ignored; what counts is that neither
  // changes the run.
  world.ui().Press("ContinueButton");
  world.ui().Press("DeclineButton");
  EXPECT_FALSE(ads.isShowing()) << "no second advert";
  Step(kPanelFrames);
  EXPECT_TRUE(spider->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Usable("RetryButton")) << "the run goes on";
  EXPECT_EQ(Record().numberOfDeaths, 0);
}

// A skipped and a failed advert both end the run; when none was ready the player keeps the choice.
INSTANTIATE_TEST_SUITE_P(Run, ContinueWithAdvert,
                         ::testing::Values(AdvertCase{"Finished", "finished", After::Playing},
                                           AdvertCase{"Skipped", "skipped", After::Dead},
                                           AdvertCase{"Failed", "failed", After::Dead},
                                           AdvertCase{"NotReady", "notready", After::StillOffered}),
                         spidertest::CaseName());

}  // namespace
}  // namespace runtest
#endif
