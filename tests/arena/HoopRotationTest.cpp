// Hoops: collecting (score by the combo, diamonds when wired, the burst, the jump to a new
// place, the first-time explanation), turning, and further hoops joining with the score.
#include <cmath>
#include <string>

#include "arena/HoopRotation.h"
#include "arena/HoopsSpawner.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "state/DiamondsCounter.h"
#include "support/ArenaFixture.h"

namespace arenatest {
namespace {

using game::DiamondsCounter;
using game::HoopRotation;
using game::HoopsSpawner;

// SetUp registers a template under this name and MakeHoop hands the name to the hoop, so a burst
// can be found by the template's tag.
constexpr const char* kBurst = "ArenaTestHoopBurst";

class Hoops : public ArenaFixture {
 protected:
  Ref<platform::Label> scoreLabel;
  Ref<platform::Label> diamondsLabel;
  Ref<DiamondsCounter> diamonds;

  void SetUp() override {
    ArenaFixture::SetUp();
    platform::World::RegisterTemplate(kBurst, [](GameObject& root) { root.tag = "Burst"; });
  }

  // Call this before MakeHoop, which copies scoreLabel and diamonds into the hoop; until then both
  // refs are empty.
  void LoadHoopArena() {
    LoadArena();
    GameObject* canvas = platform::Ui::MakeCanvas("Hud")->gameObject();
    scoreLabel = platform::Ui::MakeLabel(canvas, "Score", {540, 400}, "0", 90, platform::Color::White());
    diamondsLabel = platform::Ui::MakeLabel(canvas, "Diamonds", {100, 100}, "", 48, platform::Color::White());
    diamonds = diamondsLabel->gameObject()->AddComponent<DiamondsCounter>();
    diamonds->text = diamondsLabel;
  }

  /// A hoop at `at` whose next place is always `next`.
  HoopRotation* MakeHoop(Vec2 at, bool wired, Vec2 next = {-2.0f, 2.0f}) {
    GameObject* hoop = GameObject::Create("Hoop");
    hoop->tag = "Hoop";
    hoop->transform().localPosition = at;
    auto* trigger = hoop->AddComponent<platform::CircleCollider2D>();
    trigger->radius = 0.3f;
    trigger->isTrigger = true;
    return hoop->AddComponent<HoopRotation>([&](HoopRotation& h) {
      h.PSHoopDisolve = kBurst;
      h.scoreText = scoreLabel;
      if (wired) h.diamondsCounter = diamonds;
      // Equal lower and upper bounds leave a single possible position, which makes the jump
      // predictable.
      h.minX = h.maxX = next.x;
      h.minY = h.maxY = next.y;
    });
  }

  /// Puts the spider on `at` and runs frames until a collision step has seen it there.
  void SpiderTo(Vec2 at) {
    spider->transform().localPosition = at;
    Step(3);
  }
};

// One parameter set: combo is written to comboAmount and is the score expected per hoop, while
// wired decides whether the hoop gets a diamonds counter.
struct CollectCase {
  const char* name;
  int combo;
  bool wired;
};

class Collecting : public Hoops, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(Collecting, AddsTheComboPaysDiamondsWhenWiredBurstsAndJumpsAtOnce) {
  const CollectCase& c = GetParam();
  LoadHoopArena();
  // Set before the hoop's first frame, because the hoop takes its first-time state from this flag
  // then.
  manager->gameManagerData.isFirstTimePlaying = false;
  manager->gameManagerData.score = 10;
  manager->gameManagerData.diamondsCounter = 5;
  manager->gameManagerData.comboAmount = c.combo;
  Ref<HoopRotation> hoop = MakeHoop({1.0f, 0.0f}, c.wired);
  Step();
  // Drops sounds played during setup, so the chime count below covers the collection alone.
  backend->plays.clear();

  SpiderTo({1.0f, 0.0f});
  const auto& d = manager->gameManagerData;
  // With a combo of 3 the score goes from 10 to 13. Diamonds rise by 2 whatever the combo, from 5
  // to 7, and stay at 5 when unwired.
  EXPECT_EQ(d.score, 10 + c.combo);
  EXPECT_EQ(scoreLabel->text, std::to_string(10 + c.combo));
  EXPECT_EQ(d.hoopsCollectedInOneRound, 1);
  EXPECT_EQ(d.diamondsCounter, c.wired ? 7 : 5);
  EXPECT_EQ(diamondsLabel->text, c.wired ? "7" : "5");
  ExpectNear(hoop->transform()->position(), {-2.0f, 2.0f});
  EXPECT_TRUE(hoop->gameObject()->activeSelf()) << "a hoop never goes away";
  std::vector<GameObject*> bursts = Tagged("Burst");
  ASSERT_EQ(bursts.size(), 1u);
  // The burst stays where the hoop was collected, although the hoop itself has already moved.
  ExpectNear(bursts[0]->transform().position(), {1.0f, 0.0f});
  std::vector<float> chimes = backend->PitchesOf("HoopCollected");
  ASSERT_EQ(chimes.size(), 1u);
  EXPECT_GE(chimes[0], 1.0f);
  EXPECT_LE(chimes[0], 1.15f);

  // Flying on through the new place collects it again.
  SpiderTo({-2.0f, 2.0f});
  // The next place is again (-2, 2), so the hoop stays under the spider. SpiderTo runs three steps
  // there, yet only one more collection may count: lasting contact must not score on each step.
  EXPECT_EQ(d.score, 10 + 2 * c.combo);
  EXPECT_EQ(d.hoopsCollectedInOneRound, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, Collecting,
                         ::testing::Values(CollectCase{"ComboOneUnwired", 1, false},
                                           CollectCase{"ComboThreeWired", 3, true},
                                           CollectCase{"ComboFiveWired", 5, true}),
                         spidertest::CaseName());

// The other body overlaps the hoop's trigger completely and differs from a collector by its tag,
// so a hoop that ignored tags would fail here.
TEST_F(Hoops, OnlyTheSpiderCollects) {
  LoadHoopArena();
  MakeHoop({1.0f, 0.0f}, true);
  GameObject* other = GameObject::Create("Other");
  other->tag = "Enemy";
  other->transform().localPosition = {1.0f, 0.0f};
  other->AddComponent<platform::CircleCollider2D>()->radius = 0.2f;
  Step(3);
  EXPECT_EQ(manager->gameManagerData.hoopsCollectedInOneRound, 0);
  EXPECT_EQ(manager->gameManagerData.score, 0);
}

TEST_F(Hoops, TurnsItsDownAxisTowardTheSpiderOnlyWhenAskedAndWhileThereIsOne) {
  LoadHoopArena();
  HoopRotation* hoop = MakeHoop({1.0f, 1.0f}, false);
  HoopRotation* fixed = MakeHoop({-1.0f, 1.0f}, false);
  fixed->shouldRotate = false;
  Step();
  // The expected direction from (1, 1) is (-1, -1), toward a spider at the origin. The up axis is
  // negated because the hoop points its down axis at the spider.
  ExpectNear(hoop->transform()->up() * -1.0f, Dir(Vec2{-1.0f, -1.0f}), 1e-4f);
  EXPECT_FLOAT_EQ(fixed->transform()->rotation(), 0.0f);
}

TEST_F(Hoops, TheFirstTimeExplanationComesFromTheFlagAsItWasBeforeTheFirstFrame) {
  LoadHoopArena();
  GameObject* explainer = GameObject::Create("Explainer");
  explainer->tag = "Explainer";
  Ref<GameObject> card = GameObject::Create("Card", &explainer->transform());
  card->SetActive(false);
  manager->gameManagerData.isFirstTimePlaying = true;
  HoopRotation* early = MakeHoop({1.0f, 0.0f}, false, {2.0f, 2.0f});
  // Gives the early hoop its first frame while the flag is still true; the late hoop gets its own
  // only after the flag is cleared. Merging the two steps would remove the difference under test.
  Step();
  manager->gameManagerData.isFirstTimePlaying = false;  // an enemy died first
  GameObject* lateObject = MakeHoop({-1.0f, 0.0f}, false, {2.0f, -2.0f})->gameObject();
  Step();

  SpiderTo({-1.0f, 0.0f});
  EXPECT_FALSE(card->activeSelf()) << "a hoop that started after the first kill owes nothing";
  SpiderTo({1.0f, 0.0f});
  EXPECT_TRUE(card->activeSelf());
  EXPECT_FALSE(early->isFirstTimeCollecting);
  // Hidden by hand so that a second showing would be noticed when the spider reaches (2, 2), where
  // the early hoop jumped.
  card->SetActive(false);
  SpiderTo({2.0f, 2.0f});
  EXPECT_FALSE(card->activeSelf()) << "only once";
  EXPECT_TRUE(lateObject);
}

// Checks come two seconds apart, and each one that finds the score at or above the threshold
// triples it: 100, 300, 900, 2700. The extra 0.1 s in the first wait keeps later waits from ending
// right on a check.
TEST_F(Hoops, FurtherHoopsJoinAtScoresThatTripleOnePerCheck) {
  LoadHoopArena();
  GameObject* holder = GameObject::Create("Hoops");
  auto* joiner = holder->AddComponent<HoopsSpawner>();
  std::vector<Ref<GameObject>> hoops;
  for (int i = 0; i < 5; ++i) {
    GameObject* h = GameObject::Create("Hoop" + std::to_string(i), &holder->transform());
    if (i > 0) h->SetActive(false);
    hoops.emplace_back(h);
  }
  joiner->hoops = hoops;
  auto active = [&] {
    int count = 0;
    for (auto& h : hoops) count += h->activeSelf() ? 1 : 0;
    return count;
  };
  auto& score = manager->gameManagerData.score;

  score = 99;
  Step(Frames(2.1f));
  EXPECT_EQ(active(), 1);
  // The first check meets 100 and raises the threshold to 300, the second meets 300 and raises it
  // to 900, so one hoop joins at each.
  score = 310;  // past 100 and 300 between two checks
  Step(Frames(2.0f));
  EXPECT_EQ(active(), 2);
  EXPECT_EQ(joiner->scoreToSpawnHoop, 300);
  Step(Frames(2.0f));
  EXPECT_EQ(active(), 3);
  EXPECT_EQ(joiner->scoreToSpawnHoop, 900);
  // Four seconds hold two checks, at 900 and 2700. Reaching the threshold exactly is enough, and
  // the last two hoops join.
  score = 2700;
  Step(Frames(4.0f));
  EXPECT_EQ(active(), 5);
  EXPECT_EQ(joiner->hoopIndex, 4);
  // From 8100 it takes nine more checks to pass this score, ending at 159432300, so 40 seconds
  // leave ample room. The index must stay at the last hoop meanwhile, or the list would be read
  // past its end.
  score = 100000000;
  Step(Frames(40.0f));
  EXPECT_EQ(active(), 5) << "the checks go on raising the threshold and switch nothing on";
  EXPECT_GT(joiner->scoreToSpawnHoop, 100000000);
}

}  // namespace
}  // namespace arenatest
