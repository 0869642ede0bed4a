#pragma once
// The horizontal paged list: its child objects are its panels, laid out side by side one page
// width apart (panel i at local x = (i - scroll position) x page width; their y is left as set),
// so the panel it rests on sits on the list's centre. Swiping drags the panels with the pointer;
// on release they snap to the nearest panel, or with a fast flick to the next or previous one.
// Moves run in real (unscaled) time with an ease-out, advanced by UiSystem at step 2, so the
// list moves while the game is paused.
//
// The list writes its panels' x only when its scroll position or its set of panels changed since
// it last did: while it rests, a panel may be moved (a tween sliding it away and back) without
// the list snapping it back each frame. The next move, drag, added or removed panel lays every
// panel out again.
//
// Notifications:
//  - onPanelChangeStarted(target) runs when a move toward `target` starts (GoToPanel, Next,
//    Previous, or the release of a swipe), at that moment.
//  - onPanelChanged(panel) runs when a move settles on `panel`, at the UI step of the frame it
//    arrives (a move to the panel it already rests on settles at the next UI step). Every move
//    that is not interrupted settles, so going to the panel it is on still notifies.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class GameObject;

class PagedPanelList : public Component {
 public:
  /// The panel shown first (clamped to the panels there are when first used).
  int startingPanel = 0;
  /// Distance between panels in local canvas pixels; 0 = the width of the object's UiRect
  /// (or the canvas width without one).
  float pageWidth = 0.0f;
  /// Seconds of real time a snap takes.
  float snapDuration = 0.25f;
  /// A release faster than this (canvas pixels per second, horizontal) is a flick.
  float flickSpeed = 800.0f;
  /// False: swipes do nothing (GoToPanel still works).
  bool interactable = true;
  UiEvent<int> onPanelChangeStarted;
  UiEvent<int> onPanelChanged;

  /// Move to panel `index` (snap animation). Out of range: logged and ignored.
  void GoToPanel(int index);
  /// Move to the panel after (before) the targeted one; nothing at the last (first) panel.
  void NextPanel();
  void PreviousPanel();
  /// The panel it rests on (the last one a move settled on, or the starting panel).
  int CurrentPanel();
  /// Where it is heading: the target of a move, the nearest panel while dragged, else current.
  int TargetedPanel();
  int PanelCount() const;
  /// Set the starting panel and, once the list is in use, rest on it at once: a rebuild of the
  /// panels shows this panel again (any move or drag stops; no notification).
  void SetStartingPanel(int index);
  /// Make `panel` the last panel (re-parented under the list, keeping its local position's y).
  void AddPanel(GameObject* panel);
  /// Detach panel `index` and remove it (at this frame's removal step). False when out of
  /// range. The list keeps showing the same panel where it can (no notification).
  bool RemovePanel(int index);
  /// Remove every panel, last first (each as RemovePanel does). Returns how many went.
  int RemoveAllPanels();
  /// Scroll position in panels (0 = first panel centred); fractional while moving.
  float ScrollPosition() {
    EnsureStarted();
    return position_;
  }
  bool Moving() const { return moving_; }
  bool Dragging() const { return dragging_; }

  /// Lays the panels out at the starting panel.
  void Awake() override;

  // Driven by UiSystem (step 2, real time).
  /// Advance a snap by `unscaledDelta` seconds; settle and notify at the end; re-lay out.
  void Advance(float unscaledDelta);
  void BeginDrag();
  /// The pointer is `canvasDx` canvas pixels right of where it went down.
  void DragBy(float canvasDx);
  /// Release with a horizontal pointer velocity in canvas pixels per second.
  void EndDrag(float canvasVelocityX);

 private:
  void EnsureStarted();
  void StartMove(int target);
  /// Lay the panels out when the scroll position or the panels changed (or when forced).
  void Layout(bool force = false);
  float PageWidth() const;
  float CanvasPageWidth() const;
  int LastIndex() const;

  bool started_ = false;
  int current_ = 0;
  int target_ = 0;
  float position_ = 0.0f;
  bool moving_ = false;
  float moveFrom_ = 0.0f;
  float moveElapsed_ = 0.0f;
  bool dragging_ = false;
  float dragFrom_ = 0.0f;
  // What the last layout wrote: the scroll position and the panels, in order.
  float laidOutPosition_ = 0.0f;
  std::vector<const Transform*> laidOutPanels_;
};

}  // namespace platform
