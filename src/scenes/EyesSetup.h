#pragma once
// The eyes of both play scenes: the eye sprite's template, the counter on the HUD and the
// manager that spreads and flies the eyes (assets/eyes.json; the counter's place in ui.json).
#include "platform/core/GameObject.h"
#include "scenes/UiLayout.h"

namespace game {

namespace eyes_setup {

inline constexpr const char* kEyeTemplate = "EyeCollectable";

/// Registers the eye sprite's template (only records its builder).
void RegisterEyeTemplate();
/// The labels "EyesIcon" and "Eyes" of `hudLayout` under `hudCanvas`; "Eyes" is the counter
/// (tag "EyeCollectedUI", EyesCollectableText). Build it before the manager.
platform::GameObject* BuildEyesCounter(platform::GameObject* hudCanvas, const ui_layout::PanelLayout& hudLayout);
/// The object "EyesCollectableManager" with its manager (pool and timings from the data file);
/// the scene adds what awards the eyes to it.
platform::GameObject* BuildEyesManager();

}  // namespace eyes_setup
}  // namespace game
