#pragma once
// Runs the canvas: turns each frame's pointer events into presses, taps and drags of UI
// controls (step 2), and lets scripts press a control by name.
#include <string>
#include <utility>
#include <vector>

namespace platform {

class World;
class DrawContext;

class UiSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  /// Step 2: hit-test this frame's pointer events against interactable controls.
  void ProcessPointer();
  /// A tap on the named control (the script verb `press`). False (nothing done) when no active,
  /// interactable control has that name.
  bool Press(const std::string& controlName);
  /// Names of the pressable controls in the scene, in hierarchy order.
  std::vector<std::string> ControlNames() const;
  /// True while the latched pointer went down on a UI control (game input should ignore it).
  bool PointerOverUi() const { return pointerOverUi_; }
  /// Step 13: draw the canvas (hierarchy order, panel-group alpha applied) in canvas pixels.
  void DrawCanvas(DrawContext& ctx);
  /// Object paths of the panel groups that can be seen (active, effective alpha > 0), in
  /// creation order (for the state dump).
  std::vector<std::string> VisiblePanels() const;
  /// (object path, text) of every label that can be seen, in creation order.
  std::vector<std::pair<std::string, std::string>> VisibleLabels() const;

 private:
  World& world_;
  bool pointerOverUi_ = false;
};

}  // namespace platform
