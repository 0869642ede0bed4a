#include "scenes/ModeSets.h"

// Scene content of the survival modes.
//
// Sets (under "Modes", indexed by the mode's value; only the normal set is on at the start):
//  - normal: two saw blades on opposite sides (top and bottom), a little danger that leaves for
//    the length of each special mode;
//  - dark: the global light sinks to a glimmer over a moment of real time, so the arena is near
//    black and only the spider's own light shows the floor and the walls around it (enemies,
//    hoops and blades glow by themselves and stay readable); the light comes back when the set
//    goes off;
//  - bounce: the two turning bouncing pads on the diagonal, which keep facing the spider;
//  - fire: two turret shooters on the other diagonal (fresh ones each time for any that were
//    killed), a warm tint over the arena and its surroundings and embers rising from the floor,
//    both flickering.
// Thresholds, intervals and looks: assets/survival/modes.json. The modes join the pool one per
// cycle in score order; the return to normal is not announced: the special set's look leaving
// says it.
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
#include "scenes/SurvivalData.h"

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

const survival_data::Modes& Data() { return survival_data::ModesData(); }

ModeBanner* BuildBanner(GameObject* hudCanvas) {
  const survival_data::Banner& b = Data().banner;
  platform::PanelGroup* group = platform::Ui::MakePanel(hudCanvas, "ModeBanner", b.position, b.size);
  group->SetAlpha(0.0f);
  group->blocksRaycasts = false;
  GameObject* obj = group->gameObject();
  platform::Label* label = platform::Ui::MakeLabel(obj, "Text", {0, 0}, "", b.fontSize, palette::kText);
  auto* banner = obj->AddComponent<ModeBanner>();
  banner->fadeIn = b.fadeIn;
  banner->hold = b.hold;
  banner->fadeOut = b.fadeOut;
  banner->startScale = b.startScale;
  banner->grow = b.grow;
  banner->group = group;
  banner->label = label;
  return banner;
}

void Announce(GameObject* set, ModeBanner* banner, const survival_data::SpecialMode& mode) {
  set->AddComponent<ModeAnnouncement>([&](ModeAnnouncement& a) {
    a.banner = banner;
    a.text = mode.banner;
    a.color = mode.color;
  });
}

void BuildNormalContent(Transform* set) { moving_walls::BuildSurvivalBlades(set); }

void BuildFireContent(GameObject* set) {
  const survival_data::FireSet& d = Data().fireSet;
  Transform* t = &set->transform();
  GameObject* tintObj = GameObject::Create("WarmTint", t);
  auto* tint = tintObj->AddComponent<platform::ShapeRenderer>();
  tint->lit = false;
  tint->sortingOrder = -99;  // over the floor, under the walls and everything on them
  const float h = arena_layout::kHalfSize;
  tint->Add(VectorShape::RoundedRect({0, 0}, {d.outerSize, d.outerSize}, 0.0f, d.tint.WithAlpha(d.outerAlpha)));
  tint->Add(VectorShape::RoundedRect({0, 0}, {2 * h, 2 * h}, d.innerCorner, d.tint.WithAlpha(d.innerAlpha)));
  tint->Add(VectorShape::Glow({0, -h}, d.glowRadius * h / arena_layout::kHalfSize, d.glow));

  GameObject* emberObj = GameObject::Create("Embers", t);
  emberObj->transform().localPosition = {0, d.embersY};
  auto* embers = emberObj->AddComponent<platform::ParticleSystem>();
  survival_data::Apply(d.embers, *embers);
  embers->shapeRadius = h - d.embersInset;

  set->AddComponent<FireFlicker>([&](FireFlicker& f) {
    f.tint = tint;
    f.embers = embers;
    f.low = d.flickerLow;
    f.depth = d.flickerDepth;
    f.rates = d.flickerRates;
    f.phase = d.flickerPhase;
  });
  // The diagonal the bouncing pads leave free, clear of the centre where the spider arrives.
  set->AddComponent<FireTurretSpots>([&d](FireTurretSpots& s) {
    s.turretTemplate = enemy_templates::kTurret;
    s.spots = {{-d.turretSpot, d.turretSpot}, {d.turretSpot, -d.turretSpot}};
  });
}

}  // namespace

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
    d.dimIntensity = Data().darkIntensity;
    d.fadeTime = Data().lightFadeTime;
    if (globalLight) d.brightIntensity = globalLight->intensity;
  });
  Announce(dark, rig.banner, Data().dark);

  GameObject* bounce = rig.sets[2];
  moving_walls::BuildSurvivalTurningWalls(&bounce->transform());
  Announce(bounce, rig.banner, Data().bounce);

  GameObject* fire = rig.sets[3];
  BuildFireContent(fire);
  Announce(fire, rig.banner, Data().fire);

  GameObject* spawnerObj = GameObject::Create("ModeSpawner", root);
  rig.spawner = spawnerObj->AddComponent<ModeSpawner>([&](ModeSpawner& s) {
    s.modeData = {{Mode::NormalMode, 0},
                  {Mode::DarkMode, Data().dark.from},
                  {Mode::BounceMode, Data().bounce.from},
                  {Mode::FireMode, Data().fire.from}};
    s.spawnInterval = Data().spawnInterval;
    s.activeInterval = Data().activeInterval;
    for (GameObject* set : rig.sets) s.wallsToEnable.emplace_back(set);
  });
  return rig;
}

}  // namespace game::mode_sets
