#pragma once
// Runs the canvas: turns each frame's pointer events into presses, taps and drags of UI
// controls (step 2), advances paged lists in real time, lets scripts press a control by name,
// and draws every canvas (step 13).
//
// Order: canvases by sortingOrder then creation order; within one, depth first with parents
// before children and children in sibling order ("hierarchy order"). Drawing follows it, so the
// topmost thing under the pointer is the last one in it.
//
// Pointer rules:
//  - A press finds the topmost hit target under the pointer: an object with an enabled Button,
//    Slider or PagedPanelList, or an Image with raycastTarget, whose rect holds the point, and
//    that is not under a PanelGroup letting the pointer through (blocksRaycasts false or
//    effective alpha 0). From it the press goes up the hierarchy to the nearest Button or
//    Slider (the control) and the nearest PagedPanelList (for swipes).
//  - A control that cannot be used (not interactable, or under a group that is not
//    interactable) takes the press and does nothing: controls below it do not get it.
//  - A pressed Button clicks when the pointer is released over its rect. If the press is also
//    inside a PagedPanelList and the pointer moves more than kDragThreshold pixels sideways,
//    the list takes the drag and the button will not click.
//  - A pressed Slider follows the pointer's x until release.
//  - A press on a hit target is claimed (Input::ClaimPress): the game's play reads of the
//    pointer never see that press, its hold or its release.
//  - PointerOverUi() turns true at a press on any hit target and stays true until the frame
//    after the release.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class World;
class DrawContext;
enum class BlendMode;
class GameObject;
class Button;
class Slider;
class PagedPanelList;

class UiSystem {
 public:
  /// Sideways movement (canvas pixels) after which a press inside a paged list becomes a swipe.
  static constexpr float kDragThreshold = 16.0f;
  /// Pointer samples older than this (real seconds) are not used for the release velocity.
  static constexpr float kVelocityWindow = 0.1f;

  explicit UiSystem(World& world) : world_(world) {}
  /// Step 2, after the input latch: advance paged lists by unscaledDeltaTime, then run this
  /// frame's pointer events in order (press, moves, release) against the canvases.
  void ProcessPointer();
  /// A tap on the named control (the script verb `press`): clicks the first usable Button with
  /// that object name in hierarchy order, or finds a usable Slider (nothing more happens).
  /// Usable = active, enabled, interactable, under no PanelGroup that is not interactable,
  /// lets the pointer through, or has effective alpha 0. False (nothing done) when none.
  bool Press(const std::string& controlName);
  /// Names of the usable buttons and sliders, in hierarchy order, each name once.
  std::vector<std::string> ControlNames() const;
  /// True while the latched pointer went down on a UI control (game input should ignore it).
  bool PointerOverUi() const { return pointerOverUi_; }
  /// Step 13: draw every enabled screen drawable (the widgets) on active objects under each
  /// enabled Canvas, in hierarchy order, with ctx.alpha multiplied by the effective group
  /// alpha (subtrees at alpha 0 are skipped). ctx.alpha and ctx.blend are restored afterwards.
  /// Objects below the topmost one whose drawable hides the whole canvas (an opaque full-screen
  /// image, such as a scene's fade at its start) are left out: nothing of them could show.
  void DrawCanvas(DrawContext& ctx);
  /// Some screen drawable hides the whole canvas this frame (see Drawable::HidesCanvasArea),
  /// drawn at full alpha in the normal blend.
  bool CanvasHidden() const;
  /// Step 13, before the world is drawn: collects the canvas's objects once for the frame and
  /// answers CanvasHidden from them; the next DrawCanvas draws from that collection (nothing
  /// may change the scene in between: drawing does not).
  bool PrepareCanvas();
  /// Object paths of the panel groups that can be seen (enabled, active, under an enabled
  /// Canvas, effective alpha > 0), in creation order (for the state dump).
  std::vector<std::string> VisiblePanels() const;
  /// (object path, text) of every label that can be seen, in creation order: enabled, active,
  /// non-empty text, effective alpha x colour alpha > 0, and its rect (or anchor point)
  /// touching the canvas bounds.
  std::vector<std::pair<std::string, std::string>> VisibleLabels() const;

 private:
  struct Node {
    GameObject* obj;
    float alpha;        // effective group alpha
    bool receives;      // the pointer can reach it
    bool interactable;  // no enclosing group switched off
  };
  std::vector<Node> CollectNodes() const;
  // The index of the last node with a drawable hiding the whole canvas at `alpha` x its group
  // alpha (none in another blend).
  static std::optional<size_t> TopHidingNode(const std::vector<Node>& nodes, float alpha, BlendMode blend);
  void CollectFrom(GameObject* obj, float alpha, bool receives, bool interactable, std::vector<Node>& out) const;
  void OnDown(Vec2 p);
  void OnMove(Vec2 p);
  void OnUp(Vec2 p);
  void ReleaseCapture();
  float ReleaseVelocity(Vec2 p) const;

  World& world_;
  bool pointerOverUi_ = false;
  bool captured_ = false;  // a press on the UI is being held
  Ref<Button> armed_;
  Ref<Slider> slider_;
  Ref<PagedPanelList> list_;
  bool listDragging_ = false;
  Vec2 downPos_;
  struct Sample {
    double time;
    float x;
  };
  std::vector<Sample> samples_;
  // PrepareCanvas's collection, taken by the next DrawCanvas.
  bool prepared_ = false;
  std::vector<Node> preparedNodes_;
  std::optional<size_t> preparedHiding_;  // TopHidingNode at full alpha in the normal blend
};

}  // namespace platform
