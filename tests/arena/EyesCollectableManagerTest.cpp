// Eye awards: spread from the pool where they were won, sent to the counter in real time, one
// added to eyesCollected at each arrival. Every eye awarded is counted once: the ones beyond the
// pool wait for a sprite, and the ones still on their way when the scene goes are counted then.
// The counter is a canvas object: the eyes land on the world point under it, through the camera
// (which sits off the origin and moves during the flight here, so a mixed-up point shows).
#include <cmath>

#include "arena/EyesCollectableManager.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "support/EffectsFixture.h"

namespace effectstest {
namespace {

using platform::Ref;

constexpr Vec2 kCounter{100, 200};  // canvas pixels

class Eyes : public EffectsFixture {
 protected:
  Ref<game::EyesCollectableManager> eyes;
  Ref<platform::Camera> camera;

  void SetUp() override {
    platform::World::RegisterTemplate("Eye", [](GameObject& root) {
      root.AddComponent<platform::ShapeRenderer>()->Add(platform::VectorShape::Circle({0, 0}, 0.1f, {1, 1, 1, 1}));
    });
    Load([this] {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().localPosition = {1.0f, 2.0f};
      camera = cam->AddComponent<platform::Camera>();
      camera->orthographicSize = 5.0f;
      platform::Canvas* canvas = platform::Ui::MakeCanvas("HUD");
      platform::Ui::MakeLabel(canvas->gameObject(), "Eyes", kCounter, "0", 48, {1, 1, 1, 1})->gameObject()->tag =
          "EyeCollectedUI";
      eyes =
          GameObject::Create("Eyes")->AddComponent<game::EyesCollectableManager>([](game::EyesCollectableManager& m) {
            m.animatedCoinPrefab = "Eye";
            m.maxCoins = 3;
            m.minAnimDuration = 0.5f;
            m.maxAnimDuration = 0.5f;
            m.Spread = 0.3f;
          });
    });
    Frames(1);
    ASSERT_TRUE(eyes);
  }
  void TearDown() override {
    platform::Time::SetTimeScale(1.0f);
    EffectsFixture::TearDown();
  }

  int Counted() const { return manager->gameManagerData.eyesCollected; }
  std::vector<GameObject*> Shown() const {
    std::vector<GameObject*> out;
    for (platform::Transform* c : eyes->transform()->children())
      if (c->gameObject()->activeSelf()) out.push_back(c->gameObject());
    return out;
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
};

TEST_F(Eyes, AnAwardSpreadsWhereItWasWonThenFliesToTheCounterInRealTimeCountingEachOnArrival) {
  EXPECT_EQ(eyes->targetPosition, kCounter);
  ASSERT_EQ(eyes->coinsQueue.size(), 3u) << "the pool, made on creation";
  eyes->AddCoins({0.5f, -1.0f}, 0);
  EXPECT_TRUE(Shown().empty()) << "an award of none changes nothing";

  eyes->AddCoins({0.5f, -1.0f}, 2);
  Seconds(0.6f);
  std::vector<GameObject*> shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  for (GameObject* e : shown) {
    Vec2 p = e->transform().position();
    EXPECT_LE(std::abs(p.x - 0.5f), 0.3f + 1e-4f);
    EXPECT_LE(std::abs(p.y + 1.0f), 0.3f + 1e-4f);
  }
  EXPECT_EQ(Counted(), 0) << "spread eyes are not counted yet";

  eyes->AnimateCoinToCollect();
  eyes->AnimateCoinToCollect();  // a second send has nothing left to send
  platform::Time::SetTimeScale(0.0f);
  Seconds(0.25f);
  camera->transform()->localPosition = {-2.0f, 0.5f};  // the view moves during the flight
  Seconds(0.35f);
  EXPECT_EQ(Counted(), 2) << "arrived while time stood still, each counted once";
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(eyes->coinsQueue.size(), 3u) << "back in the pool";
  const Vec2 under = camera->ScreenToWorldPoint(kCounter);
  for (const Ref<GameObject>& e : eyes->coinsQueue) {
    if (e->transform().position() == eyes->transform()->position()) continue;  // never used
    EXPECT_NEAR(e->transform().position().x, under.x, 1e-3f);
    EXPECT_NEAR(e->transform().position().y, under.y, 1e-3f);
  }
  Seconds(1.0f);
  EXPECT_EQ(Counted(), 2);
}

// The left-handed layout mirrors the HUD after the manager took the counter's place.
TEST_F(Eyes, EyesLandOnTheCounterWhereItIsWhenTheyFly) {
  GameObject* counter = GameObject::FindWithTag("EyeCollectedUI");
  counter->transform().localPosition = {980, 200};
  eyes->AddCoins({0, 0}, 1);
  eyes->AnimateCoinToCollect();
  Seconds(0.6f);
  ASSERT_EQ(Counted(), 1);
  const Vec2 under = camera->ScreenToWorldPoint({980, 200});
  const Vec2 at = eyes->coinsQueue.back()->transform().position();
  EXPECT_NEAR(at.x, under.x, 1e-3f);
  EXPECT_NEAR(at.y, under.y, 1e-3f);
}

TEST_F(Eyes, AnAwardBeyondThePoolWaitsForFreeSpritesAndEveryEyeIsCounted) {
  eyes->AddCoins({0, 0}, 7);
  EXPECT_EQ(Shown().size(), 3u);
  EXPECT_EQ(eyes->Waiting(), 4);
  Seconds(0.6f);
  eyes->AnimateCoinToCollect();
  Seconds(4.0f);
  EXPECT_EQ(Counted(), 7);
  EXPECT_EQ(eyes->Waiting(), 0);
  EXPECT_EQ(eyes->Outstanding(), 0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(eyes->coinsQueue.size(), 3u);
}

TEST_F(Eyes, EyesNotSentYetWaitForTheirSendEvenWhenASpriteFreesUp) {
  eyes->AddCoins({0, 0}, 3);
  eyes->AnimateCoinToCollect();
  eyes->AddCoins({0, 0}, 2);  // no sprite free: waiting, not sent
  Seconds(3.0f);
  EXPECT_EQ(Counted(), 3);
  EXPECT_EQ(Shown().size(), 2u) << "spread when the sprites came back, waiting for their send";
  eyes->AnimateCoinToCollect();
  Seconds(1.0f);
  EXPECT_EQ(Counted(), 5);
}

TEST_F(Eyes, EyesStillOnTheirWayWhenTheSceneGoesAreCountedOnce) {
  eyes->AddCoins({0, 0}, 2);
  eyes->AnimateCoinToCollect();
  Frames(5);                  // two flying
  eyes->AddCoins({0, 0}, 3);  // one spread, two waiting
  ASSERT_EQ(eyes->Outstanding(), 5);
  platform::World::RegisterScene("Elsewhere", [] {});
  world.LoadSceneNow("Elsewhere");
  Frames(1);
  ASSERT_TRUE(manager) << "the game manager stays";
  EXPECT_FALSE(eyes);
  EXPECT_EQ(Counted(), 5);
  Seconds(2.0f);
  EXPECT_EQ(Counted(), 5);
}

// A save in the middle of the show (the game goes to the background, or quits) counts the eyes
// still on their way before it writes; they then arrive, or go with the scene, uncounted.
TEST_F(Eyes, EyesOnTheirWayAtASaveAreInItAndCountedOnce) {
  eyes->AddCoins({0, 0}, 2);
  eyes->AnimateCoinToCollect();
  Frames(5);                  // two flying
  eyes->AddCoins({0, 0}, 2);  // one spread, one waiting
  eyes->CommitPendingProgress();
  EXPECT_EQ(Counted(), 4) << "the record holds every eye awarded when the save writes";
  eyes->CommitPendingProgress();
  EXPECT_EQ(Counted(), 4) << "a second save counts nothing again";
  Seconds(2.0f);
  EXPECT_EQ(Counted(), 4) << "the two that flew arrived uncounted";
  eyes->AddCoins({0, 0}, 1);  // a new award after the save is counted as usual
  eyes->AnimateCoinToCollect();
  Seconds(2.0f);
  EXPECT_EQ(Counted(), 5);
  platform::World::RegisterScene("Elsewhere", [] {});
  world.LoadSceneNow("Elsewhere");
  Frames(1);
  EXPECT_EQ(Counted(), 5) << "nothing left to count when the scene goes";
}

}  // namespace
}  // namespace effectstest
