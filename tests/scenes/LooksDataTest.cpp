// assets/survival/looks.json: the arena's wall pieces close the square around the spawn bounds,
// the drawing steps are ones the drawing loops can walk, and the rings' details sit where they
// read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/Arena.h"
#include "scenes/LooksData.h"
#include "scenes/SurvivalData.h"

namespace looks = game::looks_data;
using platform::Vec2;

namespace {

// The wall pieces' end points lie on the lines x or y = ±kH. The face towards the play area is
// half a wall thickness further in.
constexpr float kH = game::arena_layout::kHalfSize;

// The side a piece lies on (0 top, 1 right, 2 bottom, 3 left), or -1 when it is not on one.
int SideOf(const looks::WallPiece& p) {
  // The comparison is exact, so a piece even slightly off the line or slanted gives -1. The
  // numbering runs round the square, which makes opposite sides differ by 2 and even sides
  // horizontal.
  if (p.a.y == kH && p.b.y == kH) return 0;
  if (p.a.x == kH && p.b.x == kH) return 1;
  if (p.a.y == -kH && p.b.y == -kH) return 2;
  if (p.a.x == -kH && p.b.x == -kH) return 3;
  return -1;
}

// The stretch of its side a piece covers, along the side.
std::pair<float, float> Span(const looks::WallPiece& p) {
  const bool horizontal = SideOf(p) % 2 == 0;
  const float u = horizontal ? p.a.x : p.a.y, v = horizontal ? p.b.x : p.b.y;
  // Pieces that follow one another round the square run in opposite directions on opposite sides,
  // so the ends are sorted before spans are compared.
  return {std::min(u, v), std::max(u, v)};
}

TEST(ArenaLooks, TheWallPiecesCloseTheSquareAroundTheSpawnBounds) {
  const auto& walls = looks::LooksData().arena.walls;
  ASSERT_GE(walls.size(), 4u);
  float perimeter = 0;
  int sides[4] = {};
  for (size_t i = 0; i < walls.size(); ++i) {
    const looks::WallPiece& p = walls[i];
    SCOPED_TRACE(p.name);
    const int side = SideOf(p);
    ASSERT_GE(side, 0) << "a piece off the square";
    ++sides[side];
    // Each piece must end exactly where the next in the file begins, and the modulo joins the last
    // to the first. The order of the pieces in the data therefore matters.
    EXPECT_EQ(p.b, walls[(i + 1) % walls.size()].a) << "a gap or overlap after this piece";
    perimeter += Vec2::Distance(p.a, p.b);
    EXPECT_TRUE(p.tag == "Wall" || p.tag == "Wall_Reflect" || p.tag == "Wall_Bounce") << p.tag;
  }
  for (int n : sides) EXPECT_GE(n, 1);
  // Four sides of 2 * kH make 8 * kH. A closed chain that doubled back or went round twice would
  // pass the joint check but be longer than this.
  EXPECT_NEAR(perimeter, 8 * kH, 1e-4f) << "the pieces go round once";
  const float face = kH - game::arena_layout::kWallThickness * 0.5f;
  // Spawn points have to lie inside the walls' inner faces, not just inside their centre lines.
  EXPECT_LT(game::survival_data::SpawnHalfExtent(), face);
  EXPECT_GT(game::survival_data::SpawnHalfExtent(), 0.0f);
}

TEST(ArenaLooks, AReflectingPieceNeverFacesAReflectingOrBouncingOne) {
  const auto& walls = looks::LooksData().arena.walls;
  for (const looks::WallPiece& p : walls) {
    if (p.tag != "Wall_Reflect") continue;
    const auto [lo, hi] = Span(p);
    for (const looks::WallPiece& q : walls) {
      // Adding 2 modulo 4 gives the opposite side: 0 pairs with 2, and 1 with 3. Both then run
      // along the same axis, so their spans can be compared directly.
      if (SideOf(q) != (SideOf(p) + 2) % 4 || q.tag == "Wall") continue;
      const auto [qlo, qhi] = Span(q);
      // Sharing only an end point is allowed: spans of -1 to 0 and 0 to 1 pass, -1 to 0.1 and 0 to
      // 1 do not.
      EXPECT_TRUE(qhi <= lo || qlo >= hi) << p.name << " faces " << q.name << " (" << q.tag << ")";
    }
  }
}

TEST(ArenaLooks, DrawingStepsArePositiveAndPatternsStandOffTheFace) {
  const looks::Arena& a = looks::LooksData().arena;
  EXPECT_GT(a.floor.gridStep, 0.0f);  // a zero step never ends the grid loop
  // Dots stand one grid step apart, so a radius under half a step keeps neighbours from touching.
  EXPECT_LT(a.floor.dotRadius, a.floor.gridStep * 0.5f);
  EXPECT_GT(a.wall.chevronSpacing, 0.0f);
  EXPECT_GT(a.wall.zigStep, 0.0f);
  EXPECT_GT(a.wall.chevronTip, a.wall.chevronBase) << "chevrons point into the arena";
  EXPECT_GT(a.wall.zigHigh, a.wall.zigLow);
  EXPECT_LT(a.floor.order, a.wall.order) << "walls draw over the floor";
}

TEST(ArenaLooks, RingDetailsStayOnTheirRingsAndTheLaserCoreInsideItsGlow) {
  const looks::Looks& l = looks::LooksData();
  const float hoop = game::survival_data::HoopsData().ringRadius;
  EXPECT_GT(l.hoop.innerInset, 0.0f);
  EXPECT_LT(l.hoop.innerInset, hoop) << "the inner ring is inside the ring";
  EXPECT_GT(l.pickUp.innerScale, 0.0f);
  EXPECT_LT(l.pickUp.innerScale, 1.0f);
  // A square's corner lies sqrt(2) times further out than its side, so the scale must stay below
  // about 0.707: 0.70 gives 0.99 and passes, 0.71 gives 1.004 and fails.
  EXPECT_LT(l.pickUp.bladeScale * std::sqrt(2.0f), 1.0f) << "the blade's points stay inside the ring";
  for (const looks::Rings* r : {&l.hoop.rings, &l.pickUp.rings}) {
    EXPECT_GT(r->glowScale, 1.0f) << "the glow reaches past the ring";
    EXPECT_GT(r->notchTip, r->notchBase) << "the notch points away from the ring";
    EXPECT_GT(r->width, r->innerWidth);
  }
  EXPECT_LT(l.laserEnd.coreRadius, l.laserEnd.glowRadius);
}

TEST(ArenaLooks, TheSignalMaskFramesTheArenaAndRestsInvisible) {
  const looks::SignalMask& m = looks::LooksData().signalMask;
  ASSERT_FALSE(m.rings.empty());
  EXPECT_GT(m.growth, 1.0f) << "the signal grows while time is slowed";
  EXPECT_GT(m.duration, 0.0f);
  EXPECT_GE(m.dashesAcross, 1);
  EXPECT_GE(m.dashesDown, 1);
  EXPECT_GT(m.dashThickness, 0.0f);
  EXPECT_LT(m.order, 0) << "under the HUD's labels";
  // Compared exactly, since even a tiny alpha would leave the mask drawn at rest.
  EXPECT_EQ(m.rest.a, 0.0f) << "the mask is unseen until slow motion fades it in";
  EXPECT_GT(m.slowMotion.a, 0.0f);
  EXPECT_GT(m.slice.a, 0.0f);
  for (const looks::MaskRing& r : m.rings) {
    EXPECT_GT(r.fraction, 0.0f);
    EXPECT_LE(r.weight, 1.0f);
    EXPECT_GT(r.weight, 0.0f);
  }
  // The growth multiplies the ring's fraction. With a growth of 1.2, a fraction of 0.8 reaches
  // 0.96 and fits, while 0.9 would reach 1.08. The first ring in the list is the one held to this,
  // so the order in the file matters.
  EXPECT_LT(m.rings.front().fraction * m.growth, 1.0f) << "slow motion keeps the inner ring on screen";
}

TEST(ArenaLooks, TheWallMarkOpensAndTheComboTargetPulsesAroundItsCore) {
  const looks::MarkOnWall& m = looks::LooksData().markOnWall;
  EXPECT_GT(m.growth, 1.0f) << "the mark opens as it fades";
  EXPECT_GT(m.seconds, 0.0f);
  EXPECT_GT(m.glowRadius, m.ringRadius);
  const looks::ComboTarget& c = looks::LooksData().comboTarget;
  EXPECT_GT(c.coreScale, 0.0f);
  EXPECT_LT(c.coreScale, 1.0f) << "the core sits inside the diamond";
  EXPECT_GT(c.glowRadius, c.radius);
  // Strictly rising, because equal ends would leave no visible pulse.
  EXPECT_LT(c.pulseFrom, c.pulseTo);
  EXPECT_GT(c.pulseSeconds, 0.0f);
}

}  // namespace
