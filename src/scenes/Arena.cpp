#include "scenes/Arena.h"

#include <cmath>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "scenes/LooksData.h"
#include "scenes/Palette.h"

namespace game::arena_layout {

using platform::BoxCollider2D;
using platform::Camera;
using platform::Color;
using platform::GameObject;
using platform::ShapeRenderer;
using platform::Transform;
using platform::Vec2;
using platform::VectorShape;
using platform::VirtualCamera;

namespace {

Color WallColor(const std::string& tag) {
  if (tag == "Wall_Reflect") return palette::kWallReflect;
  if (tag == "Wall_Bounce") return palette::kWallBounce;
  if (tag == "Wall_PowerUp") return palette::kWallPowerUp;
  if (tag == "Wall_Enemy") return palette::kDanger;
  return palette::kWallPlain;
}

// The pattern that tells a wall's kind apart without its colour, drawn along the local x axis
// on the face that looks into the arena (local +y).
void AddPattern(ShapeRenderer& shape, const std::string& tag, float length, Color color) {
  const looks_data::Wall& w = looks_data::LooksData().arena.wall;
  const float face = kWallThickness * 0.5f;
  if (tag == "Wall_Reflect") {
    // Chevrons pointing into the arena: "the spider is sent straight out".
    for (float x = -length / 2 + w.chevronMargin; x <= length / 2 - w.chevronMargin + 1e-4f; x += w.chevronSpacing) {
      shape
          .Add(VectorShape::Line({{x - w.chevronHalfWidth, face + w.chevronBase},
                                  {x, face + w.chevronTip},
                                  {x + w.chevronHalfWidth, face + w.chevronBase}},
                                 w.chevronWidth, color.WithAlpha(w.chevronAlpha)))
          .roundCaps = true;
    }
  } else if (tag == "Wall_Bounce") {
    // A zig-zag spring along the face: "the spider bounces off like a ball".
    std::vector<Vec2> zig;
    float step = w.zigStep;
    int n = std::max(2, static_cast<int>(length / step));
    float start = -length / 2 + (length - step * static_cast<float>(n)) / 2;
    for (int i = 0; i <= n; ++i)
      zig.push_back({start + step * static_cast<float>(i), face + (i % 2 ? w.zigHigh : w.zigLow)});
    shape.Add(VectorShape::Line(zig, w.zigWidth, color.WithAlpha(w.zigAlpha))).roundCaps = true;
  }
}

}  // namespace

GameObject* BuildWall(Transform* parent, const std::string& name, Vec2 a, Vec2 b, const std::string& tag) {
  GameObject* wall = GameObject::Create(name, parent);
  wall->tag = tag;
  wall->SetLayer("Walls");
  Vec2 d = b - a;
  float length = d.Length();
  wall->transform().localPosition = (a + b) * 0.5f;
  wall->transform().localRotation = std::atan2(d.y, d.x) * platform::kRad2Deg;
  auto* box = wall->AddComponent<BoxCollider2D>();
  box->size = {length, kWallThickness};
  const looks_data::Wall& look = looks_data::LooksData().arena.wall;
  auto* shape = wall->AddComponent<ShapeRenderer>();
  shape->sortingOrder = look.order;
  Color color = WallColor(tag);
  shape->Add(VectorShape::RoundedRect({0, 0}, {length, kWallThickness}, kWallThickness * 0.5f, color));
  // A bright inner edge so the face the spider lands on reads clearly.
  shape->Add(VectorShape::Line(
      {{-length / 2 + look.edgeInset, kWallThickness * 0.25f}, {length / 2 - look.edgeInset, kWallThickness * 0.25f}},
      look.edgeWidth, Color::Lerp(color, Color::White(), look.edgeWhiten)));
  AddPattern(*shape, tag, length, color);
  return wall;
}

GameObject* BuildArena() {
  GameObject* arena = GameObject::Create("Arena");
  const float h = kHalfSize;

  const looks_data::Arena& look = looks_data::LooksData().arena;
  const looks_data::Floor& f = look.floor;
  GameObject* floor = GameObject::Create("Floor", &arena->transform());
  auto* floorShape = floor->AddComponent<ShapeRenderer>();
  floorShape->sortingOrder = f.order;
  floorShape->Add(VectorShape::RoundedRect({0, 0}, {2 * h, 2 * h}, f.corner, f.color));
  // The grid leaves the border free: no dot within half a step of the walls' centre lines.
  for (float x = -h + f.gridStep; x < h - f.gridStep * 0.5f; x += f.gridStep)
    for (float y = -h + f.gridStep; y < h - f.gridStep * 0.5f; y += f.gridStep)
      floorShape->Add(VectorShape::Circle({x, y}, f.dotRadius, f.dotColor));

  Transform* walls = &GameObject::Create("Walls", &arena->transform())->transform();
  // The pieces (assets/survival/looks.json) split each side in three. A reflecting piece never
  // faces another reflecting or a bouncing piece (either would send the spider back and forth for
  // ever), so a reflected flight always ends on a plain wall the player can shoot from again.
  for (const looks_data::WallPiece& p : look.walls) {
    // Run each piece so that its local +y face (the left of a -> b) looks at the centre.
    Vec2 a = p.a, b = p.b;
    Vec2 d = b - a;
    Vec2 left{-d.y, d.x};
    if (Vec2::Dot(left, -(a + b) * 0.5f) < 0.0f) std::swap(a, b);
    BuildWall(walls, std::string("Wall_") + p.name, a, b, p.tag)->GetComponent<BoxCollider2D>()->isStatic = true;
  }
  return arena;
}

void SetCollisionRules(platform::PhysicsWorld& physics) {
  const int walls = platform::Layers::NameToLayer("Walls");
  physics.IgnoreLayerCollision(walls, walls);
  physics.IgnoreTagCollision("Enemy", "Enemy");
}

CameraRig BuildCameras() {
  GameObject* main = GameObject::Create("Main Camera");
  main->tag = "MainCamera";
  auto* cam = main->AddComponent<Camera>();
  cam->orthographicSize = kWideOrthographicSize;
  cam->backgroundColor = palette::kNight;

  // Pointer points become world points through this fixed camera, whatever the live view does,
  // so a drag means the same on screen whether the view is close or wide.
  GameObject* fixed = GameObject::Create("Camera_Static");
  fixed->tag = "Camera_Static";
  auto* fixedCam = fixed->AddComponent<Camera>();
  fixedCam->orthographicSize = kWideOrthographicSize;
  fixedCam->backgroundColor = palette::kNight;

  GameObject* rig = GameObject::Create("CM_Cameras");
  rig->tag = "CM_Cameras";
  GameObject* zoomed = GameObject::Create("Camera_Zoomed", &rig->transform());
  zoomed->tag = "Camera_Zoomed";
  auto* z = zoomed->AddComponent<VirtualCamera>();
  z->priority = 10;
  z->orthographicSize = kZoomedOrthographicSize;
  GameObject* wide = GameObject::Create("Camera_UnZoomed", &rig->transform());
  wide->tag = "Camera_UnZoomed";
  auto* u = wide->AddComponent<VirtualCamera>();
  u->priority = 9;
  u->orthographicSize = kWideOrthographicSize;
  return {rig, zoomed, wide};
}

}  // namespace game::arena_layout
