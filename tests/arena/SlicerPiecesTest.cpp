// A slicer killed close to a wall or in a corner leaves every piece inside the arena, in the
// real survival scene with its own templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "arena/EnemySlicing.h"
#include "platform/app/AppSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/Scenes.h"

namespace arenatest {
namespace {

namespace fs = std::filesystem;

TEST(SlicerPieces, StayInsideTheWallsWhereverTheSlicerDies) {
  const fs::path saves = fs::temp_directory_path() / "silkloop-slicer-pieces";
  fs::remove_all(saves);
  platform::AppSettings::Current() = platform::AppSettings{};
  platform::AppSettings::Current().saveDir = saves.string();
  // A fixed seed, so the 80 kills below (4 spots, 20 rounds each) draw the same random numbers on
  // each run.
  platform::Random::InitState(5);
  game::RegisterScenes();
  {
    // The inner block destroys the world before the settings it runs on are put back and its save
    // directory is removed.
    platform::World world;
    world.LoadSceneNow("SurvivalScene");
    world.Step(1.0f / 60.0f);
    constexpr float kInnerFace = 2.42f;
    // The first three spots are beside a wall or in a corner: at 2.38 the face is only 0.04 away.
    for (platform::Vec2 at : {platform::Vec2{0.0f, -2.35f}, {2.38f, 2.38f}, {-2.4f, 0.3f}, {0.0f, 0.0f}}) {
      for (int round = 0; round < 20; ++round) {
        platform::GameObject* slicer = world.Instantiate(game::enemy_templates::kSlicer, at);
        auto* slicing = slicer->GetComponent<game::EnemySlicing>();
        ASSERT_TRUE(slicing);
        // Counted after the slicer exists, so the scan below sees only what SliceEnemy appends to
        // the world's list.
        const size_t before = world.Objects().size();
        slicing->SliceEnemy();
        const auto objects = world.Objects();
        int pieces = 0;
        for (size_t i = before; i < objects.size(); ++i) {
          platform::GameObject* o = objects[i];
          auto* body = o->GetComponent<platform::CircleCollider2D>();
          if (!body || o->tag != "Enemy") continue;
          ++pieces;
          const platform::Vec2 p = o->transform().position();
          // A piece's centre plus its radius must not pass the face: radius 0.12 fits at x = 2.3,
          // but not at 2.35.
          EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.y)) + body->radius, kInnerFace + 1e-4f)
              << "a piece of a slicer at " << at.x << ", " << at.y << " stands at " << p.x << ", " << p.y;
          platform::GameObject::Destroy(o);
        }
        // Without this, a slice that left no pieces would pass.
        EXPECT_GT(pieces, 0);
        platform::GameObject::Destroy(slicer);
        // The step lets the destroyed objects go before the next round counts.
        world.Step(1.0f / 60.0f);
      }
    }
    world.Shutdown();
  }
  platform::AppSettings::Current() = platform::AppSettings{};
  fs::remove_all(saves);
}

}  // namespace
}  // namespace arenatest
