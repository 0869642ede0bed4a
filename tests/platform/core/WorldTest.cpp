// The world as a whole: which world is current, tearing down, logging and layers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Layers.h"
#include "support/HookRecorder.h"

using namespace platform;
using namespace hosttest;
using ::testing::ElementsAre;

namespace {

TEST(WorldTest, CurrentIsTheNewestLiveWorld) {
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  EXPECT_EQ(&World::Current(), b.get());
  a.reset();  // not in creation order
  EXPECT_EQ(World::CurrentOrNull(), b.get());
  b.reset();
  EXPECT_EQ(World::CurrentOrNull(), nullptr) << "no handle to a world that is gone";

  auto c = std::make_unique<World>();
  auto d = std::make_unique<World>();
  // The newest world goes first this time, so current has to fall back to the older one still
  // alive, not to null.
  d.reset();
  EXPECT_EQ(World::CurrentOrNull(), c.get());
  c->Step(1.0f / 60);
  EXPECT_EQ(World::CurrentOrNull(), c.get());
}

TEST(WorldTest, StepMakesItsWorldCurrentForTheFrame) {
  World a;
  World b;
  GameObject* inA = a.CreateObject("InA");
  auto* r = inA->AddComponent<Recorder>();
  World* seen = nullptr;
  // `b` was created last and is current outside the frame. The hook samples the current world from
  // inside `a`'s step, and the last check shows that `Step` puts `b` back.
  r->on["Update"] = [&](Recorder&) { seen = &World::Current(); };
  a.Step(1.0f / 60);
  EXPECT_EQ(seen, &a);
  EXPECT_EQ(&World::Current(), &b);
}

/// Leaves something behind when it goes, as games do (a puff of smoke, a score popup).
class Spawner : public Component {
 public:
  void OnDisable() override { GameObject::Create("LeftByDisable"); }
  void OnDestroy() override {
    // The created objects carry no components, so creation does not feed itself: eight spawners
    // leave 8 x 64 = 512 objects from this hook alone, all while the world is busy removing
    // others.
    for (int i = 0; i < 64; ++i) GameObject::Create("LeftByDestroy");
  }
};

TEST(WorldTest, TearingDownSurvivesHooksThatCreateObjects) {
  TheJournal().lines.clear();
  {
    World w;
    for (int i = 0; i < 8; ++i) w.CreateObject("Spawner")->AddComponent<Spawner>();
    auto* r = w.CreateObject("Last")->AddComponent<Recorder>([](Recorder& c) { c.label = "Last"; });
    r->quiet = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate"};
    w.Step(1.0f / 60);
    // Drops what was written so far, including any hook that ran before `quiet` was set; only the
    // teardown at the closing brace is left to record.
    TheJournal().Take();
  }
  EXPECT_THAT(TheJournal().Take(), ElementsAre("Last.OnDisable", "Last.OnDestroy"));
  {
    World w;
    for (int i = 0; i < 8; ++i) w.CreateObject("Spawner")->AddComponent<Spawner>();
    w.Shutdown();
    // The world object outlives `Shutdown`, so its list can still be walked. Objects left by the
    // hooks may be in it, the spawners may not.
    for (GameObject* o : w.Objects()) EXPECT_NE(o->name, "Spawner");
  }
}

TEST(WorldTest, UnloadingASceneSurvivesHooksThatCreateObjects) {
  World w;
  World::RegisterScene("WorldTestSpawners", [] {
    for (int i = 0; i < 8; ++i) GameObject::Create("Spawner")->AddComponent<Spawner>();
  });
  World::RegisterScene("WorldTestEmpty", [] {});
  w.LoadSceneNow("WorldTestSpawners");
  w.Step(1.0f / 60);
  w.LoadScene("WorldTestEmpty");
  w.Step(1.0f / 60);
  for (GameObject* o : w.Objects()) EXPECT_NE(o->name, "Spawner");
}

TEST(LogTest, WarningsAndErrorsAreCollectedInOrder) {
  Log::ClearWarnings();
  std::vector<std::string> sunk;
  Log::SetSink([&](LogLevel, const std::string& m) { sunk.push_back(m); });
  // The print level must filter neither the sink nor the collected warnings: with it at Error,
  // `sunk` still receives all four messages.
  Log::SetPrintLevel(LogLevel::Error);
  Log::Info("hello");
  Log::Warning("careful");
  Log::Error("broken");
  Log::Debug("detail");
  // The sink refers to the local `sunk`, so it is removed before that goes out of scope.
  Log::SetSink(nullptr);
  Log::SetPrintLevel(LogLevel::Info);
  EXPECT_THAT(Log::Warnings(), ElementsAre("careful", "Error: broken"));
  EXPECT_THAT(sunk, ElementsAre("hello", "careful", "broken", "detail"));
  Log::ClearWarnings();
  EXPECT_TRUE(Log::Warnings().empty());
}

TEST(LayersTest, NamesMapToStableNumbersAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  int walls = Layers::NameToLayer("LayersTestWalls");
  int web = Layers::NameToLayer("LayersTestWeb");
  // A new name gets its number on first use. Which one depends on the names used before, so only
  // the lower bound and the repeatability are checked.
  EXPECT_GE(walls, 8);
  EXPECT_NE(walls, web);
  EXPECT_EQ(Layers::NameToLayer("LayersTestWalls"), walls);
  EXPECT_EQ(Layers::LayerToName(walls), "LayersTestWalls");
  EXPECT_EQ(Layers::LayerToName(40), "");
  EXPECT_EQ(Layers::Mask("LayersTestWalls", "LayersTestWeb"), (1u << walls) | (1u << web));
  World w;
  GameObject* o = w.CreateObject("O");
  o->SetLayer("LayersTestWeb");
  EXPECT_EQ(o->layer, web);
}

}  // namespace
