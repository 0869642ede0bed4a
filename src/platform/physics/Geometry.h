#pragma once
// Exact 2D geometry for collision: segment tests, even-odd point-in-polygon, ray casts and
// overlap tests between circles, boxes, polygons (lists of closed paths) and edge chains.
// Pure functions on world-space shapes; every result is finite for finite input, and
// degenerate input (zero-length edges, paths with fewer than 3 points, zero radii) is
// handled rather than refused.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace platform::geometry {

/// A list of points. As a polygon path it is closed (the last point joins the first); as an
/// edge chain it is open.
using Path = std::vector<Vec2>;

/// A 2D affine map: p' = M p + t. Composes like matrices: (a * b)(p) = a(b(p)).
struct Affine2 {
  float m00 = 1.0f, m01 = 0.0f, m10 = 0.0f, m11 = 1.0f;
  float tx = 0.0f, ty = 0.0f;
  Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;
  bool IsFinite() const;
  bool operator==(const Affine2&) const = default;
  /// Scale, then rotate counter-clockwise by `degrees`, then translate (one Transform level).
  static Affine2 Trs(Vec2 position, float degrees, Vec2 scale);
  /// The same from the rotation's cosine and sine.
  static Affine2 FromParts(Vec2 position, float cosine, float sine, Vec2 scale);
};

/// Where two segments meet: `t` along the first (0..1), `u` along the second (0..1).
struct SegmentHit {
  float t = 0.0f;
  float u = 0.0f;
  Vec2 point;
};

/// Intersection of segments a0-a1 and b0-b1 (touching counts). For collinear overlapping
/// segments, the overlap point nearest a0. Zero-length segments act as points.
std::optional<SegmentHit> IntersectSegments(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1);
inline bool SegmentsIntersect(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
  return IntersectSegments(a0, a1, b0, b1).has_value();
}

/// The point of segment a-b nearest p (a itself when the segment has zero length).
Vec2 ClosestPointOnSegment(Vec2 p, Vec2 a, Vec2 b);
/// Distance from p to segment a-b.
float DistancePointSegment(Vec2 p, Vec2 a, Vec2 b);

/// Inside one closed path by the even-odd rule (a ray from p crosses the path an odd number
/// of times). Paths with fewer than 3 points have no inside. Points exactly on the boundary
/// fall on either side.
bool PointInPath(Vec2 p, const Path& path);
/// Inside a list of closed paths by the even-odd rule counted over all paths together, so a
/// path inside another makes a hole and a self-crossing loop is filled where it winds oddly.
bool PointInPaths(Vec2 p, const std::vector<Path>& paths);

/// A ray hit: distance from the origin along the unit direction, the point, and the unit
/// normal of the surface, facing against the ray.
struct RayHit {
  float distance = 0.0f;
  Vec2 point;
  Vec2 normal;
};

/// Ray (unit `dir`, length `maxDistance`) against a filled circle. Starting inside (or on) the
/// circle hits at distance 0 with normal -dir.
std::optional<RayHit> RayCircle(Vec2 origin, Vec2 dir, float maxDistance, Vec2 center, float radius);
/// Ray against a segment. A ray running along the segment hits its nearest point with normal
/// -dir.
std::optional<RayHit> RaySegment(Vec2 origin, Vec2 dir, float maxDistance, Vec2 a, Vec2 b);
/// Ray against paths: `closed` = filled polygon paths (even-odd; starting inside hits at 0 with
/// normal -dir), otherwise each path is an open chain with no inside.
std::optional<RayHit> RayPaths(Vec2 origin, Vec2 dir, float maxDistance, const std::vector<Path>& paths, bool closed);
/// Whether a ray (unit `dir`, length `maxDistance`) touches an axis-aligned box.
bool RayAabb(Vec2 origin, Vec2 dir, float maxDistance, const Aabb& box);

/// A rotated rectangle: centre, full size, rotation in degrees counter-clockwise.
struct Box {
  Vec2 center;
  Vec2 size{1.0f, 1.0f};
  float rotation = 0.0f;
};
/// The corners of a box, counter-clockwise for a positive size.
std::array<Vec2, 4> BoxCorners(const Box& box);

enum class ShapeKind { None, Circle, Polygon, Chain };

/// A shape in world space. Circle: `center`, `radius`. Polygon: `paths`, each closed, filled by
/// the even-odd rule (a box is one path of its 4 corners). Chain: `paths[0]` is the open chain.
/// None overlaps nothing and is never hit.
struct Shape {
  ShapeKind kind = ShapeKind::None;
  Vec2 center;
  float radius = 0.0f;
  std::vector<Path> paths;

  static Shape MakeCircle(Vec2 center, float radius);
  static Shape MakeBox(const Box& box);
  /// Paths with fewer than 3 points are dropped; no path left gives None.
  static Shape MakePolygon(std::vector<Path> paths);
  /// Fewer than 2 points gives None.
  static Shape MakeChain(Path points);
};

/// Whether two shapes share at least one point (touching counts). A polygon overlaps when the
/// boundaries meet or one shape lies inside the other's filled area; chains have no inside.
bool Overlap(const Shape& a, const Shape& b);
bool OverlapCircleCircle(Vec2 ca, float ra, Vec2 cb, float rb);
bool OverlapCirclePolygon(Vec2 c, float r, const std::vector<Path>& paths);
bool OverlapCircleChain(Vec2 c, float r, const Path& chain);
bool OverlapPolygonPolygon(const std::vector<Path>& a, const std::vector<Path>& b);
bool OverlapPolygonChain(const std::vector<Path>& polygon, const Path& chain);
bool OverlapChainChain(const Path& a, const Path& b);

/// Inside the filled area (circle or polygon); chains and None contain nothing.
bool ContainsPoint(const Shape& shape, Vec2 p);
/// Ray cast against a shape (filled shapes report a start inside at distance 0, normal -dir).
std::optional<RayHit> Raycast(const Shape& shape, Vec2 origin, Vec2 dir, float maxDistance);
/// Tight axis-aligned bounds; invalid (min > max) for None.
Aabb Bounds(const Shape& shape);

}  // namespace platform::geometry
