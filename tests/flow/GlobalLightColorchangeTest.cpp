// The breathing global light, the play cameras' set-up and the line marker.
#include <algorithm>

#include "flow/GlobalLightColorchange.h"
#include "flow/JustToSetipCameras.h"
#include "flow/ShowingLineCollected.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "support/EffectsFixture.h"

namespace effectstest {
namespace {

using platform::Color;

// Lets a loop go over a colour's channels: 0, 1 and 2 are red, green and blue, and any other index
// gives alpha.
float Channel(const Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

TEST_F(EffectsFixture, TheLightBreathesBackAndForthWithinItsTwoColours) {
  const Color from{1.0f, 0.9f, 0.8f, 1.0f};
  const Color to{0.3f, 0.5f, 1.0f, 0.6f};
  const float speed = 0.5f;
  platform::Ref<platform::Light2D> light;
  Load([&] {
    GameObject* obj = GameObject::Create("GlobalLight");
    light = obj->AddComponent<platform::Light2D>();
    light->color = from;
    auto* breath = obj->AddComponent<game::GlobalLightColorchange>();
    breath->light2D = light;
    breath->speed = speed;
    breath->newColor = to;
  });
  // Starts above the largest possible blue distance, 1.0 - 0.8 = 0.2, so the first frame already
  // replaces it.
  float nearTo = 1.0f;                          // smallest distance to `to` seen around each turning point
  for (int frame = 1; frame <= 240; ++frame) {  // four seconds: four changes
    Frames(1);
    for (int i = 0; i < 4; ++i) {
      // The channels move in different directions, red falling from 1.0 to 0.3 while blue rises
      // from 0.8 to 1.0, so the bounds are sorted for each one. The 1e-5 allows for float
      // rounding.
      float lo = std::min(Channel(from, i), Channel(to, i)) - 1e-5f;
      float hi = std::max(Channel(from, i), Channel(to, i)) + 1e-5f;
      ASSERT_GE(Channel(light->color, i), lo) << "frame " << frame << " channel " << i;
      ASSERT_LE(Channel(light->color, i), hi) << "frame " << frame << " channel " << i;
    }
    nearTo = std::min(nearTo, std::abs(light->color.b - to.b));
    if (frame == 60 + 1 || frame == 120 + 1) {
      // One second in and two seconds in: back at the start colour.
      EXPECT_NEAR(light->color.b, from.b, 0.03f) << "frame " << frame;
    }
  }
  // The checks in the loop would also pass for a light that never changed; this one proves that it
  // travels all the way to the other colour.
  EXPECT_LT(nearTo, 0.01f) << "it reaches the other colour";
}

TEST_F(EffectsFixture, CameraSetupFollowsTheSpiderFramesTheCircleAndOpensZoomed) {
  platform::Ref<platform::VirtualCamera> zoomed, wide;
  platform::Ref<GameObject> spider, circle;
  platform::Ref<game::JustToSetipCameras> setup;
  Load([&] {
    spider = GameObject::Create("Spider");
    spider->tag = "Spider";
    spider->transform().localPosition = {1.0f, 0.5f};
    circle = GameObject::Create("TrajectoryCircle");
    circle->tag = "TrajectoryCircle";
    circle->transform().localPosition = {-1.0f, -0.5f};
    GameObject* z = GameObject::Create("Camera_Zoomed");
    zoomed = z->AddComponent<platform::VirtualCamera>();
    // The wide camera starts with the higher priority, 13 against 12. The setup has to lower it to
    // 10 for the zoomed one to be the opening view.
    zoomed->priority = 12;
    GameObject* w = GameObject::Create("Camera_UnZoomed");
    wide = w->AddComponent<platform::VirtualCamera>();
    wide->priority = 13;
    setup = game::effects_setup::AddCameraSetup(z, w, w);
  });
  Frames(1);
  // The test never hands the spider over, so the setup has to find it in the scene by itself.
  EXPECT_EQ(setup->player.get(), spider.get());
  EXPECT_EQ(zoomed->follow.get(), &spider->transform());
  EXPECT_EQ(wide->priority, 10);
  platform::CameraState view = wide->State();
  // Halfway between the spider at (1, 0.5) and the circle at (-1, -0.5) is (0, 0).
  EXPECT_NEAR(view.position.x, 0.0f, 1e-4f) << "the wide camera frames spider and circle";
  EXPECT_NEAR(view.position.y, 0.0f, 1e-4f);
}

// One pairing of game mode and toucher; the tag in touchedBy decides whether the marker should
// react at all.
struct MarkerCase {
  const char* name;
  bool isSurvival;
  const char* touchedBy;
};

class LineMarker : public EffectsFixture, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(LineMarker, AnswersOnlyTheSpider) {
  const MarkerCase& c = GetParam();
  platform::Ref<game::ShowingLineCollected> marker;
  platform::Ref<platform::ShapeRenderer> sprite;
  const Color start{0.2f, 0.6f, 0.9f, 1.0f};
  Load([&] {
    GameObject* m = GameObject::Create("LineMarker");
    m->AddComponent<platform::CircleCollider2D>()->radius = 0.2f;
    sprite = m->AddComponent<platform::ShapeRenderer>();
    sprite->color = start;
    marker = m->AddComponent<game::ShowingLineCollected>();
    marker->spriteRenderer = sprite;
    marker->isSurvival = c.isSurvival;
    GameObject* toucher = GameObject::Create("Toucher");
    toucher->tag = c.touchedBy;
    // Well out of reach: the two radii add up to 0.4, so at 3 units nothing touches during the
    // first frame. The later move to 0.1 then makes a fresh contact.
    toucher->transform().localPosition = {3.0f, 0.0f};
    toucher->AddComponent<platform::CircleCollider2D>()->radius = 0.2f;
  });
  Frames(1);
  GameObject::FindWithTag(c.touchedBy)->transform().localPosition = {0.1f, 0.0f};
  Frames(2);
  // Wrapped in a string so that the text is compared and not the two pointers.
  const bool spider = std::string(c.touchedBy) == "Spider";
  if (!spider) {
    ASSERT_TRUE(marker);
    EXPECT_EQ(sprite->color.r, start.r);
    EXPECT_TRUE(Played().empty());
    return;
  }
  if (c.isSurvival) {
    // The reference turns false once its component is destroyed, so this checks removal without
    // touching a dead object.
    EXPECT_FALSE(marker) << "gone on touch";
    EXPECT_TRUE(Played().empty()) << "without a sound";
    return;
  }
  EXPECT_EQ(Played(), std::vector<std::string>{"HoopCollected"});
  EXPECT_FLOAT_EQ(backend->plays.back().gain, 1.0f);
  // Up to white over 0.5 s, then down to transparent black over 1 s.
  float whitest = 0.0f;
  int framesToWhite = 0;
  // The rise and the fade take 30 + 60 = 90 frames, so 100 covers both with a little to spare.
  for (int frame = 1; frame <= 100; ++frame) {
    Frames(1);
    // Red climbs from 0.2 and later falls, so the last frame to set a new maximum is the moment of
    // full white. The 1e-6 keeps rounding noise at the top from moving that frame.
    if (sprite->color.r > whitest + 1e-6f) {
      whitest = sprite->color.r;
      framesToWhite = frame;
    }
  }
  EXPECT_NEAR(whitest, 1.0f, 1e-3f) << "flashes white";
  // Half a second is 30 frames; the margin of 3 covers the frames in which the touch is noticed
  // and the fade begins.
  EXPECT_NEAR(framesToWhite, 31, 3) << "in half a second";
  EXPECT_NEAR(sprite->color.a, 0.0f, 1e-3f) << "faded to transparent black";
  EXPECT_NEAR(sprite->color.r, 0.0f, 1e-3f);
  EXPECT_TRUE(marker) << "the marker stays";
}

// Covers both modes with both touchers, so the enemy is shown to be ignored in survival as well,
// where a spider's touch removes the marker.
INSTANTIATE_TEST_SUITE_P(Effects, LineMarker,
                         ::testing::Values(MarkerCase{"LevelSpider", false, "Spider"},
                                           MarkerCase{"SurvivalSpider", true, "Spider"},
                                           MarkerCase{"SurvivalEnemy", true, "Enemy"},
                                           MarkerCase{"LevelEnemy", false, "Enemy"}),
                         CaseName());

}  // namespace
}  // namespace effectstest
