// Ray casts and overlap queries through Physics2D on a local world.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

class QueryTest : public ::testing::Test {
 protected:
  World world;

  template <class T>
  T* Make(const std::string& name, Vec2 at, float rotation = 0.0f, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = at;
    o->transform().localRotation = rotation;
    return o->AddComponent<T>();
  }
  CircleCollider2D* Circle(const std::string& name, Vec2 at, float r) {
    auto* c = Make<CircleCollider2D>(name, at);
    c->radius = r;
    return c;
  }
  BoxCollider2D* Box(const std::string& name, Vec2 at, Vec2 size, float rotation = 0.0f) {
    auto* b = Make<BoxCollider2D>(name, at, rotation);
    b->size = size;
    return b;
  }
  PolygonCollider2D* U(const std::string& name, Vec2 at) {
    auto* p = Make<PolygonCollider2D>(name, at);
    p->SetPath(0, {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}});
    return p;
  }
  EdgeCollider2D* Edge(const std::string& name, Vec2 at, std::vector<Vec2> points) {
    auto* e = Make<EdgeCollider2D>(name, at);
    e->SetPoints(std::move(points));
    return e;
  }
};

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST_F(QueryTest, ClosestOfSeveralHitsWithDistanceFractionAndObject) {
  Circle("far", {10, 0}, 1);
  auto* near = Box("near", {5, 0}, {2, 2});
  Circle("behind", {-5, 0}, 1);
  Circle("aside", {7, 3}, 1);
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.gameObject(), near->gameObject());
  EXPECT_EQ(hit.transform(), near->transform());
  EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
  EXPECT_NEAR(hit.fraction, 0.2f, 1e-6f);
  ExpectNear(hit.point, {4, 0});
  ExpectNear(hit.normal, {-1, 0});

  // Infinite distance: still the closest, fraction over the largest finite ray.
  hit = Physics2D::Raycast({0, 0}, {1, 0}, kInf);
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.fraction, 4.0f / Physics2D::kMaxRayDistance, 1e-9f);
  // Too short to reach anything, and a miss has no collider.
  RaycastHit2D miss = Physics2D::Raycast({0, 0}, {1, 0}, 3.9f);
  EXPECT_FALSE(miss);
  EXPECT_EQ(miss.collider, nullptr);
  EXPECT_EQ(miss.gameObject(), nullptr);
  // A tie goes to the collider created first.
  auto* first = Circle("tieA", {0, 10}, 1);
  Circle("tieB", {0, 10}, 1);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).collider, first);
}

TEST_F(QueryTest, ZeroOrBadDirectionHitsNothing) {
  Circle("around", {0, 0}, 5);  // the origin is even inside
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {std::nanf(""), 1}, 10));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, std::nanf("")));
  // A huge direction is just a direction.
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {3e38f, 3e38f}, 10));
}

TEST_F(QueryTest, StartInsideReportsFractionZeroAndMinusDirection) {
  struct Case {
    const char* name;
    Collider2D* collider;
    Vec2 origin;
  };
  auto* circle = Circle("circle", {0, 0}, 1);
  auto* box = Box("box", {10, 0}, {2, 2}, 30);
  auto* u = U("u", {20, 0});
  const Case cases[] = {
      {"circle", circle, {0.3f, 0.2f}}, {"box", box, {10.5f, 0.1f}}, {"polygon U arm", u, {20.5f, 3}}};
  const Vec2 dir = Vec2{1, 2}.Normalized();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D hit = Physics2D::Raycast(c.origin, {1, 2}, 50);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, c.collider);
    EXPECT_EQ(hit.fraction, 0.0f);
    EXPECT_EQ(hit.distance, 0.0f);
    ExpectNear(hit.normal, -dir, 1e-6f);
    ExpectNear(hit.point, c.origin);
  }
  // The U's notch is outside its area: a ray from there hits the arm's wall instead.
  RaycastHit2D notch = Physics2D::Raycast({22, 3}, {1, 0}, 5);
  EXPECT_EQ(notch.collider, u);
  EXPECT_NEAR(notch.distance, 1.0f, 1e-5f);
  // An edge chain has no inside: from a point of a closed chain's interior it hits the wall.
  auto* ring = Edge("ring", {40, 0}, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}});
  RaycastHit2D fromRing = Physics2D::Raycast({40, 0}, {0, 1}, 5);
  EXPECT_EQ(fromRing.collider, ring);
  EXPECT_NEAR(fromRing.distance, 2.0f, 1e-5f);
}

TEST_F(QueryTest, NormalFacesTheRayForEveryShape) {
  auto* circle = Circle("circle", {0, 0}, 1);
  auto* box = Box("box", {0, 0}, {2, 1}, 30);
  auto* u = U("u", {-2, -2});
  auto* edge = Edge("edge", {0, 0}, {{-1, -1}, {0.5f, 1}, {2, -1}});
  Collider2D* all[] = {circle, box, u, edge};
  for (Collider2D* target : all) {
    for (Collider2D* other : all) other->SetEnabled(other == target);
    for (int k = 0; k < 16; ++k) {
      float a = static_cast<float>(k) * 22.5f + 7.0f;
      Vec2 dir = Vec2::Rotate({-1, 0}, a);
      Vec2 origin = -dir * 10.0f + Vec2{0.1f, 0.05f};
      SCOPED_TRACE(target->gameObject()->name + " at angle " + std::to_string(a));
      RaycastHit2D hit = Physics2D::Raycast(origin, dir, 30);
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit.collider, target);
      EXPECT_NEAR(hit.normal.Length(), 1.0f, 1e-5f);
      EXPECT_LT(Vec2::Dot(hit.normal, dir), 0.0f);
      EXPECT_NEAR(hit.distance, Vec2::Distance(origin, hit.point), 1e-3f);
    }
  }
}

TEST_F(QueryTest, LayerMaskFiltersAndTriggersAreHit) {
  auto* wall = Box("wall", {5, 0}, {1, 4});
  wall->gameObject()->SetLayer("Walls");
  auto* web = Circle("web", {3, 0}, 0.5f);
  web->gameObject()->SetLayer("Web");
  web->isTrigger = true;
  auto* ignored = Circle("ignored", {1, 0}, 0.5f);
  ignored->gameObject()->layer = 2;  // "Ignore Raycast": left out by the default mask

  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, web);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, kInf, Layers::kAll).collider, ignored);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, kInf, Layers::Mask("Walls")).collider, wall);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, kInf, Layers::Mask("Walls", "Web")).collider, web);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, kInf, Layers::Mask("ComboTarget")));

  EXPECT_EQ(Physics2D::OverlapPoint({5, 1}, Layers::Mask("Walls")), wall);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 1}, Layers::Mask("Web")), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 2.1f, Layers::Mask("Walls", "Web")),
            (std::vector<Collider2D*>{wall, web}));
}

TEST_F(QueryTest, DisabledOrInactiveCollidersAreNotSeen) {
  auto* c = Circle("c", {3, 0}, 1);
  c->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
  c->SetEnabled(true);
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}));
  c->gameObject()->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
  c->gameObject()->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), c);
  // A polygon with no paths is no shape.
  auto* empty = Make<PolygonCollider2D>("empty", {0, 10});
  EXPECT_EQ(empty->pathCount(), 0);
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, 1}, 10));
  EXPECT_FALSE(empty->OverlapPoint({0, 10}));
}

TEST_F(QueryTest, ShapesFollowRotationScaleAndParent) {
  // A thin box, turned 90 degrees: it now stands along y.
  auto* box = Box("box", {0, 0}, {4, 0.2f}, 90);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.8f}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 0}), nullptr);
  box->transform()->localRotation = 0;
  EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 0}), box);

  // Circle radius follows the largest |scale| axis.
  auto* circle = Circle("circle", {10, 0}, 1);
  circle->transform()->localScale = {-3, 0.5f};
  EXPECT_FLOAT_EQ(circle->WorldRadius(), 3.0f);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 2.9f}), circle);
  Aabb b = circle->Bounds();
  ExpectNear(b.min, {7, -3});
  ExpectNear(b.max, {13, 3});

  // A child polygon under a rotated, scaled, moved parent.
  GameObject* parent = GameObject::Create("parent");
  parent->transform().localPosition = {20, 0};
  parent->transform().localRotation = 90;
  parent->transform().localScale = {2, 2};
  auto* u = Make<PolygonCollider2D>("u", {1, 0}, 0, &parent->transform());
  u->SetPath(0, {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}});
  u->offset = {-1, 0};  // cancels the child's own position
  // Local (0.5, 3) in the left arm maps to parent (0.5, 3) -> scaled (1, 6) -> turned (-6, 1) -> (14, 1).
  EXPECT_EQ(Physics2D::OverlapPoint({14, 1}), u);
  // Local (2, 3) in the notch maps to (14, 4): outside.
  EXPECT_EQ(Physics2D::OverlapPoint({14, 4}), nullptr);
  RaycastHit2D hit = Physics2D::Raycast({0, 4}, {1, 0}, 30);  // along the notch's middle line
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, u);
  ExpectNear(hit.point, {18, 4});  // through the open top to the base's inner wall, local y = 1
  ExpectNear(hit.normal, {-1, 0});
  parent->transform().localPosition = {25, 0};
  EXPECT_EQ(Physics2D::OverlapPoint({19, 1}), u);
}

TEST_F(QueryTest, OverlapCircleAndPointOrder) {
  auto* a = Circle("a", {0, 0}, 1);
  auto* b = Box("b", {1.4f, 0}, {1, 1});
  auto* e = Edge("e", {0, 3}, {{-1, 0}, {1, 0}});
  EXPECT_EQ(Physics2D::OverlapCircle({1, 0}, 0.1f), a);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0.5f, 1}, 2.05f), (std::vector<Collider2D*>{a, b, e}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 10}, 1).empty());
  EXPECT_EQ(Physics2D::OverlapPointAll({0.95f, 0}), (std::vector<Collider2D*>{a, b}));
  // Edges have no inside, even on the line.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
  EXPECT_TRUE(Physics2D::OverlapCircle({0, 3.2f}, 0.25f) == e);
}
