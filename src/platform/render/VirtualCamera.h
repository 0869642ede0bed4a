#pragma once
// A virtual camera: a candidate view (a point and a lens size) that the camera system may make
// live and copy into the rendered main camera. Several virtual cameras usually sit under one
// "rig" object; shaking the rig moves every view they produce.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

/// A view: where the camera looks (world units) and half the view height (world units).
struct CameraState {
  Vec2 position;
  float orthographicSize = 5.0f;
};

class VirtualCamera : public Component {
 public:
  VirtualCamera();

  /// Higher wins the choice of the live camera. Read it freely; change it with SetPriority so
  /// that the change is stamped for the tie rule. A direct write is noticed (and stamped) at the
  /// next camera step (step 11).
  int priority = 10;
  /// Object whose world position the view follows (none: the camera's own world position).
  Ref<Transform> follow;
  /// Added to the follow target's position (world units); unused when not following.
  Vec2 followOffset;
  /// How much of the way from the camera's own position to the followed point the view goes:
  /// 1 centres on the target, smaller values only lean toward it (a view that must keep a
  /// whole arena in sight). Clamped to 0..1.
  float followWeight = 1.0f;
  /// Lens: half the view height in world units. Also the smallest size group framing may use.
  float orthographicSize = 5.0f;

  /// Set the priority and stamp the change (ties go to the most recent change). Setting the
  /// value it already has is not a change.
  void SetPriority(int value);
  /// Stamp of the last priority change (0 = never changed since creation); larger is newer.
  uint64_t priorityStamp() const { return priorityStamp_; }

  /// Frame two targets: the view centres on their midpoint and grows (never below
  /// `orthographicSize`) until both, with `padding` world units around them, fit the 9:16
  /// canvas. Takes precedence over `follow` while both targets are alive; with one of them gone
  /// the view follows the other; with both gone it falls back to `follow`.
  void SetGroup(Ref<Transform> a, Ref<Transform> b, float padding);
  /// Stop group framing.
  void ClearGroup();
  bool HasGroup() const { return hasGroup_; }

  /// The view this camera asks for now (read at any time, in world units):
  /// - group framing: midpoint of the targets + the parent's world position (the rig shake);
  /// - following: target position + `followOffset` + the parent's world position (with a
  ///   `followWeight` below 1, that much of the way from the camera's own position);
  /// - otherwise: the camera's own world position (which already moves with its parent).
  /// So a rig holding virtual cameras must rest at the origin: its world position is the shake
  /// offset that following cameras add.
  CameraState State() const;

  /// The parent's world position (zero for a root camera): the shake offset added to
  /// following and group-framing views.
  Vec2 ShakeOffset() const;

  /// Registers with the world's camera system while enabled and active.
  void OnEnable() override;
  void OnDisable() override;

  /// Creation order among virtual cameras (the last tie rule).
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  friend class CameraSystem;
  uint64_t priorityStamp_ = 0;
  int seenPriority_ = 0;
  bool prioritySeen_ = false;  // `seenPriority_` holds a value the system has observed
  uint64_t creationOrder_ = 0;
  Ref<Transform> groupA_;
  Ref<Transform> groupB_;
  float groupPadding_ = 0.0f;
  bool hasGroup_ = false;
  static uint64_t NextStamp();
};

}  // namespace platform
