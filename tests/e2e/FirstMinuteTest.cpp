// A newcomer's first minute in the real scenes: with a fresh save, PLAY and no input the spider
// lives on; the first run teaches scoring whichever comes first, the practice loop or the first
// hoop, and every hoop shows what it added; a death is a beat (burst, shake, thud) before the
// continue offer.
#include <functional>

#include "arena/ShowControlsFirstTime.h"
#include "flow/SurvivalLevelManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/TextRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "spider/PlayerMovement.h"
#include "state/GameManager.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

// The tests play the real scenes and watch what the game makes of staged events: a helper places a
// trigger collider or moves a hoop, frames are stepped, and the card, score, popups or death
// follow from the game's own reactions. Objects are looked up afresh by tag, name or component, so
// a scene must be open before a helper is used. Lesson reuses the fixture to run one test body
// with its two events in either order.
class FirstMinute : public RealScene {
 protected:
  game::SurvivalLevelManager* Run() const { return world->FindObjectOfType<game::SurvivalLevelManager>(); }
  // The card is reached through its parent, the tagged Explainer, and so can be had while it is
  // still hidden. The Explainer must have the card as its first child.
  GameObject* Card() const {
    GameObject* explainer = GameObject::FindWithTag("Explainer");
    return explainer ? explainer->transform().GetChild(0)->gameObject() : nullptr;
  }
  // Null means either that the scene has no tutorial or that the tutorial holds no practice enemy.
  GameObject* PracticeEnemy() const {
    auto* tutorial = world->FindObjectOfType<game::ShowControlsFirstTime>();
    return tutorial ? tutorial->practiceEnemy.get() : nullptr;
  }
  int Score() const { return game::GameManager::instance->gameManagerData.score; }
  /// Whatever can kill the spider now (active objects tagged "Enemy" or "Wall_Enemy").
  std::vector<std::string> Dangers() const {
    // Paths are returned instead of a count, so that a failed check can name the object.
    std::vector<std::string> out;
    for (const char* tag : {"Enemy", "Wall_Enemy"})
      for (GameObject* o : world->FindAllWithTag(tag)) out.push_back(o->Path());
    return out;
  }

  /// The web's enclosed area over `at`, as a closed loop leaves it, for a few frames.
  void EncloseAt(Vec2 at) {
    GameObject* area = GameObject::Create("TestEnclosure");
    area->tag = "Web";
    area->SetLayer("Web");
    auto* poly = area->AddComponent<platform::PolygonCollider2D>();
    poly->isTrigger = true;
    const float h = 0.3f;
    // The corners run round a square that reaches 0.3 to each side of the point: around (1, 2) it
    // covers 0.7 to 1.3 across and 1.7 to 2.3 up.
    poly->SetPaths({{at + Vec2{-h, -h}, at + Vec2{h, -h}, at + Vec2{h, h}, at + Vec2{-h, h}}});
    // The area stays for four frames, and one more runs after Destroy before the caller looks at
    // the result.
    Step(4);
    GameObject::Destroy(area);
    Step();
  }
  /// The first hoop moves onto the spider: the spider flies through it.
  void CollectHoop() {
    GameObject* hoop = GameObject::Find("Hoop1");
    // ASSERT leaves only this helper: a missing hoop is recorded as a failure, but the calling
    // test goes on.
    ASSERT_NE(hoop, nullptr);
    hoop->transform().SetPosition(Spider()->transform().position());
    Step(4);
  }
  std::vector<std::string> Popups() const {
    std::vector<std::string> out;
    for (auto* t : world->FindObjectsOfType<platform::TextRenderer>())
      if (t->gameObject()->name.rfind("ScorePopup", 0) == 0) out.push_back(t->text);
    return out;
  }
};

TEST_F(FirstMinute, AFreshSaveThenPlayAndNoInputLeavesTheSpiderAliveTwentySecondsOn) {
  for (uint32_t seed : {1u, 7u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Each seed needs a newcomer's start, so the saves are emptied and the death tally, which
    // outlives the world, is set back before the menu opens.
    fs::remove_all(saves);
    fs::create_directories(saves);
    game::RunTally::Reset();
    Open("MenuScene", seed);
    Step(10);
    Tap("PlayButton");
    Seconds(1.5f);  // the transition, then the survival scene
    ASSERT_EQ(world->activeSceneName(), "SurvivalScene");
    Seconds(20.0f);
    EXPECT_EQ(game::RunTally::Get().deaths, 0);
    ASSERT_NE(Spider(), nullptr);
    EXPECT_TRUE(Spider()->activeInHierarchy());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_NE(PracticeEnemy(), nullptr) << "waiting to be looped";
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(Dangers().empty()) << "nothing in the arena can kill: " << Dangers().front();
    // The input system was given a plain pointer to the script, so the source is removed before
    // the script is freed, and both happen while the world still exists. The next seed then opens
    // a new world.
    if (script) world->input().RemoveSource(script.get());
    script.reset();
    world->Shutdown();
    world.reset();
  }
}

TEST_F(FirstMinute, AReturningPlayersOpeningIsCalmThenTheWavesAndTheBladesCome) {
  ReturningPlayer();
  Open("SurvivalScene");
  Seconds(7.5f);
  EXPECT_TRUE(Dangers().empty()) << Dangers().front();
  // Together with the 7.5 s above, the first wave has until 10.5 s to appear.
  Seconds(3.0f);
  EXPECT_NE(GameObject::Find("BladeTop"), nullptr) << "the blades are out with the first wave";
  EXPECT_FALSE(Dangers().empty());
}

enum class First { Loop, Hoop };
struct LessonCase {
  const char* name;
  First first;
};

class Lesson : public FirstMinute, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(Lesson, TheCardComesOnceInTheFirstRunWhicheverComesFirst) {
  // There is no ReturningPlayer call here: the lesson belongs to the first run of a fresh save.
  Open("SurvivalScene");
  Seconds(2.0f);  // the fly-in lands
  GameObject* card = Card();
  ASSERT_NE(card, nullptr);
  ASSERT_FALSE(card->activeSelf());
  GameObject* practice = PracticeEnemy();
  ASSERT_NE(practice, nullptr);
  // The position is copied while the enemy is known to be there. In the HoopFirst order the loop
  // is closed at this spot more than six seconds later.
  const Vec2 practiceAt = practice->transform().position();

  // Two lambdas have different types, and the conditional expression below needs one common type,
  // hence std::function.
  std::function<void()> loop = [&] { EncloseAt(practiceAt); };
  std::function<void()> hoop = [&] { CollectHoop(); };
  (GetParam().first == First::Loop ? loop : hoop)();
  EXPECT_TRUE(card->activeSelf()) << "the lesson at the first of the two";
  Seconds(6.0f);  // the card's five seconds
  EXPECT_FALSE(card->activeSelf());
  (GetParam().first == First::Loop ? hoop : loop)();
  Step(2);
  EXPECT_FALSE(card->activeSelf()) << "once a run";
  EXPECT_FALSE(game::GameManager::instance->gameManagerData.isFirstTimePlaying);
}

// The last argument names the instances after the case, as in Orders/Lesson.<test>/LoopFirst.
// GoogleTest requires such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Orders, Lesson,
                         ::testing::Values(LessonCase{"LoopFirst", First::Loop}, LessonCase{"HoopFirst", First::Hoop}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FirstMinute, EachHoopShowsWhatItAddedAndTheScoreLabelPops) {
  ReturningPlayer();
  Open("SurvivalScene");
  Seconds(2.0f);
  platform::Label* label = GameObject::Find("Score")->GetComponent<platform::Label>();
  // The resting size is read before the hoop is collected, since the label is scaled up
  // afterwards.
  const float rest = label->transform()->localScale.x;
  // With the combo at 3 a single hoop is worth 3, so the score, the popup and the label must all
  // show that number.
  game::GameManager::instance->gameManagerData.comboAmount = 3;
  CollectHoop();
  EXPECT_EQ(Score(), 3);
  // Comparing the whole list also proves that the hoop counts once, although it is placed on the
  // spider for four frames.
  EXPECT_EQ(Popups(), std::vector<std::string>{"+3"});
  EXPECT_EQ(label->text, "3");
  EXPECT_GT(label->transform()->localScale.x, rest * 1.05f) << "popping";
  Seconds(1.2f);
  EXPECT_TRUE(Popups().empty()) << "the +N fades and goes";
  EXPECT_NEAR(label->transform()->localScale.x, rest, 1e-3f);

  // A score changed elsewhere (a continue, a script) shows on the label too.
  game::GameManager::instance->gameManagerData.score = 40;
  Step(2);
  EXPECT_EQ(label->text, "40");
}

TEST_F(FirstMinute, ADeathIsABeatBeforeTheContinueOffer) {
  ReturningPlayer();
  Open("SurvivalScene");
  Seconds(2.0f);
  auto* move = Spider()->GetComponent<game::PlayerMovement>();
  // The beat must be long enough for the checks made a few frames after the touch to fall inside
  // it.
  ASSERT_GT(move->deathBeatSeconds, 0.3f);
  GameObject* enemy = GameObject::Create("TestEnemy");
  enemy->tag = "Enemy";
  enemy->transform().SetPosition(Spider()->transform().position());
  auto* body = enemy->AddComponent<platform::CircleCollider2D>();
  body->radius = 0.2f;
  body->isTrigger = true;
  // The enemy overlaps the spider for three frames, which is what gives the check for a single
  // death its meaning.
  Step(3);
  ASSERT_TRUE(move->dying());
  GameObject::Destroy(enemy);
  Step();
  EXPECT_NE(GameObject::Find("PSPlayerDead"), nullptr) << "the burst";
  EXPECT_FALSE(move->graph->activeSelf()) << "the spider has burst";
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f) << "the arena still plays";
  EXPECT_FALSE(Run()->continueOfferOpen);
  // Some frames of the beat have already passed, so waiting its full length again ends after the
  // offer has opened.
  Seconds(move->deathBeatSeconds);
  EXPECT_TRUE(Run()->continueOfferOpen);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_EQ(game::RunTally::Get().deaths, 1) << "one death for one touch";
  EXPECT_TRUE(move->graph->activeSelf()) << "whole again for a continue";
  EXPECT_FALSE(move->gameObject()->activeInHierarchy()) << "hidden by the run";
}

}  // namespace
}  // namespace feeltest
