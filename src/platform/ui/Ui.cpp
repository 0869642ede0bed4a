/*
 * Derives canvas placement, fading and pointer rules by walking an object's parents on each call,
 * with nothing cached, and builds ready-made controls. Position, scale and rect come from one
 * top-down fold of local transforms, while the alpha and group checks climb from the object and
 * stop at the nearest Canvas, whose own groups still count. The builders share NewObject and then
 * attach components in turn.
 */
#include "platform/ui/Ui.h"

#include <cmath>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedPanelList.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace platform {
namespace {

struct Placement {
  Vec2 position;
  Vec2 scale{1.0f, 1.0f};
};

Vec2 Finite(Vec2 v, Vec2 fallback) { return IsFinite(v) ? v : fallback; }

/// `p` carried from the top of the chain (the object's canvas, or its root) down to `t`.
void FoldPlacement(const Transform* t, Placement& p) {
  // Recursing before doing this object's part applies the chain from the top. It ends at the
  // object that holds a Canvas, so transforms above that are left out.
  if (const Transform* parent = t->parent(); parent && !t->gameObject()->GetComponent<Canvas>())
    FoldPlacement(parent, p);
  // A NaN or infinite local value would spread to everything below it, so position falls back to
  // zero and scale to one.
  Vec2 local = Finite(t->localPosition, {});
  Vec2 scale = Finite(t->localScale, {1.0f, 1.0f});
  // The offset uses the parent's scale, before this object's own is multiplied in. A parent at
  // (540, 960) with scale 2 puts a child at local (10, 0) on (560, 960).
  p.position = p.position + Vec2::Scale(local, p.scale);
  p.scale = Vec2::Scale(p.scale, scale);
}

Placement PlacementOf(const GameObject& obj) {
  // Chain from the object up to (and including) its canvas, folded from the top down.
  Placement p;
  FoldPlacement(&obj.transform(), p);
  return p;
}

GameObject* NewObject(GameObject* parent, const std::string& name, Vec2 position) {
  GameObject* obj = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  obj->transform().localPosition = position;
  return obj;
}

}  // namespace

Canvas* Ui::CanvasOf(const GameObject& obj) {
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

Vec2 Ui::CanvasPosition(const GameObject& obj) { return PlacementOf(obj).position; }
Vec2 Ui::CanvasScale(const GameObject& obj) { return PlacementOf(obj).scale; }

Rect Ui::CanvasRect(const GameObject& obj) {
  Placement p = PlacementOf(obj);
  Vec2 size;
  if (const UiRect* r = obj.GetComponent<UiRect>()) {
    size = {std::isfinite(r->w) ? std::max(r->w, 0.0f) : 0.0f, std::isfinite(r->h) ? std::max(r->h, 0.0f) : 0.0f};
  }
  // A mirrored object has a negative scale, so the magnitude is used to keep the size from going
  // negative.
  size = {size.x * std::fabs(p.scale.x), size.y * std::fabs(p.scale.y)};
  return {p.position.x - size.x * 0.5f, p.position.y - size.y * 0.5f, size.x, size.y};
}

float Ui::EffectiveAlpha(const GameObject& obj) {
  if (!obj.activeInHierarchy()) return 0.0f;
  float alpha = 1.0f;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    GameObject* o = t->gameObject();
    // Groups are read before the Canvas test so that one on the canvas object counts too. Two
    // alphas of 0.5 give 0.25, and a NaN alpha counts as 0, hiding what is below it.
    for (PanelGroup* g : o->GetComponents<PanelGroup>())
      if (g->enabled()) alpha *= std::isnan(g->alpha) ? 0.0f : Clamp01(g->alpha);
    if (Canvas* c = o->GetComponent<Canvas>()) return c->enabled() ? alpha : 0.0f;
  }
  // Reached only when no Canvas was found on the way up.
  return 0.0f;
}

bool Ui::GroupsInteractable(const GameObject& obj) {
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    GameObject* o = t->gameObject();
    for (PanelGroup* g : o->GetComponents<PanelGroup>())
      if (g->enabled() && !g->interactable) return false;
    if (o->GetComponent<Canvas>()) break;
  }
  return true;
}

bool Ui::ReceivesPointer(const GameObject& obj) {
  // This also rejects inactive objects and those outside an enabled canvas, so the loop needs to
  // look only at blocksRaycasts.
  if (EffectiveAlpha(obj) <= 0.0f) return false;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    GameObject* o = t->gameObject();
    for (PanelGroup* g : o->GetComponents<PanelGroup>())
      if (g->enabled() && !g->blocksRaycasts) return false;
    if (o->GetComponent<Canvas>()) break;
  }
  return true;
}

Canvas* Ui::MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* obj = NewObject(nullptr, name, {});
  return obj->AddComponent<Canvas>([&](Canvas& c) { c.sortingOrder = sortingOrder; });
}

PanelGroup* Ui::MakePanel(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject* obj = NewObject(parent, name, position);
  if (size.x != 0.0f || size.y != 0.0f) obj->AddComponent<UiRect>(size.x, size.y);
  return obj->AddComponent<PanelGroup>();
}

Label* Ui::MakeLabel(GameObject* parent, const std::string& name, Vec2 position, const std::string& text,
                     float fontSize, Color color, TextAlign align, Vec2 size) {
  GameObject* obj = NewObject(parent, name, position);
  obj->AddComponent<UiRect>(size.x, size.y);
  return obj->AddComponent<Label>([&](Label& l) {
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    l.align = align;
  });
}

Image* Ui::MakeImage(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                     ImageShape shape, float cornerRadius) {
  GameObject* obj = NewObject(parent, name, position);
  obj->AddComponent<UiRect>(size.x, size.y);
  return obj->AddComponent<Image>([&](Image& i) {
    i.color = color;
    i.shape = shape;
    i.cornerRadius = cornerRadius;
  });
}

Button* Ui::MakeButton(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                       const ButtonStyle& style) {
  GameObject* obj = NewObject(parent, name, position);
  obj->AddComponent<UiRect>(size.x, size.y);
  obj->AddComponent<Image>([&](Image& i) {
    i.color = style.fill;
    i.shape = ImageShape::RoundedRect;
    i.cornerRadius = style.cornerRadius;
    i.outlineColor = style.outline;
    i.outlineWidth = style.outlineWidth;
  });
  Button* button = obj->AddComponent<Button>();
  if (!text.empty()) {
    // The label takes the button's full size at a zero offset, so its centre stays on the button's
    // and it follows the button's moves and scale.
    Label* label = MakeLabel(obj, "Text", {}, text, style.fontSize, style.text, TextAlign::Center, size);
    label->bold = style.bold;
  }
  return button;
}

Slider* Ui::MakeSlider(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, float minValue,
                       float maxValue, float value, const SliderStyle& style) {
  GameObject* obj = NewObject(parent, name, position);
  obj->AddComponent<UiRect>(size.x, size.y);
  return obj->AddComponent<Slider>([&](Slider& s) {
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.trackColor = style.track;
    s.fillColor = style.fill;
    s.handleColor = style.handle;
    // Must come after the range is set, because the value is clamped on storing: 50 for a 0..100
    // slider would be kept as 1 under the default 0..1.
    s.SetValueWithoutNotify(value);
  });
}

PagedPanelList* Ui::MakePagedList(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject* obj = NewObject(parent, name, position);
  obj->AddComponent<UiRect>(size.x, size.y);
  return obj->AddComponent<PagedPanelList>();
}

}  // namespace platform
