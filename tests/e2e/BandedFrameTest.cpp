// A busy survival frame drawn by the software back-end with one thread and with several gives
// the same bytes: every enemy kind, hoops, the laser, the web, the HUD's text over shapes, the
// halos of post-processing, and a frame of the colour remap.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "arena/EnemySpawner.h"
#include "arena/HoopsSpawner.h"
#include "arena/LaserSpawner.h"
#include "platform/render/RenderBackend.h"
#include "scenes/Palette.h"
#include "spider/PlayerMovement.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

// One game world is stepped once per frame and handed to two back-ends in turn, so both draw the
// same state and a difference in the bytes comes from the drawing. Backend creates each with its
// own thread setting, and Frame renders the world and reads the pixels back. The test first fills
// the arena, then compares every eighth of 40 frames, with the same effects switched on both
// sides.
class BandedFrame : public RealScene {
 protected:
  std::unique_ptr<platform::RenderBackend> Backend(const char* threads) {
    // The setting is in the environment only while Create runs, so the second back-end does not
    // inherit the first one's value.
    setenv("SILKLOOP_RASTER_THREADS", threads, 1);
    platform::RenderSettings rs;
    rs.headless = true;
    std::string error;
    auto backend = platform::RenderBackend::Create(rs, &error);
    unsetenv("SILKLOOP_RASTER_THREADS");
    EXPECT_TRUE(backend) << error;
    return backend;
  }
  static std::vector<uint8_t> Frame(platform::RenderBackend& backend, platform::World& w) {
    backend.RenderFrame(w);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(backend.ReadPixels(rgba, width, height));
    return rgba;
  }
};

TEST_F(BandedFrame, OneThreadAndSeveralDrawTheSameBytes) {
  ReturningPlayer();
  Open("SurvivalScene", 7);
  Seconds(1.0f);
  if (auto* spider = world->FindObjectOfType<game::PlayerMovement>()) spider->isShielded = true;
  auto* spawner = world->FindObjectOfType<game::EnemySpawner>();
  ASSERT_NE(spawner, nullptr);
  for (int wave = 0; wave < 6; ++wave) spawner->SpawnEnemies();
  if (auto* hoops = world->FindObjectOfType<game::HoopsSpawner>())
    for (int i = 0; i < static_cast<int>(hoops->hoops.size()); ++i) hoops->ActivateHoop(i);
  if (auto* lasers = world->FindObjectOfType<game::LaserSpawner>()) lasers->SpawnLaser();
  auto serial = Backend("1"), banded = Backend("5");
  ASSERT_TRUE(serial && banded);
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    if (frame % 8 != 0) continue;
    SCOPED_TRACE("frame " + std::to_string(frame));
    // The frames compared are 0, 8, 16, 24 and 32: halos are on at 0, 16 and 32, and the remap
    // joins them at 32 alone.
    const bool halos = frame % 16 == 0;
    const bool remap = frame == 32;
    for (auto* b : {serial.get(), banded.get()}) {
      b->SetPostProcessing(halos);
      b->SetColorRemap(remap ? game::palette::ColorBlindRemap() : nullptr);
    }
    const std::vector<uint8_t> one = Frame(*serial, *world), several = Frame(*banded, *world);
    ASSERT_EQ(one.size(), several.size());
    size_t differing = 0, first = one.size();
    for (size_t i = 0; i < one.size(); ++i)
      if (one[i] != several[i]) {
        ++differing;
        first = std::min(first, i);
      }
    // A pixel takes four bytes, so a first difference at byte 4003 is reported as pixel 1000.
    EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4;
  }
}

}  // namespace
}  // namespace feeltest
