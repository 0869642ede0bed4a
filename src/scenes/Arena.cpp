#include "scenes/Arena.h"

#include <cmath>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VirtualCamera.h"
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
  const float face = kWallThickness * 0.5f;
  if (tag == "Wall_Reflect") {
    // Chevrons pointing into the arena: "the spider is sent straight out".
    for (float x = -length / 2 + 0.2f; x <= length / 2 - 0.2f + 1e-4f; x += 0.3f) {
      shape
          .Add(VectorShape::Line({{x - 0.09f, face + 0.04f}, {x, face + 0.13f}, {x + 0.09f, face + 0.04f}}, 0.035f,
                                 color.WithAlpha(0.9f)))
          .roundCaps = true;
    }
  } else if (tag == "Wall_Bounce") {
    // A zig-zag spring along the face: "the spider bounces off like a ball".
    std::vector<Vec2> zig;
    float step = 0.12f;
    int n = std::max(2, static_cast<int>(length / step));
    float start = -length / 2 + (length - step * static_cast<float>(n)) / 2;
    for (int i = 0; i <= n; ++i) zig.push_back({start + step * static_cast<float>(i), face + (i % 2 ? 0.12f : 0.03f)});
    shape.Add(VectorShape::Line(zig, 0.03f, color.WithAlpha(0.9f))).roundCaps = true;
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
  auto* shape = wall->AddComponent<ShapeRenderer>();
  shape->sortingOrder = 10;
  Color color = WallColor(tag);
  shape->Add(VectorShape::RoundedRect({0, 0}, {length, kWallThickness}, kWallThickness * 0.5f, color));
  // A bright inner edge so the face the spider lands on reads clearly.
  shape->Add(
      VectorShape::Line({{-length / 2 + 0.06f, kWallThickness * 0.25f}, {length / 2 - 0.06f, kWallThickness * 0.25f}},
                        0.025f, Color::Lerp(color, Color::White(), 0.45f)));
  AddPattern(*shape, tag, length, color);
  return wall;
}

GameObject* BuildArena() {
  GameObject* arena = GameObject::Create("Arena");
  const float h = kHalfSize;

  GameObject* floor = GameObject::Create("Floor", &arena->transform());
  auto* floorShape = floor->AddComponent<ShapeRenderer>();
  floorShape->sortingOrder = -100;
  floorShape->Add(VectorShape::RoundedRect({0, 0}, {2 * h, 2 * h}, 0.12f, palette::kArenaFloor));
  for (float x = -h + 0.5f; x < h - 0.25f; x += 0.5f)
    for (float y = -h + 0.5f; y < h - 0.25f; y += 0.5f)
      floorShape->Add(VectorShape::Circle({x, y}, 0.022f, palette::kGridDot));

  Transform* walls = &GameObject::Create("Walls", &arena->transform())->transform();
  // Each side is split in three. A reflecting piece never faces another reflecting or a
  // bouncing piece (either would send the spider back and forth for ever), so a reflected
  // flight always ends on a plain wall the player can shoot from again.
  struct Piece {
    const char* name;
    Vec2 a, b;
    const char* tag;
  };
  const Piece pieces[] = {
      {"TopLeft", {-h, h}, {-0.8f, h}, "Wall"},
      {"TopMiddle", {-0.8f, h}, {0.8f, h}, "Wall_Reflect"},
      {"TopRight", {0.8f, h}, {h, h}, "Wall"},
      {"RightTop", {h, h}, {h, 2.0f}, "Wall"},
      {"RightMiddle", {h, 2.0f}, {h, 1.1f}, "Wall_Bounce"},
      {"RightBottom", {h, 1.1f}, {h, -h}, "Wall"},
      {"BottomRight", {h, -h}, {1.0f, -h}, "Wall"},
      {"BottomMiddle", {1.0f, -h}, {-1.0f, -h}, "Wall"},
      {"BottomLeft", {-1.0f, -h}, {-h, -h}, "Wall_Bounce"},
      {"LeftBottom", {-h, -h}, {-h, -1.4f}, "Wall"},
      {"LeftMiddle", {-h, -1.4f}, {-h, 0.9f}, "Wall_Reflect"},
      {"LeftTop", {-h, 0.9f}, {-h, h}, "Wall"},
  };
  for (const Piece& p : pieces) {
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
