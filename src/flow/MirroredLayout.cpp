#include "flow/MirroredLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "state/GameManager.h"

namespace game {

void MirroredLayout::Start() { Apply(); }

void MirroredLayout::Update() { Apply(); }

void MirroredLayout::Apply() {
  if (GameManager::Settings().leftHanded != mirrored_) Flip();
}

void MirroredLayout::Flip() {
  mirrored_ = !mirrored_;
  for (const auto& root : roots) {
    if (!root) continue;
    // A canvas root's children stand in canvas pixels from its top left corner; any other
    // object's children stand from its centre.
    const float axis = root->GetComponent<platform::Canvas>() ? platform::Ui::kCanvasWidth : 0.0f;
    for (platform::Transform* child : root->transform().children()) {
      child->localPosition.x = axis - child->localPosition.x;
      if (auto* label = child->gameObject()->GetComponent<platform::Label>()) {
        if (label->align == platform::TextAlign::Left)
          label->align = platform::TextAlign::Right;
        else if (label->align == platform::TextAlign::Right)
          label->align = platform::TextAlign::Left;
      }
    }
  }
}

}  // namespace game
