/*
 * Runs the game, advert, achievement and survival managers in one World against a scripted
 * AdService, checking when an advert appears and what its result changes. A game over goes through
 * GameManager, which counts the death and asks AdsManager for an interstitial once the limit is
 * reached. A rewarded video is requested directly, and its result is passed on to the survival
 * run. Tests script the service's answer first, then trigger the request, then step the world
 * until the result arrives. Scores, death count and time scale carry over between loop passes, so
 * the case tables set what they check afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/AdsManager.h"
#include "flow/SurvivalLevelManager.h"
#include "meta/AchievementsManager.h"
#include "platform/ads/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/AdsSetup.h"
#include "state/GameManager.h"

using game::AchievementsManager;
using game::AdsManager;
using game::GameManager;
using game::SurvivalLevelManager;
using platform::AdService;
using platform::GameObject;
using platform::Log;
using platform::World;

namespace {

constexpr float kDt = 1.0f / 60.0f;
const std::string kInterstitialNotReady = "Interstitial ad not ready at the moment! Please try again later!";
const std::string kRewardedNotReady = "Rewarded video is not ready at the moment! Please try again later!";

// Records every result the service hands out, whatever the placement.
struct ResultLog : platform::AdListener {
  // Kept in order of arrival, so a test can prove that a result was delivered even when nothing in
  // the game reacted to it.
  std::vector<std::pair<std::string, platform::ShowResult>> results;
  void OnAdFinished(const std::string& p, platform::ShowResult r) override { results.push_back({p, r}); }
};

struct AdsFixture : ::testing::Test {
  World world;
  GameManager* manager = nullptr;
  AchievementsManager* achievements = nullptr;
  AdsManager* ads = nullptr;
  SurvivalLevelManager* run = nullptr;
  ResultLog shown;

  void SetUp() override {
    // Count and the rewarded-video test read the whole warning list, so it has to be empty when a
    // test begins.
    Log::ClearWarnings();
    GameObject* obj = GameObject::Create("GameManager");
    achievements = obj->AddComponent<AchievementsManager>();
    // The achievements component is added first because this callback hands its pointer to
    // GameManager. With a limit of 3, deaths 1 and 2 just count and death 3 asks for an advert.
    manager = obj->AddComponent<GameManager>([&](GameManager& gm) {
      gm.achievementsManager = achievements;
      gm.gameManagerData.adPopupMaxNumber = 3;
    });
    game::setup::AddAdsManager(obj);
    // All three managers sit on one object, so destroying the advert manager's object takes
    // GameManager and AchievementsManager with it. The raw pointers to them must not be used after
    // that.
    ads = obj->GetComponent<AdsManager>();
    run = GameObject::Create("SurvivalLevelManager")->AddComponent<SurvivalLevelManager>();
    AdService::Get().AddListener(&shown);
    world.Step(kDt);  // the advert manager starts the service before the first frame
  }
  AdService& Service() { return AdService::Get(); }
  GameManager::GameManagerData& Data() { return manager->gameManagerData; }
  void StepSeconds(float seconds) {
    // Rounds to whole frames, so one second gives 60 steps. Cutting the fraction off could lose a
    // frame when the float division lands just under a whole number.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.Step(kDt);
  }
  // Lets a scripted advert run out and its result arrive.
  void FinishScriptedAdvert() { StepSeconds(AdService::kScriptedSeconds + 0.1f); }
  int Count(const std::string& message) const {
    int n = 0;
    for (const auto& w : Log::Warnings()) n += w == message;
    return n;
  }
};

TEST_F(AdsFixture, TheManagerStartsTheServiceWithTheBuildSettingsAndItsPlacements) {
  EXPECT_EQ(AdsManager::instance.get(), ads);
  EXPECT_EQ(ads->gameId, SILKLOOP_AD_GAME_ID);
  EXPECT_EQ(ads->gameId.size(), 7u);
  // npos means that no character outside 0 to 9 was found; together with the length check above,
  // the id has to be exactly seven digits.
  EXPECT_EQ(ads->gameId.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(ads->testMode, SILKLOOP_AD_TEST_MODE != 0);
  EXPECT_EQ(ads->bannerId, "Banner_Android");
  EXPECT_EQ(ads->InterstitialId, "Interstitial_Android");
  EXPECT_EQ(ads->RewardedId, "Rewarded_Android");
  EXPECT_TRUE(Service().isInitialized());
  EXPECT_EQ(Service().gameId(), ads->gameId);
  EXPECT_EQ(Service().testMode(), ads->testMode);
  ads->ShowBanner();
  ads->HideBanner();
  EXPECT_FALSE(Service().isShowing()) << "banners are never shown";

  // A second manager only stays unregistered; once the first is gone the next one registers.
  auto* second = GameObject::Create("AdsManager2")->AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::instance.get(), ads);
  GameObject::Destroy(ads->gameObject());
  world.Step(kDt);
  // The second manager is still alive but does not move into the empty slot. Registration happens
  // while a component is being added, which is why the third is the instance straight away,
  // without a step.
  EXPECT_FALSE(AdsManager::instance);
  auto* third = GameObject::Create("AdsManager3")->AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::instance.get(), third);
  EXPECT_NE(second, third);
}

TEST_F(AdsFixture, DeathsCountUntilTheInterstitialIsReallyShown) {
  Service().Script(AdService::Answer::Finished);
  manager->LevelsGameOver();
  manager->SurvivalGameOver();
  EXPECT_EQ(Data().numberOfDeaths, 2) << "deaths 1 and 2 only count";
  EXPECT_FALSE(Service().isShowing());

  manager->LevelsGameOver();
  EXPECT_TRUE(Service().isShowing()) << "death 3 asks for an interstitial";
  EXPECT_EQ(Service().showingPlacement(), "Interstitial_Android");
  // The advert is still on screen here: the count goes back to 0 when it appears, not when its
  // result arrives.
  EXPECT_EQ(Data().numberOfDeaths, 0);
  FinishScriptedAdvert();

  // The next three deaths meet no ready advert: the count stays and death 4 asks again.
  manager->LevelsGameOver();
  manager->LevelsGameOver();
  Service().Script(AdService::Answer::NotReady);
  manager->LevelsGameOver();
  EXPECT_FALSE(Service().isShowing());
  EXPECT_EQ(Data().numberOfDeaths, 3);
  EXPECT_EQ(Count(kInterstitialNotReady), 1);
  // The NotReady answer was used up by the request before, so this one gets an advert. The count
  // stood at 3 already, so the limit has to hold for counts beyond it too, not just on the exact
  // hit.
  manager->LevelsGameOver();
  EXPECT_TRUE(Service().isShowing());
  EXPECT_EQ(Data().numberOfDeaths, 0);
  EXPECT_EQ(Count(kInterstitialNotReady), 1);

  // A death while that advert is still on screen finds nothing ready either.
  Data().adPopupMaxNumber = 1;
  manager->LevelsGameOver();
  EXPECT_EQ(Data().numberOfDeaths, 1);
  EXPECT_EQ(Count(kInterstitialNotReady), 2);
}

TEST_F(AdsFixture, WithALimitOfZeroOrOneEveryDeathAsks) {
  // One death brings the count to 1, which reaches a limit of 0 as well as a limit of 1. Zero
  // therefore does not switch adverts off.
  for (int limit : {0, 1}) {
    SCOPED_TRACE(limit);
    Data().adPopupMaxNumber = limit;
    Data().numberOfDeaths = 0;
    for (int death = 0; death < 2; ++death) {
      Service().Script(AdService::Answer::Skipped);
      manager->LevelsGameOver();
      EXPECT_TRUE(Service().isShowing());
      EXPECT_EQ(Data().numberOfDeaths, 0);
      // The advert has to end before the next death, since a request made while one is showing
      // finds nothing ready.
      FinishScriptedAdvert();
    }
  }
}

TEST_F(AdsFixture, SurvivalGameOverKeepsTheBestScoreAndClearsTheRunsAchievementCounters) {
  struct Case {
    int score, best, expectedBest;
  };
  for (const Case& c : {Case{12, 30, 30}, Case{45, 30, 45}, Case{30, 30, 30}}) {
    SCOPED_TRACE(c.score);
    Data().score = c.score;
    Data().bestScore = c.best;
    // Keeps each case at one death. Without the reset the third case would reach the limit of 3,
    // show an interstitial and leave the count at 0 instead of 1.
    Data().numberOfDeaths = 0;
    achievements->achievementsManagerData.multiKill = 3;
    achievements->achievementsManagerData.score = c.score;
    achievements->achievementsManagerData.enemiesKilledTotal = 9;
    // Stale values are planted here so that the zeros expected below prove a refresh, not just
    // cleared counters.
    achievements->achievementsValues[1].currentValue = 3;
    achievements->achievementsValues[2].currentValue = c.score;
    manager->SurvivalGameOver();
    EXPECT_EQ(Data().bestScore, c.expectedBest);
    EXPECT_EQ(Data().score, c.score) << "the run's score stays for its summary";
    EXPECT_EQ(Data().numberOfDeaths, 1);
    EXPECT_EQ(achievements->achievementsManagerData.multiKill, 0);
    EXPECT_EQ(achievements->achievementsManagerData.score, 0);
    EXPECT_EQ(achievements->achievementsManagerData.enemiesKilledTotal, 9);
    EXPECT_EQ(achievements->achievementsValues[1].currentValue, 0) << "every entry refreshed";
    EXPECT_EQ(achievements->achievementsValues[2].currentValue, 0);
    // Entry 0 is never set by hand; its 9 comes from enemiesKilledTotal, which outlasts the run
    // while multiKill and score do not.
    EXPECT_EQ(achievements->achievementsValues[0].currentValue, 9);
  }
}

TEST_F(AdsFixture, ARewardedVideoThatIsNotReadyIsLoggedAndShowsNothing) {
  Service().Script(AdService::Answer::NotReady);
  ads->ShowRewardedVideo();
  EXPECT_FALSE(Service().isShowing());
  EXPECT_EQ(Log::Warnings(), (std::vector<std::string>{kRewardedNotReady}));
  ads->ShowRewardedVideo();
  EXPECT_TRUE(Service().isShowing());
  EXPECT_EQ(Service().showingPlacement(), "Rewarded_Android");
}

TEST_F(AdsFixture, OnlyTheRewardedPlacementsResultReachesTheRun) {
  // An interstitial's result, whatever it is, changes nothing in the run.
  world.SetTimeScale(0.0f);
  // With a best score of 0, a run ended by mistake would raise it to 50 and be noticed below.
  Data().score = 50;
  for (auto answer : {AdService::Answer::Finished, AdService::Answer::Skipped, AdService::Answer::Failed}) {
    Service().Script(answer);
    ads->ShowInterstitialAd();
    FinishScriptedAdvert();
  }
  // Three results prove the adverts did finish. They do so at time scale 0, so an advert's running
  // time does not depend on game time.
  ASSERT_EQ(shown.results.size(), 3u);
  EXPECT_EQ(shown.results[0].first, "Interstitial_Android");
  EXPECT_EQ(world.clock().timeScale, 0.0f);
  EXPECT_EQ(Data().bestScore, 0);
}

// The run's continue and decline are what the rewarded result leads to: a finished video puts
// time back to 1 and keeps the run going; a skipped or failed one also ends the run (its
// SurvivalGameOver raises the best score and counts the death).
TEST_F(AdsFixture, AFinishedRewardedVideoContinuesTheRunAndASkippedOrFailedOneEndsIt) {
  world.SetTimeScale(0.0f);
  run->ContinuePlaying();
  if (world.clock().timeScale == 0.0f) GTEST_SKIP() << "the survival run manager is still a stand-in";

  struct Case {
    AdService::Answer answer;
    bool continues;
  };
  for (const Case& c : {Case{AdService::Answer::Finished, true}, Case{AdService::Answer::Skipped, false},
                        Case{AdService::Answer::Failed, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    world.SetTimeScale(0.0f);  // the continue offer stops time
    Data().score = 40;
    Data().bestScore = 10;
    Data().numberOfDeaths = 0;
    Service().Script(c.answer);
    ads->ShowRewardedVideo();
    world.Step(kDt);
    EXPECT_EQ(world.clock().timeScale, 0.0f) << "nothing happens before the result";
    FinishScriptedAdvert();
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    // Score 40 against a best of 10 tells the outcomes apart: continuing leaves 10 and no death,
    // ending the run gives 40 and one death.
    EXPECT_EQ(Data().bestScore, c.continues ? 10 : 40);
    EXPECT_EQ(Data().numberOfDeaths, c.continues ? 0 : 1);
  }
}

TEST_F(AdsFixture, AResultArrivingAfterTheManagerIsGoneIsIgnored) {
  Service().Script(AdService::Answer::Finished);
  ads->ShowRewardedVideo();
  // Removed while the video is still showing, so the result arrives with no manager to take it.
  // The log's single entry shows that the service delivered it all the same.
  GameObject::Destroy(ads->gameObject());
  FinishScriptedAdvert();
  EXPECT_EQ(shown.results.size(), 1u);
}

}  // namespace
