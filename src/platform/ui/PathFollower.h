#pragma once
// Moves a UI object along a path on the canvas at a steady speed. Assigning a path starts the
// motion from where the object is now, through every point of the path in order; at the last
// point the object stops there and `onReachedEnd` runs once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiEvent.h"

namespace platform {

/// A polyline in canvas pixels (origin top left, y down).
struct CanvasPath {
  std::vector<Vec2> points;
};

class PathFollower : public Component {
 public:
  /// Canvas pixels per second along the path (0 or less: it does not move).
  float speed = 1000.0f;
  /// Advance in real time (moves while the game is paused), else in game time.
  bool unscaledTime = true;
  /// Turn the object to face its direction of motion (local rotation, degrees counter-clockwise
  /// as seen, plus `facingOffset`; 0 faces right).
  bool faceMotion = false;
  float facingOffset = 0.0f;
  /// Runs once when the object arrives at the path's last point (in the per-frame hook).
  UiEvent<> onReachedEnd;

  /// Start following `path` from the object's current canvas position. An empty path stops the
  /// motion and reports nothing.
  void SetPath(const CanvasPath& path);
  /// Stop where it is (no report).
  void Stop() { moving_ = false; }
  bool Moving() const { return moving_; }
  /// True once the last path assigned has been followed to its end.
  bool ReachedEnd() const { return reachedEnd_; }
  /// Index of the path point the object is heading for.
  size_t NextPoint() const { return next_; }
  const CanvasPath& path() const { return path_; }

  /// Per-frame hook (step 6): advance by speed x the frame's time, through as many points as
  /// that reaches.
  void Update() override;

 private:
  void PlaceAt(Vec2 canvas);
  CanvasPath path_;
  size_t next_ = 0;
  bool moving_ = false;
  bool reachedEnd_ = false;
};

}  // namespace platform
