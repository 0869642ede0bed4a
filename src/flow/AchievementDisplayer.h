#pragma once
// The pop-up that announces a completed achievement tier during play. Completions that arrive
// while one shows wait in a queue and are shown one after another, each for `seconds` of real
// time, so the queue moves during slow motion and pause.
//
// The pop-up panel is laid out like an achievements row: its first child holds the title label
// (first child), the description label (second child), a slider with an AchievementSlider and
// the direct child "CompletedPanel".
#include <deque>
#include <string>

#include "meta/AchievementPopUps.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace game {

class AchievementDisplayer : public AchievementPopUps {
 public:
  /// The pop-up panel.
  platform::Ref<platform::GameObject> achievementUI;
  /// Plays "AchievementFadeIn" for each pop-up.
  platform::Ref<platform::Animator> anim;
  /// A pop-up is on screen.
  bool isRunning = false;
  /// Pop-ups asked for since the queue was last empty (the running routine re-reads it).
  int loops = 0;
  /// Achievement indexes waiting to be shown, oldest first.
  std::deque<int> indexes;
  /// Real seconds each pop-up stays.
  float seconds = 2.8f;
  /// The game sound each pop-up is announced with as it comes in (empty: none).
  std::string sound;
  /// The achievement on screen (-1 when none) and how many pop-ups this displayer has shown
  /// (the state dump shows both).
  int showing = -1;
  int shown = 0;

  /// Queue the pop-up of achievement `index` and start the routine (one already running
  /// shows it in turn).
  void SpawnAchievement(int index) override;
  /// Fill the pop-up for `index`, then the model moves the entry's target on.
  void SetAchievementUIProperties(int index);
  /// Title, description, bar maximum := the entry's target, the bar filling to it, then the
  /// "CompletedPanel".
  void UpdateAchievementsUIText(int index);

  /// Enable hook: a queue left waiting while the object was off starts again.
  void OnEnable() override;
  /// Disable hook: switching the object off ends the routine; the pop-up on screen counts as
  /// shown and the ones still queued wait for the next enable.
  void OnDisable() override;

 private:
  platform::Routine PopUps();
};

}  // namespace game
