/*
 * Moves pooled eye sprites through a spread and a flight, and adds the eyes to the saved total. A
 * sprite passes from coinsQueue to coinsToCollect, then flying_, then back to the queue or
 * straight to a waiting award. Every owed eye sits in exactly one of coinsToCollect, flying_ and
 * waiting_, so their sizes add up to the debt. committed_ is the part of that debt already in the
 * total, and both counting early and arriving must respect it.
 */
#include "arena/EyesCollectableManager.h"

#include <algorithm>

#include "base/SaturatingAdd.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Ui.h"
#include "state/GameManager.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Vec2;

Ref<EyesCollectableManager> EyesCollectableManager::instance;

void EyesCollectableManager::Awake() {
  if (!instance) instance = this;
  target = GameObject::FindWithTag("EyeCollectedUI");
  if (target) targetPosition = platform::Ui::CanvasPosition(*target);
  PrepareCoins();
}

void EyesCollectableManager::OnDestroy() {
  // With 5 eyes outstanding and 2 already committed, 3 are added. Clearing the lists afterwards
  // leaves no debt to count again.
  Count(Outstanding() - committed_);
  committed_ = 0;
  waiting_.clear();
  coinsToCollect.clear();
  flying_.clear();
}

void EyesCollectableManager::PrepareCoins() {
  for (int i = 0; i < maxCoins; ++i) {
    GameObject* coin = world().Instantiate(animatedCoinPrefab, transform()->position(), 0.0f, transform());
    // A failed creation ends the filling, so the pool can be smaller than maxCoins.
    if (!coin) return;
    coin->SetActive(false);
    coinsQueue.emplace_back(coin);
  }
}

void EyesCollectableManager::AddCoins(Vec2 position, int amount) {
  if (amount <= 0) return;
  // With 3 idle sprites and an amount of 5, 3 spread now and 2 entries join waiting_.
  const int spread = AnimateCoinSpread(position, amount, targetPosition);
  for (int i = spread; i < amount; ++i) waiting_.push_back({position, false});
}

int EyesCollectableManager::AnimateCoinSpread(Vec2 position, int amount, Vec2 /*targetPos*/) {
  int spread = 0;
  for (int i = 0; i < amount; ++i) {
    // Removed sprites are dropped first, so the front of the queue is live when SpreadOne
    // dereferences it.
    std::erase_if(coinsQueue, [](const Ref<GameObject>& c) { return !c; });
    if (coinsQueue.empty()) continue;
    Ref<GameObject> coin = coinsQueue.front();
    coinsQueue.pop_front();
    SpreadOne(coin.get(), position, false);
    ++spread;
  }
  return spread;
}

void EyesCollectableManager::SpreadOne(GameObject* coin, Vec2 at, bool thenSend) {
  // Placed before it is activated, so the sprite does not appear where its last flight ended.
  coin->transform().SetPosition(at);
  coin->SetActive(true);
  const float seconds = Duration();
  const Vec2 offset{platform::Random::Range(-Spread, Spread), platform::Random::Range(-Spread, Spread)};
  auto tween = platform::Tweens::Move(&coin->transform(), at + offset, seconds);
  if (thenSend) {
    // Sent already: it flies on as soon as it has spread.
    Ref<EyesCollectableManager> self(this);
    Ref<GameObject> ref(coin);
    tween->OnComplete([self, ref] {
      if (!self || !ref) return;
      // It must leave coinsToCollect before Fly adds it to flying_; otherwise the eye would count
      // twice in Outstanding() and could be sent again.
      std::erase_if(self->coinsToCollect, [&](const Ref<GameObject>& c) { return c.get() == ref.get(); });
      self->Fly(ref.get());
    });
  }
  coinsToCollect.emplace_back(coin);
}

void EyesCollectableManager::AnimateCoinToCollect() {
  std::vector<Ref<GameObject>> send;
  // Swapping empties the member list first, so each sprite is held only by the local list until
  // Fly registers it.
  send.swap(coinsToCollect);
  for (const Ref<GameObject>& coin : send)
    if (coin) Fly(coin.get());
  // Eyes without a sprite cannot fly yet; the mark makes SpreadOne chain the flight once they get
  // one.
  for (Award& a : waiting_) a.sent = true;
}

void EyesCollectableManager::Fly(GameObject* coin) {
  // An unfinished spread tween would keep moving the same transform against the flight.
  world().tweens().Kill(&coin->transform());
  flying_.emplace_back(coin);
  Ref<EyesCollectableManager> self(this);
  Ref<GameObject> ref(coin);
  const Vec2 from = coin->transform().position();
  const Vec2 taken = targetPosition;
  Ref<GameObject> counter = target;
  // Shared by the getter and the setter, which outlive this call.
  auto progress = std::make_shared<float>(0.0f);
  platform::Tweens::Float(
      coin, [progress] { return *progress; },
      [progress, ref, from, taken, counter](float t) {
        *progress = t;
        if (!ref) return;
        // Where the counter is now (the left-handed layout mirrors the HUD after creation),
        // else where it was taken; through the camera as it is now.
        const Vec2 to = counter ? platform::Ui::CanvasPosition(*counter) : taken;
        platform::Camera* camera = platform::Camera::main();
        // Without a camera the end equals the start: the sprite stays put, but the tween still
        // completes and the eye arrives.
        const Vec2 end = camera ? camera->ScreenToWorldPoint(to) : from;
        ref->transform().SetPosition(from + (end - from) * t);
      },
      1.0f, Duration())
      ->SetEase(easeType)
      .SetUpdate(true)
      .OnComplete([self, ref] {
        if (self && ref) self->Arrive(ref);
      });
}

void EyesCollectableManager::Arrive(const Ref<GameObject>& coin) {
  std::erase_if(flying_, [&](const Ref<GameObject>& c) { return c.get() == coin.get(); });
  coin->SetActive(false);
  // Only the number matters, not which eye a save covered: after a save with 5 outstanding, the
  // next 5 arrivals lower committed_ and add nothing.
  if (committed_ > 0)
    --committed_;
  else
    Count(1);
  if (waiting_.empty()) {
    coinsQueue.push_back(coin);
    return;
  }
  // The next waiting eye takes this sprite at once.
  const Award next = waiting_.front();
  waiting_.pop_front();
  SpreadOne(coin.get(), next.at, next.sent);
}

// Sizes, not live sprites: at a scene change the sprites may be removed before the manager, and
// each entry is still one eye owed.
void EyesCollectableManager::CommitPendingProgress() {
  // Only the eyes added since the last commit are new. If 5 were committed, 2 arrived and 4 were
  // awarded, 7 are outstanding, 3 are committed and 4 are counted now.
  Count(Outstanding() - committed_);
  committed_ = Outstanding();
}

platform::Routine EyesCollectableManager::SendToCounterAfter(float seconds) {
  co_await platform::WaitForSecondsRealtime(seconds);
  // The manager is looked up after the wait, because the scene may have changed meanwhile.
  if (instance) instance->AnimateCoinToCollect();
}

int EyesCollectableManager::Outstanding() const {
  return static_cast<int>(coinsToCollect.size() + flying_.size() + waiting_.size());
}

float EyesCollectableManager::Duration() const { return platform::Random::Range(minAnimDuration, maxAnimDuration); }

void EyesCollectableManager::Count(int eyes) {
  if (eyes <= 0 || !GameManager::instance) return;
  int& total = GameManager::instance->gameManagerData.eyesCollected;
  total = SaturatingAdd(total, eyes);
}

}  // namespace game
