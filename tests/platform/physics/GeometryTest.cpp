/*
 * Checks the plain 2D geometry functions (segment crossings, distances, even-odd containment, rays
 * and shape overlap) against answers worked out by hand. Tests with many cases walk a table of
 * named rows, and `SCOPED_TRACE` puts the row's name into a failure message. The paths declared at
 * the top are shared between the containment, ray and overlap tests. Shapes come from `Make...`
 * functions, which answer kind None for input that cannot form a shape, and `Overlap` then
 * compares two of them. No world or component is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/Geometry.h"

using namespace platform;
using namespace platform::geometry;

namespace {

const Path kSquare{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
// A U opening upwards: two arms (x 0..1 and 3..4) joined by a base (y 0..1).
const Path kU{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};
// A figure-eight: one loop crossing itself at (2, 1); lobes left (x 0..2) and right (2..4).
const Path kEight{{0, 0}, {4, 2}, {4, 0}, {0, 2}};
// A five-pointed star drawn in one stroke: the centre is wound twice, so even-odd leaves it out.
Path Pentagram() {
  Path p;
  for (int k = 0; k < 5; ++k) {
    // Steps of 144 degrees, two fifths of a turn, join every second corner, and five of them make
    // 720 degrees. Those two full turns are why the centre is wound twice. The first point is the
    // top one, at (0, 10).
    float a = (90.0f + 144.0f * static_cast<float>(k)) * kDeg2Rad;
    p.push_back({10 * std::cos(a), 10 * std::sin(a)});
  }
  return p;
}

bool Finite(const RayHit& h) { return IsFinite(h.point) && IsFinite(h.normal) && std::isfinite(h.distance); }

}  // namespace

TEST(Geometry, SegmentIntersectionTable) {
  struct Case {
    const char* name;
    Vec2 a0, a1, b0, b1;
    bool hit;
    // The fractions along a and along b at which the two meet.
    float t, u;
  };
  // Where the segments share a stretch, the expected hit is the shared point nearest to a's start.
  // With a from x = 1 to 4 and b from 6 to 0 that is x = 1, so t = 0 and u = (6 - 1) / 6 = 5/6. A
  // segment of no length counts as a point, with fraction 0 on itself.
  const Case cases[] = {
      {"crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, 0.5f, 0.5f},
      {"crossing off centre", {0, 0}, {4, 0}, {1, -1}, {1, 3}, true, 0.25f, 0.25f},
      {"T at an end point", {0, 0}, {4, 0}, {2, 0}, {2, 5}, true, 0.5f, 0.0f},
      {"shared end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, 1.0f, 0.0f},
      {"would cross beyond the end", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, 0, 0},
      {"parallel apart", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, 0, 0},
      {"collinear disjoint", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false, 0, 0},
      {"collinear overlapping", {0, 0}, {4, 0}, {3, 0}, {6, 0}, true, 0.75f, 0.0f},
      {"collinear, b covers a's start", {1, 0}, {4, 0}, {6, 0}, {0, 0}, true, 0.0f, 5.0f / 6.0f},
      {"collinear touching ends", {0, 0}, {1, 0}, {1, 0}, {2, 0}, true, 1.0f, 0.0f},
      {"a is a point on b", {2, 0}, {2, 0}, {0, 0}, {4, 0}, true, 0.0f, 0.5f},
      {"a is a point off b", {2, 1}, {2, 1}, {0, 0}, {4, 0}, false, 0, 0},
      {"both the same point", {1, 1}, {1, 1}, {1, 1}, {1, 1}, true, 0.0f, 0.0f},
      {"both points apart", {1, 1}, {1, 1}, {1, 2}, {1, 2}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = IntersectSegments(c.a0, c.a1, c.b0, c.b1);
    ASSERT_EQ(h.has_value(), c.hit);
    // Rows without a hit hold zeros for `t` and `u` merely as filler.
    if (!h) continue;
    EXPECT_NEAR(h->t, c.t, 1e-5f);
    EXPECT_NEAR(h->u, c.u, 1e-5f);
    Vec2 expected = Vec2::Lerp(c.a0, c.a1, c.t);
    EXPECT_NEAR(h->point.x, expected.x, 1e-4f);
    EXPECT_NEAR(h->point.y, expected.y, 1e-4f);
    // Symmetric as a yes/no question.
    EXPECT_TRUE(SegmentsIntersect(c.b0, c.b1, c.a0, c.a1));
  }
}

TEST(Geometry, DistancePointSegment) {
  EXPECT_FLOAT_EQ(DistancePointSegment({2, 3}, {0, 0}, {4, 0}), 3.0f);    // over the middle
  EXPECT_FLOAT_EQ(DistancePointSegment({7, 4}, {0, 0}, {4, 0}), 5.0f);    // past the end
  EXPECT_FLOAT_EQ(DistancePointSegment({-3, -4}, {0, 0}, {4, 0}), 5.0f);  // before the start
  EXPECT_FLOAT_EQ(DistancePointSegment({3, 4}, {0, 0}, {0, 0}), 5.0f);    // zero length
  // Projecting onto a segment of no length would divide by its squared length, zero; the answer
  // has to be its one point.
  Vec2 c = ClosestPointOnSegment({1, 5}, {0, 0}, {0, 0});
  EXPECT_EQ(c, Vec2(0, 0));
}

TEST(Geometry, PointInPathsEvenOdd) {
  struct Case {
    const char* name;
    std::vector<Path> paths;
    Vec2 p;
    bool inside;
  };
  const Path outer{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  // Outer and hole run in the same direction, so counting turns would fill the hole. Even-odd
  // leaves it open: a line from (0, 0) outwards crosses both squares, and two crossings mean
  // outside.
  const Path hole{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
  const Path far{{20, 20}, {24, 20}, {24, 24}};
  // The paths of a row are counted together. At (-1, 4) a line to the right runs level with the
  // square's top corners, where counting a vertex carelessly could give an odd number. (2, 1.8)
  // lies above the point where the eight's lobes meet, so it is in neither.
  const Case cases[] = {
      {"square centre", {kSquare}, {2, 2}, true},
      {"square outside", {kSquare}, {5, 2}, false},
      {"level with a vertex, outside", {kSquare}, {-1, 4}, false},
      {"U left arm", {kU}, {0.5f, 3}, true},
      {"U right arm", {kU}, {3.5f, 3}, true},
      {"U base", {kU}, {2, 0.5f}, true},
      {"U notch", {kU}, {2, 3}, false},
      {"U above the notch", {kU}, {2, 5}, false},
      {"eight left lobe", {kEight}, {0.5f, 1}, true},
      {"eight right lobe", {kEight}, {3.5f, 1}, true},
      {"eight above the crossing", {kEight}, {2, 1.8f}, false},
      {"eight below the crossing", {kEight}, {2, 0.2f}, false},
      {"pentagram point", {Pentagram()}, {0, 8}, true},
      {"pentagram centre (wound twice)", {Pentagram()}, {0, 0}, false},
      {"ring solid part", {outer, hole}, {5, 5}, true},
      {"ring hole", {outer, hole}, {0, 0}, false},
      {"second separate part", {kSquare, far}, {23, 21}, true},
      {"two-point path has no inside", {Path{{0, 0}, {4, 4}}}, {2, 2}, false},
      {"short path ignored, others count", {Path{{0, 0}, {9, 9}}, kSquare}, {1, 1}, true},
      {"repeated points are harmless", {Path{{0, 0}, {0, 0}, {4, 0}, {4, 4}, {4, 4}, {0, 4}}}, {2, 2}, true},
      {"no paths", {}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointInPaths(c.p, c.paths), c.inside);
  }
}

TEST(Geometry, RayAgainstCircleSegmentAndPaths) {
  // Circle ahead.
  auto h = RayCircle({-5, 0}, {1, 0}, 100, {0, 0}, 1);
  // Stops before an empty result is dereferenced. From x = -5 the near side of the unit circle is
  // at -1, so the distance is 4 and the limit of 3.9 below falls just short.
  ASSERT_TRUE(h);
  EXPECT_NEAR(h->distance, 4.0f, 1e-5f);
  EXPECT_NEAR(h->normal.x, -1.0f, 1e-5f);
  EXPECT_FALSE(RayCircle({-5, 0}, {1, 0}, 3.9f, {0, 0}, 1));  // too short
  EXPECT_FALSE(RayCircle({-5, 0}, {-1, 0}, 100, {0, 0}, 1));  // behind
  EXPECT_FALSE(RayCircle({-5, 2}, {1, 0}, 100, {0, 0}, 1));   // passes by
  h = RayCircle({0.5f, 0}, {0, 1}, 10, {0, 0}, 1);            // starts inside
  ASSERT_TRUE(h);
  // A start inside has no surface point to take a normal from, so it gives distance 0 and the
  // reversed direction.
  EXPECT_EQ(h->distance, 0.0f);
  EXPECT_EQ(h->normal, Vec2(0, -1));

  // Segment: the normal faces the ray from either side.
  for (float dir : {1.0f, -1.0f}) {
    auto s = RaySegment({0, -3 * dir}, {0, dir}, 10, {-1, 0}, {1, 0});
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->distance, 3.0f, 1e-5f);
    EXPECT_NEAR(s->normal.y, -dir, 1e-6f);
  }
  // Along the segment's own line: nearest end, normal -dir.
  auto along = RaySegment({-5, 0}, {1, 0}, 10, {-1, 0}, {1, 0});
  ASSERT_TRUE(along);
  EXPECT_NEAR(along->distance, 4.0f, 1e-5f);
  EXPECT_EQ(along->normal, Vec2(-1, 0));
  EXPECT_FALSE(RaySegment({-5, 0.5f}, {1, 0}, 10, {-1, 0}, {1, 0}));

  // Concave U from above, straight down the notch: hits the base's top at y = 1.
  auto u = RayPaths({2, 6}, {0, -1}, 100, {kU}, true);
  ASSERT_TRUE(u);
  EXPECT_NEAR(u->distance, 5.0f, 1e-5f);
  EXPECT_NEAR(u->normal.y, 1.0f, 1e-6f);
  // Start inside the left arm: distance 0, normal -dir. As an open chain there is no inside.
  auto in = RayPaths({0.5f, 3}, {1, 0}, 100, {kU}, true);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->distance, 0.0f);
  EXPECT_EQ(in->normal, Vec2(-1, 0));
  // The last argument chooses between filled and open. The arm spans x 0 to 1, so without an
  // inside the ray from 0.5 runs on to the arm's right wall, 0.5 away.
  auto chain = RayPaths({0.5f, 3}, {1, 0}, 100, {kU}, false);
  ASSERT_TRUE(chain);
  EXPECT_NEAR(chain->distance, 0.5f, 1e-5f);

  EXPECT_TRUE(RayAabb({-5, 0.5f}, {1, 0}, 10, Aabb{{0, 0}, {1, 1}}));
  EXPECT_FALSE(RayAabb({-5, 0.5f}, {1, 0}, 4, Aabb{{0, 0}, {1, 1}}));
  EXPECT_FALSE(RayAabb({-5, 2}, {1, 0}, 10, Aabb{{0, 0}, {1, 1}}));
}

TEST(Geometry, OverlapEveryPairOfKinds) {
  const Shape circle = Shape::MakeCircle({0, 0}, 1);
  const Shape box = Shape::MakeBox({{0, 0}, {2, 2}, 45});  // a diamond reaching (±1.414, 0)
  const Shape u = Shape::MakePolygon({kU});
  const Shape chain = Shape::MakeChain({{-3, 0}, {3, 0}});
  struct Case {
    const char* name;
    Shape a, b;
    bool overlap;
  };
  // Touching counts as overlap: unit circles 2 apart do, 2.01 apart do not. The circle at (1.6,
  // 1.6) is 2.26 from the diamond's centre, 1.26 less its radius, and so clears the edge at 1
  // although the bounding boxes overlap. In the U notch the walls are 1 from x = 2, between the
  // radii 0.9 and 1.05. Where one shape lies wholly inside another no edges cross, so edge tests
  // alone would miss it.
  const Case cases[] = {
      {"circle-circle touching", circle, Shape::MakeCircle({2, 0}, 1), true},
      {"circle-circle apart", circle, Shape::MakeCircle({2.01f, 0}, 1), false},
      {"circle-box near a corner", Shape::MakeCircle({2.3f, 0}, 1), box, true},
      {"circle-box beside an edge", Shape::MakeCircle({1.6f, 1.6f}, 1), box, false},
      {"circle wholly inside box", Shape::MakeCircle({0, 0}, 0.1f), box, true},
      {"box wholly inside circle", Shape::MakeBox({{0, 0}, {0.2f, 0.2f}, 30}), circle, true},
      {"circle in U notch", Shape::MakeCircle({2, 3}, 0.9f), u, false},
      {"circle reaching U arm", Shape::MakeCircle({2, 3}, 1.05f), u, true},
      {"circle inside U base", Shape::MakeCircle({2, 0.5f}, 0.2f), u, true},
      {"circle-chain crossing", Shape::MakeCircle({0, 0.5f}, 1), chain, true},
      {"circle-chain beside", Shape::MakeCircle({0, 1.5f}, 1), chain, false},
      {"box-box rotated corner in", box, Shape::MakeBox({{2.3f, 0}, {2, 2}, 0}), true},
      {"box-box apart", box, Shape::MakeBox({{2.5f, 0}, {2, 2}, 0}), false},
      {"box inside box", Shape::MakeBox({{0, 0}, {10, 10}, 10}), box, true},
      {"box in U notch", Shape::MakeBox({{2, 3}, {1.5f, 1.5f}, 0}), u, false},
      {"box across U arm", Shape::MakeBox({{2, 3}, {2.5f, 1}, 0}), u, true},
      {"box-chain crossing", box, chain, true},
      {"box-chain beside", Shape::MakeBox({{0, 2}, {1, 1}, 0}), chain, false},
      {"polygon inside polygon", Shape::MakePolygon({kSquare}), Shape::MakeBox({{2, 2}, {1, 1}, 0}), true},
      {"polygon in a hole",
       Shape::MakePolygon({Path{{-9, -9}, {9, -9}, {9, 9}, {-9, 9}}, Path{{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}}),
       Shape::MakeBox({{0, 0}, {1, 1}, 0}), false},
      {"eight lobe holds a box", Shape::MakePolygon({kEight}), Shape::MakeBox({{0.7f, 1}, {0.2f, 0.2f}, 0}), true},
      {"box between the eight's lobes", Shape::MakePolygon({kEight}), Shape::MakeBox({{2, 1.85f}, {0.2f, 0.2f}, 0}),
       false},
      {"chain wholly inside polygon", Shape::MakePolygon({kSquare}), Shape::MakeChain({{1, 1}, {2, 2}}), true},
      {"chain in U notch", u, Shape::MakeChain({{2, 2}, {2, 5}}), false},
      {"chain-chain crossing", chain, Shape::MakeChain({{0, -1}, {0, 1}}), true},
      {"chain-chain parallel", chain, Shape::MakeChain({{-3, 1}, {3, 1}}), false},
      {"chain does not fill: circle inside a closed chain",
       Shape::MakeChain(Path{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}}), circle, false},
      {"none overlaps nothing", Shape{}, circle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap);
  }
}

TEST(Geometry, DegenerateInputStaysFinite) {
  // Shapes that cannot exist are None, never NaN-bearing.
  EXPECT_EQ(Shape::MakePolygon({Path{{0, 0}, {1, 1}}}).kind, ShapeKind::None);
  EXPECT_EQ(Shape::MakeChain({{1, 1}}).kind, ShapeKind::None);
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Shape::MakeCircle({nan, 0}, 1).kind, ShapeKind::None);
  // One NaN coordinate rejects the whole shape. Ordered comparisons with NaN are false, so letting
  // it in could make later tests answer wrongly.
  EXPECT_EQ(Shape::MakePolygon({Path{{0, 0}, {1, nan}, {1, 1}}}).kind, ShapeKind::None);

  // A zero-size box and a zero-radius circle still work as points.
  Shape dot = Shape::MakeBox({{1, 1}, {0, 0}, 0});
  EXPECT_TRUE(Overlap(dot, Shape::MakeCircle({1, 1.5f}, 0.5f)));
  // A box without area contains nothing, not even its own centre, although it can still overlap.
  EXPECT_FALSE(ContainsPoint(dot, {1, 1}));
  Shape point = Shape::MakeCircle({0, 0}, 0);
  EXPECT_TRUE(Overlap(point, Shape::MakeChain({{-1, 0}, {1, 0}})));

  // Rays against zero-length edges and zero-radius circles.
  const Path repeated{{0, 0}, {0, 0}, {0, 0}};
  // Each edge here has zero length, so dividing by it to get a direction would give NaN; the ray
  // must still meet the point 1 unit ahead.
  auto h = RayPaths({-1, 0}, {1, 0}, 5, {repeated}, false);
  ASSERT_TRUE(h);
  EXPECT_TRUE(Finite(*h));
  EXPECT_NEAR(h->distance, 1.0f, 1e-6f);
  auto c = RayCircle({-1, 0}, {1, 0}, 5, {0, 0}, 0);
  ASSERT_TRUE(c);
  EXPECT_TRUE(Finite(*c));
  // With radius 0 the hit point is the centre and offers no outward direction, so the normal is
  // the reversed ray.
  EXPECT_EQ(c->normal, Vec2(-1, 0));
  // Grazing a circle's tangent point.
  auto g = RayCircle({-5, 1}, {1, 0}, 10, {0, 0}, 1);
  // At y = 1 the ray only touches the circle, at (0, 1). The usual distance formula then takes the
  // root of zero, and rounding to just below zero would give NaN.
  ASSERT_TRUE(g);
  EXPECT_TRUE(Finite(*g));
}
