/*
 * Builds the eye sprite, its HUD counter and the manager from the loaded eye data. The manager
 * gets the sprite as a template name, and no pointer ties it to the counter.
 */
#include "scenes/EyesSetup.h"

#include "arena/EyesCollectableManager.h"
#include "platform/core/World.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Label.h"
#include "scenes/EyesData.h"
#include "state/EyesCollectableText.h"

namespace game::eyes_setup {

using namespace platform;

namespace {
const eyes_data::Eyes& Data() { return eyes_data::EyesData(); }

void BuildEye(GameObject& root) {
  const eyes_data::Sprite& d = Data().sprite;
  auto* shape = root.AddComponent<ShapeRenderer>();
  shape->sortingOrder = d.order;
  shape->lit = false;
  // Added from largest to smallest, glow, white, then pupil, so that the wider discs lie beneath
  // the narrower ones.
  shape->Add(VectorShape::Glow({0, 0}, d.glow, d.glowColor));
  shape->Add(VectorShape::Circle({0, 0}, d.radius, d.color));
  shape->Add(VectorShape::Circle({0, 0}, d.pupil, d.pupilColor));
}
}  // namespace

void RegisterEyeTemplate() { World::RegisterTemplate(kEyeTemplate, BuildEye); }

GameObject* BuildEyesCounter(GameObject* hudCanvas, const ui_layout::PanelLayout& hudLayout) {
  ui_layout::MakeLabel(hudCanvas, ui_layout::LabelOf(hudLayout, "EyesIcon"));
  Label* count = ui_layout::MakeLabel(hudCanvas, ui_layout::LabelOf(hudLayout, "Eyes"));
  // BuildEyesManager is not handed this label, so the tag is the only link to the counter set up
  // here.
  count->gameObject()->tag = "EyeCollectedUI";
  count->gameObject()->AddComponent<EyesCollectableText>()->text = count;
  return count->gameObject();
}

GameObject* BuildEyesManager() {
  // Registered first, so the name given to the manager below already has a builder.
  RegisterEyeTemplate();
  GameObject* obj = GameObject::Create("EyesCollectableManager");
  obj->AddComponent<EyesCollectableManager>([](EyesCollectableManager& m) {
    m.animatedCoinPrefab = kEyeTemplate;
    // The data's sendDelay is not passed on here; the level scene gives it to its own
    // EyesForStars.
    m.maxCoins = Data().pool;
    m.minAnimDuration = Data().minSeconds;
    m.maxAnimDuration = Data().maxSeconds;
    m.Spread = Data().spread;
    m.easeType = eyes_data::ToEase(Data().ease);
  });
  return obj;
}

}  // namespace game::eyes_setup
