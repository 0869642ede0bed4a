/*
 * Lays the child transforms out side by side as pages and slides them by one fractional position_,
 * where 1.5 is halfway between panels 1 and 2. Navigation and the release of a drag go through
 * StartMove; Advance then eases position_ to the target and reports the arrival. During a drag,
 * DragBy sets position_ directly. EnsureStarted applies the starting panel on first use, when
 * panels added after Awake can be counted.
 */
#include "platform/ui/PagedPanelList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRect.h"

namespace platform {

int PagedPanelList::PanelCount() const { return transform()->childCount(); }
// 0 for an empty list, so the clamps that use it keep a valid range.
int PagedPanelList::LastIndex() const { return std::max(0, PanelCount() - 1); }

float PagedPanelList::PageWidth() const {
  if (std::isfinite(pageWidth) && pageWidth > 0.0f) return pageWidth;
  if (const UiRect* r = gameObject()->GetComponent<UiRect>(); r && std::isfinite(r->w) && r->w > 0.0f) return r->w;
  return Ui::kCanvasWidth;
}

float PagedPanelList::CanvasPageWidth() const { return PageWidth() * std::fabs(Ui::CanvasScale(*gameObject()).x); }

void PagedPanelList::Awake() {
  // Not clamped to the last panel, because panels may still be added; EnsureStarted does that.
  position_ = static_cast<float>(std::max(0, startingPanel));
  Layout(true);
}

void PagedPanelList::SetStartingPanel(int index) {
  startingPanel = index;
  // Before the start, storing the index is enough. Afterwards the list jumps there without a move
  // and without invoking the panel events.
  if (!started_) return;
  moving_ = dragging_ = false;
  current_ = target_ = std::clamp(index, 0, LastIndex());
  position_ = static_cast<float>(current_);
  Layout(true);
}

int PagedPanelList::RemoveAllPanels() {
  int removed = 0;
  // Goes backwards because each removal shifts the later panels down.
  for (int i = PanelCount() - 1; i >= 0; --i)
    if (RemovePanel(i)) ++removed;
  return removed;
}

void PagedPanelList::EnsureStarted() {
  if (started_) {
    // Panels may have been removed behind the list's back.
    int last = LastIndex();
    if (current_ > last || target_ > last) {
      current_ = std::min(current_, last);
      target_ = std::min(target_, last);
      position_ = std::min(position_, static_cast<float>(last));
    }
    return;
  }
  started_ = true;
  current_ = target_ = std::clamp(startingPanel, 0, LastIndex());
  position_ = static_cast<float>(current_);
  Layout(true);
}

// Skips the work when neither the position nor the list of children has changed. A new page width
// is not noticed by this test, so it takes effect only on a forced or otherwise needed layout.
void PagedPanelList::Layout(bool force) {
  const auto& children = transform()->children();
  bool same = !force && laidOutPosition_ == position_ && laidOutPanels_.size() == children.size() &&
              std::equal(children.begin(), children.end(), laidOutPanels_.begin());
  if (same) return;
  laidOutPosition_ = position_;
  laidOutPanels_.assign(children.begin(), children.end());
  float w = PageWidth();
  int i = 0;
  for (Transform* child : transform()->children()) {
    child->localPosition.x = (static_cast<float>(i) - position_) * w;
    ++i;
  }
}

void PagedPanelList::StartMove(int target) {
  target_ = target;
  moveFrom_ = position_;
  moveElapsed_ = 0.0f;
  moving_ = true;
  // Invoked last, so a listener sees the move already set up and may start another. current_ stays
  // on the old panel until Advance finishes the move.
  onPanelChangeStarted.Invoke(target);
}

void PagedPanelList::GoToPanel(int index) {
  EnsureStarted();
  if (index < 0 || index >= PanelCount()) {
    Log::Warning("PagedPanelList " + gameObject()->Path() + ": no panel " + std::to_string(index) + " (it has " +
                 std::to_string(PanelCount()) + ")");
    return;
  }
  dragging_ = false;
  StartMove(index);
}

void PagedPanelList::NextPanel() {
  int t = TargetedPanel();
  if (t + 1 < PanelCount()) GoToPanel(t + 1);
}

void PagedPanelList::PreviousPanel() {
  int t = TargetedPanel();
  if (t > 0 && PanelCount() > 0) GoToPanel(t - 1);
}

int PagedPanelList::CurrentPanel() {
  EnsureStarted();
  return current_;
}

int PagedPanelList::TargetedPanel() {
  EnsureStarted();
  if (moving_) return target_;
  // While dragging, the nearest panel counts, so NextPanel and PreviousPanel step from what is
  // mostly in view.
  if (dragging_) return std::clamp(static_cast<int>(std::lround(position_)), 0, LastIndex());
  return current_;
}

void PagedPanelList::AddPanel(GameObject* panel) {
  // Refuses the list itself and its ancestors, which would make the hierarchy a loop.
  if (!panel || panel == gameObject() || transform()->IsChildOf(&panel->transform())) return;
  if (panel->transform().parent() == transform()) return;
  panel->transform().SetParent(transform(), false);
  Layout(true);
}

bool PagedPanelList::RemovePanel(int index) {
  EnsureStarted();
  Transform* child = transform()->GetChild(index);
  if (!child) return false;
  GameObject* panel = child->gameObject();
  // Detaching first takes the panel out of the child list, which LastIndex and Layout rely on
  // below.
  panel->transform().SetParent(nullptr, false);
  GameObject::Destroy(panel);
  int shown = moving_ ? target_ : current_;
  // Later panels move down one: showing 3 and removing 1 shows 2. Removing the shown panel keeps
  // the index, so the next panel takes its place, or the new last one after the clamp.
  if (shown > index) --shown;
  shown = std::clamp(shown, 0, LastIndex());
  moving_ = dragging_ = false;
  current_ = target_ = shown;
  position_ = static_cast<float>(shown);
  Layout(true);
  return true;
}

void PagedPanelList::Advance(float unscaledDelta) {
  EnsureStarted();
  if (moving_) {
    if (std::isfinite(unscaledDelta) && unscaledDelta > 0.0f) moveElapsed_ += unscaledDelta;
    float duration = std::isfinite(snapDuration) ? std::max(snapDuration, 0.0f) : 0.0f;
    float to = static_cast<float>(target_);
    // The small margin absorbs rounding in the summed deltas. A move that starts on its target
    // ends at once, with its event.
    if (duration <= 0.0f || moveElapsed_ >= duration - 1e-5f || moveFrom_ == to) {
      moving_ = false;
      position_ = to;
      current_ = target_;
      Layout(true);
      onPanelChanged.Invoke(current_);
      return;
    }
    // k is the fraction of time left: halfway through, 1 - 0.125 puts the list 0.875 of the way.
    float k = 1.0f - moveElapsed_ / duration;
    position_ = Lerp(moveFrom_, to, 1.0f - k * k * k);  // out-cubic
  }
  Layout();
}

void PagedPanelList::BeginDrag() {
  EnsureStarted();
  moving_ = false;  // interrupted: it will settle after the release instead
  dragging_ = true;
  dragFrom_ = position_;
}

void PagedPanelList::DragBy(float canvasDx) {
  if (!dragging_) return;
  float w = CanvasPageWidth();
  if (!(w > 0.0f) || !std::isfinite(canvasDx)) return;
  // canvasDx is the whole distance since BeginDrag, not a step. With a page 1000 wide, -250 from
  // panel 1 gives 1.25.
  position_ = std::clamp(dragFrom_ - canvasDx / w, 0.0f, static_cast<float>(LastIndex()));
  Layout();
}

void PagedPanelList::EndDrag(float canvasVelocityX) {
  if (!dragging_) return;
  dragging_ = false;
  if (PanelCount() == 0) return;
  int target;
  // At position 1.3 a flick left goes to 2 and a flick right to 1. The 1e-4 treats a position such
  // as 0.99995 as resting on 1, so a flick left reaches 2.
  if (std::isfinite(canvasVelocityX) && std::fabs(canvasVelocityX) >= flickSpeed) {
    // The pointer moving left pulls the next panel in.
    target = canvasVelocityX < 0.0f ? static_cast<int>(std::floor(position_ + 1e-4f)) + 1
                                    : static_cast<int>(std::ceil(position_ - 1e-4f)) - 1;
  } else {
    target = static_cast<int>(std::lround(position_));
  }
  // The clamp holds a flick at either end on the end panel. The move runs even when it returns to
  // the current panel, so both events still come.
  StartMove(std::clamp(target, 0, LastIndex()));
}

}  // namespace platform
