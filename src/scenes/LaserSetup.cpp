#include "scenes/LaserSetup.h"

#include <string>
#include <vector>

#include "arena/LaserBeam.h"
#include "arena/LaserSpawner.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/Arena.h"
#include "scenes/LooksData.h"
#include "scenes/Palette.h"
#include "scenes/SurvivalData.h"

namespace game::laser_setup {

using platform::Color;
using platform::GameObject;
using platform::LineRenderer;
using platform::ShapeRenderer;
using platform::Transform;
using platform::Vec2;
using platform::VectorShape;

namespace {

LineRenderer* MakeLine(Transform* parent, const std::string& name, float width, Color start, Color end,
                       int sortingOrder) {
  GameObject* obj = GameObject::Create(name, parent);
  auto* line = obj->AddComponent<LineRenderer>();
  line->widthMultiplier = width;
  line->startColor = start;
  line->endColor = end;
  line->roundCaps = true;
  line->sortingOrder = sortingOrder;
  line->lit = false;
  return line;
}

// An emitter whose up axis points away from the beam: a glow, a housing behind the opening and
// a hot core where the beam leaves it.
GameObject* MakeEndSprite(Transform* parent, const std::string& name) {
  GameObject* obj = GameObject::Create(name, parent);
  auto* shape = obj->AddComponent<ShapeRenderer>();
  const looks_data::LaserEnd& look = looks_data::LooksData().laserEnd;
  shape->sortingOrder = look.order;
  shape->lit = false;
  const std::vector<Vec2>& housing = look.housingShape;
  shape->Add(VectorShape::Glow({0, 0}, look.glowRadius, look.glow));
  shape->Add(VectorShape::Polygon(housing, look.housing));
  shape->Add(VectorShape::Outline(housing, look.outlineWidth, look.outline));
  shape->Add(VectorShape::Circle({0, 0}, look.coreRadius, look.core));
  return obj;
}

}  // namespace

LaserRig BuildLasers(Transform* parent) {
  GameObject* root = GameObject::Create("Lasers", parent);

  // Two anchors on each inner face: a beam between faces crosses the arena, one between the
  // two anchors of a face sweeps that face.
  GameObject* anchors = GameObject::Create("LaserPoints", &root->transform());
  const float f = arena_layout::kHalfSize - arena_layout::kWallThickness * 0.5f;
  const survival_data::Lasers& d = survival_data::LasersData();
  const float s = d.anchorSpread;
  const Vec2 spots[] = {{-s, f}, {s, f}, {f, s}, {f, -s}, {s, -f}, {-s, -f}, {-f, -s}, {-f, s}};

  // The laser is switched off before anything is added, so that no cycle runs while building.
  GameObject* laser = GameObject::Create("Laser", &root->transform());
  laser->SetActive(false);
  Transform* lt = &laser->transform();
  // The warning is the danger red lifted toward white, so that even at the low point of its
  // throb it stands out on the night floor.
  LineRenderer* warning = MakeLine(lt, "Warning", d.warningWidth, d.warning, d.warning, 24);
  LineRenderer* glow = MakeLine(lt, "BeamGlow", d.beamWidth * d.glowWidth, d.glow, d.glow, 41);
  LineRenderer* beamLine = MakeLine(lt, "Beam", d.beamWidth, d.core, d.core, 42);
  GameObject* beamObj = beamLine->gameObject();
  beamObj->tag = "Wall_Enemy";
  auto* edge = beamObj->AddComponent<platform::EdgeCollider2D>();
  edge->isTrigger = true;
  edge->SetEnabled(false);

  auto* beam = laser->AddComponent<LaserBeam>([&](LaserBeam& b) {
    b.laserEndSprites = {MakeEndSprite(lt, "LaserEnd0"), MakeEndSprite(lt, "LaserEnd1")};
    for (int i = 0; i < 8; ++i) {
      GameObject* p = GameObject::Create("LaserPoint" + std::to_string(i), &anchors->transform());
      p->transform().localPosition = spots[i];
      b.points.push_back(p);
    }
    b.lr = beamLine;
    b.edgeColl = edge;
    b.lrWarning = warning;
    b.maxLrWarningWidth = d.warningWidth;
    b.lrWarningAnimationTime = d.warningTime;
    b.warningSound = "LaserWarning";
    b.laserAnimationTime = d.growTime;
    b.lrGlow = glow;
  });

  GameObject* spawnerObj = GameObject::Create("LaserSpawner", &root->transform());
  auto* spawner = spawnerObj->AddComponent<LaserSpawner>([&](LaserSpawner& sp) {
    sp.laserBeam = laser;
    sp.minScore = d.from;
    sp.spawnTime = d.interval;
    sp.deactivateTime = d.onTime;
  });
  return {root, laser, beam, spawner};
}

}  // namespace game::laser_setup
