// Static colliders, the collision matrix and ray casts through the static grid, each checked
// against the plain answer: the same scene with nothing static, or every collider by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;

namespace {

// Where every Recorder writes. Write() uses it without a null check, so it has to point at a live
// vector before any step that can report a contact.
std::vector<std::string>* gLog = nullptr;

// Turns contact calls into lines such as "a begin b". Both objects of a pair carry a Recorder, so
// one contact gives two lines, one from each side, and their order in the log is part of what the
// tests compare.
class Recorder : public Component {
 public:
  void OnContactBegin(Collider2D* other) override { Write("begin", other); }
  void OnContactStay(Collider2D* other) override { Write("stay", other); }
  void OnContactEnd(Collider2D* other) override { Write("end", other); }

 private:
  void Write(const char* what, Collider2D* other) {
    // A null other is written as "gone", so an end call without a partner still leaves a line to
    // compare.
    gLog->push_back(gameObject()->name + " " + what + " " + (other ? other->gameObject()->name : "gone"));
  }
};

// Picks the shape by kind % 4 and scales it by s, so consecutive indices cycle through circle,
// box, polygon and edge chain. The polygon is concave: with s = 2 its corners are (0, 0), (2, 0),
// (2, 2), (1, 0.6), (0, 2), with a dent in the top. The edge chain is left open.
Collider2D* AddShape(GameObject* o, int kind, float s) {
  switch (kind % 4) {
    case 0:
      return o->AddComponent<CircleCollider2D>([&](auto& c) { c.radius = s; });
    case 1:
      return o->AddComponent<BoxCollider2D>([&](auto& c) { c.size = {s, s * 0.4f}; });
    case 2:
      return o->AddComponent<PolygonCollider2D>([&](auto& c) {
        c.SetPath(0, {{0, 0}, {s, 0}, {s, s}, {0.5f * s, 0.3f * s}, {0, s}});
      });
    default:
      return o->AddComponent<EdgeCollider2D>([&](auto& c) { c.SetPoints({{0, 0}, {s, 0.5f * s}, {0, s}}); });
  }
}

// A crowded scene of static colliders (overlapping each other too) and moving ones, stepped
// while the static ones are moved, reshaped, switched off and on, re-layered, made moving and
// removed. Returns every contact call in order plus, after each step, whether IsTouching agrees
// with the shapes for every pair.
std::vector<std::string> RunScene(bool useStatic) {
  std::vector<std::string> log;
  gLog = &log;
  {
    // The inner block ends the world's life while gLog still points at log, so calls made during
    // teardown would still have a place to go.
    World world;
    // The fixed seed gives both runs the same scene and the same moves. That holds only while no
    // random draw depends on useStatic; one extra draw in either run would shift every later value
    // and make the logs differ.
    Random::InitState(11);
    std::vector<Collider2D*> fixed, moving;
    for (int i = 0; i < 160; ++i) {
      // Two of every three objects count as fixed, 106 of the 160. The "s" and "m" names follow
      // this split and not useStatic, so the lines of both runs can be compared as text.
      bool isFixed = i % 3 != 0;
      std::string name = isFixed ? "s" : "m";  // appended, not prefixed: gcc 12 warns falsely on "x" + string
      name += std::to_string(i);
      GameObject* o = GameObject::Create(name);
      o->transform().localPosition = {Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f)};
      o->transform().localRotation = i % 5 == 0 ? 45.0f : Random::Range(0.0f, 360.0f);
      o->AddComponent<Recorder>();
      // Indices 1, 41, 81 and 121 get size 20. All four are boxes, 20 by 8, so a few shapes span
      // much of the 24 by 24 area; 81 is a moving one.
      Collider2D* c = AddShape(o, i, i % 40 == 1 ? 20.0f : Random::Range(0.3f, 2.5f));
      c->isStatic = useStatic && isFixed;
      (isFixed ? fixed : moving).push_back(c);
    }
    // Compares IsTouching with a direct shape overlap for every pair, up to 160 * 159 / 2 = 12720
    // of them. It has to run straight after Step() and before the round's changes, while the
    // shapes are still where the step saw them.
    auto check = [&](int round) {
      std::vector<Collider2D*> all;
      // Skips the slot nulled in round 10 and whatever is switched off. activeSelf() is enough
      // because these objects have no parent.
      for (Collider2D* c : fixed)
        if (c && c->enabled() && c->gameObject()->activeSelf()) all.push_back(c);
      for (Collider2D* c : moving) all.push_back(c);
      for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
          bool overlap = geometry::Overlap(all[i]->WorldShape(), all[j]->WorldShape());
          if (all[i]->IsTouching(all[j]) != overlap)
            log.push_back("round " + std::to_string(round) + " wrong pair " + all[i]->gameObject()->name + " " +
                          all[j]->gameObject()->name);
        }
    };
    for (int round = 0; round < 12; ++round) {
      // The step markers split the log, so a contact reported one step early or late shows up as a
      // mismatch.
      log.push_back("step " + std::to_string(round));
      world.physics().Step();
      check(round);
      for (Collider2D* c : moving)
        c->transform()->localPosition += {Random::Range(-0.8f, 0.8f), Random::Range(-0.8f, 0.8f)};
      Collider2D* s = fixed[static_cast<size_t>(round * 7) % fixed.size()];
      switch (round) {
        case 1:
          // Round 1 picks index 7. Only the transform is written, with no call to the physics
          // world, so the next Step() has to notice the change itself.
          s->transform()->localPosition += {0.7f, 0.0f};
          break;
        case 2:
          if (auto* circle = dynamic_cast<CircleCollider2D*>(fixed[0])) circle->radius *= 2.0f;
          break;
        case 3:
          if (auto* box = dynamic_cast<BoxCollider2D*>(fixed[2])) box->size = {box->size.y * 3.0f, box->size.x};
          break;
        case 4:
          if (auto* poly = dynamic_cast<PolygonCollider2D*>(fixed[3])) poly->SetPath(0, {{-3, -3}, {3, -3}, {0, 4}});
          break;
        case 5:
          s->SetEnabled(false);
          break;
        case 6:
          s->SetEnabled(true);
          fixed[10]->gameObject()->SetActive(false);
          break;
        case 7:
          // The object was switched off after step 6, so step 7 alone runs without it and step 8
          // has it back.
          fixed[10]->gameObject()->SetActive(true);
          fixed[11]->offset = {0.5f, 0.5f};
          break;
        case 8:
          fixed[12]->isStatic = false;
          fixed[12]->transform()->localPosition += {1.0f, 1.0f};
          break;
        case 9:
          // Restores useStatic and not plain true; otherwise the run without static colliders
          // would gain one here.
          fixed[12]->isStatic = useStatic;
          fixed[13]->gameObject()->transform().localScale = {2.0f, 2.0f};
          break;
        case 10:
          GameObject::Destroy(fixed[14]->gameObject());
          // The slot stays in the vector as null, which keeps the other indices unchanged and is
          // what check() tests for before it touches a collider.
          fixed[14] = nullptr;
          world.Step(0.001f);  // the removal runs; too short for a fixed step
          break;
        default:
          break;
      }
    }
  }
  // log is about to leave this function, so the global must not keep its address.
  gLog = nullptr;
  return log;
}

// The plain run is first checked against the geometry. The line by line comparison then carries
// that result over to the static run, whose own "wrong pair" lines would also break the match.
TEST(StaticColliders, GiveTheSameContactsAsMovingOnes) {
  std::vector<std::string> plain = RunScene(false);
  std::vector<std::string> withStatic = RunScene(true);
  for (const std::string& line : plain) ASSERT_EQ(line.find("wrong pair"), std::string::npos) << line;
  // Guards against an empty success: more than 100 lines must tell of a lasting contact with an
  // "s" object.
  EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](auto& l) { return l.find(" stay s") != std::string::npos; }),
            100);
  ASSERT_EQ(plain.size(), withStatic.size());
  for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], withStatic[i]) << "line " << i;
}

class MatrixTest : public ::testing::Test {
 protected:
  MatrixTest() { gLog = &log; }
  ~MatrixTest() override { gLog = nullptr; }
  std::vector<std::string> log;
  World world;

  // Takes no world. The tests declare their local World first and then step that one, so they rely
  // on new objects joining the newest world. The circle keeps its default radius.
  Collider2D* At(const std::string& name, Vec2 p, const std::string& layer, const std::string& tag,
                 bool isStatic = false) {
    GameObject* o = GameObject::Create(name);
    o->transform().localPosition = p;
    o->SetLayer(layer);
    o->tag = tag;
    o->AddComponent<Recorder>();
    auto* c = o->AddComponent<CircleCollider2D>();
    c->isStatic = isStatic;
    return c;
  }
  std::vector<std::string> StepLog() {
    log.clear();
    world.physics().Step();
    return log;
  }
};

TEST_F(MatrixTest, IgnoredLayerAndTagPairsAreNeverReported) {
  // One rule and the pairs that should still touch under it. Centres lie 0.5, 0.5 and about 0.71
  // apart, and the "none" row shows that all three pairs overlap without a rule. A match on layer
  // or on tag alone is enough to drop a pair.
  struct Case {
    const char* name;
    std::function<void(PhysicsWorld&)> rule;
    bool aMeetsB, aMeetsC, bMeetsC;
  };
  // a: layer Walls, tag Enemy; b: layer Walls, tag Enemy; c: layer Default, tag Spider.
  const Case cases[] = {
      {"none", [](PhysicsWorld&) {}, true, true, true},
      {"walls-walls",
       [](PhysicsWorld& p) { p.IgnoreLayerCollision(Layers::NameToLayer("Walls"), Layers::NameToLayer("Walls")); },
       false, true, true},
      {"walls-default",
       [](PhysicsWorld& p) { p.IgnoreLayerCollision(Layers::NameToLayer("Default"), Layers::NameToLayer("Walls")); },
       true, false, false},
      {"enemy-enemy", [](PhysicsWorld& p) { p.IgnoreTagCollision("Enemy", "Enemy"); }, false, true, true},
      {"spider-enemy", [](PhysicsWorld& p) { p.IgnoreTagCollision("Spider", "Enemy"); }, true, false, false},
      {"set then cleared",
       [](PhysicsWorld& p) {
         // Setting and then clearing must leave the same result as "none", so all three pairs are
         // expected to touch.
         p.IgnoreTagCollision("Enemy", "Enemy");
         p.IgnoreTagCollision("Enemy", "Enemy", false);
       },
       true, true, true},
  };
  for (const Case& k : cases) {
    // With true, a and b are both static and are still expected to touch each other; c moves in
    // both passes.
    for (bool isStatic : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (isStatic ? " static" : " moving"));
      World local;
      Collider2D* a = At("a", {0, 0}, "Walls", "Enemy", isStatic);
      Collider2D* b = At("b", {0.5f, 0}, "Walls", "Enemy", isStatic);
      Collider2D* c = At("c", {0, 0.5f}, "Default", "Spider");
      k.rule(local.physics());
      // Three steps cover the first contact and the ones after it, so a rule must hold beyond the
      // first step.
      for (int step = 0; step < 3; ++step) {
        local.physics().Step();
        EXPECT_EQ(a->IsTouching(b), k.aMeetsB);
        EXPECT_EQ(a->IsTouching(c), k.aMeetsC);
        EXPECT_EQ(b->IsTouching(c), k.bMeetsC);
      }
    }
  }
}

TEST_F(MatrixTest, ARuleSetWhileTouchingEndsTheContactAndClearingItBeginsAgain) {
  for (bool isStatic : {false, true}) {
    SCOPED_TRACE(isStatic ? "static" : "moving");
    World local;
    At("a", {0, 0}, "Default", "Enemy", isStatic);
    At("b", {0.5f, 0}, "Default", "Enemy", isStatic);
    // log belongs to the fixture, so the second pass would otherwise start with lines from the
    // first.
    log.clear();
    local.physics().Step();
    local.physics().Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a begin b", "b begin a", "a stay b", "b stay a"}));
    local.physics().IgnoreTagCollision("Enemy", "Enemy");
    EXPECT_TRUE(local.physics().GetIgnoreTagCollision("Enemy", "Enemy"));
    log.clear();
    // Two steps, but one end line per side: the second step must add nothing for a pair that is
    // already apart.
    local.physics().Step();
    local.physics().Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a end b", "b end a"}));
    local.physics().IgnoreTagCollision("Enemy", "Enemy", false);
    log.clear();
    local.physics().Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a begin b", "b begin a"}));
  }
}

// The closest hit by hand: every enabled collider as it is now, in creation order, each first
// screened by its box.
RaycastHit2D Reference(const std::vector<Collider2D*>& all, Vec2 origin, Vec2 dir, float distance, LayerMask mask) {
  RaycastHit2D best;
  // Turns an infinite distance into the longest finite ray.
  float limit = std::min(distance, Physics2D::kMaxRayDistance);
  // Dividing by the larger component first keeps the squares in Length() from overflowing: (3e38,
  // 3e38) becomes (1, 1) and then about (0.71, 0.71). A zero direction would give NaN, so callers
  // must pass a non-zero one.
  dir = dir / std::max(std::fabs(dir.x), std::fabs(dir.y));  // as the world makes it unit
  dir = dir / dir.Length();
  for (Collider2D* c : all) {
    if (!((mask >> c->layer()) & 1u)) continue;
    if (!geometry::RayAabb(origin, dir, limit, c->QuickBounds(c->WorldMatrix()))) continue;
    auto h = geometry::Raycast(c->WorldShape(), origin, dir, limit);
    // The >= keeps the earlier collider on a tie, so the order of the vector decides, and it must
    // be creation order.
    if (!h || (best.collider && h->distance >= best.distance)) continue;
    best.collider = c;
    best.distance = h->distance;
    // Later colliders need only be tested up to the best hit so far.
    limit = h->distance;
  }
  // Only collider and distance are filled in, so callers can compare nothing else.
  return best;
}

TEST(StaticRaycast, MatchesEveryColliderByHand) {
  World world;
  Random::InitState(5);
  std::vector<Collider2D*> all;
  for (int i = 0; i < 600; ++i) {
    GameObject* o = GameObject::Create(std::to_string(i));
    // Mostly on a lattice of whole cells, so that rays run along cell borders and corners too.
    Vec2 p = i % 2 == 0 ? Vec2{std::round(Random::Range(-40.0f, 40.0f)), std::round(Random::Range(-40.0f, 40.0f))}
                        : Vec2{Random::Range(-40.0f, 40.0f), Random::Range(-40.0f, 40.0f)};
    o->transform().localPosition = p;
    o->transform().localRotation = i % 3 == 0 ? 0.0f : Random::Range(0.0f, 360.0f);
    if (i % 7 == 0) o->SetLayer("Walls");
    // Every 97th shape has size 60. These seven include all four kinds, and five of them are
    // static.
    Collider2D* c = AddShape(o, i, i % 97 == 0 ? 60.0f : Random::Range(0.2f, 2.0f));
    c->isStatic = i % 5 != 0;
    all.push_back(c);
  }
  // Twins: the same box twice in the same place, the later one static; the older one must win.
  for (int twin = 0; twin < 2; ++twin) {
    GameObject* o = GameObject::Create("twin" + std::to_string(twin));
    o->transform().localPosition = {100.0f, 0.0f};
    auto* box = o->AddComponent<BoxCollider2D>();
    box->isStatic = twin == 1;
    // The twins must be in the list as well, since the random rays can reach them.
    all.push_back(box);
  }
  auto castAll = [&](const char* phase) {
    // Reseeding makes each phase cast the same 3000 rays, so a failure in one phase alone points
    // to what changed before it.
    Random::InitState(9);
    for (int r = 0; r < 3000; ++r) {
      Vec2 origin = r % 4 == 0
                        ? Vec2{std::round(Random::Range(-50.0f, 50.0f)), std::round(Random::Range(-50.0f, 50.0f))}
                        : Vec2{Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f)};
      // Every third ray runs at a multiple of 45 degrees: r = 3 gives 135. Ray 12 also starts on
      // whole coordinates and heads 180 degrees, along a cell border.
      Vec2 dir = r % 3 == 0 ? Vec2::Rotate({1.0f, 0.0f}, 45.0f * static_cast<float>(r % 8))
                            : Vec2::Rotate({1.0f, 0.0f}, Random::Range(0.0f, 360.0f));
      float distance = r % 5 == 0 ? std::numeric_limits<float>::infinity() : Random::Range(0.0f, 50.0f);
      LayerMask mask = r % 6 == 0 ? Layers::Mask("Walls") : Physics2D::kDefaultRaycastLayers;
      RaycastHit2D want = Reference(all, origin, dir, distance, mask);
      RaycastHit2D got = world.physics().Raycast(origin, dir, distance, mask);
      ASSERT_EQ(got.collider, want.collider)
          << phase << " ray " << r << " got " << got.distance << " " << (got ? got.gameObject()->name : "-") << " want "
          << want.distance << " " << (want ? want.gameObject()->name : "-") << " max " << distance;
      if (want) {
        // Exact equality is intended: both sides must normalise the direction and measure the hit
        // in the same way, down to the last bit.
        ASSERT_EQ(got.distance, want.distance) << phase << " ray " << r;
      }
    }
    RaycastHit2D twin = Physics2D::Raycast({90.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin.gameObject()->name, "twin0") << phase;
  };
  // Queries must already be right when no step has run yet.
  castAll("before any step");
  world.physics().Step();
  castAll("indexed");
  // A static collider moved is found where it went once a step has seen it.
  for (int i = 1; i < 600; i += 50) all[static_cast<size_t>(i)]->transform()->localPosition += {3.0f, -2.0f};
  // The twelve colliders just moved, 1, 51 and so on to 551, are all static because i % 5 is 1 for
  // each. Reference() reads their current transforms, so without this step the two sides could
  // disagree.
  world.physics().Step();
  castAll("after moving some");
}

}  // namespace
