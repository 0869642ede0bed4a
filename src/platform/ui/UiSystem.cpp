/*
 * Flattens the active canvases into one list of nodes, parents before children and lower sorting
 * orders first, which drawing reads forwards and hit testing backwards. Alpha, pointer and
 * interactability flags are worked out on the way down and stored with each node. A press is
 * captured by the topmost hit target: OnDown chooses the button, slider or list, OnMove feeds it,
 * OnUp finishes it and ReleaseCapture clears the shared press state. PrepareCanvas may gather the
 * nodes ahead for the next DrawCanvas, which uses them once.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Drawable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedPanelList.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Ui.h"

namespace platform {
namespace {

// Interactability is not asked for here: a control that is switched off still stops the pointer,
// so the press does not fall through to what lies beneath it.
bool IsHitTarget(const GameObject& obj) {
  for (auto& c : obj.components()) {
    if (!c->enabled()) continue;
    Component* comp = c.get();
    if (ComponentCast<Button>(comp) || ComponentCast<Slider>(comp) || ComponentCast<PagedPanelList>(comp)) return true;
    if (auto* image = ComponentCast<Image>(comp); image && image->raycastTarget) return true;
  }
  return false;
}

template <class T>
T* EnabledComponent(const GameObject& obj) {
  for (T* c : obj.GetComponents<T>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The UI tree in hierarchy order

std::vector<UiSystem::Node> UiSystem::CollectNodes() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : world_.FindObjectsOfType<Canvas>()) {
    if (!c->enabled()) continue;
    const Transform* parent = c->transform()->parent();
    if (parent && Ui::CanvasOf(*parent->gameObject())) continue;  // drawn with the canvas above it
    roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Node> out;
  for (Canvas* c : roots) CollectFrom(c->gameObject(), 1.0f, true, true, out);
  return out;
}

void UiSystem::CollectFrom(GameObject* obj, float alpha, bool receives, bool interactable,
                           std::vector<Node>& out) const {
  if (!obj->activeInHierarchy()) return;
  if (!out.empty()) {
    // A nested canvas that is switched off hides its subtree.
    if (Canvas* nested = obj->GetComponent<Canvas>(); nested && !nested->enabled()) return;
  }
  for (PanelGroup* g : obj->GetComponents<PanelGroup>()) {
    if (!g->enabled()) continue;
    alpha *= std::isnan(g->alpha) ? 0.0f : Clamp01(g->alpha);
    if (!g->blocksRaycasts) receives = false;
    if (!g->interactable) interactable = false;
  }
  if (alpha <= 0.0f) receives = false;
  // Added before its children, so a child is drawn over its parent and is met first when the list
  // is read in reverse.
  out.push_back({obj, alpha, receives, interactable});
  for (Transform* child : obj->transform().children())
    CollectFrom(child->gameObject(), alpha, receives, interactable, out);
}

// ---------------------------------------------------------------------------------------------
// Pointer

void UiSystem::ProcessPointer() {
  float dt = world_.clock().unscaledDeltaTime;
  // Advance can notify listeners that destroy or switch off other lists, so handles are gathered
  // first and each is tested again just before its turn.
  std::vector<Ref<PagedPanelList>> lists;
  for (PagedPanelList* l : world_.FindObjectsOfType<PagedPanelList>()) lists.emplace_back(l);
  for (auto& l : lists)
    if (l && l->isActiveAndEnabled()) l->Advance(dt);

  if (!captured_) pointerOverUi_ = false;
  Input& input = world_.input();
  std::vector<PointerEvent> events = input.frameEvents();
  for (const PointerEvent& e : events) {
    switch (e.type) {
      case PointerEvent::Type::Down:
        OnDown(e.canvas);
        break;
      case PointerEvent::Type::Move:
        OnMove(e.canvas);
        break;
      case PointerEvent::Type::Up:
        OnUp(e.canvas);
        break;
    }
  }
  // A press whose release never arrived (the input was reset) ends without a click.
  if (captured_ && !input.held()) ReleaseCapture();
}

void UiSystem::OnDown(Vec2 p) {
  // A second press without a release first ends the earlier one, with no click.
  ReleaseCapture();
  downPos_ = p;
  samples_.push_back({world_.clock().unscaledTime, p.x});
  std::vector<Node> nodes = CollectNodes();
  const Node* hit = nullptr;
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->receives || !IsHitTarget(*it->obj)) continue;
    if (Ui::CanvasRect(*it->obj).Contains(p)) {
      hit = &*it;
      break;
    }
  }
  pointerOverUi_ = hit != nullptr;
  captured_ = hit != nullptr;
  if (!hit) return;
  // The press is the UI's from here to its release: play input never sees it.
  world_.input().ClaimPress();

  Button* button = nullptr;
  Slider* slider = nullptr;
  PagedPanelList* list = nullptr;
  // The hit may be an image deep inside a control, so owners are sought upwards. The nearest
  // button or slider wins, and a list further up is remembered beside a button, letting one press
  // become either a click or a swipe.
  for (Transform* t = &hit->obj->transform(); t; t = t->parent()) {
    GameObject* o = t->gameObject();
    if (!button && !slider) {
      button = EnabledComponent<Button>(*o);
      if (!button) slider = EnabledComponent<Slider>(*o);
    }
    if (!list) list = EnabledComponent<PagedPanelList>(*o);
    if (o->GetComponent<Canvas>()) break;
  }
  if (button && button->IsInteractable()) {
    armed_ = button;
    button->pressed_ = true;
  }
  if (slider) {
    list = nullptr;  // a slider keeps the drag to itself
    if (slider->IsInteractable()) {
      slider_ = slider;
      slider->SetFromCanvasX(p.x);
    }
  }
  if (list && list->interactable && Ui::GroupsInteractable(*list->gameObject()) && list->PanelCount() > 0) list_ = list;
}

void UiSystem::OnMove(Vec2 p) {
  if (!captured_) return;
  double now = world_.clock().unscaledTime;
  samples_.push_back({now, p.x});
  // Keep one sample older than the window at most.
  while (samples_.size() > 2 && now - samples_[1].time > kVelocityWindow) samples_.erase(samples_.begin());

  if (Slider* s = slider_.get(); s && s->IsInteractable()) s->SetFromCanvasX(p.x);
  PagedPanelList* list = list_.get();
  if (list && !listDragging_ && std::fabs(p.x - downPos_.x) > kDragThreshold) {
    list->BeginDrag();
    listDragging_ = true;
    if (Button* b = armed_.get()) b->pressed_ = false;
    armed_.reset();  // the swipe takes the press: no click
  }
  if (listDragging_ && list && list->Dragging()) list->DragBy(p.x - downPos_.x);
  // Sliding off the button lifts it and sliding back presses it again; it stays armed meanwhile.
  if (Button* b = armed_.get()) b->pressed_ = Ui::CanvasRect(*b->gameObject()).Contains(p);
}

void UiSystem::OnUp(Vec2 p) {
  if (!captured_) return;
  // Treats the release point as a last move, so a fast swipe with no move events can still pass
  // the threshold and start a drag.
  OnMove(p);
  Ref<Button> clicked;
  if (Button* b = armed_.get()) {
    b->pressed_ = false;
    if (Ui::CanvasRect(*b->gameObject()).Contains(p) && b->IsInteractable() && Ui::ReceivesPointer(*b->gameObject()))
      clicked = b;
  }
  armed_.reset();
  if (PagedPanelList* list = list_.get(); list && listDragging_ && list->Dragging()) list->EndDrag(ReleaseVelocity(p));
  // Press state is cleared before Click, because its listeners may change the UI or destroy
  // objects; the button is held in a Ref and checked again.
  ReleaseCapture();
  if (Button* b = clicked.get()) b->Click();
}

float UiSystem::ReleaseVelocity(Vec2 p) const {
  double now = world_.clock().unscaledTime;
  // Samples run from oldest to newest, so this averages over the longest stretch inside the
  // window. A sample from this very frame, such as the one OnUp just added, has age zero and is
  // skipped to avoid dividing by it. A move of 60 pixels over 0.05 s gives 1200.
  for (const Sample& s : samples_) {
    double age = now - s.time;
    if (age <= kVelocityWindow + 1e-6 && age > 1e-9) return static_cast<float>((p.x - s.x) / age);
  }
  return 0.0f;
}

void UiSystem::ReleaseCapture() {
  if (Button* b = armed_.get()) b->pressed_ = false;
  armed_.reset();
  slider_.reset();
  // An interrupted swipe ends with zero velocity, so it snaps to the nearest panel rather than
  // flicking on.
  if (PagedPanelList* list = list_.get(); list && list->Dragging()) list->EndDrag(0.0f);
  list_.reset();
  listDragging_ = false;
  captured_ = false;
  samples_.clear();
}

// ---------------------------------------------------------------------------------------------
// Scripted presses and listings

bool UiSystem::Press(const std::string& controlName) {
  for (const Node& n : CollectNodes()) {
    // A node that matches by name but cannot be used is passed over, so a later one of the same
    // name can still answer.
    if (n.obj->name != controlName || !n.receives || !n.interactable) continue;
    if (Button* b = EnabledComponent<Button>(*n.obj); b && b->interactable) {
      Ref<Button> keep(b);
      b->Click();
      return true;
    }
    if (Slider* s = EnabledComponent<Slider>(*n.obj); s && s->interactable) return true;
  }
  return false;
}

// Applies the same tests as Press, so a name listed here is one that Press accepts while the UI
// stays unchanged.
std::vector<std::string> UiSystem::ControlNames() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const Node& n : CollectNodes()) {
    if (!n.receives || !n.interactable) continue;
    Button* b = EnabledComponent<Button>(*n.obj);
    Slider* s = EnabledComponent<Slider>(*n.obj);
    bool usable = (b && b->interactable) || (s && s->interactable);
    if (usable && seen.insert(n.obj->name).second) out.push_back(n.obj->name);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Drawing and the state dump

std::optional<size_t> UiSystem::TopHidingNode(const std::vector<Node>& nodes, float alpha, BlendMode blend) {
  // With other blend modes what lies beneath can still show through, so nothing is skipped.
  if (blend != BlendMode::Alpha) return std::nullopt;
  // Searching from the top finds the last node that covers the whole canvas; what comes before it
  // in the list lies beneath and need not be drawn.
  for (size_t i = nodes.size(); i-- > 0;) {
    const Node& n = nodes[i];
    if (n.alpha <= 0.0f) continue;
    for (auto& c : n.obj->components()) {
      auto* d = ComponentCast<Drawable>(c.get());
      if (d && d->enabled() && d->ScreenSpace() && d->HidesCanvasArea(Ui::kCanvasBounds, alpha * n.alpha)) return i;
    }
  }
  return std::nullopt;
}

bool UiSystem::CanvasHidden() const { return TopHidingNode(CollectNodes(), 1.0f, BlendMode::Alpha).has_value(); }

bool UiSystem::PrepareCanvas() {
  // This is a snapshot: hierarchy or group alpha changes made between this call and the next
  // DrawCanvas do not affect which nodes are drawn.
  preparedNodes_ = CollectNodes();
  preparedHiding_ = TopHidingNode(preparedNodes_, 1.0f, BlendMode::Alpha);
  prepared_ = true;
  return preparedHiding_.has_value();
}

void UiSystem::DrawCanvas(DrawContext& ctx) {
  const float baseAlpha = ctx.alpha;
  const BlendMode baseBlend = ctx.blend;
  std::vector<Node> nodes;
  std::optional<size_t> hiding;
  if (prepared_) {
    prepared_ = false;
    nodes.swap(preparedNodes_);
    // The prepared answer assumed full alpha and normal blending, so under a fade or another blend
    // mode it is worked out again.
    hiding = baseAlpha == 1.0f && baseBlend == BlendMode::Alpha ? preparedHiding_
                                                                : TopHidingNode(nodes, baseAlpha, baseBlend);
  } else {
    nodes = CollectNodes();
    hiding = TopHidingNode(nodes, baseAlpha, baseBlend);
  }
  for (size_t i = hiding.value_or(0); i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    if (n.alpha <= 0.0f) continue;
    for (auto& c : n.obj->components()) {
      auto* d = ComponentCast<Drawable>(c.get());
      if (!d || !d->enabled() || !d->ScreenSpace()) continue;
      ctx.alpha = baseAlpha * n.alpha;
      ctx.blend = baseBlend;
      d->Draw(ctx);
    }
  }
  ctx.alpha = baseAlpha;
  ctx.blend = baseBlend;
}

std::vector<std::string> UiSystem::VisiblePanels() const {
  std::vector<std::string> out;
  for (PanelGroup* g : world_.FindObjectsOfType<PanelGroup>())
    if (g->enabled() && Ui::EffectiveAlpha(*g->gameObject()) > 0.0f) out.push_back(g->gameObject()->Path());
  return out;
}

std::vector<std::pair<std::string, std::string>> UiSystem::VisibleLabels() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (Label* l : world_.FindObjectsOfType<Label>()) {
    if (!l->enabled() || l->text.empty()) continue;
    // Written as a negated test so that a NaN colour alpha also leaves the label out.
    if (!(Ui::EffectiveAlpha(*l->gameObject()) * l->color.a > 0.0f)) continue;
    Rect r = Ui::CanvasRect(*l->gameObject());
    const Rect& c = Ui::kCanvasBounds;
    // Strict comparisons keep a label whose rect only touches the edge. One with no size is judged
    // by its position alone.
    if (r.x > c.x + c.w || r.x + r.w < c.x || r.y > c.y + c.h || r.y + r.h < c.y) continue;
    out.emplace_back(l->gameObject()->Path(), l->text);
  }
  return out;
}

}  // namespace platform
