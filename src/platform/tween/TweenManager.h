#pragma once
// Holds and advances the tweens of one world (World::tweens()).
#include <string>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

class World;
class Transform;

/// The world's tweens, kept in creation order. World::Step calls Advance(false) at step 8 and
/// Advance(true) after the late per-frame hooks (step 10).
///
/// A tween added at any time (also from a callback during a pass) joins the list at the start
/// of the next Advance, which is its first pass: its settings are fixed then. Finished, killed
/// and dropped tweens leave the list at the end of a pass. Operations by id or target act on
/// every active tween that matches, the newly added ones included, in creation order; they
/// return how many tweens they acted on. A string id never matches an int id and vice versa.
/// Operations by target compare the target object exactly; transform tweens made by Tweens
/// target the transform's object, so the Transform overloads look up that object.
class TweenManager {
 public:
  explicit TweenManager(World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// Advance the scaled and unscaled tweens of one pass (late or not) by this frame's
  /// deltaTime / unscaledDeltaTime. Kills requested meanwhile stop the tween at once; their
  /// OnKill callbacks run at the end of the pass, in the order the kills were asked.
  void Advance(bool late);

  /// Take a new tween; it starts with the next pass. Returns it.
  TweenPtr Add(TweenPtr tween);

  int Kill(const std::string& id);
  int Kill(int id);
  int Kill(const Object* target);
  int Kill(const Transform* target);
  /// The tweens with int id `id` on `target` only: an id shared by several features stops just
  /// this target's tweens.
  int Kill(int id, const Object* target);
  int KillAll();
  int Pause(const std::string& id);
  int Pause(int id);
  int Pause(const Object* target);
  int Pause(const Transform* target);
  int Play(const std::string& id);
  int Play(int id);
  int Play(const Object* target);
  int Play(const Transform* target);
  int Complete(const std::string& id);
  int Complete(int id);
  int Complete(const Object* target);
  int Complete(const Transform* target);

  /// An active tween (playing or paused) has this id / target.
  bool IsTweening(const std::string& id) const;
  bool IsTweening(int id) const;
  bool IsTweening(const Object* target) const;
  bool IsTweening(const Transform* target) const;
  /// Active tweens that are not paused.
  int TotalPlaying() const;
  /// Active tweens, paused or not.
  int TotalActive() const;
  /// Tweens still in the lists, including finished ones waiting for the end of a pass.
  size_t HeldCount() const { return tweens_.size() + pending_.size(); }

 private:
  friend class Tween;

  template <class Match, class Act>
  int ForEachMatching(Match match, Act act);
  template <class Match>
  bool AnyActive(Match match) const;
  void Compact();

  World& world_;
  std::vector<TweenPtr> tweens_;   // advanced, creation order
  std::vector<TweenPtr> pending_;  // added since the last pass began
  std::vector<Tween*> killedInPass_;
  bool inPass_ = false;
  bool needsCompaction_ = false;
};

}  // namespace platform
