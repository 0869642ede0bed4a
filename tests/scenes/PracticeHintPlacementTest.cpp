// The practice enemy's hint line: kept inside the arena's inner faces (shifted sideways, under
// its enemy where there is room), and the "+N" at a hoop never crosses it.
#include <cmath>
#include <string>

#include "arena/HoopRotation.h"
#include "flow/FloatingText.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "scenes/Arena.h"
#include "scenes/EffectsSetup.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/HoopSetup.h"
#include "scenes/SurvivalData.h"
#include "scenes/UiLayout.h"
#include "support/ArenaFixture.h"

namespace arenatest {
namespace {

namespace hs = game::hoop_setup;
namespace ui = game::ui_layout;

// SetUp registers the enemy and hoop templates and leaves the scene unbuilt, so a test calls
// LoadScene before it uses HintUnder: without the tutorial's template there is no marker to
// instantiate.
class PracticeHint : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    game::enemy_templates::RegisterEnemyTemplates();
    hs::RegisterHoopTemplates();
  }
  void LoadScene() {
    LoadArena();
    game::effects_setup::BuildFirstTimeTutorial();  // registers the marker's template
  }
  // A marker under a bare object at `at`, as it rides under the practice enemy.
  platform::Transform* HintUnder(Vec2 at) {
    // The enemy here has no components of its own, so nothing moves it away from the given spot
    // while the test steps. The marker is made as its child; if either the marker or its "Hint"
    // child is absent the result is null, which the caller asserts on.
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().localPosition = at;
    GameObject* marker = world.Instantiate("PracticeMarker", at, 0.0f, &enemy->transform());
    return marker ? marker->transform().Find("Hint") : nullptr;
  }
};

TEST_F(PracticeHint, TheLineStaysInsideTheInnerFacesAndUnderItsEnemyWhereThereIsRoom) {
  LoadScene();
  const ui::PracticeHint& look = ui::UiData().practiceHint;
  // The walls are centred on the half size, so half their thickness reaches inward and the free
  // space ends at this face.
  const float face = game::arena_layout::kHalfSize - game::arena_layout::kWallThickness / 2;
  // The middle, a small offset, and two distances tried on both sides, so that a shift working
  // toward one wall only would show.
  const float xs[] = {0.0f, 0.5f, 1.2f, 2.2f, -1.2f, -2.2f};
  std::vector<platform::Transform*> hints;
  for (float x : xs) hints.push_back(HintUnder({x, 0.5f}));
  // The positions are read after these steps, once the markers have had a chance to place
  // themselves.
  Step(2);
  for (size_t i = 0; i < hints.size(); ++i) {
    const float x = xs[i];
    ASSERT_NE(hints[i], nullptr);
    const Vec2 at = hints[i]->position();
    // The middle of the line plus half its width is the end nearest the wall, and that end must
    // keep the wall gap from the face.
    EXPECT_LE(std::abs(at.x) + look.halfWidth, face - look.wallGap + 1e-4f) << "enemy at x " << x;
    EXPECT_NEAR(at.y, 0.5f - look.below, 1e-4f) << "enemy at x " << x;
    // The same sum taken with the enemy's own x tells whether a centred line would fit. If it
    // does, no shift at all is allowed; otherwise the else branch applies.
    if (std::abs(x) + look.halfWidth <= face - look.wallGap) {
      EXPECT_NEAR(at.x, x, 1e-4f) << "room under the enemy at x " << x;
    } else {
      // The product is positive only when both have the same sign: an enemy at -2.2 with its line
      // at 1.5 gives -3.3 and fails, and so does a line pushed to exactly 0.
      EXPECT_GT(at.x * x, 0.0f) << "shifted toward the middle, still on the enemy's side, x " << x;
    }
  }
}

struct PopupCase {
  std::string name;
  Vec2 hint;  // the hint line's centre; the hoop is collected at the origin
};

class PopupAndHint : public PracticeHint, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupAndHint, TheScorePopupNeverOverlapsTheHint) {
  LoadScene();
  GameObject* hoops = hs::BuildHoops(nullptr, nullptr);
  ASSERT_NE(hoops, nullptr);
  game::HoopRotation* hoop = world.FindObjectsOfType<game::HoopRotation>()[0];
  GameObject* hint = GameObject::Create("Hint");
  hint->tag = ui::kPracticeHintTag;
  hint->transform().localPosition = GetParam().hint;  // no KeepBelowParent: it stays put
  // The collector stands far outside, so only the direct contact below collects.
  GameObject* spider = GameObject::Create("Collector");
  spider->tag = "Spider";
  spider->transform().localPosition = {40.0f, 40.0f};
  auto* body = spider->AddComponent<platform::CircleCollider2D>();
  Step();
  // The hoop goes to the origin whatever place the data gave it, because the hint positions in the
  // cases are chosen relative to that point.
  hoop->transform()->SetPosition({0.0f, 0.0f});
  hoop->OnContactBegin(body);

  std::vector<game::FloatingText*> popups = world.FindObjectsOfType<game::FloatingText>();
  ASSERT_EQ(popups.size(), 1u);
  // The reference is tested before each frame, so the loop ends when the popup's object has gone
  // instead of reading it afterwards.
  platform::Ref<GameObject> popup = popups[0]->gameObject();
  const ui::PracticeHint& look = ui::UiData().practiceHint;
  const auto& hoopData = game::survival_data::HoopsData();
  // Two boxes overlap when their centres are closer than the sum of the half extents on both axes.
  // The widths are already halves, while the sizes are full heights, hence the division by 2.
  const Vec2 clear{look.halfWidth + hoopData.popupHalfWidth, (look.size + hoopData.popupSize) / 2};
  int frames = 0;
  for (; popup && frames < 120; ++frames) {
    const Vec2 d = popup->transform().position() - GetParam().hint;
    // Being close on one axis is fine, as when the popup passes beside or above the line. The
    // small slack lets boxes that just touch pass.
    EXPECT_FALSE(std::abs(d.x) < clear.x - 1e-4f && std::abs(d.y) < clear.y - 1e-4f)
        << "overlap at frame " << frames << ": d = " << d.x << ", " << d.y;
    Step();
  }
  // Without this a popup that vanished at once would pass, since no frame would have been
  // compared.
  EXPECT_GT(frames, 10) << "the popup shows for a while";
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupAndHint,
                         ::testing::Values(PopupCase{"HintJustAbove", {0.3f, 0.25f}},
                                           PopupCase{"HintOnTheHoop", {0.0f, 0.0f}},
                                           PopupCase{"HintJustBelow", {-0.4f, -0.15f}},
                                           PopupCase{"HintHigherOnThePath", {0.0f, 0.5f}}),
                         spidertest::CaseName());

}  // namespace
}  // namespace arenatest
