// Contact callbacks across collision steps, on a local world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;

namespace {

std::vector<std::string>* gLog = nullptr;

std::string NameOf(Collider2D* c) { return c ? c->gameObject()->name : "gone"; }

/// Writes "<object> <event> <other object>" for every contact hook it receives, and runs an
/// optional action on begin.
class Recorder : public Component {
 public:
  std::string label;
  std::function<void(Collider2D*)> onBegin;
  void OnContactBegin(Collider2D* other) override {
    Write("begin", other);
    if (onBegin) onBegin(other);
  }
  void OnContactStay(Collider2D* other) override { Write("stay", other); }
  void OnContactEnd(Collider2D* other) override { Write("end", other); }

 private:
  void Write(const char* what, Collider2D* other) {
    gLog->push_back(gameObject()->name + label + " " + what + " " + NameOf(other));
  }
};

class ContactTest : public ::testing::Test {
 protected:
  ContactTest() { gLog = &log; }
  ~ContactTest() override { gLog = nullptr; }

  std::vector<std::string> log;
  World world;

  GameObject* Object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = at;
    return o;
  }
  /// An object with a circle and a recorder.
  CircleCollider2D* Circle(const std::string& name, Vec2 at, float r = 1.0f) {
    GameObject* o = Object(name, at);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = r;
    o->AddComponent<Recorder>();
    return c;
  }
  std::vector<std::string> Step() {
    log.clear();
    world.physics().Step();
    return log;
  }
  using Lines = std::vector<std::string>;
};

}  // namespace

TEST_F(ContactTest, BeginStayEndAcrossSteps) {
  auto* a = Circle("A", {0, 0});
  auto* b = Circle("B", {5, 0});
  b->isTrigger = true;  // triggers and solids report alike
  EXPECT_EQ(Step(), Lines{});
  b->transform()->localPosition = {1.5f, 0};
  EXPECT_EQ(Step(), (Lines{"A begin B", "B begin A"}));
  EXPECT_TRUE(a->IsTouching(b));
  EXPECT_EQ(Step(), (Lines{"A stay B", "B stay A"}));
  EXPECT_EQ(Step(), (Lines{"A stay B", "B stay A"}));
  b->transform()->localPosition = {3, 0};
  EXPECT_EQ(Step(), (Lines{"A end B", "B end A"}));
  EXPECT_FALSE(a->IsTouching(b));
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(world.physics().contactCount(), 0u);
}

TEST_F(ContactTest, EveryComponentOfBothObjectsHearsItEvenDisabledOnes) {
  auto* a = Circle("A", {0, 0});
  auto* quiet = a->gameObject()->AddComponent<Recorder>([](Recorder& r) { r.label = "(disabled)"; });
  quiet->SetEnabled(false);
  auto* b = Circle("B", {0, 1});
  EXPECT_EQ(Step(), (Lines{"A begin B", "A(disabled) begin B", "B begin A"}));
  // An inactive object's colliders are out; its components still hear the end.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Step(), (Lines{"A end B", "A(disabled) end B", "B end A"}));
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(ContactTest, DisablingGivesOnlyAnEndAndReenablingBeginsAgain) {
  auto* a = Circle("A", {0, 0});
  auto* b = Circle("B", {1, 0});
  Step();
  b->SetEnabled(false);
  EXPECT_EQ(Step(), (Lines{"A end B", "B end A"}));
  EXPECT_EQ(Step(), Lines{});
  b->SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"A begin B", "B begin A"}));
  // Off and on again between two steps: an end, then a fresh begin.
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"A end B", "B end A", "A begin B", "B begin A"}));
  EXPECT_EQ(Step(), (Lines{"A stay B", "B stay A"}));
}

TEST_F(ContactTest, RemovalGivesAnEndToWhatIsStillAlive) {
  Circle("A", {0, 0});
  auto* b = Circle("B", {1, 0});
  auto* c = Circle("C", {-1.2f, 0});
  Step();
  // B's whole object goes: A hears the end, with the other collider gone.
  GameObject::Destroy(b->gameObject());
  // C loses only its collider: its object's other components still hear the end.
  GameObject::Destroy(c);
  world.Step(0.001f);  // the removals run; too short for a fixed step
  EXPECT_EQ(Step(), (Lines{"A end gone", "A end gone", "C end A"}));
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(ContactTest, PairsOnOneObjectAreSkippedButParentAndChildTouch) {
  auto* a = Circle("A", {0, 0});
  a->gameObject()->AddComponent<BoxCollider2D>();  // overlaps A's circle, same object
  GameObject* child = Object("Child", {0.5f, 0}, a->transform());
  child->AddComponent<CircleCollider2D>();
  child->AddComponent<Recorder>();
  // Two pairs: A's circle and A's box, each with the child.
  EXPECT_EQ(Step(), (Lines{"A begin Child", "Child begin A", "A begin Child", "Child begin A"}));
}

TEST_F(ContactTest, OrderFollowsColliderCreation) {
  auto* a = Circle("A", {0, 0});
  Circle("B", {0.5f, 0});
  Circle("C", {1, 0});
  const Lines expected{"A begin B", "B begin A", "A begin C", "C begin A", "B begin C", "C begin B"};
  EXPECT_EQ(Step(), expected);
  // Re-enabling the oldest keeps its place in the order.
  a->SetEnabled(false);
  Step();
  a->SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"A begin B", "B begin A", "A begin C", "C begin A", "B stay C", "C stay B"}));
}

TEST_F(ContactTest, CallbacksMayDisableDestroyAndCreate) {
  auto* a = Circle("A", {0, 0});
  auto* b = Circle("B", {0, 1});
  auto* c = Circle("C", {0, -1.2f});
  a->GetComponent<Recorder>()->onBegin = [&](Collider2D* other) {
    if (other != b) return;
    b->SetEnabled(false);
    GameObject::Destroy(c->gameObject());
    Circle("D", {1, 0});
  };
  // Everything found at this step is still delivered; the changes count from the next one.
  EXPECT_EQ(Step(), (Lines{"A begin B", "B begin A", "A begin C", "C begin A"}));
  world.Step(0.001f);  // C's removal runs
  EXPECT_EQ(Step(), (Lines{"A end B", "B end A", "A end gone", "A begin D", "D begin A"}));
}

TEST_F(ContactTest, AColliderSwitchedOffByACallbackGetsNoMoreBeginsInThatStep) {
  // The spider touching two enemies in one step dies once: the first touch hides it, and the
  // second pair is not delivered; its end comes at the next step.
  auto* spider = Circle("Spider", {0, 0});
  Circle("E1", {0, 1});
  Circle("E2", {0, -1.5f});
  spider->GetComponent<Recorder>()->onBegin = [&](Collider2D*) { spider->gameObject()->SetActive(false); };
  EXPECT_EQ(Step(), (Lines{"Spider begin E1", "E1 begin Spider"}));
  EXPECT_EQ(Step(), (Lines{"Spider end E1", "E1 end Spider"}));
}

TEST_F(ContactTest, CallbackThatUnloadsTheSceneIsSafe) {
  World::RegisterScene("PhysicsTestEmpty", [] {});
  auto* a = Circle("A", {0, 0});
  GameObject::DontDestroyOnLoad(a->gameObject());
  Circle("B", {0, 1});
  // B's object is removed at once, between A's callbacks and B's.
  a->GetComponent<Recorder>()->onBegin = [&](Collider2D*) { world.LoadSceneNow("PhysicsTestEmpty"); };
  EXPECT_EQ(Step(), (Lines{"A begin B"}));
  EXPECT_EQ(Step(), (Lines{"A end gone"}));
  EXPECT_EQ(world.physics().colliderCount(), 1u);
}

TEST_F(ContactTest, ContactsFollowRotationScaleAndParent) {
  Circle("Hub", {0, 0}, 0.5f);
  // An arm: a parent at (10, 0) with a child box 4 units along its local x, so it swings.
  GameObject* pivot = Object("Pivot", {10, 0});
  GameObject* tip = Object("Tip", {4, 0}, &pivot->transform());
  tip->AddComponent<BoxCollider2D>();
  tip->AddComponent<Recorder>();
  EXPECT_EQ(Step(), Lines{});
  pivot->transform().localScale = {2.5f, 2.5f};  // the tip now sits at x = 20, still away
  EXPECT_EQ(Step(), Lines{});
  pivot->transform().localRotation = 180;  // tip at 10 - 10 = 0: on the hub
  EXPECT_EQ(Step(), (Lines{"Hub begin Tip", "Tip begin Hub"}));
  pivot->transform().localScale = {1, 1};  // tip back to x = 6
  EXPECT_EQ(Step(), (Lines{"Hub end Tip", "Tip end Hub"}));
  // A polygon grown by its own scale until it covers the hub.
  GameObject* ring = Object("Ring", {0, 5});
  auto* poly = ring->AddComponent<PolygonCollider2D>();
  poly->SetPath(0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  ring->AddComponent<Recorder>();
  EXPECT_EQ(Step(), Lines{});
  ring->transform().localScale = {1, 5};
  EXPECT_EQ(Step(), (Lines{"Hub begin Ring", "Ring begin Hub"}));
}

TEST_F(ContactTest, TimeScaleZeroRunsNoContactStep) {
  Circle("A", {0, 0});
  Circle("B", {0, 1});
  world.SetTimeScale(0.0f);
  log.clear();
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
  EXPECT_EQ(log, Lines{});
  world.SetTimeScale(1.0f);
  world.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(log, (Lines{"A begin B", "B begin A"}));
}

// Many shapes of mixed kinds and sizes (a few huge), checked against every pair by hand.
// Every other shape sits around `farCluster`; far away, that makes the grid's occupied region
// sparse, so the cells are hashed instead of laid out in one array.
static void CheckGridAgainstBruteForce(World& world, Vec2 farCluster) {
  Random::InitState(7);
  std::vector<Collider2D*> all;
  for (int i = 0; i < 300; ++i) {
    Vec2 base = i % 2 == 0 ? Vec2{} : farCluster;
    GameObject* o = GameObject::Create(std::to_string(i));
    o->transform().localPosition = base + Vec2{Random::Range(-30.0f, 30.0f), Random::Range(-30.0f, 30.0f)};
    o->transform().localRotation = Random::Range(0.0f, 360.0f);
    float s = i % 50 == 0 ? 25.0f : Random::Range(0.05f, 2.5f);
    switch (i % 4) {
      case 0:
        all.push_back(o->AddComponent<CircleCollider2D>([&](auto& c) { c.radius = s; }));
        break;
      case 1:
        all.push_back(o->AddComponent<BoxCollider2D>([&](auto& c) { c.size = {s, s * 0.3f}; }));
        break;
      case 2:
        all.push_back(o->AddComponent<PolygonCollider2D>([&](auto& c) {
          c.SetPath(0, {{0, 0},
                        {s, 0},
                        {s, s},
                        {0.7f * s, s},
                        {0.7f * s, 0.3f * s},
                        {0.3f * s, 0.3f * s},
                        {0.3f * s, s},
                        {0, s}});
        }));
        break;
      default:
        all.push_back(o->AddComponent<EdgeCollider2D>([&](auto& c) { c.SetPoints({{0, 0}, {s, 0.5f * s}, {0, s}}); }));
    }
  }
  for (int round = 0; round < 3; ++round) {
    world.physics().Step();
    size_t expected = 0;
    std::vector<geometry::Shape> shapes;
    for (Collider2D* c : all) shapes.push_back(c->WorldShape());
    for (size_t i = 0; i < all.size(); ++i) {
      for (size_t j = i + 1; j < all.size(); ++j) {
        bool overlap = geometry::Overlap(shapes[i], shapes[j]);
        expected += overlap ? 1 : 0;
        ASSERT_EQ(all[i]->IsTouching(all[j]), overlap) << i << " " << j << " round " << round;
      }
    }
    EXPECT_EQ(world.physics().contactCount(), expected);
    EXPECT_GT(expected, 50u);
    for (Collider2D* c : all) c->transform()->localPosition += {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
  }
}

TEST_F(ContactTest, GridFindsExactlyTheOverlappingPairs) { CheckGridAgainstBruteForce(world, {20, 10}); }

TEST_F(ContactTest, SparseGridFindsExactlyTheOverlappingPairs) { CheckGridAgainstBruteForce(world, {60000, -90000}); }
