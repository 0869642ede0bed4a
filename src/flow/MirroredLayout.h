#pragma once
// The left-handed layout of a play screen: while the record's leftHanded is on, the controls and
// texts laid directly on each root are mirrored left to right (the pause control top left
// instead of top right, the counters top right, left-aligned texts right-aligned). Hit targets
// are the controls' own rects, so they move with what is drawn. Switching the setting back
// mirrors them home.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace game {

class MirroredLayout : public platform::Component {
 public:
  /// The objects whose direct children are mirrored: about the canvas' middle (x 540) for a
  /// canvas root, about the object's own centre for anything else.
  std::vector<platform::Ref<platform::GameObject>> roots;

  /// First-frame hook: Apply().
  void Start() override;
  /// Per-frame hook: Apply(), so a change shows in the same frame.
  void Update() override;
  /// Mirror or unmirror once when the record's leftHanded differs from what is shown.
  void Apply();
  /// Whether the children are mirrored now.
  bool mirrored() const { return mirrored_; }

 private:
  void Flip();
  bool mirrored_ = false;
};

}  // namespace game
