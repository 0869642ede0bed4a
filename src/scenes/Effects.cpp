/*
 * Fills empty root objects with particles, shapes, tweens and a trigger, taking sizes, colours and
 * timings from the looks and survival data. RegisterTemplates only hands the builders to World
 * under their template names; a builder runs when an object is made from its template. The
 * builders share no state beyond that loaded data, so each object is set up independently of the
 * others.
 */
#include "scenes/Effects.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/tween/Tweens.h"
#include "scenes/LooksData.h"
#include "scenes/Palette.h"
#include "scenes/SurvivalData.h"

namespace game::effects {

using platform::GameObject;
using platform::ParticleSystem;
using platform::ShapeRenderer;
using platform::Tweens;
using platform::VectorShape;
using platform::World;

namespace {

void BuildWebShoot(GameObject& root) {
  survival_data::Apply(survival_data::EffectsData().webShoot, *root.AddComponent<ParticleSystem>());
}

void BuildMarkOnWall(GameObject& root) {
  const looks_data::MarkOnWall& look = looks_data::LooksData().markOnWall;
  auto* ring = root.AddComponent<ShapeRenderer>();
  ring->sortingOrder = look.order;
  ring->lit = false;
  ring->Add(VectorShape::Ring({0, 0}, look.ringRadius, look.ringWidth, look.ring));
  ring->Add(VectorShape::Glow({0, 0}, look.glowRadius, look.glow));
  // Arrives at once, then opens and fades (ease out: it is leaving the eye).
  Tweens::Scale(&root.transform(), look.growth, look.seconds)->SetEase(platform::Ease::OutCubic);
  // Runs for the same time as the scale tween, so the ring reaches zero alpha just as it reaches
  // full growth.
  Tweens::Fade(ring, 0.0f, look.seconds)->SetEase(platform::Ease::OutQuad);
}

// The main burst outlives the sparks and removes the object.
void BuildPlayerDead(GameObject& root) {
  survival_data::Apply(survival_data::EffectsData().playerDead, *root.AddComponent<ParticleSystem>());
  survival_data::Apply(survival_data::EffectsData().playerDeadSparks, *root.AddComponent<ParticleSystem>());
}

void BuildComboTarget(GameObject& root) {
  root.tag = "ComboTarget";
  root.SetLayer("ComboTarget");
  auto* box = root.AddComponent<platform::BoxCollider2D>();
  const looks_data::ComboTarget& d = looks_data::LooksData().comboTarget;
  box->size = {d.trigger, d.trigger};
  box->isTrigger = true;
  // The drawing sits on a child so that the pulse scales only the look; the trigger box on the
  // root keeps its size.
  GameObject* look = GameObject::Create("Diamond", &root.transform());
  auto* shape = look->AddComponent<ShapeRenderer>();
  shape->sortingOrder = d.order;
  shape->lit = false;
  const float r = d.radius;
  // The core is the same diamond scaled down: radius 0.4 with coreScale 0.5 would put its corners
  // 0.2 from the centre. Glow, body and core are added back to front.
  const float c = r * d.coreScale;
  shape->Add(VectorShape::Glow({0, 0}, d.glowRadius, d.glow));
  shape->Add(VectorShape::Polygon({{r, 0}, {0, r}, {-r, 0}, {0, -r}}, d.color));
  shape->Add(VectorShape::Polygon({{c, 0}, {0, c}, {-c, 0}, {0, -c}}, d.core));
  // A gentle pulse so the target reads as "fly through me".
  look->transform().localScale = {d.pulseFrom, d.pulseFrom};
  // Starts from the pulseFrom scale set just above and loops without end; Yoyo plays every second
  // pass backwards, so the size never jumps.
  Tweens::Scale(&look->transform(), d.pulseTo, d.pulseSeconds)
      ->SetEase(platform::Ease::InOutSine)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace

void RegisterTemplates() {
  World::RegisterTemplate("PSWebShoot", BuildWebShoot);
  World::RegisterTemplate("MarkOnWall", BuildMarkOnWall);
  World::RegisterTemplate("PSPlayerDead", BuildPlayerDead);
  World::RegisterTemplate("ComboTarget", BuildComboTarget);
}

}  // namespace game::effects
