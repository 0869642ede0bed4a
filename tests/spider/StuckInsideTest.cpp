// A sliding blade can come to rest over a shielded spider. Every later shot then starts inside
// the blade's collider; the spider must still be able to fly out, while an ordinary wall it
// starts inside still ends the shot at once.
#include "support/SpiderFixture.h"

namespace spidertest {
namespace {

struct InsideCase {
  const char* name;
  const char* tag;
  bool leaves;
};

class StuckInside : public SpiderFixture, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(StuckInside, AShotFromInsideAWall) {
  Load();
  Step(5);
  movement->isShielded = true;
  // A blade-sized piece over the spider, and a second one joining it further along the shot.
  Wall("Piece", {0.1f, 0.0f}, {0.6f, 0.3f}, GetParam().tag);
  Wall("Piece2", {0.55f, 0.0f}, {0.3f, 0.3f}, GetParam().tag);
  Step();
  const Vec2 from = SpiderAt();
  Shoot({1.0f, 0.0f});
  Step(Frames(kFlight) + 5);
  if (GetParam().leaves) {
    ExpectNear(SpiderAt(), {kFace - 0.01f, from.y}, 0.02f);
  } else {
    ExpectNear(SpiderAt(), from);
  }
}

// A blade that reaches into the wall ahead: the way out along the shot ends where the wall
// begins, not inside it.
TEST_F(SpiderFixture, ABladeRunningIntoAWallEndsTheShotInFrontOfThatWall) {
  Load();
  Step(5);
  movement->isShielded = true;
  Wall("Blade", {1.3f, 0.0f}, {3.0f, 0.3f}, "Wall_Enemy");  // from x -0.2 into the right wall
  Step();
  Shoot({1.0f, 0.0f});
  Step(Frames(kFlight) + 5);
  EXPECT_LE(SpiderAt().x, kFace);
  EXPECT_GT(SpiderAt().x, kFace - 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Walls, StuckInside,
                         ::testing::Values(InsideCase{"SlidingBlade", "Wall_Enemy", true},
                                           InsideCase{"OrdinaryWall", "Wall", false}),
                         CaseName());

}  // namespace
}  // namespace spidertest
