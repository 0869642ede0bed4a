/*
 * Keeps the single game-state record and changes it through small bookkeeping calls. Awake
 * registers the instance that the labels and Settings() read. Score, kill and level changes also
 * go into the achievements data before the matching check runs, so the check sees the new value.
 * Both game-over methods end in UpdateAdProperties, which counts the death.
 */
#include "state/GameManager.h"

#include <algorithm>

#include "base/InterstitialAds.h"
#include "base/RunEvents.h"
#include "base/SaturatingAdd.h"
#include "meta/AchievementsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "state/RunTally.h"

namespace game {

platform::Ref<GameManager> GameManager::instance;

const GameManager::GameManagerData& GameManager::Settings() {
  // Static because a reference is returned: the defaults must outlive the call.
  static const GameManagerData kDefaults;
  return instance ? instance->gameManagerData : kDefaults;
}

void GameManager::Awake() {
  // A later copy returns before registering, so instance and RubyPurse::current stay with the
  // first.
  if (instance && instance.get() != this) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  RubyPurse::current = this;
  platform::GameObject::DontDestroyOnLoad(gameObject());
  platform::Time::SetTargetFrameRate(60);
}

// The scene's reference wins over the global instance; the result can be null, so callers test it.
AchievementsManager* GameManager::Achievements() const {
  if (achievementsManager) return achievementsManager.get();
  return AchievementsManager::instance.get();
}

// A combo of 3 adds 3 points. The record starts with combo 0, which adds nothing until ResetScore
// sets it to 1.
void GameManager::UpdateScore() { AddScore(gameManagerData.comboAmount); }

void GameManager::AddScore(int amount) {
  auto& d = gameManagerData;
  d.score = SaturatingAdd(d.score, amount);
  // Raises the run tally only; the record's own bestScore waits for UpdateHightScore or
  // SurvivalGameOver.
  RunTally::Get().bestScore = std::max(RunTally::Get().bestScore, d.score);
  if (auto* a = Achievements()) {
    a->achievementsManagerData.score = d.score;
    a->CheckIfAchievementsCompleted(2);
  }
}

void GameManager::ResetScore() {
  auto& d = gameManagerData;
  d.score = 0;
  d.comboAmount = 1;
  d.killedEnemiesInOneRound = 0;
  d.hoopsCollectedInOneRound = 0;
}

void GameManager::UpdateComboAmount() {
  auto& d = gameManagerData;
  // With the default maximum of 5, a combo of 4 becomes 5 and then stays there.
  if (d.comboAmount < d.maxComboAmount) d.comboAmount = SaturatingAdd(d.comboAmount, 1);
}

void GameManager::UpdateHightScore() {
  auto& d = gameManagerData;
  if (d.bestScore < d.score) d.bestScore = d.score;
}

void GameManager::UpdateDiamondsCounter(int value) {
  gameManagerData.diamondsCounter = SaturatingAdd(gameManagerData.diamondsCounter, value);
}
void GameManager::UpdateRubinsCounter(int value) {
  gameManagerData.rubinsCounter = SaturatingAdd(gameManagerData.rubinsCounter, value);
}
void GameManager::AddRubies(int amount) { UpdateRubinsCounter(amount); }

void GameManager::EnemySurvivalKilled() {
  if (auto* a = Achievements()) {
    auto& entries = a->achievementsValues;
    // Each counter grows only while its entry exists and can still be completed; the kill counts
    // below grow regardless.
    if (entries.size() > 0 && entries[0].canComplete) {
      a->achievementsManagerData.enemiesKilledTotal = SaturatingAdd(a->achievementsManagerData.enemiesKilledTotal, 1);
      a->CheckIfAchievementsCompleted(0);
    }
    if (entries.size() > 1 && entries[1].canComplete) {
      a->achievementsManagerData.multiKill = SaturatingAdd(a->achievementsManagerData.multiKill, 1);
      a->CheckIfAchievementsCompleted(1);
    }
  }
  gameManagerData.killedEnemiesInOneRound = SaturatingAdd(gameManagerData.killedEnemiesInOneRound, 1);
  ++RunTally::Get().kills;
}

void GameManager::MultiKillReset() {
  if (auto* a = Achievements()) {
    // Kills are counted afresh from here, so multiKill spans the kills between two resets.
    a->achievementsManagerData.multiKill = 0;
    a->SetCurrentValues(1);
  }
}

void GameManager::HoopCollected() {
  gameManagerData.hoopsCollectedInOneRound = SaturatingAdd(gameManagerData.hoopsCollectedInOneRound, 1);
  ++RunTally::Get().hoops;
}

void GameManager::LevelIndexUnlockedMaxIncrease() {
  auto& d = gameManagerData;
  d.levelIndexUnlockedMax = SaturatingAdd(d.levelIndexUnlockedMax, 1);
  if (auto* a = Achievements()) {
    a->achievementsManagerData.levelsUnlocked = d.levelIndexUnlockedMax;
    a->CheckIfAchievementsCompleted(4);
  }
}

void GameManager::SurvivalGameOver() {
  if (auto* a = Achievements()) {
    // Reset comes first so that SetCurrentValues works from the cleared counters.
    a->achievementsManagerData.ResetWhenDead();
    a->SetCurrentValues(-1);
  }
  auto& d = gameManagerData;
  if (d.bestScore < d.score) d.bestScore = d.score;
  UpdateAdProperties();
}

void GameManager::LevelsGameOver() { UpdateAdProperties(); }

void GameManager::UpdateAdProperties() {
  auto& d = gameManagerData;
  d.numberOfDeaths = SaturatingAdd(d.numberOfDeaths, 1);
  // With a limit of 3, the third death asks for an advert. The count is not cleared here, so later
  // deaths ask again until it is restarted elsewhere.
  if (d.numberOfDeaths >= d.adPopupMaxNumber && InterstitialAds::current)
    InterstitialAds::current->ShowInterstitialAd();
}

void GameManager::RespawnPlayerOnSurvivalMode() {
  if (auto* run = world().FindObjectOfType<SurvivalRunEvents>()) run->ContinuePlaying();
}

void GameManager::ErrorRespawnPlayerOnSurvivalMode() {
  if (auto* run = world().FindObjectOfType<SurvivalRunEvents>()) run->ExitContinuePanel();
}

}  // namespace game
