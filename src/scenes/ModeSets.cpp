#include "scenes/ModeSets.h"

// Scene content of the survival modes.
//
// Sets (under "Modes", indexed by the mode's value; only the normal set is on at the start):
//  - normal: two saw blades on opposite sides (top and bottom), a little danger that leaves for
//    the length of each special mode;
//  - dark: the global light sinks to 5 % over half a second of real time, so the arena is near
//    black and only the spider's own light shows the floor and the walls around it (enemies,
//    hoops and blades glow by themselves and stay readable); the light comes back when the set
//    goes off;
//  - bounce: the two turning bouncing pads on the diagonal, which keep facing the spider;
//  - fire: two turret shooters on the other diagonal (fresh ones each time for any that were
//    killed), a warm tint over the arena and its surroundings and embers rising from the floor,
//    both flickering.
// Thresholds: dark from 200, bounce from 300, fire from 400, joining one per cycle; a cycle is
// 20 s of real time, a special mode stays 12 s of game time, so a run that reaches 200 sees
// its first mode within 20 s and then about one mode in every 32 s.
// The banner: the mode's name, 120 px, in the mode's colour, under the score; it fades in and out
// in real time. The return to normal is not announced: the special set's look leaving says it.
#include <cmath>

#include "arena/ModeSpawner.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Ui.h"
#include "scenes/Arena.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/MovingWallsSetup.h"
#include "scenes/Palette.h"

namespace game::mode_sets {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Tweens;
using platform::Vec2;
using platform::VectorShape;
using Mode = ModeData::Mode;

namespace {

constexpr Vec2 kBannerPosition{540, 560};
constexpr float kBannerFontSize = 120.0f;
const Color kDarkBanner = Color::Hex(0xB7C3E6);
const Color kFireBanner = Color::Hex(0xFF8A3D);
const Color kEmberHot = Color::Hex(0xFFC93C);
const Color kEmberWarm = Color::Hex(0xFF6A2A);
const Color kWarmTint = Color::Hex(0xFF5A1F);
constexpr float kTurretSpot = 1.45f;

ModeBanner* BuildBanner(GameObject* hudCanvas) {
  platform::PanelGroup* group = platform::Ui::MakePanel(hudCanvas, "ModeBanner", kBannerPosition, {1000, 160});
  group->SetAlpha(0.0f);
  group->blocksRaycasts = false;
  GameObject* obj = group->gameObject();
  platform::Label* label = platform::Ui::MakeLabel(obj, "Text", {0, 0}, "", kBannerFontSize, palette::kText);
  auto* banner = obj->AddComponent<ModeBanner>();
  banner->group = group;
  banner->label = label;
  return banner;
}

void Announce(GameObject* set, ModeBanner* banner, const std::string& text, Color color) {
  set->AddComponent<ModeAnnouncement>([&](ModeAnnouncement& a) {
    a.banner = banner;
    a.text = text;
    a.color = color;
  });
}

void BuildNormalContent(Transform* set) {
  GameObject* blades = GameObject::Create("Blades", set);
  const float f = arena_layout::kHalfSize - arena_layout::kWallThickness * 0.5f;
  // Plain stretches of the top and bottom walls, sliding opposite ways.
  moving_walls::BuildBlade(&blades->transform(), "BladeTop", {-1.65f, f}, false, true);
  moving_walls::BuildBlade(&blades->transform(), "BladeBottom", {1.75f, -f}, false, false);
}

void BuildFireContent(GameObject* set) {
  Transform* t = &set->transform();
  GameObject* tintObj = GameObject::Create("WarmTint", t);
  auto* tint = tintObj->AddComponent<platform::ShapeRenderer>();
  tint->lit = false;
  tint->sortingOrder = -99;  // over the floor, under the walls and everything on them
  const float h = arena_layout::kHalfSize;
  tint->Add(VectorShape::RoundedRect({0, 0}, {14.0f, 14.0f}, 0.0f, kWarmTint.WithAlpha(0.13f)));
  tint->Add(VectorShape::RoundedRect({0, 0}, {2 * h, 2 * h}, 0.12f, kWarmTint.WithAlpha(0.10f)));
  tint->Add(VectorShape::Glow({0, -h}, 2.6f * h / 2.5f, kEmberWarm.WithAlpha(0.28f)));

  GameObject* emberObj = GameObject::Create("Embers", t);
  emberObj->transform().localPosition = {0, -0.4f};
  auto* embers = emberObj->AddComponent<platform::ParticleSystem>();
  embers->rateOverTime = 24.0f;
  embers->maxParticles = 120;
  embers->startLifetime = {1.4f, 2.6f};
  embers->startSpeed = {0.05f, 0.3f};
  embers->startSize = {0.05f, 0.12f};
  embers->gravity = {0.0f, 0.35f};
  embers->drag = 0.4f;
  embers->shapeRadius = h - 0.4f;
  embers->startColor = kEmberHot;
  embers->startColorAlt = kEmberWarm;
  embers->endColor = {1.0f, 0.45f, 0.25f, 0.0f};
  embers->endSize = 0.4f;
  embers->particleShape = platform::ParticleSystem::ParticleShape::Glow;
  embers->blendMode = platform::BlendMode::Additive;
  embers->sortingOrder = 5;

  set->AddComponent<FireFlicker>([&](FireFlicker& f) {
    f.tint = tint;
    f.embers = embers;
  });
  // The diagonal the bouncing pads leave free, clear of the centre where the spider arrives.
  set->AddComponent<FireTurretSpots>([](FireTurretSpots& s) {
    s.turretTemplate = enemy_templates::kTurret;
    s.spots = {{-kTurretSpot, kTurretSpot}, {kTurretSpot, -kTurretSpot}};
  });
}

}  // namespace

void ModeBanner::Show(const std::string& text, Color color) {
  if (!group || !label) return;
  label->text = text;
  label->color = color;
  platform::TweenManager& tweens = world().tweens();
  tweens.Kill(static_cast<const platform::Object*>(group.get()));
  tweens.Kill(static_cast<const platform::Transform*>(transform()));
  group->SetAlpha(0.0f);
  transform()->localScale = {0.85f, 0.85f};
  Tweens::Scale(transform(), 1.0f, kBannerFadeIn + 0.1f)->SetUpdate(true).SetEase(platform::Ease::OutBack);
  Ref<platform::PanelGroup> g = group;
  Tweens::Fade(group.get(), 1.0f, kBannerFadeIn)->SetUpdate(true).SetEase(platform::Ease::OutCubic).OnComplete([g] {
    if (g)
      Tweens::Fade(g.get(), 0.0f, kBannerFadeOut)
          ->SetUpdate(true)
          .SetDelay(kBannerHold)
          .SetEase(platform::Ease::InCubic);
  });
}

void ModeAnnouncement::OnEnable() {
  if (banner) banner->Show(text, color);
}

void GlobalLightDimmer::FadeTo(float intensity, bool arriving) {
  if (!light) return;
  platform::World* w = platform::World::CurrentOrNull();
  if (w) w->tweens().Kill(kTweenId);
  if (!w || !(fadeTime > 0.0f)) {
    light->intensity = intensity;
    return;
  }
  Ref<platform::Light2D> l = light;
  Tweens::Float(
      light.get(), [l] { return l ? l->intensity : 0.0f; },
      [l](float v) {
        if (l) l->intensity = v;
      },
      intensity, fadeTime)
      ->SetUpdate(true)
      .SetId(kTweenId)
      .SetEase(arriving ? platform::Ease::OutCubic : platform::Ease::InOutSine);
}

void GlobalLightDimmer::OnEnable() { FadeTo(dimIntensity, true); }

void GlobalLightDimmer::OnDisable() { FadeTo(brightIntensity, false); }

void FireTurretSpots::OnEnable() {
  if (turretTemplate.empty() || !platform::World::HasTemplate(turretTemplate)) return;
  turrets.resize(spots.size());
  Transform* t = transform();
  for (size_t i = 0; i < spots.size(); ++i) {
    if (turrets[i]) continue;
    Vec2 at = t->TransformPoint(spots[i]);
    turrets[i] = world().Instantiate(turretTemplate, at, 0.0f, t);
  }
}

void FireFlicker::OnEnable() {
  if (embers) {
    embers->Clear();
    embers->Play();
  }
}

void FireFlicker::Update() {
  float s = platform::Time::time();
  float wobble = 0.5f + 0.25f * std::sin(s * 7.3f) + 0.25f * std::sin(s * 11.9f + 1.3f);  // 0..1
  float alpha = 0.65f + 0.35f * wobble;
  if (tint) tint->color = Color::White().WithAlpha(alpha);
  if (embers) embers->color = Color::White().WithAlpha(alpha);
}

ModeRig BuildModeSets(GameObject* hudCanvas, platform::Light2D* globalLight) {
  ModeRig rig;
  rig.root = GameObject::Create("Modes");
  Transform* root = &rig.root->transform();
  if (hudCanvas) rig.banner = BuildBanner(hudCanvas);

  const char* names[] = {"NormalMode", "DarkMode", "BounceMode", "FireMode"};
  for (int i = 0; i < 4; ++i) {
    GameObject* set = GameObject::Create(names[i], root);
    // Switched off before anything is added, so nothing in a special set wakes while building.
    if (i != 0) set->SetActive(false);
    rig.sets.push_back(set);
  }

  BuildNormalContent(&rig.sets[0]->transform());

  GameObject* dark = rig.sets[1];
  dark->AddComponent<GlobalLightDimmer>([&](GlobalLightDimmer& d) {
    d.light = globalLight;
    if (globalLight) d.brightIntensity = globalLight->intensity;
  });
  Announce(dark, rig.banner, "DARK", kDarkBanner);

  GameObject* bounce = rig.sets[2];
  moving_walls::BuildSurvivalTurningWalls(&bounce->transform());
  Announce(bounce, rig.banner, "BOUNCE", palette::kWallBounce);

  GameObject* fire = rig.sets[3];
  BuildFireContent(fire);
  Announce(fire, rig.banner, "FIRE", kFireBanner);

  GameObject* spawnerObj = GameObject::Create("ModeSpawner", root);
  rig.spawner = spawnerObj->AddComponent<ModeSpawner>([&](ModeSpawner& s) {
    s.modeData = {{Mode::NormalMode, 0},
                  {Mode::DarkMode, kDarkMinScore},
                  {Mode::BounceMode, kBounceMinScore},
                  {Mode::FireMode, kFireMinScore}};
    s.spawnInterval = kSpawnInterval;
    s.activeInterval = kActiveInterval;
    for (GameObject* set : rig.sets) s.wallsToEnable.emplace_back(set);
  });
  return rig;
}

}  // namespace game::mode_sets
