#pragma once
// The screens opened over the menu (achievements, settings, the "Quit?" question) share one
// frame: a backdrop over the whole canvas that catches every press (nothing under it is
// reached), a card when the layout is smaller than the canvas, and the layout's labels and
// buttons as direct children of the panel, placed from the canvas centre.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "scenes/UiLayout.h"

namespace game {

/// Builds the panel `name` under `canvasRoot` (a canvas object at the canvas origin) from
/// `layout`, with a PanelGroup on it, and returns it inactive.
platform::GameObject* BuildMenuScreenPanel(platform::Transform* canvasRoot, const std::string& name,
                                           const ui_layout::PanelLayout& layout);

}  // namespace game
