#include "scenes/Effects.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/tween/Tweens.h"
#include "scenes/LooksData.h"
#include "scenes/Palette.h"

namespace game::effects {

using platform::GameObject;
using platform::ParticleSystem;
using platform::ShapeRenderer;
using platform::Tweens;
using platform::VectorShape;
using platform::World;

namespace {

ParticleSystem* OneShotBurst(GameObject& root, int count) {
  auto* ps = root.AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0.0f;
  ps->bursts.push_back({0.0f, count});
  ps->destroyWhenDone = true;
  return ps;
}

void BuildWebShoot(GameObject& root) {
  auto* ps = OneShotBurst(root, 12);
  ps->startLifetime = {0.18f, 0.35f};
  ps->startSpeed = {1.2f, 3.0f};
  ps->startSize = {0.025f, 0.05f};
  ps->drag = 4.0f;
  ps->startColor = palette::kSilk;
  ps->startColorAlt = palette::kSpark;
  ps->particleShape = ParticleSystem::ParticleShape::Spark;
  ps->blendMode = platform::BlendMode::Additive;
  ps->sortingOrder = 40;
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
  Tweens::Fade(ring, 0.0f, look.seconds)->SetEase(platform::Ease::OutQuad);
}

void BuildPlayerDead(GameObject& root) {
  auto* ps = OneShotBurst(root, 48);
  ps->startLifetime = {0.5f, 1.0f};
  ps->startSpeed = {1.5f, 4.5f};
  ps->startSize = {0.04f, 0.1f};
  ps->drag = 2.5f;
  ps->startColor = palette::kSilk;
  ps->startColorAlt = palette::kDanger;
  ps->sortingOrder = 45;
  auto* sparks = OneShotBurst(root, 24);
  sparks->destroyWhenDone = false;  // the main burst outlives the sparks and removes the object
  sparks->startLifetime = {0.2f, 0.45f};
  sparks->startSpeed = {3.0f, 6.0f};
  sparks->startSize = {0.02f, 0.04f};
  sparks->particleShape = ParticleSystem::ParticleShape::Spark;
  sparks->blendMode = platform::BlendMode::Additive;
  sparks->startColor = palette::kSpark;
  sparks->sortingOrder = 46;
}

void BuildComboTarget(GameObject& root) {
  root.tag = "ComboTarget";
  root.SetLayer("ComboTarget");
  auto* box = root.AddComponent<platform::BoxCollider2D>();
  box->size = {0.24f, 0.24f};
  box->isTrigger = true;
  GameObject* look = GameObject::Create("Diamond", &root.transform());
  const looks_data::ComboTarget& d = looks_data::LooksData().comboTarget;
  auto* shape = look->AddComponent<ShapeRenderer>();
  shape->sortingOrder = d.order;
  shape->lit = false;
  const float r = d.radius;
  const float c = r * d.coreScale;
  shape->Add(VectorShape::Glow({0, 0}, d.glowRadius, d.glow));
  shape->Add(VectorShape::Polygon({{r, 0}, {0, r}, {-r, 0}, {0, -r}}, d.color));
  shape->Add(VectorShape::Polygon({{c, 0}, {0, c}, {-c, 0}, {0, -c}}, d.core));
  // A gentle pulse so the target reads as "fly through me".
  look->transform().localScale = {d.pulseFrom, d.pulseFrom};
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
