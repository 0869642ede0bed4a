#pragma once
// The spider's test arena (a 5 x 5 box of walls, inner faces at +-2.42) with the survival
// power-ups built as the survival scene builds them, a game manager with the achievements and a
// skins catalogue, and test enemies that count the kills the slice gives them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "arena/Killable.h"
#include "arena/PlayerPowerUpsManager.h"
#include "arena/PowerUpCollected.h"
#include "arena/PowerUpSpawner.h"
#include "arena/SlicePowerUp.h"
#include "meta/AchievementsManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/PowerUpSetup.h"
#include "state/PlayerSkinsData.h"
#include "state/PlayerSkinsDataSaveable.h"
#include "support/SpiderFixture.h"

namespace poweruptest {

using game::PlayerPowerUpsData;
using platform::GameObject;
using platform::Vec2;
using spidertest::Frames;

/// A survival enemy stand-in: logs the slice's kills by name (the log outlives the enemy) and
/// dies as a real one does (removed at the end of the frame).
class TestEnemy : public platform::Component, public game::Killable {
 public:
  std::map<std::string, int>* killLog = nullptr;
  void KillByPowerUp() override {
    ++(*killLog)[gameObject()->name];
    GameObject::Destroy(gameObject());
  }
};

struct PowerUpOptions {
  spidertest::ArenaOptions arena;
  PlayerPowerUpsData::PowerUp skinPowerUp = PlayerPowerUpsData::PowerUp::Slice;
  bool withSpawner = true;  // an enemy spawner object (its descendants are enemies)
};

class PowerUpFixture : public spidertest::SpiderFixture {
 protected:
  game::power_up_setup::PowerUps powerUps{};
  platform::Ref<game::PowerUpCollected> pickUp;
  platform::Ref<game::PowerUpSpawner> spawner;
  platform::Ref<game::SlicePowerUp> slice;
  platform::Ref<game::PlayerPowerUpsManager> doublePress;
  platform::Ref<GameObject> walls;
  platform::Ref<GameObject> enemySpawner;
  platform::Ref<game::AchievementsManager> achievements;
  /// Kills by enemy name.
  std::map<std::string, int> kills;

  void LoadPowerUps(const PowerUpOptions& o = {}) {
    platform::World::RegisterScene("PowerUpTestArena", [this, o] {
      Build(o.arena);
      GameObject* gm = manager->gameObject();
      achievements = gm->AddComponent<game::AchievementsManager>();
      gm->AddComponent<game::PlayerSkinsData>([&](game::PlayerSkinsData& skins) {
        skins.players.resize(3);
        skins.players[1].powerUp = o.skinPowerUp;
      });
      // Skin 1 is owned and worn.
      manager->playerSkinsDataSaveable =
          gm->AddComponent<game::PlayerSkinsDataSaveable>([](game::PlayerSkinsDataSaveable& s) {
            s.players = {{true, 0}, {true, 0}, {false, 0}};
          });
      manager->gameManagerData.playerIndexSelected = 1;
      if (o.withSpawner) enemySpawner = GameObject::Create("EnemySpawner");
      powerUps = game::power_up_setup::BuildPowerUps(spider.get(), enemySpawner.get());
    });
    world.LoadSceneNow("PowerUpTestArena");
    pickUp = powerUps.pickUp;
    spawner = powerUps.spawner;
    slice = powerUps.slice;
    doublePress = powerUps.doublePress;
    walls = powerUps.walls;
    Step();
  }

  TestEnemy* Enemy(const char* name, Vec2 at, platform::Transform* parent = nullptr) {
    GameObject* e = GameObject::Create(name, parent);
    e->tag = "Enemy";
    e->transform().SetPosition(at);
    auto* enemy = e->AddComponent<TestEnemy>();
    enemy->killLog = &kills;
    return enemy;
  }

  void SetScore(int score) { manager->gameManagerData.score = score; }
  bool PickUpShowing() const { return pickUp->isSpawned && pickUp->collider->enabled(); }
  float PickUpAlpha() const {
    return pickUp->transform()->Find("Graph")->gameObject()->GetComponent<platform::ShapeRenderer>()->color.a;
  }
  /// A press and release of the pointer in one frame each, at the arena's centre.
  void Tap() {
    Press({0.0f, 0.0f});
    Release({0.0f, 0.0f});
  }
};

}  // namespace poweruptest
