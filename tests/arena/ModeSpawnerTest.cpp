// The survival modes: how the pool grows, which set is on, how long a special mode lasts, and
// what the dark and fire sets do to the arena.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena/EnemyFire.h"
#include "arena/ModeData.h"
#include "arena/ModeSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Light2D.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/ModeSets.h"
#include "scenes/SurvivalData.h"
#include "state/GameManager.h"

namespace {

using platform::GameObject;
using Mode = game::ModeData::Mode;
namespace ms = game::mode_sets;

constexpr float kFrame = 1.0f / 60.0f;

class ModesTest : public ::testing::Test {
 protected:
  platform::World world;
  platform::Ref<game::GameManager> manager;
  platform::Light2D* light = nullptr;
  ms::ModeRig rig;

  void SetUp() override {
    platform::Log::ClearWarnings();
    platform::Random::InitState(777);
    game::enemy_templates::RegisterEnemyTemplates();
    manager = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    light = GameObject::Create("GlobalLight")->AddComponent<platform::Light2D>();
    light->type = platform::Light2D::Type::Global;
    GameObject* hud = platform::Ui::MakeCanvas("HUD")->gameObject();
    rig = ms::BuildModeSets(hud, light);
  }

  void TearDown() override {
    for (const std::string& w : platform::Log::Warnings()) ADD_FAILURE() << "warning logged: " << w;
  }

  game::ModeSpawner& Spawner() { return *rig.spawner; }
  int& Score() { return manager->gameManagerData.score; }

  /// Short cycles so that a test sees many: 1 s of real time between modes, 0.5 s of game time on.
  void QuickCycles() {
    Spawner().spawnInterval = 1.0f;
    Spawner().activeInterval = 0.5f;
  }

  /// Indices of the sets switched on.
  std::vector<int> ActiveSets() const {
    std::vector<int> on;
    for (size_t i = 0; i < rig.sets.size(); ++i)
      if (rig.sets[i]->activeSelf()) on.push_back(static_cast<int>(i));
    return on;
  }

  void Step(float seconds) {
    for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n) world.Step(kFrame);
  }
};

// Every threshold met from the start: still only one mode joins per cycle, in the order of the
// list, and the arena does not change until the pool holds a special mode.
TEST_F(ModesTest, ModesJoinThePoolOnePerCycleInListOrder) {
  struct Case {
    const char* name;
    std::vector<game::ModeData> data;
    std::vector<Mode> order;
  };
  const std::vector<Case> cases = {
      {"scene list",
       {},  // the scene's own list
       {Mode::NormalMode, Mode::DarkMode, Mode::BounceMode, Mode::FireMode}},
      {"fire listed before dark",
       {{Mode::NormalMode, 0}, {Mode::FireMode, 10}, {Mode::DarkMode, 5}, {Mode::BounceMode, 0}},
       {Mode::NormalMode, Mode::FireMode, Mode::DarkMode, Mode::BounceMode}},
  };
  Spawner().canSpawn = false;  // the scene's own spawner stays out of the way
  Score() = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ms::ModeRig r = ms::BuildModeSets(nullptr, nullptr);
    if (!c.data.empty()) r.spawner->modeData = c.data;
    r.spawner->spawnInterval = 1.0f;
    r.spawner->activeInterval = 0.5f;

    std::vector<Mode> joined;
    std::vector<float> joinTimes;
    float firstChange = -1.0f;
    for (int i = 0; i < 12 * 60; ++i) {
      world.Step(kFrame);
      const auto& pool = r.spawner->availableModes;
      if (pool.size() > joined.size()) {
        ASSERT_EQ(pool.size(), joined.size() + 1) << "two modes joined in one frame";
        joined.push_back(pool.back());
        joinTimes.push_back(platform::Time::unscaledTime());
      }
      if (firstChange < 0.0f && !r.sets[0]->activeSelf()) firstChange = platform::Time::unscaledTime();
    }
    ASSERT_EQ(joined, c.order);
    for (size_t k = 1; k < joinTimes.size(); ++k) EXPECT_GE(joinTimes[k] - joinTimes[k - 1], 1.0f - 1e-3f);
    // The first cycle brings only the normal mode: the first special set comes a cycle later,
    // and with normal and one special mode in the pool that one is always drawn.
    EXPECT_GT(firstChange, joinTimes[0] + 0.5f);
    EXPECT_NEAR(firstChange, joinTimes[1], 1e-4f);
  }
}

TEST_F(ModesTest, BelowEveryThresholdOrWithSpawningOffTheArenaNeverChanges) {
  QuickCycles();
  Score() = game::survival_data::ModesData().dark.from - 1;
  for (int i = 0; i < 10 * 60; ++i) {
    world.Step(kFrame);
    ASSERT_EQ(ActiveSets(), std::vector<int>{0});
  }
  EXPECT_EQ(Spawner().availableModes, std::vector<Mode>{Mode::NormalMode});

  // Switched off, the spawner keeps waiting and checks nothing, so the pool stays as it is.
  Spawner().canSpawn = false;
  Score() = 100000;
  for (int i = 0; i < 10 * 60; ++i) {
    world.Step(kFrame);
    ASSERT_EQ(ActiveSets(), std::vector<int>{0});
  }
  EXPECT_EQ(Spawner().availableModes.size(), 1u);
  Spawner().canSpawn = true;
  Step(2.1f);
  EXPECT_EQ(Spawner().availableModes.size(), 3u);
}

// A long run with every mode reached: at every frame exactly one set is on, and it is the set of
// the current mode; each special mode comes at some point.
TEST_F(ModesTest, ExactlyOneSetIsOnAndItMatchesTheCurrentMode) {
  QuickCycles();
  Score() = 100000;
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 60 * 60; ++i) {
    world.Step(kFrame);
    std::vector<int> on = ActiveSets();
    ASSERT_EQ(on.size(), 1u) << "at " << platform::Time::time();
    ASSERT_EQ(on[0], static_cast<int>(Spawner().currentMode));
    seen[static_cast<size_t>(on[0])] += 1;
  }
  for (int m = 1; m < 4; ++m) EXPECT_GT(seen[static_cast<size_t>(m)], 0) << "mode " << m << " never came";

  // Switching one set on by hand also leaves just that one on, whichever was on before.
  for (int index : {2, 3, 3, 0, 1}) {
    Spawner().EnableOneWallsMode(index);
    EXPECT_EQ(ActiveSets(), std::vector<int>{index});
  }
  Spawner().EnableOneWallsMode(7);  // no such set: all off, no crash
  EXPECT_TRUE(ActiveSets().empty());
}

// The special mode's span is game time: slowed down it lasts longer in real time, at time scale
// 0 it stands still, and a mode can even come on while the game is paused.
TEST_F(ModesTest, SpecialModeLastsActiveIntervalOfGameTime) {
  Spawner().spawnInterval = 1.0f;
  Spawner().activeInterval = 2.0f;
  Score() = game::survival_data::ModesData().dark.from;  // normal and dark only: dark is always drawn
  Step(1.5f);                                            // first cycle: the normal mode joins
  ASSERT_EQ(Spawner().availableModes.size(), 1u);

  platform::Time::SetTimeScale(0.0f);  // paused before the next cycle ends
  int frames = 0;
  while (Spawner().currentMode != Mode::DarkMode && frames < 120) {
    world.Step(kFrame);
    ++frames;
  }
  ASSERT_EQ(Spawner().currentMode, Mode::DarkMode) << "the real-time pause ends even while paused";
  EXPECT_EQ(ActiveSets(), std::vector<int>{1});
  float onAt = platform::Time::time();

  Step(5.0f);  // no game time passes: the mode stays
  EXPECT_EQ(Spawner().currentMode, Mode::DarkMode);
  EXPECT_FLOAT_EQ(platform::Time::time(), onAt);

  platform::Time::SetTimeScale(0.5f);
  float realStart = platform::Time::unscaledTime();
  while (Spawner().currentMode == Mode::DarkMode && platform::Time::unscaledTime() - realStart < 10.0f)
    world.Step(kFrame);
  EXPECT_EQ(Spawner().currentMode, Mode::NormalMode);
  EXPECT_EQ(ActiveSets(), std::vector<int>{0});
  EXPECT_NEAR(platform::Time::time() - onAt, 2.0f, 2 * kFrame);
  EXPECT_NEAR(platform::Time::unscaledTime() - realStart, 4.0f, 4 * kFrame);
}

TEST_F(ModesTest, DarkModeDimsTheGlobalLightAndGivesItBack) {
  Spawner().canSpawn = false;
  Step(0.1f);
  ASSERT_FLOAT_EQ(light->intensity, 1.0f);

  Spawner().EnableOneWallsMode(1);
  // The light changes in real time, so it dims the same while the world stands still.
  platform::Time::SetTimeScale(0.0f);
  world.Step(kFrame);
  EXPECT_LT(light->intensity, 1.0f);
  EXPECT_GT(light->intensity, game::survival_data::ModesData().darkIntensity);
  Step(1.0f);
  EXPECT_FLOAT_EQ(light->intensity, game::survival_data::ModesData().darkIntensity);
  EXPECT_EQ(light->color.r, 1.0f) << "only the intensity changes: slow motion may reset the colour";

  // Leaving for another special mode gives the light back as well as returning to normal.
  for (int next : {2, 1, 0}) {
    Spawner().EnableOneWallsMode(next);
    Step(1.0f);
    EXPECT_FLOAT_EQ(light->intensity, next == 1 ? game::survival_data::ModesData().darkIntensity : 1.0f)
        << "after set " << next;
  }

  // Back and forth within one fade: the last change wins.
  Spawner().EnableOneWallsMode(1);
  world.Step(kFrame);
  Spawner().EnableOneWallsMode(0);
  Step(1.0f);
  EXPECT_FLOAT_EQ(light->intensity, 1.0f);
  platform::Time::SetTimeScale(1.0f);

  // A scene whose light starts dimmer gets that brightness back, not full white.
  light->intensity = 0.8f;
  ms::ModeRig other = ms::BuildModeSets(nullptr, light);
  other.spawner->canSpawn = false;
  other.spawner->EnableOneWallsMode(1);
  Step(1.0f);
  other.spawner->EnableOneWallsMode(0);
  Step(1.0f);
  EXPECT_FLOAT_EQ(light->intensity, 0.8f);
}

// The banner names the mode as its set comes on, in real time, and is gone again soon after.
TEST_F(ModesTest, BannerNamesEachSpecialModeAndFades) {
  Spawner().canSpawn = false;
  ASSERT_NE(rig.banner, nullptr);
  platform::Time::SetTimeScale(0.0f);
  const std::vector<std::pair<int, std::string>> cases = {{1, "DARK"}, {2, "BOUNCE"}, {3, "FIRE"}};
  for (const auto& [index, text] : cases) {
    Spawner().EnableOneWallsMode(index);
    EXPECT_EQ(rig.banner->label->text, text);
    Step(game::survival_data::ModesData().banner.fadeIn + 0.1f);
    EXPECT_FLOAT_EQ(rig.banner->group->alpha, 1.0f) << text;
    Step(game::survival_data::ModesData().banner.hold + game::survival_data::ModesData().banner.fadeOut + 0.1f);
    EXPECT_FLOAT_EQ(rig.banner->group->alpha, 0.0f) << text;
  }
  Spawner().EnableOneWallsMode(0);
  Step(0.3f);
  EXPECT_FLOAT_EQ(rig.banner->group->alpha, 0.0f) << "the return to normal is not announced";
  platform::Time::SetTimeScale(1.0f);
}

// The fire set holds turret shooters; a killed one is replaced the next time fire comes, a
// living one wakes again and fires again.
TEST_F(ModesTest, FireSetHoldsTurretsAndRefillsKilledOnes) {
  Spawner().canSpawn = false;
  auto fireEnemies = [&] {
    std::vector<game::EnemyFire*> out;
    for (auto* e : world.FindObjectsOfType<game::EnemyFire>())
      if (e->transform()->IsChildOf(&rig.sets[3]->transform())) out.push_back(e);
    return out;
  };
  Spawner().EnableOneWallsMode(3);
  Step(0.1f);
  std::vector<game::EnemyFire*> first = fireEnemies();
  ASSERT_EQ(first.size(), 2u);
  for (auto* e : first) EXPECT_TRUE(e->isForFireMode);
  platform::Ref<GameObject> survivor = first[1]->gameObject();
  first[0]->Kill();

  Spawner().EnableOneWallsMode(0);
  Step(0.1f);
  EXPECT_TRUE(fireEnemies().empty());
  Spawner().EnableOneWallsMode(3);
  Step(0.1f);
  std::vector<game::EnemyFire*> again = fireEnemies();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_TRUE(survivor);
  EXPECT_TRUE(again[0]->gameObject() == survivor.get() || again[1]->gameObject() == survivor.get());
  // The woken turrets shoot again: bullets appear within the longest pause.
  Step(3.5f);
  EXPECT_FALSE(GameObject::FindGameObjectsWithTag("Enemy").size() <= 2u);
}

}  // namespace
