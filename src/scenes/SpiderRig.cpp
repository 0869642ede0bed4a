/*
 * Assembles the working parts of the spider from the survival data: camera shake, legs, look
 * manager, web, aim guide and slow-motion overlay. The functions are separate steps for a scene to
 * call, joined by the objects they return and by child names. WireLooks() comes late in that
 * order, because it looks up the legs and the web tip that AddLegs() and BuildWeb() create and
 * hands their components to the manager. Animations are set up as small state machines whose clips
 * come from the data.
 */
#include "scenes/SpiderRig.h"

#include <memory>
#include <string>

#include "arena/Enemy_Tantacle.h"
#include "platform/anim/Animator.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Ui.h"
#include "scenes/Arena.h"
#include "scenes/ClipData.h"
#include "scenes/Palette.h"
#include "scenes/SpiderLook.h"
#include "scenes/SpiderLooks.h"
#include "scenes/SurvivalData.h"
#include "spider/EnclosureFill.h"
#include "spider/TrajectoryCircle.h"
#include "spider/TrajectoryLine_Moving.h"

namespace game::spider_rig {

using namespace platform;

namespace {

// The spider's values shared by both scenes (assets/survival/spider.json).
const survival_data::Spider& Data() { return survival_data::SpiderData(); }

}  // namespace

// The camera rig's shake: a quick decaying jolt of the rig object, which every virtual camera
// below it carries.
void AddCameraShake(GameObject* rig) {
  auto shake = clip_data::Make("CMCameras_Shake", Data().shake);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", nullptr).AddState("CMCameras_Shake", shake);
  // The shake returns to Idle without needing a condition. No transition leads into it, so it has
  // to be started by its state name, which makes "CMCameras_Shake" a name to keep.
  controller->AddTransition("CMCameras_Shake", "Idle", {}, true);
  controller->defaultState = "Idle";
  rig->AddComponent<Animator>()->controller = controller;
}

// Eight legs that trail behind the body when it moves and wiggle a little at rest.
void AddLegs(Transform* spider) {
  const survival_data::Legs& d = Data().legs;
  const float r = Data().bodyRadius;
  GameObject* legs = GameObject::Create("Legs", spider);
  for (int i = 0; i < 8; ++i) {
    int side = i < 4 ? -1 : 1;
    int k = i % 4;
    float spread = d.spreadFrom + d.spreadStep * static_cast<float>(k);  // degrees above the body's side axis
    // Legs 0 to 3 are on the left and 4 to 7 on the right. Subtracting from 180 mirrors the angle:
    // a spread of 20 degrees points right at 20 and left at 160, with the same height and opposite
    // x.
    float angle = side > 0 ? spread : 180.0f - spread;
    GameObject* pivot = GameObject::Create("Leg" + std::to_string(i), &legs->transform());
    pivot->transform().localPosition = Vec2::Rotate({r * d.rootAt, 0.0f}, angle);
    // The pivot is turned by the same angle that placed it, so its local x axis points straight
    // out from the body.
    pivot->transform().localRotation = angle;
    GameObject* root = GameObject::Create("Root", &pivot->transform());
    auto* line = pivot->AddComponent<LineRenderer>();
    // World-space points do not move rigidly with the spider, which is what lets a leg lag behind
    // the body.
    line->useWorldSpace = true;
    line->widthMultiplier = d.line.width;
    line->startColor = d.line.start;
    line->endColor = d.line.end;
    line->roundCaps = true;
    line->sortingOrder = d.line.order;
    auto* leg = pivot->AddComponent<Enemy_Tantacle>();
    leg->length = d.segments;
    leg->lr = line;
    leg->targetDist = d.targetDist;
    leg->smoothSpeed = d.smoothSpeed;
    leg->targetDir = root;
    leg->wiggleDir = root;
    // Each leg gets its own speed, so the eight do not wiggle in step when wiggleStep is not zero.
    // From 10 with a step of 0.5, leg 0 has 10 and leg 7 has 13.5.
    leg->wiggleSpeed = d.wiggleSpeed + d.wiggleStep * static_cast<float>(i);
    leg->wiggleMagnitude = d.wiggleMagnitude;
  }
}

game::PlayerManager* AddPlayerManager(GameObject* spider, GameObject* graph) {
  // The templates are registered first, so every look can be created by name from the moment the
  // manager exists.
  spider_looks::RegisterChromaGraphTemplates();
  auto* manager = spider->AddComponent<PlayerManager>();
  manager->graphParent = graph;
  return manager;
}

void WireLooks(game::PlayerManager* manager, GameObject* spider, GameObject* pointLight, GameObject* web,
               const std::vector<ParticleSystem*>& sparkles) {
  // Legs are found by child name, so AddLegs() must have run on this spider; otherwise the manager
  // silently gets no leg lines. The `true` includes lines on inactive objects.
  if (Transform* legs = spider->transform().Find("Legs"))
    for (auto* line : legs->gameObject()->GetComponentsInChildren<LineRenderer>(true)) manager->legs.emplace_back(line);
  if (pointLight) manager->pointLight = pointLight->GetComponent<Light2D>();
  // A null web gives a null tip, and a web without a "PS" child is skipped in the same way.
  // Renaming that child in BuildWebTip() would cut the tip off from look changes without an error.
  if (Transform* tip = web ? web->transform().Find("PS") : nullptr) {
    manager->tipShapes.emplace_back(tip->gameObject()->GetComponent<ShapeRenderer>());
    manager->trails.emplace_back(tip->gameObject()->GetComponent<ParticleSystem>());
  }
  for (ParticleSystem* ps : sparkles) manager->sparkles.emplace_back(ps);
}

GameObject* BuildWeb(bool tipShown) {
  GameObject* webObj = GameObject::Create("Web");
  webObj->tag = "Web";
  webObj->SetLayer("Web");
  GameObject* tip = spider_look::BuildWebTip(&webObj->transform());
  if (!tipShown) tip->SetActive(false);
  auto* webLine = webObj->AddComponent<LineRenderer>();
  webLine->widthMultiplier = Data().web.width;
  webLine->startColor = Data().web.start;
  webLine->endColor = Data().web.end;
  webLine->roundCaps = true;
  webLine->sortingOrder = Data().web.order;
  webLine->lit = false;
  webObj->AddComponent<EdgeCollider2D>();
  auto* enclosure = webObj->AddComponent<PolygonCollider2D>();
  // As a trigger the polygon reports overlaps without pushing bodies away. EnclosureFill is given
  // this same collider, so the drawn area and the detecting area share one shape.
  enclosure->isTrigger = true;
  auto* fill = webObj->AddComponent<EnclosureFill>();
  fill->enclosure = enclosure;
  fill->color = Data().enclosure;
  fill->sortingOrder = Data().enclosureOrder;
  return webObj;
}

GameObject* BuildAimGuide(GameObject* spider) {
  GameObject* guide = GameObject::Create("TrajectoryLine");
  const survival_data::Guide& d = Data().guide;
  auto* line = guide->AddComponent<LineRenderer>();
  line->widthMultiplier = d.line.width;
  line->startColor = d.line.start;
  line->endColor = d.line.end;
  line->roundCaps = true;
  line->sortingOrder = d.line.order;
  line->lit = false;

  GameObject* arrow = GameObject::Create("Strelica", &guide->transform());
  auto* arrowShape = arrow->AddComponent<ShapeRenderer>();
  arrowShape->sortingOrder = d.arrowOrder;
  arrowShape->lit = false;
  arrowShape->Add(VectorShape::Polygon(d.arrow, d.arrowColor));

  // The circle marks where the line is heading; it lives under the arrow so that it hides
  // with it when the guide is reset.
  GameObject* circle = GameObject::Create("TrajectoryCircle", &arrow->transform());
  circle->tag = "TrajectoryCircle";
  circle->AddComponent<TrajectoryCircle>();
  auto* ring = circle->AddComponent<ShapeRenderer>();
  ring->sortingOrder = d.arrowOrder;
  ring->lit = false;
  ring->Add(VectorShape::Ring({0, 0}, d.ring.radius, d.ring.width, d.ring.color));

  auto* aim = guide->AddComponent<TrajectoryLine_Moving>();
  aim->lr = line;
  aim->player = spider;
  aim->strelica = arrow;
  aim->trajectoryCircle = circle;
  // Half the wall's thickness is taken off the arena's half size, which gives the wall's inner
  // face when the wall is centred on that edge: a half size of 10 and a wall of 1 leave 9.5.
  aim->arenaHalfExtent = arena_layout::kHalfSize - arena_layout::kWallThickness / 2.0f;
  aim->deadZonePixels = Data().aimDeadZone;
  return guide;
}

// A cool tint with darker edges over the whole screen while the world is slowed.
GameObject* BuildSlowMotionOverlay(GameObject* hud) {
  const float w = Ui::kCanvasWidth, h = Ui::kCanvasHeight;
  PanelGroup* group = Ui::MakePanel(hud, "SlowMotionOverlay", {w / 2, h / 2}, {w, h});
  // Starts transparent, in keeping with the default state "Hidden", so the overlay does not cover
  // the screen when it is built.
  group->SetAlpha(0.0f);
  GameObject* obj = group->gameObject();
  const survival_data::SlowMotionOverlay& look = Data().slowMotionOverlay;
  const Color tint = look.tint;
  const Color edgeTint = look.edgeTint;
  const float edge = look.edge;
  Ui::MakeImage(obj, "Tint", {0, 0}, {w, h}, tint, ImageShape::Rect);
  Ui::MakeImage(obj, "EdgeTop", {0, -h / 2 + edge / 2}, {w, edge}, edgeTint, ImageShape::Rect);
  Ui::MakeImage(obj, "EdgeBottom", {0, h / 2 - edge / 2}, {w, edge}, edgeTint, ImageShape::Rect);
  // The side strips are half as wide as the top and bottom ones and shortened by `edge` at both
  // ends, so the translucent strips meet without overlapping and darkening the corners. On a
  // canvas 1080 high with an edge of 100 they are 50 wide and 880 high.
  Ui::MakeImage(obj, "EdgeLeft", {-w / 2 + edge / 4, 0}, {edge / 2, h - 2 * edge}, edgeTint, ImageShape::Rect);
  Ui::MakeImage(obj, "EdgeRight", {w / 2 - edge / 4, 0}, {edge / 2, h - 2 * edge}, edgeTint, ImageShape::Rect);

  auto c = std::make_shared<AnimatorController>();
  // A state's name is also the key its clip is looked up by, so the names here and in the data
  // must agree.
  for (const char* state : {"Hidden", "FadeIn", "Shown", "FadeOut"})
    c->AddState(state, clip_data::MakeState(look.clips, state));
  c->AddBool("ShouldFadeIn", false);
  c->AddTransition("Hidden", "FadeIn", {{"ShouldFadeIn", true}});
  // The two fades lead directly into each other, so changing ShouldFadeIn halfway turns the fade
  // round instead of waiting for it to end. If the flag is left alone, FadeIn runs on into Shown
  // and FadeOut into Hidden.
  c->AddTransition("FadeOut", "FadeIn", {{"ShouldFadeIn", true}});
  c->AddTransition("FadeIn", "Shown", {}, true);
  c->AddTransition("FadeIn", "FadeOut", {{"ShouldFadeIn", false}});
  c->AddTransition("Shown", "FadeOut", {{"ShouldFadeIn", false}});
  c->AddTransition("FadeOut", "Hidden", {}, true);
  c->defaultState = "Hidden";
  auto* animator = obj->AddComponent<Animator>();
  animator->controller = c;
  // Panels move in real time: the overlay fades while the world is slowed.
  animator->updateMode = AnimationUpdateMode::UnscaledTime;
  return obj;
}

}  // namespace game::spider_rig
