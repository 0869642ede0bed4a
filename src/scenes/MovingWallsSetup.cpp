/*
 * Assembles the arena's moving pieces from a body, a drawing and the component that moves them.
 * Blades are put together here piece by piece, while bars and pads take their body from
 * arena_layout::BuildWall and add behaviour to it. The BuildSurvival functions sit on top: each
 * creates a named root, reads lengths, speeds and places from the modes data, and calls the
 * single-piece builder for every entry. The caller keeps the returned root to switch the whole
 * group.
 */
#include "scenes/MovingWallsSetup.h"

#include <cmath>
#include <vector>

#include "arena/WallBounceRotation.h"
#include "arena/WallEnemyBlade.h"
#include "arena/WallEnemySurvivalRotate.h"
#include "arena/WallScript.h"
#include "arena/Wall_Enemy.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/Arena.h"
#include "scenes/Palette.h"
#include "scenes/SurvivalData.h"

namespace game::moving_walls {

using platform::Color;
using platform::GameObject;
using platform::ShapeRenderer;
using platform::Transform;
using platform::Vec2;
using platform::VectorShape;

namespace {

constexpr int kBladeTeeth = 10;

// A saw: a ring of hooked teeth round a darker disc with a bright hub, so it reads as a blade
// even without its colour.
void DrawSaw(ShapeRenderer& shape) {
  // Each tooth adds two points: a root on the inner radius at a0 and a tip on the full radius 0.7
  // of a step later. With 10 teeth a step is 36 degrees, so tooth 0 rises from 0 to 25.2 degrees
  // and drops back to the next root at 36. The long rise and short drop make the hook.
  std::vector<Vec2> outline;
  const float inner = kBladeRadius * 0.72f;
  for (int i = 0; i < kBladeTeeth; ++i) {
    float a0 = 360.0f * static_cast<float>(i) / kBladeTeeth;
    float a1 = a0 + 360.0f / kBladeTeeth * 0.7f;
    outline.push_back(Vec2::Rotate({inner, 0.0f}, a0));
    outline.push_back(Vec2::Rotate({kBladeRadius, 0.0f}, a1));
  }
  // Added from back to front: the glow reaches past the tips (0.32 against 0.2), and the disc and
  // hub cover the middle of the toothed polygon.
  shape.Add(VectorShape::Glow({0, 0}, kBladeRadius * 1.6f, palette::kDanger.WithAlpha(0.35f)));
  shape.Add(VectorShape::Polygon(outline, palette::kDanger));
  shape.Add(VectorShape::Circle({0, 0}, inner * 0.8f, Color::Lerp(palette::kDanger, palette::kNight, 0.45f)));
  shape.Add(VectorShape::Circle({0, 0}, inner * 0.3f, Color::Lerp(palette::kDanger, Color::White(), 0.5f)));
}

}  // namespace

GameObject* BuildBlade(Transform* parent, const std::string& name, Vec2 localPosition, bool vertical, bool left) {
  GameObject* blade = GameObject::Create(name, parent);
  blade->tag = "Wall_Enemy";
  blade->SetLayer("Walls");
  blade->transform().localPosition = localPosition;
  // The circle runs through the tooth tips, so the gaps between the teeth count as a hit too.
  blade->AddComponent<platform::CircleCollider2D>()->radius = kBladeRadius;
  auto* shape = blade->AddComponent<ShapeRenderer>();
  shape->sortingOrder = 12;
  shape->lit = false;
  DrawSaw(*shape);
  blade->AddComponent<Wall_Enemy>();
  blade->AddComponent<WallEnemyBlade>([&](WallEnemyBlade& b) {
    b.vertical = vertical;
    b.left = left;
  });
  return blade;
}

GameObject* BuildSpinningWall(Transform* parent, const std::string& name, Vec2 position, float length,
                              float rotationSpeed, bool clockwise) {
  // The ends lie half a length to either side of `position`, which makes it the pivot: a bar 0.9
  // long at x = -1.3 runs from -1.75 to -0.85.
  Vec2 half{length * 0.5f, 0.0f};
  GameObject* bar = arena_layout::BuildWall(parent, name, position - half, position + half, "Wall_Enemy");
  // A hub marks the pivot, so the turning reads even when the bar stands still.
  if (auto* shape = bar->GetComponent<ShapeRenderer>()) {
    // A radius of 0.9 wall thicknesses stands out past the bar's faces, which are only 0.5 from
    // its middle line; the lighter dot stays inside them.
    shape->Add(VectorShape::Circle({0, 0}, arena_layout::kWallThickness * 0.9f, palette::kDanger));
    shape->Add(VectorShape::Circle({0, 0}, arena_layout::kWallThickness * 0.4f,
                                   Color::Lerp(palette::kDanger, Color::White(), 0.5f)));
  }
  bar->AddComponent<Wall_Enemy>();
  bar->AddComponent<WallEnemySurvivalRotate>([&](WallEnemySurvivalRotate& r) {
    r.rotationSpeed = rotationSpeed;
    r.clockwise = clockwise;
  });
  return bar;
}

GameObject* BuildTurningWall(Transform* parent, const std::string& name, Vec2 position, float length) {
  Vec2 half{length * 0.5f, 0.0f};
  GameObject* pad = arena_layout::BuildWall(parent, name, position - half, position + half, "Wall_Bounce");
  pad->AddComponent<WallScript>();
  pad->AddComponent<WallBounceRotation>();
  return pad;
}

GameObject* BuildSurvivalBlades(Transform* parent) {
  GameObject* root = GameObject::Create("Blades", parent);
  // The inner face of the top wall, mirrored for the bottom one. A blade centred on it shows half
  // its disc, and `vertical` is false so that it slides along x, parallel to that face.
  const float f = arena_layout::kHalfSize - arena_layout::kWallThickness * 0.5f;
  for (const survival_data::Blade& b : survival_data::ModesData().blades)
    BuildBlade(&root->transform(), b.name, {b.x, b.top ? f : -f}, false, b.left);
  return root;
}

GameObject* BuildSurvivalSpinningWalls(Transform* parent) {
  GameObject* root = GameObject::Create("SpinningWalls", parent);
  Transform* t = &root->transform();
  const survival_data::MovingWalls& m = survival_data::ModesData().movingWalls;
  const float d = m.diagonal;
  BuildSpinningWall(t, "SpinningWallTopLeft", {-d, d}, m.spinnerLength, m.spinnerSpeed, true);
  BuildSpinningWall(t, "SpinningWallBottomRight", {d, -d}, m.spinnerLength, m.spinnerSpeed, false);
  return root;
}

GameObject* BuildSurvivalTurningWalls(Transform* parent) {
  GameObject* root = GameObject::Create("TurningWalls", parent);
  Transform* t = &root->transform();
  const survival_data::MovingWalls& m = survival_data::ModesData().movingWalls;
  // The spinning bars read the same `diagonal`, so a change in the data moves both groups.
  const float d = m.diagonal;
  BuildTurningWall(t, "TurningWallTopRight", {d, d}, m.turnerLength);
  BuildTurningWall(t, "TurningWallBottomLeft", {-d, -d}, m.turnerLength);
  return root;
}

}  // namespace game::moving_walls
