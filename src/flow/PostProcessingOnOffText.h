#pragma once
// The settings control's label: says whether post-processing is on.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Label;
}

namespace game {

class PostProcessingOnOffText : public platform::Component {
 public:
  /// The label that shows the state.
  platform::Ref<platform::Label> text;
  /// Shown while post-processing is on.
  std::string txt1;
  /// Shown while it is off.
  std::string txt2;

  /// First-frame hook: UpdateText().
  void Start() override;
  /// The label := txt1 when the record's postProcessing is true, else txt2. It follows the
  /// record only when this runs, so the control calls it after each toggle. Nothing without a
  /// label or a GameManager.
  void UpdateText();
};

}  // namespace game
