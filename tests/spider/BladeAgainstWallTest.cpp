// A blade slides along a wall's face and overlaps the wall. A shielded spider under such a blade
// that shoots toward that wall must land in the open before the wall, not inside it (a landing
// inside a wall leaves every later shot ending where it starts).
#include "support/SpiderFixture.h"

namespace spidertest {
namespace {

class BladeAgainstWall : public SpiderFixture {};

TEST_F(BladeAgainstWall, AShotOutOfABladeIntoTheWallBehindItLandsBeforeTheFace) {
  Load();
  Step(5);
  movement->isShielded = true;
  const Vec2 start = SpiderAt();
  // A blade over the spider reaching into the right wall (its face at kFace).
  const float bladeRight = kFace + 0.06f;
  const float bladeLeft = start.x - 0.1f;
  Wall("Blade", {(bladeLeft + bladeRight) / 2, start.y}, {bladeRight - bladeLeft, 0.3f}, "Wall_Enemy");
  Step();
  Shoot({1.0f, 0.0f});
  Step(Frames(kFlight) + 5);
  EXPECT_LT(SpiderAt().x, kFace) << "landed inside the wall";
  EXPECT_GT(SpiderAt().x, kFace - 0.15f) << "but at the wall";
}

}  // namespace
}  // namespace spidertest
