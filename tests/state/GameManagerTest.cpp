#include <gtest/gtest.h>

#include "meta/AchievementsManager.h"
#include "platform/core/World.h"
#include "state/GameManager.h"

using game::AchievementsManager;
using game::GameManager;
using platform::GameObject;
using platform::World;

namespace {

struct ManagerFixture : ::testing::Test {
  World world;
  GameManager* manager = nullptr;
  AchievementsManager* achievements = nullptr;
  void SetUp() override {
    GameObject* obj = GameObject::Create("GameManager");
    achievements = obj->AddComponent<AchievementsManager>();
    manager = obj->AddComponent<GameManager>();
    manager->achievementsManager = achievements;
  }
};

TEST_F(ManagerFixture, RecordStartsWithItsFourDefaults) {
  GameManager::GameManagerData d;
  EXPECT_EQ(d.maxComboAmount, 5);
  EXPECT_TRUE(d.canIncreaseCombo);
  EXPECT_TRUE(d.postProcessing);
  EXPECT_TRUE(d.isFirstTimePlaying);
  EXPECT_EQ(d.comboAmount, 0);
  EXPECT_EQ(d.adPopupMaxNumber, 0);
}

TEST_F(ManagerFixture, ComboClimbsToItsMaximumAndHoopsAddTheCombo) {
  manager->ResetScore();
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    manager->UpdateComboAmount();
    seen.push_back(manager->gameManagerData.comboAmount);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 5}));

  manager->ResetScore();
  manager->gameManagerData.comboAmount = 3;
  manager->UpdateScore();
  manager->UpdateScore();
  EXPECT_EQ(manager->gameManagerData.score, 6);
  EXPECT_EQ(achievements->achievementsManagerData.score, 6);
}

TEST_F(ManagerFixture, KillsCountForTheRunEvenWhenTheAchievementsStoppedCounting) {
  achievements->achievementsValues[0].canComplete = false;
  achievements->achievementsValues[1].canComplete = false;
  manager->EnemySurvivalKilled();
  manager->EnemySurvivalKilled();
  EXPECT_EQ(manager->gameManagerData.killedEnemiesInOneRound, 2);
  EXPECT_EQ(achievements->achievementsManagerData.enemiesKilledTotal, 0);
  EXPECT_EQ(achievements->achievementsManagerData.multiKill, 0);
}

TEST_F(ManagerFixture, ASecondManagerRemovesItsOwnObject) {
  manager->gameManagerData.score = 42;
  GameObject* copy = GameObject::Create("GameManager (copy)");
  platform::Ref<GameManager> second = copy->AddComponent<GameManager>();
  world.Step(1.0f / 60);
  EXPECT_FALSE(second);
  EXPECT_EQ(GameManager::instance.get(), manager);
  EXPECT_EQ(GameManager::instance->gameManagerData.score, 42);
  EXPECT_TRUE(manager->gameObject()->dontDestroyOnLoad);
}

}  // namespace
