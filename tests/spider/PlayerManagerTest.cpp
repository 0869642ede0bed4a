// Dressing the spider: the chosen drawing replaces the one on the scene (created first, the old
// one removed after), and the legs, light, tip and effects take its colours once, whatever how
// often it is dressed.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "spider/ChromaColors.h"
#include "spider/PlayerManager.h"
#include "state/PlayerChromasData.h"

namespace game {
namespace {

using platform::Color;
using platform::GameObject;

// The old drawing notes, as it goes, whether its replacement already hangs beside it.
class OldDrawing : public platform::Component {
 public:
  bool* seen = nullptr;
  // Looks for the replacement by name under the shared parent, so the flag becomes true only if
  // LookA was already there when this drawing went.
  void OnDestroy() override {
    if (seen) *seen = transform()->parent()->Find("LookA") != nullptr;
  }
};

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// A small scene with one of each thing that takes colours. The constructor runs no frame, so the
// manager's fields can be filled after it is added; the dressing is checked after the first step.
struct Spider {
  platform::World world;
  GameObject* spider = nullptr;
  GameObject* graph = nullptr;
  PlayerManager* manager = nullptr;
  platform::LineRenderer* leg = nullptr;
  platform::Light2D* light = nullptr;
  platform::ShapeRenderer* tip = nullptr;
  platform::ParticleSystem* trail = nullptr;
  platform::ParticleSystem* aura = nullptr;
  bool oldSawNew = false;

  Spider() {
    platform::World::RegisterTemplate("LookA", [](GameObject& root) {
      root.AddComponent<platform::ShapeRenderer>();
      auto* c = root.AddComponent<ChromaColors>();
      c->legStart = kRed;
      c->legEnd = kBlue;
      c->legWidth = 2.0f;
      c->light = kBlue;
      c->tip = kRed;
      c->trail = kBlue;
    });
    // Sets the leg width alone and leaves the colours at their defaults, so a change of width can
    // be checked by itself.
    platform::World::RegisterTemplate("LookB", [](GameObject& root) {
      root.AddComponent<platform::ShapeRenderer>();
      root.AddComponent<ChromaColors>()->legWidth = 0.5f;
    });
    GameObject* catalogue = world.CreateObject("Catalogue");
    auto* chromas = catalogue->AddComponent<PlayerChromasData>();
    // One entry with two looks: Wear(0, 0) is LookA and Wear(0, 1) is LookB. Any other pair of
    // indices is outside the catalogue.
    chromas->playerChromas.push_back({{}, {"LookA", "LookB"}});
    spider = world.CreateObject("Spider");
    graph = world.CreateObject("Graph", &spider->transform());
    // The parent is off the spider's origin, so a drawing at local (0, 0) is told apart from one
    // placed at the spider itself.
    graph->transform().localPosition = {0.0f, 0.5f};
    GameObject* old = world.CreateObject("Old", &graph->transform());
    old->AddComponent<OldDrawing>()->seen = &oldSawNew;
    manager = spider->AddComponent<PlayerManager>();
    manager->graphParent = graph;
    manager->playerChromasData = chromas;
    leg = world.CreateObject("Leg", &spider->transform())->AddComponent<platform::LineRenderer>();
    // The built width that each look's legWidth multiplies: LookA gives 0.1 * 2 = 0.2 and LookB
    // gives 0.1 * 0.5 = 0.05.
    leg->widthMultiplier = 0.1f;
    light = world.CreateObject("Light", &spider->transform())->AddComponent<platform::Light2D>();
    GameObject* ps = world.CreateObject("PS");
    tip = ps->AddComponent<platform::ShapeRenderer>();
    // The alphas 0.7, 0.5 and 0.3 differ between the parts, so the checks can tell that a part
    // kept its own alpha while its colour changed.
    tip->Add(platform::VectorShape::Glow({0, 0}, 1.0f, Color::White().WithAlpha(0.7f)));
    tip->Add(platform::VectorShape::Circle({0, 0}, 0.1f, Color::White()));
    trail = ps->AddComponent<platform::ParticleSystem>();
    trail->startColor = Color::White().WithAlpha(0.5f);
    aura = world.CreateObject("Aura")->AddComponent<platform::ParticleSystem>();
    aura->startColorAlt = Color::White().WithAlpha(0.3f);
    manager->legs = {leg};
    manager->pointLight = light;
    manager->tipShapes = {tip};
    manager->trails = {trail};
    manager->sparkles = {aura};
  }
};

TEST(PlayerManager, BeforeTheFirstFrameTheChosenDrawingReplacesTheSceneOne) {
  Spider s;
  s.world.Step(1.0f / 60.0f);
  // No game manager: the first look of the catalogue.
  ASSERT_EQ(s.graph->transform().childCount(), 1);
  GameObject* worn = s.graph->transform().GetChild(0)->gameObject();
  EXPECT_EQ(worn->name, "LookA");
  EXPECT_EQ(worn, s.manager->worn());
  EXPECT_TRUE(s.oldSawNew) << "the new drawing exists before the old one goes";
  EXPECT_EQ(worn->transform().localPosition, platform::Vec2(0.0f, 0.0f)) << "at the parent's origin";

  EXPECT_EQ(s.leg->startColor, kRed);
  EXPECT_EQ(s.leg->endColor, kBlue);
  EXPECT_FLOAT_EQ(s.leg->widthMultiplier, 0.2f);
  EXPECT_EQ(s.light->color, kBlue);
  EXPECT_EQ(s.tip->Shapes()[0].color, kRed.WithAlpha(0.7f)) << "alpha kept";
  EXPECT_EQ(s.tip->Shapes()[1].color, kRed);
  EXPECT_EQ(s.trail->startColor, kBlue.WithAlpha(0.5f));
  EXPECT_EQ(s.aura->startColor, kBlue);
  // The second sparkle colour takes red from the look but keeps the 0.3 it was built with.
  EXPECT_EQ(s.aura->startColorAlt, kRed.WithAlpha(0.3f));
}

TEST(PlayerManager, WearingAgainReplacesTheWornDrawingAndScalesTheBuiltLegWidth) {
  Spider s;
  s.world.Step(1.0f / 60.0f);
  // Twice in one frame: the second replaces the first, not the drawing already going.
  s.manager->Wear(0, 0);
  // No frame runs between the two calls, so the drawing from the first frame and the one from the
  // call before must both be gone after the next step, leaving this one.
  GameObject* b = s.manager->Wear(0, 1);
  s.world.Step(1.0f / 60.0f);
  ASSERT_EQ(s.graph->transform().childCount(), 1);
  EXPECT_EQ(s.graph->transform().GetChild(0)->gameObject(), b);
  // Scaling the width left by LookA would give 0.2 * 0.5 = 0.1, and the legs would drift with
  // every change of look.
  EXPECT_FLOAT_EQ(s.leg->widthMultiplier, 0.05f) << "half the built width, not half of the last look's";

  // The warning list is shared, so it is emptied first to count the two calls below alone, and
  // again afterwards to leave nothing behind.
  platform::Log::ClearWarnings();
  // Index 2 is past the two looks of entry 0, and entry 3 is past the single entry. Each refused
  // call returns null and logs one warning.
  EXPECT_EQ(s.manager->Wear(0, 2), nullptr);
  EXPECT_EQ(s.manager->Wear(3, 0), nullptr);
  EXPECT_EQ(platform::Log::Warnings().size(), 2u);
  platform::Log::ClearWarnings();
  // Runs a frame before looking, so that a drawing wrongly marked for removal would be gone by the
  // check.
  s.world.Step(1.0f / 60.0f);
  EXPECT_EQ(s.graph->transform().GetChild(0)->gameObject(), b) << "an unknown look keeps the one worn";
}

}  // namespace
}  // namespace game
