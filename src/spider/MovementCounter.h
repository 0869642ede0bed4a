#pragma once
// The moves label of the level scene: the moves made in the current level against the level's
// three-star move count, as "3 / 5".
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Label;
}

namespace game {

class StarSistem;

class MovementCounter : public platform::Component {
 public:
  /// The label that shows the count; set on the scene.
  platform::Ref<platform::Label> text;
  /// Answers the three-star move count of the selected level; set on the scene.
  platform::Ref<StarSistem> starSistem;

  /// First-frame hook: UpdateCounter().
  void Start() override;
  /// text := moveCount + " / " + the selected level's three-star move count (both decimal).
  /// Without a game manager the count reads 0; without `starSistem` the par reads 0.
  void UpdateCounter();
  /// A level starts or restarts: show the counter's object, moveCount := 0, UpdateCounter().
  void Activate();
  /// A level ends or restarts: hide the counter's object.
  void Deactivate();
};

}  // namespace game
