/*
 * Owns the running tweens and drives them from the world's clock. Add puts a tween in pending_;
 * the next Advance locks its settings, moves it to tweens_, steps the tweens of the requested
 * pass, runs the held-back kill callbacks and finally compacts the list. The operations by id or
 * target walk both lists, so they also reach tweens that have not had a pass yet.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Holds the id by reference, so the caller's string must stay alive and unchanged until the walk
// is over.
auto ByStringId(const std::string& id) {
  return [&id](const Tween& t) { return t.HasStringId() && t.StringId() == id; };
}
auto ByIntId(int id) {
  return [id](const Tween& t) { return t.HasIntId() && t.IntId() == id; };
}
// A null target matches nothing. The TargetGone test matters because only addresses are compared,
// and a new object may reuse the address of a removed one.
auto ByTarget(const Object* target) {
  return [target](const Tween& t) { return target && t.Target() == target && !t.TargetGone(); };
}
const Object* ObjectOf(const Transform* t) { return t ? t->gameObject() : nullptr; }

}  // namespace

TweenManager::TweenManager(World& world) : world_(world) {}

// Clearing manager_ keeps a later Kill from writing to a destroyed manager. The state becomes
// Dropped, not Killed, so no callback runs.
TweenManager::~TweenManager() {
  // Tweens still held elsewhere become inert.
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list) {
      t->manager_ = nullptr;
      if (t->state_ == Tween::State::Active) t->state_ = Tween::State::Dropped;
    }
}

// A tween that is null, already managed or no longer active is handed back unchanged. New ones
// wait in pending_, so a callback can add a tween during a pass without growing the list being
// stepped.
TweenPtr TweenManager::Add(TweenPtr tween) {
  if (!tween || tween->manager_ || !tween->IsActive()) return tween;
  tween->manager_ = this;
  pending_.push_back(tween);
  return tween;
}

void TweenManager::Advance(bool late) {
  // Join the tweens added since the last pass; their settings are fixed from now on.
  for (auto& t : pending_) {
    if (!t->IsActive()) continue;
    // Both kinds of pass do this, so a late tween may be locked by an early pass that does not
    // step it.
    t->locked_ = true;
    t->delayLeft_ = t->delay_;
    tweens_.push_back(std::move(t));
  }
  pending_.clear();

  const Clock& clock = world_.clock();
  // While this is set, Tween::Kill queues the tween in killedInPass_ instead of running OnKill
  // inside the loop.
  inPass_ = true;
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.late_ != late) continue;
    t.Step(t.unscaled_ ? clock.unscaledDeltaTime : clock.deltaTime);
  }
  inPass_ = false;

  // Kill callbacks held back during the pass; a kill asked from one of them runs at once.
  for (size_t i = 0; i < killedInPass_.size(); ++i) {
    // The queue holds plain pointers, and the lists still own the tweens, so Compact must come
    // after this loop. Indexing rereads the size on each turn.
    auto fn = std::move(killedInPass_[i]->onKill_);
    if (fn) fn();
  }
  killedInPass_.clear();
  Compact();
}

void TweenManager::Compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  // Erasing may release the last owner and destroy the tween. One still held elsewhere loses its
  // link to the manager first.
  std::erase_if(tweens_, [](const TweenPtr& t) {
    if (t->IsActive()) return false;
    t->manager_ = nullptr;
    return true;
  });
}

// Walks both lists as one sequence: with 3 running and 2 pending tweens, index 3 is pending_[0].
// It uses indexes because a callback run by act may call Add, which can reallocate pending_.
// Activity is tested at each visit, so a tween ended by an earlier callback is neither touched nor
// counted. The count is of matches, not changes: pausing a paused tween counts.
template <class Match, class Act>
int TweenManager::ForEachMatching(Match match, Act act) {
  // Only the tweens that exist now: a callback that makes a new tween with the same id is not
  // caught by the operation that triggered it.
  int count = 0;
  size_t nActive = tweens_.size(), nPending = pending_.size();
  for (size_t i = 0; i < nActive + nPending; ++i) {
    Tween* t = i < nActive ? tweens_[i].get() : pending_[i - nActive].get();
    if (t->IsActive() && match(*t)) {
      act(*t);
      ++count;
    }
  }
  return count;
}

// A tween whose target is gone stays Active until a Step or Complete notices, so it is filtered
// out here.
template <class Match>
bool TweenManager::AnyActive(Match match) const {
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (t->IsActive() && !t->TargetGone() && match(*t)) return true;
  return false;
}

int TweenManager::Kill(const std::string& id) {
  return ForEachMatching(ByStringId(id), [](Tween& t) { t.Kill(); });
}
int TweenManager::Kill(int id) {
  return ForEachMatching(ByIntId(id), [](Tween& t) { t.Kill(); });
}
int TweenManager::Kill(const Object* target) {
  return ForEachMatching(ByTarget(target), [](Tween& t) { t.Kill(); });
}
int TweenManager::Kill(const Transform* target) { return Kill(ObjectOf(target)); }
// Both conditions must hold, so a null target kills nothing, whatever the id.
int TweenManager::Kill(int id, const Object* target) {
  return ForEachMatching(
      [byId = ByIntId(id), byTarget = ByTarget(target)](const Tween& t) { return byId(t) && byTarget(t); },
      [](Tween& t) { t.Kill(); });
}
int TweenManager::KillAll() {
  return ForEachMatching([](const Tween&) { return true; }, [](Tween& t) { t.Kill(); });
}

int TweenManager::Pause(const std::string& id) {
  return ForEachMatching(ByStringId(id), [](Tween& t) { t.Pause(); });
}
int TweenManager::Pause(int id) {
  return ForEachMatching(ByIntId(id), [](Tween& t) { t.Pause(); });
}
int TweenManager::Pause(const Object* target) {
  return ForEachMatching(ByTarget(target), [](Tween& t) { t.Pause(); });
}
int TweenManager::Pause(const Transform* target) { return Pause(ObjectOf(target)); }

int TweenManager::Play(const std::string& id) {
  return ForEachMatching(ByStringId(id), [](Tween& t) { t.Play(); });
}
int TweenManager::Play(int id) {
  return ForEachMatching(ByIntId(id), [](Tween& t) { t.Play(); });
}
int TweenManager::Play(const Object* target) {
  return ForEachMatching(ByTarget(target), [](Tween& t) { t.Play(); });
}
int TweenManager::Play(const Transform* target) { return Play(ObjectOf(target)); }

// The count includes a tween that Complete merely drops because its target is gone.
int TweenManager::Complete(const std::string& id) {
  return ForEachMatching(ByStringId(id), [](Tween& t) { t.Complete(); });
}
int TweenManager::Complete(int id) {
  return ForEachMatching(ByIntId(id), [](Tween& t) { t.Complete(); });
}
int TweenManager::Complete(const Object* target) {
  return ForEachMatching(ByTarget(target), [](Tween& t) { t.Complete(); });
}
int TweenManager::Complete(const Transform* target) { return Complete(ObjectOf(target)); }

bool TweenManager::IsTweening(const std::string& id) const { return AnyActive(ByStringId(id)); }
bool TweenManager::IsTweening(int id) const { return AnyActive(ByIntId(id)); }
bool TweenManager::IsTweening(const Object* target) const { return AnyActive(ByTarget(target)); }
bool TweenManager::IsTweening(const Transform* target) const { return IsTweening(ObjectOf(target)); }

// Tweens still pending or waiting out their delay count as playing; paused ones do not.
int TweenManager::TotalPlaying() const {
  int n = 0;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list) n += t->IsPlaying() && !t->TargetGone();
  return n;
}

// Unlike TotalPlaying, this includes paused tweens.
int TweenManager::TotalActive() const {
  int n = 0;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list) n += t->IsActive() && !t->TargetGone();
  return n;
}

}  // namespace platform
