/*
 * Turns one Level into two things: the objects of a playable level and a small picture of the same
 * layout. RegisterLevelTemplates gives the world one builder per level index, and each builder
 * calls BuildLevel, which adds the navigation grid, floor, walls, start point and enemies under
 * the template's root. LevelPicture draws straight from the data each time it is drawn and creates
 * no objects. Both get their Level from level_data::Get, so they work from the same mended values.
 * A new kind of piece has to be added to both paths to show up in both.
 */
#include "scenes/LevelLayouts.h"

#include <cmath>
#include <cstdio>

#include "arena/EnemyLightDetector.h"
#include "arena/EnemyScript.h"
#include "arena/Enemy_Chase.h"
#include "arena/Enemy_Move.h"
#include "arena/Enemy_Static.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/DrawContext.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Ui.h"
#include "scenes/Arena.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/MovingWallsSetup.h"
#include "scenes/Palette.h"

namespace game::level_layouts {

using level_data::EnemyKind;
using level_data::kHalfHeight;
using level_data::kHalfWidth;
using platform::Color;
using platform::GameObject;
using platform::ShapeRenderer;
using platform::Transform;
using platform::Vec2;
using platform::VectorShape;

namespace {

// Colours walls in the panel picture only; the built walls are given a tag instead. The default
// case covers the plain Wall.
Color WallColor(level_data::WallKind k) {
  switch (k) {
    case level_data::WallKind::Wall_Reflect:
      return palette::kWallReflect;
    case level_data::WallKind::Wall_Bounce:
      return palette::kWallBounce;
    case level_data::WallKind::Wall_Enemy:
      return palette::kDanger;
    default:
      return palette::kWallPlain;
  }
}

void BuildFloor(Transform* parent) {
  GameObject* floor = GameObject::Create("Floor", parent);
  auto* shape = floor->AddComponent<ShapeRenderer>();
  shape->sortingOrder = -100;
  shape->Add(VectorShape::RoundedRect({0, 0}, {2 * kHalfWidth, 2 * kHalfHeight}, 0.12f, palette::kArenaFloor));
  // Dots stand 0.5 apart from -2.5 to 2.5 across and from -5 to 5 upward, 11 by 21. The upper
  // limits lie between two steps, so float rounding cannot add or lose a row.
  for (float x = -kHalfWidth + 0.5f; x < kHalfWidth - 0.25f; x += 0.5f)
    for (float y = -kHalfHeight + 0.4f; y < kHalfHeight - 0.25f; y += 0.5f)
      shape->Add(VectorShape::Circle({x, y}, 0.022f, palette::kGridDot));
}

void BuildWalls(Transform* parent, const level_data::Level& level) {
  Transform* walls = &GameObject::Create("Walls", parent)->transform();
  const float w = kHalfWidth, h = kHalfHeight;
  const level_data::Border& b = level.border;
  // The four sides run clockwise, each starting where the previous one around the field ends, so
  // the playfield lies on the same side of every border wall.
  arena_layout::BuildWall(walls, "Left", {-w, -h}, {-w, h}, level_data::TagOf(b.left));
  arena_layout::BuildWall(walls, "Right", {w, h}, {w, -h}, level_data::TagOf(b.right));
  arena_layout::BuildWall(walls, "Top", {-w, h}, {w, h}, level_data::TagOf(b.top));
  arena_layout::BuildWall(walls, "Bottom", {w, -h}, {-w, -h}, level_data::TagOf(b.bottom));
  for (size_t i = 0; i < level.walls.size(); ++i) {
    const level_data::Wall& wall = level.walls[i];
    // The number is the index after validation; if walls were dropped, it differs from the
    // position in the level file.
    arena_layout::BuildWall(walls, "Wall" + std::to_string(i), wall.from, wall.to, level_data::TagOf(wall.kind));
  }
  for (size_t i = 0; i < level.blades.size(); ++i)
    moving_walls::BuildBlade(walls, "Blade" + std::to_string(i), level.blades[i].at, level.blades[i].vertical,
                             level.blades[i].positive);
  for (size_t i = 0; i < level.spinners.size(); ++i) {
    const level_data::Spinner& s = level.spinners[i];
    moving_walls::BuildSpinningWall(walls, "Spinner" + std::to_string(i), s.at, s.length, s.speed, s.clockwise);
  }
  for (size_t i = 0; i < level.turners.size(); ++i)
    moving_walls::BuildTurningWall(walls, "Turner" + std::to_string(i), level.turners[i].at, level.turners[i].length);
}

// Each kind its own silhouette: the wanderer a round body with an eye, the chaser a body with
// horns, the mover a triangle, the static one a spinning star.
void DrawEnemy(ShapeRenderer& shape, EnemyKind kind) {
  // All measures are multiples of the collider's radius, so the drawing scales with it.
  const float r = kEnemyRadius;
  const Color dark = Color::Lerp(palette::kEnemy, palette::kNight, 0.45f);
  shape.Add(VectorShape::Glow({0, 0}, r * 2.0f, palette::kEnemy.WithAlpha(0.3f)));
  switch (kind) {
    case EnemyKind::Enemy_Move:
      shape.Add(VectorShape::Polygon({{0, r * 1.15f}, {-r, -r * 0.75f}, {r, -r * 0.75f}}, palette::kEnemy));
      shape.Add(VectorShape::Circle({0, 0}, r * 0.3f, dark));
      break;
    case EnemyKind::Enemy_Static: {
      std::vector<Vec2> star;
      // Twelve corners 30 degrees apart alternate between 1.15 r (even i) and 0.5 r (odd i), which
      // makes a star with six points.
      for (int i = 0; i < 12; ++i)
        star.push_back(Vec2::Rotate({i % 2 ? r * 0.5f : r * 1.15f, 0.0f}, 30.0f * static_cast<float>(i)));
      shape.Add(VectorShape::Polygon(star, palette::kEnemy));
      shape.Add(VectorShape::Circle({0, 0}, r * 0.35f, dark));
      break;
    }
    case EnemyKind::Enemy_Chase:
      shape.Add(VectorShape::Polygon({{-r * 0.8f, r * 0.3f}, {-r * 0.55f, r * 1.2f}, {-r * 0.1f, r * 0.6f}},
                                     palette::kEnemy));
      shape.Add(
          VectorShape::Polygon({{r * 0.8f, r * 0.3f}, {r * 0.55f, r * 1.2f}, {r * 0.1f, r * 0.6f}}, palette::kEnemy));
      // The chaser has only its horns so far; falling through gives it the same body and eye as
      // EnemyScript.
      [[fallthrough]];
    case EnemyKind::EnemyScript:
      shape.Add(VectorShape::Circle({0, 0}, r, palette::kEnemy));
      shape.Add(VectorShape::Circle({0, r * 0.15f}, r * 0.42f, Color::White()));
      shape.Add(VectorShape::Circle({0, r * 0.15f}, r * 0.2f, palette::kNight));
      break;
  }
}

void BuildEnemy(Transform* parent, size_t index, const level_data::Enemy& e) {
  // Indexed by the enum's number, so this list must keep the order of EnemyKind. An Enemy_Move at
  // index 3 is named "Enemy_Move_3".
  const char* names[] = {"EnemyScript", "Enemy_Chase", "Enemy_Move", "Enemy_Static"};
  GameObject* enemy =
      GameObject::Create(std::string(names[static_cast<int>(e.kind)]) + "_" + std::to_string(index), parent);
  enemy->tag = "Enemy";
  enemy->transform().localPosition = e.at;
  auto* body = enemy->AddComponent<platform::CircleCollider2D>();
  body->radius = kEnemyRadius;
  body->isTrigger = true;
  auto* shape = enemy->AddComponent<ShapeRenderer>();
  shape->sortingOrder = 15;
  DrawEnemy(*shape, e.kind);
  if (e.kind == EnemyKind::Enemy_Static) {
    enemy->AddComponent<Enemy_Static>([&](Enemy_Static& s) {
      s.durationRotation = e.durationRotation;
      s.PSEnemyStaticDie = enemy_templates::kDeathPop;
    });
    // The static kind leaves here, without navigation, walker or detector zone; its speed,
    // speedToChase, isStatic and detector values have no effect.
    return;
  }
  enemy->AddComponent<platform::NavDestinationSetter>();
  // The agent starts at the walking speed; the chase speed is handed to the walker below.
  enemy->AddComponent<platform::NavAgent>([&](platform::NavAgent& a) { a.maxSpeed = e.speed; });
  LevelWalker* walker = nullptr;
  // Takes the base class, so one function can set up all three walking kinds.
  auto setUp = [&](LevelWalker& w) {
    w.isStatic = e.isStatic;
    w.speedToChase = e.speedToChase;
    w.PSEnemyDie = enemy_templates::kDeathPop;
  };
  if (e.kind == EnemyKind::Enemy_Chase)
    walker = enemy->AddComponent<Enemy_Chase>(setUp);
  else if (e.kind == EnemyKind::Enemy_Move)
    walker = enemy->AddComponent<Enemy_Move>(setUp);
  else
    walker = enemy->AddComponent<EnemyScript>(setUp);
  // A radius of 0 means no zone is created. The zone is a child with its own trigger circle, apart
  // from the small body circle on the enemy itself.
  if (e.detector > 0.0f) {
    GameObject* zone = GameObject::Create("Detector", &enemy->transform());
    auto* c = zone->AddComponent<platform::CircleCollider2D>();
    c->radius = e.detector;
    c->isTrigger = true;
    auto* ring = zone->AddComponent<ShapeRenderer>();
    ring->sortingOrder = 5;
    ring->lit = false;
    ring->Add(VectorShape::Glow({0, 0}, e.detector, palette::kEnemy.WithAlpha(0.08f)));
    // Uses the collider's radius, so the visible ring marks where detection begins.
    ring->Add(VectorShape::Ring({0, 0}, e.detector, 0.02f, palette::kEnemy.WithAlpha(0.35f)));
    // The walker is set on every path that gets here, since the static kind has already returned.
    zone->AddComponent<EnemyLightDetector>()->Enemy = walker;
  }
}

// The panel picture: the level's layout drawn into the object's canvas rect, tinted by the
// panel's colour (a locked panel's dark grey darkens it).
class LevelPicture : public platform::Drawable {
 public:
  // Read at each draw, so it may be set after the component is added. An index outside the shipped
  // levels draws the default level.
  int index = 0;
  bool ScreenSpace() const override { return true; }
  void Draw(platform::DrawContext& ctx) override {
    const level_data::Level& level = level_data::Get(index);
    platform::Rect r = platform::Ui::CanvasRect(*gameObject());
    if (r.w <= 0 || r.h <= 0) return;
    // The panel it sits on gives the tint.
    const platform::Image* tint = nullptr;
    // Looked up at each draw, so a change of the panel's colour shows at the next one. Without a
    // parent or an Image on it the picture keeps its plain colours.
    if (const Transform* p = transform()->parent()) tint = p->gameObject()->GetComponent<platform::Image>();
    Color k = tint ? tint->color : Color::White();
    auto mul = [&](Color c) { return Color{c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a}; };
    // Canvas units per level unit; the smaller ratio makes the whole field fit undistorted. A 300
    // x 432 rect gives min(50, 40) = 40, so the picture is 240 wide with 30 free on each side.
    float s = std::min(r.w / (2 * kHalfWidth), r.h / (2 * kHalfHeight));
    Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // Level y grows upward and canvas y downward, hence the minus: at scale 40, {0, 5.4} lands 216
    // above the centre.
    auto P = [&](Vec2 p) { return Vec2{centre.x + p.x * s, centre.y - p.y * s}; };
    ctx.FillRect({centre.x - kHalfWidth * s, centre.y - kHalfHeight * s, 2 * kHalfWidth * s, 2 * kHalfHeight * s},
                 mul(palette::kArenaFloor));
    // Line thickness is also in level units, so walls keep their proportion at any panel size.
    const float w = kHalfWidth, h = kHalfHeight, t = 0.16f * s;
    const level_data::Border& b = level.border;
    ctx.Stroke({P({-w, -h}), P({-w, h})}, t, mul(WallColor(b.left)), false);
    ctx.Stroke({P({w, -h}), P({w, h})}, t, mul(WallColor(b.right)), false);
    ctx.Stroke({P({-w, h}), P({w, h})}, t, mul(WallColor(b.top)), false);
    ctx.Stroke({P({-w, -h}), P({w, -h})}, t, mul(WallColor(b.bottom)), false);
    for (const auto& wall : level.walls) ctx.Stroke({P(wall.from), P(wall.to)}, t, mul(WallColor(wall.kind)), false);
    for (const auto& blade : level.blades) ctx.FillCircle(P(blade.at), 0.2f * s, mul(palette::kDanger));
    // Spinners and turners have no angle in the data, so they are drawn lying along x, half their
    // length to each side of their point.
    for (const auto& sp : level.spinners)
      ctx.Stroke({P(sp.at - Vec2{sp.length / 2, 0}), P(sp.at + Vec2{sp.length / 2, 0})}, t, mul(palette::kDanger),
                 false);
    for (const auto& tu : level.turners)
      ctx.Stroke({P(tu.at - Vec2{tu.length / 2, 0}), P(tu.at + Vec2{tu.length / 2, 0})}, t, mul(palette::kWallBounce),
                 false);
    for (const auto& e : level.enemies) {
      // Every kind gets the same dot, slightly larger than the real body, and detector zones are
      // not drawn.
      ctx.FillCircle(P(e.at), kEnemyRadius * s * 1.2f, mul(palette::kEnemy));
    }
    // Added last, so the start stays visible over anything at the same spot.
    ctx.FillCircle(P(level.start), 0.14f * s, mul(palette::kSilk));
  }
};

}  // namespace

std::string TemplateName(int index) {
  char buf[16];
  // Index 7 gives "Level_07". Registration uses this name, so code that asks for a level's
  // template should get it from here.
  std::snprintf(buf, sizeof buf, "Level_%02d", index);
  return buf;
}

void BuildLevel(GameObject& root, const level_data::Level& level) {
  root.AddComponent<platform::NavGrid>([](platform::NavGrid& g) {
    // The grid reaches 0.2 past the border lines on each side: 6.4 by 11.2 units, or 64 by 112
    // cells of 0.1.
    g.min = {-kHalfWidth - 0.2f, -kHalfHeight - 0.2f};
    g.max = {kHalfWidth + 0.2f, kHalfHeight + 0.2f};
    g.cellSize = 0.1f;
    // Slightly more than the enemy's radius, which leaves 0.05 of clearance between a walking body
    // and the walls.
    g.agentRadius = kEnemyRadius + 0.05f;
  });
  BuildFloor(&root.transform());
  BuildWalls(&root.transform(), level);
  GameObject* start = GameObject::Create("PlayerStartPoint", &root.transform());
  // Set as a local position, like the walls and enemies, so the whole level moves with its root.
  start->transform().localPosition = level.start;
  Transform* enemies = &GameObject::Create("Enemies", &root.transform())->transform();
  for (size_t i = 0; i < level.enemies.size(); ++i) BuildEnemy(enemies, i, level.enemies[i]);
}

void RegisterLevelTemplates() {
  enemy_templates::RegisterEnemyTemplates();
  // The index is captured by value because the builder outlives the loop. Get is called inside the
  // builder, so registering alone does not ask for the level's file.
  for (int i = 0; i < level_data::kLevelCount; ++i)
    platform::World::RegisterTemplate(TemplateName(i), [i](GameObject& root) { BuildLevel(root, level_data::Get(i)); });
}

void AddLevelPicture(GameObject* obj, int index) { obj->AddComponent<LevelPicture>()->index = index; }

}  // namespace game::level_layouts
