// The comfort settings act in the same frame they change: the master gain every sound is sent
// with, the effects switch and the palette given to the renderer, camera shakes held still, the
// breathing light, the enclosure's flash and the fire's flicker stilled, the HUD mirrored.
#include <cmath>

#include "arena/FireFlicker.h"
#include "flow/ComfortSettings.h"
#include "flow/GlobalLightColorchange.h"
#include "flow/MirroredLayout.h"
#include "platform/anim/Animator.h"
#include "platform/app/App.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/ColorRemap.h"
#include "platform/render/Light2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "scenes/SpiderRig.h"
#include "spider/EnclosureFill.h"
#include "support/EffectsFixture.h"

namespace effectstest {
namespace {

using platform::Color;
using Record = game::GameManager::GameManagerData;

// Common scene for the comfort tests: a test writes to the live game record, steps a frame, and
// reads what the renderer, audio or scene objects made of it.
class ComfortSettings : public EffectsFixture {
 protected:
  platform::Ref<game::ComfortSettings> comfort;

  // The palette and the effects switch belong to App and not to the scene, so they would carry
  // over into the next test unless put back here.
  void TearDown() override {
    platform::App::SetColorRemap(nullptr);
    platform::App::SetPostProcessing(true);
    EffectsFixture::TearDown();
  }
  // The scene with the settings component, then `build`.
  void LoadWith(const std::function<void()>& build = [] {}) {
    Load([&] {
      comfort = GameObject::Create("Comfort")->AddComponent<game::ComfortSettings>();
      // One colour pair is enough, because the tests compare the shared pointer that reaches App
      // and never look at a remapped colour.
      comfort->colorBlindRemap = std::make_shared<const platform::ColorRemap>(
          std::vector<platform::ColorRemap::Pair>{{Color::Hex(0x3DDC97), Color::Hex(0x2F8CFF)}}, Color::Hex(0x0B1020));
      build();
    });
    // Gives the new components their first frame, with the record's starting settings, before the
    // test body changes anything.
    Frames(1);
  }
  // A reference to the record itself, not a copy: a write through it takes effect in the next
  // frame that is stepped.
  Record& Data() { return manager->gameManagerData; }
};

// One volume and mute setting with the gain expected from it. Mute wins over volume: 0.8 while
// muted gives 0.
struct GainCase {
  const char* name;
  float volume;
  bool muted;
  float gain;  // what the back-end is asked to play with
};

class MasterGain : public ComfortSettings, public ::testing::WithParamInterface<GainCase> {};

TEST_P(MasterGain, EverySoundIsSentWithTheRecordsVolumeAndAMutedGameSendsSilence) {
  LoadWith();
  Data().soundVolume = GetParam().volume;
  Data().soundMuted = GetParam().muted;
  // The frame between the change and the sounds is needed for the component to carry the record's
  // volume over to the master gain.
  Frames(1);
  game::AudioManagerScript::instance->Play("Sharp");
  game::AudioManagerScript::instance->Play("Bloop", 0.5f);
  // Both sounds are expected even when muted: silence is a play sent with gain 0, not a play left
  // out.
  ASSERT_EQ(backend->plays.size(), 2u);
  EXPECT_FLOAT_EQ(backend->plays[0].gain, GetParam().gain);
  // The sound's own volume multiplies the master gain, so at 0.4 a sound played at 0.5 goes out at
  // 0.2.
  EXPECT_FLOAT_EQ(backend->plays[1].gain, 0.5f * GetParam().gain);
  EXPECT_FLOAT_EQ(world.audio().masterGain(), GetParam().gain);
}

INSTANTIATE_TEST_SUITE_P(Cases, MasterGain,
                         ::testing::Values(GainCase{"Full", 1.0f, false, 1.0f}, GainCase{"Lowered", 0.4f, false, 0.4f},
                                           GainCase{"Muted", 0.8f, true, 0.0f}, GainCase{"Zero", 0.0f, false, 0.0f}),
                         CaseName());

TEST_F(ComfortSettings, TheEffectsSwitchAndThePaletteReachTheRendererInTheFrameTheyChange) {
  LoadWith();
  EXPECT_TRUE(platform::App::PostProcessing());
  EXPECT_EQ(platform::App::GetColorRemap(), nullptr);
  Data().postProcessing = false;
  Data().colorBlindPalette = true;
  Frames(1);
  EXPECT_FALSE(platform::App::PostProcessing());
  // The same object is expected, not an equal palette, so the component must hand over its own
  // remap without copying it.
  EXPECT_EQ(platform::App::GetColorRemap(), comfort->colorBlindRemap);
  Data().colorBlindPalette = false;
  Frames(1);
  EXPECT_EQ(platform::App::GetColorRemap(), nullptr);
}

TEST_F(ComfortSettings, WithScreenShakeOffTheCameraRigNeverLeavesItsRest) {
  platform::Ref<GameObject> rig;
  LoadWith([&] {
    rig = GameObject::Create("CM_Cameras");
    rig->tag = "CM_Cameras";
    game::spider_rig::AddCameraShake(rig.get());
  });
  // Starts the shake clip anew and returns the rig's greatest distance from its local origin,
  // where it rests, over 20 frames (a third of a second).
  auto largestJolt = [&] {
    rig->GetComponent<platform::Animator>()->Play("CMCameras_Shake");
    float most = 0.0f;
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      most = std::max(most, std::hypot(rig->transform().localPosition.x, rig->transform().localPosition.y));
    }
    return most;
  };
  EXPECT_GT(largestJolt(), 0.05f) << "shakes on";
  Data().screenShake = false;
  // Exactly 0 and not merely small: the clip is still played, yet no single frame may show the rig
  // off its rest.
  EXPECT_EQ(largestJolt(), 0.0f) << "shakes off";
  Data().screenShake = true;
  EXPECT_GT(largestJolt(), 0.05f) << "on again";
}

TEST_F(ComfortSettings, ReducedMotionHoldsTheLightStillAndItBreathesAgainAfter) {
  const Color from{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Ref<platform::Light2D> light;
  LoadWith([&] {
    light = GameObject::Create("GlobalLight")->AddComponent<platform::Light2D>();
    light->color = from;
    game::effects_setup::AddLightBreathing(light.get());
  });
  Frames(30);
  EXPECT_NE(light->color, from) << "it breathes";
  Data().reducedMotion = true;
  Frames(1);
  // Compared without tolerance: the light has to return to its exact starting colour within one
  // frame, not ease back to it.
  EXPECT_EQ(light->color, from) << "back to its own colour at once";
  Frames(120);
  EXPECT_EQ(light->color, from) << "and held";
  Data().reducedMotion = false;
  Frames(30);
  EXPECT_NE(light->color, from) << "breathing again";
}

TEST_F(ComfortSettings, ReducedMotionShowsANewEnclosureWithoutItsFlashAndHoldsTheFireSteady) {
  platform::Ref<platform::PolygonCollider2D> area;
  platform::Ref<game::EnclosureFill> fill;
  platform::Ref<platform::ShapeRenderer> tint;
  LoadWith([&] {
    GameObject* web = GameObject::Create("Web");
    area = web->AddComponent<platform::PolygonCollider2D>();
    area->isTrigger = true;
    fill = web->AddComponent<game::EnclosureFill>();
    fill->enclosure = area;
    GameObject* fire = GameObject::Create("Fire");
    tint = fire->AddComponent<platform::ShapeRenderer>();
    fire->AddComponent<game::FireFlicker>([&](game::FireFlicker& f) {
      f.tint = tint;
      f.low = 0.4f;
      f.depth = 0.4f;
      f.rates = {7.0f, 11.0f};
    });
  });
  // Gives the web a triangle at a new x and returns the fill's alpha one frame later. Each call
  // needs a different x so that the outline really changes; the 0.05 tolerance below leaves room
  // for a flash that has already begun to fade.
  auto newOutline = [&](float x) {
    area->SetPaths({{{x, 0}, {x + 1, 0}, {x + 1, 1}}});
    Frames(1);
    return fill->FillAlpha();
  };
  // Half a second of the fire's alpha, one value a frame, so the spread between highest and lowest
  // tells flicker from a steady flame.
  auto fireAlphas = [&] {
    std::vector<float> seen;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      seen.push_back(tint->color.a);
    }
    return seen;
  };
  EXPECT_NEAR(newOutline(0), fill->flashAlpha, 0.05f) << "the flash";
  EXPECT_GT(std::ranges::max(fireAlphas()) - std::ranges::min(fireAlphas()), 0.05f) << "the fire flickers";

  Data().reducedMotion = true;
  EXPECT_FLOAT_EQ(newOutline(3), fill->restAlpha) << "no flash";
  // The middle is low plus half of depth: 0.4 + 0.4 / 2 = 0.6.
  for (float a : fireAlphas()) EXPECT_FLOAT_EQ(a, 0.6f) << "steady at the flicker's middle";
}

TEST_F(ComfortSettings, TheLeftHandedLayoutMirrorsTheHudAndSwitchesBack) {
  platform::Ref<GameObject> pause, count, title;
  platform::Ref<platform::Label> countLabel;
  platform::Ref<game::MirroredLayout> handed;
  LoadWith([&] {
    platform::Canvas* canvas = platform::Ui::MakeCanvas("HUD");
    pause = platform::Ui::MakeButton(canvas->gameObject(), "PauseButton", {960, 150}, {120, 120}, "II")->gameObject();
    countLabel = platform::Ui::MakeLabel(canvas->gameObject(), "Diamonds", {110, 125}, "0", 48, Color::White(),
                                         platform::TextAlign::Left);
    count = countLabel->gameObject();
    title = platform::Ui::MakeLabel(canvas->gameObject(), "Score", {540, 262}, "0", 104, Color::White())->gameObject();
    handed = GameObject::Create("HandedLayout")->AddComponent<game::MirroredLayout>();
    // The canvas is given as the root, and the controls under it are the ones mirrored. Their
    // positions as built are the right-handed layout that switching back must restore.
    handed->roots.emplace_back(canvas->gameObject());
  });
  auto x = [](const platform::Ref<GameObject>& o) { return o->transform().localPosition.x; };
  EXPECT_EQ(x(pause), 960.0f);
  Data().leftHanded = true;
  Frames(1);
  // Positions mirror across a canvas 1080 wide: 960 becomes 1080 - 960 = 120, 110 becomes 970, and
  // 540 lies on the axis and stays.
  EXPECT_EQ(x(pause), 120.0f) << "the pause control top left";
  EXPECT_EQ(x(count), 970.0f);
  EXPECT_EQ(countLabel->align, platform::TextAlign::Right) << "a left-aligned count reads towards the edge";
  EXPECT_EQ(x(title), 540.0f) << "the middle stays";
  // The button is 120 wide and now centred on 120, so its left edge is at 120 - 60 = 60.
  EXPECT_EQ(platform::Ui::CanvasRect(*pause).x, 60.0f) << "the hit target moved with it";
  // An odd number of frames matters: if the layout flipped each frame, five more flips would end
  // at 960 and fail, while an even number would end at 120 and hide it.
  Frames(5);
  EXPECT_EQ(x(pause), 120.0f) << "mirrored once, not every frame";
  Data().leftHanded = false;
  Frames(1);
  EXPECT_EQ(x(pause), 960.0f);
  EXPECT_EQ(x(count), 110.0f);
  EXPECT_EQ(countLabel->align, platform::TextAlign::Left);
}

}  // namespace
}  // namespace effectstest
