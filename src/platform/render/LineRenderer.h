#pragma once
// A polyline through a list of positions, in world units (or the object's local units when
// `useWorldSpace` is off), with a width and colour that run from start to end.
#include <vector>

#include "platform/core/Tintable.h"
#include "platform/render/Drawable.h"

namespace platform {

class LineRenderer : public Drawable, public Tintable {
 public:
  /// Positions read as world points (true) or points local to the object (false).
  bool useWorldSpace = true;
  /// Width in world units (local units times the object's scale when not in world space)...
  float widthMultiplier = 0.1f;
  /// ...times these factors, which run linearly along the line's length.
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  /// Colours that run linearly along the line's length.
  Color startColor = Color::White();
  Color endColor = Color::White();
  /// Material colour: multiplies both ends (tweens and fades act on this).
  Color color = Color::White();
  /// Joins the last position back to the first.
  bool loop = false;
  /// Round ends on an open line.
  bool roundCaps = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Grows with copies of the last position (or the origin) or cuts the list.
  void SetPositionCount(int count);
  /// Out-of-range indices are ignored (logged).
  void SetPosition(int index, Vec2 position);
  /// The origin for an out-of-range index.
  Vec2 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec2>& positions) { positions_ = positions; }
  const std::vector<Vec2>& positions() const { return positions_; }

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  /// Step 13: draws the polyline.
  void Draw(DrawContext& ctx) override;

 private:
  std::vector<Vec2> positions_;
  std::vector<Vec2> world_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
};

}  // namespace platform
