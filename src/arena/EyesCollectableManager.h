#pragma once
// Eye awards as a small show: AddCoins spreads that many eye sprites around the point where
// they were won (game time), AnimateCoinToCollect sends every spread one to the eyes counter on
// the screen (real time: slow motion and pause do not slow it), and each adds 1 to
// eyesCollected as it arrives. The sprites come from a pool made on creation; awards never
// create objects.
//
// Every eye awarded is counted once:
//  - an award larger than the idle pool keeps the rest waiting; each waits for the next sprite
//    that comes back to the pool, is spread where it was won and, if the spread eyes were sent
//    meanwhile, flies on to the counter;
//  - when the manager goes with its scene, the eyes still spread, flying or waiting are counted
//    at once;
//  - when the game saves (background, quit), they are counted before it writes, and the show
//    goes on without counting them again.
// The counter is a canvas object and the sprites are world objects: `targetPosition` is the
// counter's canvas point (taken on creation), and a flying sprite heads for the world point
// under the counter through the rendered camera, both read again every frame, so it lands on
// the counter while the camera moves and after the left-handed layout has mirrored the HUD
// (the counter's place when it is gone: `targetPosition`).
#include <deque>
#include <string>
#include <vector>

#include "base/PendingProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/time/Routine.h"
#include "platform/tween/Ease.h"

namespace game {

class EyesCollectableManager : public PendingProgress {
 public:
  /// The first manager created (a later one does not replace it while it lives).
  static platform::Ref<EyesCollectableManager> instance;

  /// The template of one eye sprite.
  std::string animatedCoinPrefab;
  /// The eyes counter (found on creation by the tag "EyeCollectedUI").
  platform::Ref<platform::GameObject> target;
  /// Size of the pool.
  int maxCoins = 0;
  /// Idle sprites, inactive.
  std::deque<platform::Ref<platform::GameObject>> coinsQueue;
  /// Sprites spread and waiting to fly to the counter.
  std::vector<platform::Ref<platform::GameObject>> coinsToCollect;
  /// Range of each sprite's spread and flight time (seconds).
  float minAnimDuration = 0.0f;
  float maxAnimDuration = 0.0f;
  /// Largest offset of a spread sprite on x and on y (world units).
  float Spread = 0.0f;
  /// Easing of the flight to the counter.
  platform::Ease easeType = platform::Ease::InOutQuad;
  /// The counter's canvas point, taken on creation.
  platform::Vec2 targetPosition;

  /// Creation hook: register, find the counter and take its place, fill the pool.
  void Awake() override;
  /// Removal hook (the scene is left): the eyes not yet arrived are counted now.
  void OnDestroy() override;
  /// Right before a save: the eyes not yet arrived are counted now; they arrive uncounted.
  void CommitPendingProgress() override;

  /// Spreads `amount` eyes around the world point `position` (the ones beyond the idle pool
  /// wait for a sprite). 0 or less does nothing.
  void AddCoins(platform::Vec2 position, int amount);
  /// Sends every spread sprite to the counter (and the waiting eyes once they are spread).
  void AnimateCoinToCollect();
  /// A routine (for any component to run) that waits `seconds` of real time, then calls
  /// AnimateCoinToCollect on the live manager. A member, not a free coroutine: clang 14 cannot
  /// assemble a free one under the fuzz build's coverage instrumentation.
  platform::Routine SendToCounterAfter(float seconds);
  /// `maxCoins` sprites from the template under this object, inactive, into the queue.
  void PrepareCoins();
  /// Spreads up to `amount` idle sprites at `position` (`targetPos` is not used); returns how
  /// many it spread.
  int AnimateCoinSpread(platform::Vec2 position, int amount, platform::Vec2 targetPos);

  /// Eyes awarded and not yet counted: spread, flying or waiting for a sprite.
  int Outstanding() const;
  /// Eyes waiting for a sprite.
  int Waiting() const { return static_cast<int>(waiting_.size()); }

 private:
  struct Award {
    platform::Vec2 at;
    bool sent = false;  // AnimateCoinToCollect was called after it was made
  };
  void SpreadOne(platform::GameObject* coin, platform::Vec2 at, bool thenSend);
  void Fly(platform::GameObject* coin);
  void Arrive(const platform::Ref<platform::GameObject>& coin);
  float Duration() const;
  static void Count(int eyes);

  std::deque<Award> waiting_;
  int committed_ = 0;  // of the outstanding eyes, how many a save has counted already
  std::vector<platform::Ref<platform::GameObject>> flying_;
};

}  // namespace game
