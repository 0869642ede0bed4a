/*
 * Supplies the plane geometry behind the colliders: affine maps, segment and ray intersection,
 * containment, overlap and bounds. Overlap(), ContainsPoint(), Raycast() and Bounds() switch on a
 * shape's kind and pass its data to the specific routines above them. Polygons combine their paths
 * by the even-odd rule, while chains are bare boundaries without an inside. Coordinates arrive as
 * floats, most intermediate work is done in double, and touching counts as meeting in the segment
 * and circle tests.
 */
#include "platform/physics/Geometry.h"

#include <cmath>
#include <limits>
#include <span>

namespace platform::geometry {
namespace {

// Sums and cross products run in double so that near-parallel and near-touching cases stay
// consistent at arena scales.
struct D2 {
  double x, y;
};
D2 ToD(Vec2 v) { return {v.x, v.y}; }
D2 Sub(D2 a, D2 b) { return {a.x - b.x, a.y - b.y}; }
double Dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
double Cross(D2 a, D2 b) { return a.x * b.y - a.y * b.x; }
double Len2(D2 a) { return Dot(a, a); }

constexpr double kParamEps = 1e-9;
// Points closer than this (relative to the coordinates' magnitude) count as touching.
double PointEps(D2 a, D2 b) { return 1e-7 * (1.0 + std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y)); }

// Parameter of the projection of p onto segment a-b, clamped to 0..1.
double ProjectParam(D2 p, D2 a, D2 b) {
  D2 e = Sub(b, a);
  double l2 = Len2(e);
  // A zero-length segment projects to its first point, which also avoids dividing by zero.
  if (l2 <= 0.0) return 0.0;
  return std::clamp(Dot(Sub(p, a), e) / l2, 0.0, 1.0);
}

// Takes the edge's perpendicular and flips it if it points along `dir`, so the normal faces the
// ray's source whatever the winding. Edge (1, 0) with dir (0, 1) gives (0, 1), then (0, -1) after
// the flip. An edge without length yields -dir.
Vec2 FacingNormal(Vec2 edge, Vec2 dir) {
  Vec2 n = Vec2{-edge.y, edge.x}.Normalized();
  if (n.SqrLength() == 0.0f) return -dir;
  return Vec2::Dot(n, dir) > 0.0f ? -n : n;
}

// Calls `fn` on consecutive point pairs and stops at the first true. Four points make four edges
// when closed, the last joining back to the first, and three when open. Callers that need to see
// each edge return false from `fn`.
template <class Fn>
bool AnyEdge(const Path& path, bool closed, Fn&& fn) {
  size_t n = path.size();
  if (n < 2) return false;
  size_t edges = closed ? n : n - 1;
  for (size_t i = 0; i < edges; ++i)
    if (fn(path[i], path[(i + 1) % n])) return true;
  return false;
}

bool ChainUsable(const Path& p) { return p.size() >= 2; }

}  // namespace

// The product applies `o` first and this map second, so the order of the factors matters.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.m00 = m00 * o.m00 + m01 * o.m10;
  r.m01 = m00 * o.m01 + m01 * o.m11;
  r.m10 = m10 * o.m00 + m11 * o.m10;
  r.m11 = m10 * o.m01 + m11 * o.m11;
  r.tx = m00 * o.tx + m01 * o.ty + tx;
  r.ty = m10 * o.tx + m11 * o.ty + ty;
  return r;
}

bool Affine2::IsFinite() const {
  return std::isfinite(m00) && std::isfinite(m01) && std::isfinite(m10) && std::isfinite(m11) && std::isfinite(tx) &&
         std::isfinite(ty);
}

Affine2 Affine2::Trs(Vec2 position, float degrees, Vec2 scale) {
  float c = 1.0f, s = 0.0f;
  if (degrees != 0.0f) {
    float r = degrees * kDeg2Rad;
    c = std::cos(r);
    s = std::sin(r);
  }
  return FromParts(position, c, s, scale);
}

// The scale acts before the rotation. With c = 0, s = 1 and scale (2, 3), the local point (1, 0)
// lands at (0, 2) plus the position.
Affine2 Affine2::FromParts(Vec2 position, float c, float s, Vec2 scale) {
  Affine2 a;
  a.m00 = c * scale.x;
  a.m01 = -s * scale.y;
  a.m10 = s * scale.x;
  a.m11 = c * scale.y;
  a.tx = position.x;
  a.ty = position.y;
  return a;
}

// Solves a0 + r*t = b0 + s*u, where t runs along the first segment and u along the second.
// Zero-length segments are handled first because the later steps divide by the squared or plain
// lengths.
std::optional<SegmentHit> IntersectSegments(Vec2 fa0, Vec2 fa1, Vec2 fb0, Vec2 fb1) {
  D2 a0 = ToD(fa0), a1 = ToD(fa1), b0 = ToD(fb0), b1 = ToD(fb1);
  D2 r = Sub(a1, a0), s = Sub(b1, b0), q = Sub(b0, a0);
  double rr = Len2(r), ss = Len2(s);
  double eps = PointEps(a0, b0);
  auto make = [&](double t, double u) {
    SegmentHit h;
    h.t = static_cast<float>(std::clamp(t, 0.0, 1.0));
    h.u = static_cast<float>(std::clamp(u, 0.0, 1.0));
    // The point is built from the clamped t, so a hit accepted through the tolerance still lies on
    // the first segment, up to rounding.
    h.point = {static_cast<float>(a0.x + r.x * h.t), static_cast<float>(a0.y + r.y * h.t)};
    return h;
  };
  if (rr <= 0.0 && ss <= 0.0) {
    if (Len2(q) <= eps * eps) return make(0.0, 0.0);
    return std::nullopt;
  }
  if (rr <= 0.0) {  // a is a point
    double u = ProjectParam(a0, b0, b1);
    D2 c{b0.x + s.x * u, b0.y + s.y * u};
    if (Len2(Sub(a0, c)) <= eps * eps) return make(0.0, u);
    return std::nullopt;
  }
  if (ss <= 0.0) {  // b is a point
    double t = ProjectParam(b0, a0, a1);
    D2 c{a0.x + r.x * t, a0.y + r.y * t};
    if (Len2(Sub(b0, c)) <= eps * eps) return make(t, 0.0);
    return std::nullopt;
  }
  double denom = Cross(r, s);
  double lr = std::sqrt(rr), ls = std::sqrt(ss);
  // The cross product is compared with the product of the lengths, which makes this a limit on the
  // angle between the segments, independent of how long they are.
  if (std::fabs(denom) <= 1e-12 * lr * ls) {
    // Parallel: only collinear segments can meet.
    if (std::fabs(Cross(q, r)) / lr > eps) return std::nullopt;
    // Both ends of b are expressed as parameters along a, and the overlap of the two ranges is the
    // shared stretch. For a from (0, 0) to (4, 0) and b from (6, 0) to (2, 0), t0 is 1.5 and t1 is
    // 0.5, so the range is 0.5..1 and the reported point is (2, 0), with u = 1.
    double t0 = Dot(q, r) / rr;
    double t1 = Dot(Sub(b1, a0), r) / rr;
    double lo = std::max(0.0, std::min(t0, t1));
    double hi = std::min(1.0, std::max(t0, t1));
    double slack = eps / lr;
    if (lo > hi + slack) return std::nullopt;
    // lo can exceed 1 by the slack when the segments just touch end to end.
    double t = std::min(lo, 1.0);
    D2 p{a0.x + r.x * t, a0.y + r.y * t};
    return make(t, ProjectParam(p, b0, b1));
  }
  // For a from (0, 0) to (4, 0) and b from (1, -1) to (1, 1), denom is 8, t is 2/8 = 0.25 and u is
  // 4/8 = 0.5, which meet at (1, 0).
  double t = Cross(q, s) / denom;
  double u = Cross(q, r) / denom;
  // Tolerance in length units along each segment, so touching at an end point counts.
  double tt = eps / lr, tu = eps / ls;
  if (t < -tt - kParamEps || t > 1.0 + tt + kParamEps || u < -tu - kParamEps || u > 1.0 + tu + kParamEps)
    return std::nullopt;
  return make(t, u);
}

Vec2 ClosestPointOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  double t = ProjectParam(ToD(p), ToD(a), ToD(b));
  return {static_cast<float>(a.x + (static_cast<double>(b.x) - a.x) * t),
          static_cast<float>(a.y + (static_cast<double>(b.y) - a.y) * t)};
}

float DistancePointSegment(Vec2 p, Vec2 a, Vec2 b) {
  D2 dp = ToD(p), da = ToD(a), db = ToD(b);
  double t = ProjectParam(dp, da, db);
  D2 c{da.x + (db.x - da.x) * t, da.y + (db.y - da.y) * t};
  return static_cast<float>(std::sqrt(Len2(Sub(dp, c))));
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside. In a
// square from (0, 0) to (1, 1), the point (0.5, 0.5) crosses the right edge but not the left one,
// so the flag flips once.
bool PointInPath(Vec2 fp, const Path& path) {
  size_t n = path.size();
  if (n < 3) return false;
  bool inside = false;
  double px = fp.x, py = fp.y;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    double ax = path[j].x, ay = path[j].y, bx = path[i].x, by = path[i].y;
    // Half-open in y, so a ray through a vertex counts it once and flat edges never count.
    if ((ay > py) != (by > py)) {
      // The two ends lie on different sides of py here, so by - ay cannot be zero.
      double x = ax + (py - ay) * (bx - ax) / (by - ay);
      if (px < x) inside = !inside;
    }
  }
  return inside;
}

// Each path containing the point flips the answer, so a path nested in another acts as a hole: a
// point inside both flips twice and counts as outside.
bool PointInPaths(Vec2 p, const std::vector<Path>& paths) {
  bool inside = false;
  for (const Path& path : paths)
    if (PointInPath(p, path)) inside = !inside;
  return inside;
}

// Solves the quadratic for the nearer crossing, leaving out the squared length of `dir`, so `dir`
// must be a unit vector. From (0, 0) along (1, 0) to a circle of radius 2 at (5, 0): c = 21, b =
// -5, disc = 4, and the distance is 5 - 2 = 3. A start inside or on the circle hits at distance 0.
std::optional<RayHit> RayCircle(Vec2 origin, Vec2 dir, float maxDistance, Vec2 center, float radius) {
  D2 m = Sub(ToD(origin), ToD(center));
  D2 d = ToD(dir);
  double r = std::fabs(static_cast<double>(radius));
  double c = Len2(m) - r * r;
  if (c <= 0.0) return RayHit{0.0f, origin, -dir};
  double b = Dot(m, d);
  if (b > 0.0) return std::nullopt;  // outside and heading away
  double disc = b * b - c;
  if (disc < 0.0) return std::nullopt;
  double t = std::max(0.0, -b - std::sqrt(disc));
  if (t > maxDistance) return std::nullopt;
  RayHit h;
  h.distance = static_cast<float>(t);
  h.point = {static_cast<float>(origin.x + d.x * t), static_cast<float>(origin.y + d.y * t)};
  Vec2 n = (h.point - center).Normalized();
  // Rounding or a zero radius can leave a normal that is zero or points along the ray; -dir
  // replaces it.
  h.normal = n.SqrLength() > 0.0f && Vec2::Dot(n, dir) <= 0.0f ? n : -dir;
  return h;
}

// Solves origin + dir*t = a + e*u, and t is a distance because `dir` is expected to have unit
// length. From (0, 0) along (1, 0) against (3, -1) to (3, 1): denom = 2, t = 6/2 = 3 and u = 1/2,
// with normal (-1, 0).
std::optional<RayHit> RaySegment(Vec2 origin, Vec2 dir, float maxDistance, Vec2 a, Vec2 b) {
  D2 o = ToD(origin), d = ToD(dir), da = ToD(a);
  D2 e = Sub(ToD(b), da);
  D2 q = Sub(da, o);
  double denom = Cross(d, e);
  double le = std::sqrt(Len2(e));
  double eps = PointEps(o, da);
  auto at = [&](double t, Vec2 normal) {
    RayHit h;
    h.distance = static_cast<float>(t);
    h.point = {static_cast<float>(o.x + d.x * t), static_cast<float>(o.y + d.y * t)};
    h.normal = normal;
    return h;
  };
  if (std::fabs(denom) <= 1e-12 * std::max(le, 1e-30)) {
    // Parallel (or a zero-length segment): hit only if the segment lies on the ray's line.
    if (std::fabs(Cross(q, d)) > eps) return std::nullopt;
    // These are the signed distances of both ends along the ray. If both are behind the origin it
    // misses; if they straddle it, the hit is at distance 0.
    double ta = Dot(q, d);
    double tb = Dot(Sub(ToD(b), o), d);
    if (std::max(ta, tb) < -eps) return std::nullopt;
    double t = std::max(0.0, std::min(ta, tb));
    if (t > maxDistance) return std::nullopt;
    return at(t, -dir);
  }
  double t = Cross(q, e) / denom;
  double u = Cross(q, d) / denom;
  double tu = eps / std::max(le, 1e-30);
  if (u < -tu || u > 1.0 + tu) return std::nullopt;
  if (t < -eps || t > maxDistance) return std::nullopt;
  return at(std::max(0.0, t), FacingNormal(b - a, dir));
}

std::optional<RayHit> RayPaths(Vec2 origin, Vec2 dir, float maxDistance, const std::vector<Path>& paths, bool closed) {
  // A filled shape is hit at once from within, whereas an open chain has no inside and goes
  // straight to its edges.
  if (closed && PointInPaths(origin, paths)) return RayHit{0.0f, origin, -dir};
  std::optional<RayHit> best;
  float limit = maxDistance;
  for (const Path& path : paths) {
    if (closed ? path.size() < 3 : path.size() < 2) continue;
    AnyEdge(path, closed, [&](Vec2 a, Vec2 b) {
      if (auto h = RaySegment(origin, dir, limit, a, b); h && (!best || h->distance < best->distance)) {
        best = h;
        // Shrinking the limit lets later edges farther away be rejected inside RaySegment(). On
        // equal distances the earlier edge stays.
        limit = h->distance;
      }
      return false;
    });
  }
  return best;
}

// Narrows the range t0..t1 by the box's extent on each axis, and misses once the range is empty.
// From (0, 0) along (1, 0), a box spanning x 2..4 and y -1..1 leaves 2..4.
bool RayAabb(Vec2 origin, Vec2 dir, float maxDistance, const Aabb& box) {
  if (!box.Valid()) return false;
  double t0 = 0.0, t1 = maxDistance;
  const double o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
  const double lo[2] = {box.min.x, box.min.y}, hi[2] = {box.max.x, box.max.y};
  for (int k = 0; k < 2; ++k) {
    // A ray parallel to this axis's sides never enters or leaves them, so the origin must already
    // lie between them; this also avoids the division.
    if (d[k] == 0.0) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    double inv = 1.0 / d[k];
    double a = (lo[k] - o[k]) * inv, b = (hi[k] - o[k]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    // A little slack keeps grazing hits that the exact test would accept.
    if (t0 > t1 + 1e-6 * (1.0 + t1)) return false;
  }
  return true;
}

std::array<Vec2, 4> BoxCorners(const Box& box) {
  Vec2 h{std::fabs(box.size.x) * 0.5f, std::fabs(box.size.y) * 0.5f};
  const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = box.center + Vec2::Rotate(local[i], box.rotation);
  return out;
}

Shape Shape::MakeCircle(Vec2 center, float radius) {
  Shape s;
  if (!IsFinite(center) || !std::isfinite(radius)) return s;
  s.kind = ShapeKind::Circle;
  s.center = center;
  s.radius = std::fabs(radius);
  return s;
}

Shape Shape::MakeBox(const Box& box) {
  auto c = BoxCorners(box);
  return MakePolygon({Path(c.begin(), c.end())});
}

Shape Shape::MakePolygon(std::vector<Path> paths) {
  Shape s;
  // Unusable paths are dropped one by one, so the rest still form a polygon; with none left the
  // shape keeps its default kind.
  std::erase_if(paths, [](const Path& p) {
    return p.size() < 3 || std::any_of(p.begin(), p.end(), [](Vec2 v) { return !IsFinite(v); });
  });
  if (paths.empty()) return s;
  s.kind = ShapeKind::Polygon;
  s.paths = std::move(paths);
  return s;
}

Shape Shape::MakeChain(Path points) {
  Shape s;
  if (points.size() < 2 || std::any_of(points.begin(), points.end(), [](Vec2 v) { return !IsFinite(v); })) return s;
  s.kind = ShapeKind::Chain;
  s.paths.push_back(std::move(points));
  return s;
}

bool OverlapCircleCircle(Vec2 ca, float ra, Vec2 cb, float rb) {
  double dx = static_cast<double>(ca.x) - cb.x, dy = static_cast<double>(ca.y) - cb.y;
  double r = std::fabs(static_cast<double>(ra)) + std::fabs(static_cast<double>(rb));
  // Squared values avoid a square root, and equality counts as touching: centres (3, 4) apart with
  // radii 2 and 3 give 25 <= 25.
  return dx * dx + dy * dy <= r * r;
}

bool OverlapCirclePolygon(Vec2 c, float r, const std::vector<Path>& paths) {
  // Catches a circle deep inside the polygon, whose edges may all be farther away than the radius.
  if (PointInPaths(c, paths)) return true;
  float rr = std::fabs(r);
  for (const Path& path : paths) {
    if (path.size() < 3) continue;
    if (AnyEdge(path, true, [&](Vec2 a, Vec2 b) { return DistancePointSegment(c, a, b) <= rr; })) return true;
  }
  return false;
}

bool OverlapCircleChain(Vec2 c, float r, const Path& chain) {
  float rr = std::fabs(r);
  return AnyEdge(chain, false, [&](Vec2 a, Vec2 b) { return DistancePointSegment(c, a, b) <= rr; });
}

namespace {

Aabb EdgeBox(Vec2 a, Vec2 b) {
  Aabb e;
  e.Add(a);
  e.Add(b);
  return e;
}

Aabb PathsBox(std::span<const Path> paths, size_t minPoints) {
  Aabb b;
  for (const Path& p : paths)
    if (p.size() >= minPoints)
      for (Vec2 v : p) b.Add(v);
  return b;
}

// A hair of slack for the tolerance of the exact segment test.
float Slack(const Aabb& b) {
  return 1e-6f * (1.0f + std::max({std::fabs(b.min.x), std::fabs(b.min.y), std::fabs(b.max.x), std::fabs(b.max.y)}));
}
Aabb Grown(Aabb b, float s) {
  b.min -= {s, s};
  b.max += {s, s};
  return b;
}

// The result is a proper box only if the inputs overlap, which BoundariesMeet() checks first.
Aabb Intersection(const Aabb& a, const Aabb& b) {
  return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
          {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

struct Edge {
  Vec2 a, b;
  Aabb box;
};

// Edges of `paths` (closed ones need 3 points, open ones 2) whose slightly grown boxes reach
// `region`.
void EdgesIn(std::span<const Path> paths, bool closed, const Aabb& region, float slack, std::vector<Edge>& out) {
  for (const Path& p : paths) {
    if (p.size() < (closed ? 3u : 2u)) continue;
    AnyEdge(p, closed, [&](Vec2 a, Vec2 b) {
      Aabb e = Grown(EdgeBox(a, b), slack);
      if (e.Overlaps(region)) out.push_back({a, b, e});
      return false;
    });
  }
}

// Whether two boundaries (lists of closed or open paths) meet. Only edges reaching the overlap
// of the two bounds are compared, so a small shape against a long web loop stays cheap.
bool BoundariesMeet(std::span<const Path> a, bool aClosed, std::span<const Path> b, bool bClosed) {
  Aabb ba = PathsBox(a, aClosed ? 3 : 2), bb = PathsBox(b, bClosed ? 3 : 2);
  if (!ba.Valid() || !bb.Valid()) return false;
  float slack = std::max(Slack(ba), Slack(bb));
  Aabb ga = Grown(ba, slack), gb = Grown(bb, slack);
  if (!ga.Overlaps(gb)) return false;
  Aabb region = Intersection(ga, gb);
  // Kept per thread so their storage is reused between calls. They still hold the previous call's
  // edges and must be cleared before filling.
  thread_local std::vector<Edge> ea, eb;
  ea.clear();
  eb.clear();
  EdgesIn(a, aClosed, region, slack, ea);
  if (ea.empty()) return false;
  EdgesIn(b, bClosed, region, slack, eb);
  for (const Edge& x : ea)
    for (const Edge& y : eb)
      if (x.box.Overlaps(y.box) && SegmentsIntersect(x.a, x.b, y.a, y.b)) return true;
  return false;
}

}  // namespace

bool OverlapPolygonPolygon(const std::vector<Path>& a, const std::vector<Path>& b) {
  if (BoundariesMeet(a, true, b, true)) return true;
  // With no boundary crossing, every path lies wholly inside or wholly outside the other
  // shape's area, so one vertex per path decides.
  for (const Path& pa : a)
    if (pa.size() >= 3 && PointInPaths(pa[0], b)) return true;
  // The reverse check is needed too: when b lies wholly within a, no vertex of a is inside b.
  for (const Path& pb : b)
    if (pb.size() >= 3 && PointInPaths(pb[0], a)) return true;
  return false;
}

bool OverlapPolygonChain(const std::vector<Path>& polygon, const Path& chain) {
  if (!ChainUsable(chain)) return false;
  if (BoundariesMeet(std::span<const Path>(&chain, 1), false, polygon, true)) return true;
  // Without a crossing the whole chain is on one side of the boundary, so its first point decides.
  return PointInPaths(chain[0], polygon);
}

bool OverlapChainChain(const Path& a, const Path& b) {
  if (!ChainUsable(a) || !ChainUsable(b)) return false;
  return BoundariesMeet(std::span<const Path>(&a, 1), false, std::span<const Path>(&b, 1), false);
}

bool Overlap(const Shape& a, const Shape& b) {
  using K = ShapeKind;
  if (a.kind == K::None || b.kind == K::None) return false;
  // Swapping puts the lower kind first, so the switch handles each mixed pair in one order. The
  // swapped call cannot swap again.
  if (a.kind > b.kind) return Overlap(b, a);  // order: Circle < Polygon < Chain
  switch (a.kind) {
    case K::Circle:
      if (b.kind == K::Circle) return OverlapCircleCircle(a.center, a.radius, b.center, b.radius);
      if (b.kind == K::Polygon) return OverlapCirclePolygon(a.center, a.radius, b.paths);
      // A chain shape carries its points in a single path, as MakeChain() and
      // EdgeCollider2D::BuildShape() store them.
      return OverlapCircleChain(a.center, a.radius, b.paths[0]);
    case K::Polygon:
      if (b.kind == K::Polygon) return OverlapPolygonPolygon(a.paths, b.paths);
      return OverlapPolygonChain(a.paths, b.paths[0]);
    case K::Chain:
      return OverlapChainChain(a.paths[0], b.paths[0]);
    case K::None:
      break;
  }
  return false;
}

bool ContainsPoint(const Shape& shape, Vec2 p) {
  switch (shape.kind) {
    case ShapeKind::Circle: {
      double dx = static_cast<double>(p.x) - shape.center.x, dy = static_cast<double>(p.y) - shape.center.y;
      return dx * dx + dy * dy <= static_cast<double>(shape.radius) * shape.radius;
    }
    case ShapeKind::Polygon:
      return PointInPaths(p, shape.paths);
    default:
      return false;
  }
}

std::optional<RayHit> Raycast(const Shape& shape, Vec2 origin, Vec2 dir, float maxDistance) {
  switch (shape.kind) {
    case ShapeKind::Circle:
      return RayCircle(origin, dir, maxDistance, shape.center, shape.radius);
    case ShapeKind::Polygon:
      return RayPaths(origin, dir, maxDistance, shape.paths, true);
    case ShapeKind::Chain:
      return RayPaths(origin, dir, maxDistance, shape.paths, false);
    case ShapeKind::None:
      break;
  }
  return std::nullopt;
}

// A shape of kind None returns the untouched default box; Collider2D::Bounds() tests for validity
// and falls back to the object's position.
Aabb Bounds(const Shape& shape) {
  Aabb b;
  switch (shape.kind) {
    case ShapeKind::Circle:
      b.min = {shape.center.x - shape.radius, shape.center.y - shape.radius};
      b.max = {shape.center.x + shape.radius, shape.center.y + shape.radius};
      break;
    case ShapeKind::Polygon:
    case ShapeKind::Chain:
      for (const Path& p : shape.paths)
        for (Vec2 v : p) b.Add(v);
      break;
    case ShapeKind::None:
      break;
  }
  return b;
}

}  // namespace platform::geometry
