// World and local transforms: rotation about z in degrees, scale, re-parenting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/HookRecorder.h"

using namespace platform;
using namespace hosttest;

namespace {

using TransformTest = HostTest;

// Compares each axis with an absolute tolerance, because sine and cosine of angles such as 90
// degrees are not exact in float.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// A parent and child set up by local values, with the world position and rotation the child must
// end up with. The parent's scale must not be zero on either axis, since the test also maps the
// world point back.
struct ChainCase {
  const char* name;
  Vec2 parentPosition;
  float parentRotation;
  Vec2 parentScale;
  Vec2 childLocal;
  float childRotation;
  Vec2 childWorld;
  float childWorldRotation;
};
// Lets GoogleTest print a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class Chain : public HostTest, public ::testing::WithParamInterface<ChainCase> {};

// Takes each case through both directions: local fields to world values, then world setters back
// to local fields. TransformPoint on the parent must agree with the child's own position.
TEST_P(Chain, LocalToWorldAndBack) {
  const ChainCase& c = GetParam();
  GameObject* parent = world.CreateObject("Parent");
  GameObject* child = world.CreateObject("Child", &parent->transform());
  parent->transform().localPosition = c.parentPosition;
  parent->transform().localRotation = c.parentRotation;
  parent->transform().localScale = c.parentScale;
  child->transform().localPosition = c.childLocal;
  child->transform().localRotation = c.childRotation;
  ExpectNear(child->transform().position(), c.childWorld, c.name);
  EXPECT_NEAR(child->transform().rotation(), c.childWorldRotation, 1e-4f) << c.name;
  ExpectNear(parent->transform().TransformPoint(c.childLocal), c.childWorld, c.name);
  ExpectNear(parent->transform().InverseTransformPoint(c.childWorld), c.childLocal, c.name);

  // Setting world values writes the matching local ones.
  child->transform().SetPosition({0, 0});
  // The move to the origin just before makes this call do real work; without it the local position
  // would already be right and a setter that did nothing would pass.
  child->transform().SetPosition(c.childWorld);
  ExpectNear(child->transform().localPosition, c.childLocal, c.name);
  child->transform().SetRotation(c.childWorldRotation);
  // The parent's rotation is taken off again: for the case "all", 45 - 90 = -45.
  EXPECT_NEAR(child->transform().localRotation, c.childRotation, 1e-4f) << c.name;
}

// In "all", (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 2). The last case pins
// the order: (1, 1) becomes (2, 1), then (-1, 2), whereas turning first would give (-2, 1).
INSTANTIATE_TEST_SUITE_P(Cases, Chain,
                         ::testing::Values(ChainCase{"moved", {10, 5}, 0, {1, 1}, {1, 2}, 0, {11, 7}, 0},
                                           ChainCase{"rotated", {0, 0}, 90, {1, 1}, {1, 0}, 10, {0, 1}, 100},
                                           ChainCase{"scaled", {0, 0}, 0, {2, 3}, {1, 1}, 0, {2, 3}, 0},
                                           // scale first, then rotation, then position
                                           ChainCase{"all", {10, 0}, 90, {2, 2}, {1, 0}, -45, {10, 2}, 45},
                                           ChainCase{
                                               "non-uniform rotated", {0, 0}, 90, {2, 1}, {1, 1}, 0, {-1, 2}, 90}),
                         [](const ::testing::TestParamInfo<ChainCase>& p) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "non-uniform rotated" becomes "non_uniform_rotated".
                           std::string n = p.param.name;
                           for (char& ch : n)
                             if (ch == ' ' || ch == '-') ch = '_';
                           return n;
                         });

TEST_F(TransformTest, SetParentKeepsWorldValuesByDefault) {
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().localPosition = {5, 5};
  parent->transform().localRotation = 30;
  parent->transform().localScale = {2, 2};
  GameObject* obj = world.CreateObject("Obj");
  obj->transform().localPosition = {1, 2};
  obj->transform().localRotation = 45;
  obj->transform().localScale = {3, 3};

  // Local values are recomputed so the object does not move in the world: rotation becomes 45 - 30
  // = 15 and scale 3 / 2 = 1.5.
  obj->transform().SetParent(&parent->transform());
  ExpectNear(obj->transform().position(), {1, 2}, "position kept");
  EXPECT_NEAR(obj->transform().rotation(), 45, 1e-4f);
  ExpectNear(obj->transform().lossyScale(), {3, 3}, "scale kept");
  EXPECT_NEAR(obj->transform().localRotation, 15, 1e-4f);
  EXPECT_EQ(parent->transform().GetChild(0), &obj->transform());

  // Without a parent, local and world values are the same, so the original numbers must return
  // after the round trip.
  obj->transform().SetParent(nullptr);
  ExpectNear(obj->transform().localPosition, {1, 2}, "back at the root");
  EXPECT_NEAR(obj->transform().localRotation, 45, 1e-4f);
  ExpectNear(obj->transform().localScale, {3, 3}, "back at the root");
  EXPECT_EQ(parent->transform().childCount(), 0);

  // With false the local fields stay as they are and the object jumps: (1, 2) is doubled, turned
  // by 30 degrees and moved by (5, 5), to about (4.73, 9.46).
  obj->transform().SetParent(&parent->transform(), false);
  ExpectNear(obj->transform().localPosition, {1, 2}, "local values kept");
  ExpectNear(obj->transform().position(), parent->transform().TransformPoint({1, 2}), "moved with the parent");
}

TEST_F(TransformTest, SetParentRefusesCyclesAndFollowsActivation) {
  Recorder* a = Make("A");
  Recorder* b = Make("B", a->transform());
  // The refused call leaves the hierarchy as it was, so A is still a root. The same goes for
  // making an object its own parent.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr) << "a parent cannot go below its own child";
  a->transform()->SetParent(a->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);

  GameObject* off = world.CreateObject("Off");
  off->SetActive(false);
  Take();
  // Re-parenting applies the new parent's active state at once, without a Step: OnDisable on
  // moving below Off, OnEnable on leaving it.
  b->transform()->SetParent(&off->transform());
  EXPECT_FALSE(b->isActiveAndEnabled());
  b->transform()->SetParent(nullptr);
  EXPECT_TRUE(b->isActiveAndEnabled());
  EXPECT_EQ(Take(), (Lines{"B.OnDisable", "B.OnEnable"}));
}

TEST_F(TransformTest, SiblingOrderDirectionsAndRoot) {
  GameObject* root = world.CreateObject("Root");
  GameObject* a = world.CreateObject("A", &root->transform());
  GameObject* b = world.CreateObject("B", &root->transform());
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  // Indices count from 0 in creation order, so B goes from 1 to 0 and pushes A to 1.
  // SetAsLastSibling then restores the first order.
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  b->transform().SetAsLastSibling();
  EXPECT_EQ(root->transform().GetChild(1), &b->transform());
  EXPECT_EQ(a->transform().root(), &root->transform());
  EXPECT_TRUE(a->transform().IsChildOf(&root->transform()));
  EXPECT_FALSE(root->transform().IsChildOf(&a->transform()));
  root->transform().localRotation = 90;
  // Directions are in world space and include the parent's rotation. A quarter turn takes (1, 0)
  // to (0, 1) and (0, 1) to (-1, 0), although A itself is not rotated.
  ExpectNear(a->transform().right(), {0, 1}, "right");
  ExpectNear(a->transform().up(), {-1, 0}, "up");
}

// Keeping world values under a parent means dividing by its scale, and 3 / 0 would be infinite.
// The test asks only for finite results and does not fix which values come out.
TEST_F(TransformTest, ZeroScaleNeverProducesNaN) {
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().localScale = {0, 0};
  GameObject* obj = world.CreateObject("Obj");
  obj->transform().localPosition = {3, 4};
  obj->transform().SetParent(&parent->transform());
  Vec2 p = obj->transform().localPosition;
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  Vec2 s = obj->transform().localScale;
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  Vec2 back = parent->transform().InverseTransformPoint({1, 1});
  EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
}

// Debug builds stop at the first NaN or infinity that reaches a transform, naming the object
// and where it came in: a setter at once, a direct write of a field at the end of the frame
// phase that made it. Release builds carry no check.
struct NonFiniteCase {
  // Doubles as the test name, so it may hold only letters, digits and underscores; here no
  // replacement is done.
  const char* name;
  // Receives a World in which the child Spider already hangs below Arena. It brings in the bad
  // value or installs a hook that will do so during the Step that follows.
  std::function<void(World&, Transform& parent, Transform& child)> write;
  // A regular expression searched for in the error output of the dying process, which is why its
  // literal parentheses are escaped.
  const char* message;
};
void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.name; }

// Does not build on HostTest, since the World under test is created inside the death statement and
// belongs to the child process.
class NonFinite : public ::testing::TestWithParam<NonFiniteCase> {};

TEST_P(NonFinite, StopsDebugBuildsNamingTheObject) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled into debug builds only";
#else
  // In this style the child process runs the test binary again up to the death statement instead
  // of continuing from a fork, which is more reliable when other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const NonFiniteCase& c = GetParam();
  // The setter cases die inside write. The Step is there for the field written by a hook, which is
  // noticed only when the per-frame phase ends. Nothing done in the statement affects the parent
  // process.
  EXPECT_DEATH(
      {
        World w;
        Transform& parent = w.CreateObject("Arena")->transform();
        Transform& child = w.CreateObject("Spider", &parent)->transform();
        c.write(w, parent, child);
        w.Step(1.0f / 60.0f);
      },
      c.message);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Transform, NonFinite,
    ::testing::Values(
        NonFiniteCase{"SetPosition",
                      [](World&, Transform&, Transform& c) {
                        // One bad axis is enough. The pattern accepts "nan" with or without a
                        // minus sign, as the printed sign of a NaN differs between platforms.
                        c.SetPosition({NAN, 0});
                      },
                      "Non-finite transform on object 'Arena/Spider' \\(SetPosition\\): localPosition \\(-?nan"},
        NonFiniteCase{"SetRotation", [](World&, Transform&, Transform& c) { c.SetRotation(INFINITY); },
                      "'Arena/Spider' \\(SetRotation\\)"},
        NonFiniteCase{"SetLocalPositionAxis",
                      [](World&, Transform&, Transform& c) { c.SetLocalPositionAxis(1, -INFINITY); },
                      "'Arena/Spider' \\(SetLocalPositionAxis\\)"},
        NonFiniteCase{"SetParentUnderAVanishingScale",
                      [](World& w, Transform& p, Transform& c) {
                        Transform& tiny = w.CreateObject("Tiny")->transform();
                        // Not zero, but below the smallest normal float. Dividing 1 by it gives
                        // about 1e39, beyond FLT_MAX, so the child's local scale turns infinite
                        // although both inputs are finite.
                        tiny.localScale = {1e-39f, 1.0f};
                        (void)p;
                        // The expected path is 'Tiny/Spider', so the message names the object by
                        // its place under the new parent.
                        c.SetParent(&tiny);
                      },
                      "'Tiny/Spider' \\(SetParent\\)"},
        NonFiniteCase{"FieldWrittenByAHook",
                      [](World&, Transform&, Transform& c) {
                        // The handler is installed now and runs in the Step after write returns,
                        // so the bad value arises within the per-frame phase that the message
                        // names.
                        c.gameObject()->AddComponent<Recorder>()->on["Update"] = [](Recorder& r) {
                          // A direct field write passes through no setter, so the check at the end
                          // of the phase is what finds it.
                          r.transform()->localScale.y = NAN;
                        };
                      },
                      "'Arena/Spider' \\(per-frame hooks\\)"}),
    [](const ::testing::TestParamInfo<NonFiniteCase>& c) { return std::string(c.param.name); });

}  // namespace
