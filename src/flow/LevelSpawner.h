#pragma once
// The level run on "GameScene": builds the chosen level from its template, flies the spider to
// the level's start while the level zooms in, counts the level's enemies as they die, and on the
// last kill (or the spider's death) zooms the level out, removes it and brings the selector back;
// after a win it unlocks the next level and scores the stars. A reset rebuilds the level.
//
// Where the run is, as `state()`: Selecting -> Loading -> Intro -> Playing -> Ending -> Selecting,
// and Playing (or Intro) -> Resetting -> Playing. The first end of an attempt wins: once a level
// has ended (won or lost) no other end, kill report or reset acts on it, so a death is final and
// a win zooms out once.
//
// The level that runs is the one that was loaded: `levelIndex` is taken when the load starts
// (from the panel the slide-out started on) and a reset rebuilds that same level, whatever the
// selector's panel does meanwhile.
#include <string>
#include <vector>

#include "base/RunEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class Animator;
class VirtualCamera;
}  // namespace platform

namespace game {

class AnimateLevelPanels;
class GameManager;
class LevelSelecter;
class MovementCounter;
class MoveAndAnimateToPoint;
class PlayerMovement;
class Player_Shoot_Web;
class StarSistem;

class LevelSpawner : public LevelRunEvents {
 public:
  enum class State { Selecting, Loading, Intro, Playing, Resetting, Ending };

  /// The scene's level run; registered on creation when empty or gone (a later one only
  /// registers, it never removes anything). It is also the LevelRunEvents instance through which
  /// the spider and the level enemies reach it.
  static platform::Ref<LevelSpawner> instance;

  platform::Ref<GameManager> gameManagerInstance;
  platform::Ref<AnimateLevelPanels> animateLevelPanels;
  /// The full-screen transition image ("TransitionEffect", "TransitionEffectStay").
  platform::Ref<platform::Animator> canvasTransitionAnim;
  /// Template names, one per level, by level index.
  std::vector<std::string> levels;
  platform::Ref<platform::GameObject> currentLevel;
  int levelIndex = 0;
  platform::Ref<LevelSelecter> levelSelecter;
  platform::Ref<StarSistem> starSistem;
  platform::Ref<MovementCounter> movementCounter;
  platform::Ref<platform::GameObject> resetBtn;
  int enemiesCount = 0;
  std::string enemyStr = "Enemies";
  platform::Ref<platform::VirtualCamera> zoomedCam;
  platform::Ref<platform::VirtualCamera> unZoomedCam;
  /// Framed by the wide play camera: [0] the spider, [1] the trajectory circle.
  platform::Ref<platform::VirtualCamera> targetGroup;
  platform::Ref<platform::VirtualCamera> showLevelCam;
  /// The selector canvas ("LevelSelectorCanvas_JumpIn").
  platform::Ref<platform::Animator> sceneAnimator;
  platform::Ref<platform::GameObject> player;
  platform::Ref<Player_Shoot_Web> playerShootWeb;
  platform::Ref<PlayerMovement> playerMovement;
  platform::Ref<MoveAndAnimateToPoint> moveAndAnimateToPoint;
  /// Where the spider flies when a level ends (may be empty: it stays where it is). A canvas
  /// object (the screen-space rectangle beside the selector) is a canvas point: the spider flies
  /// to the world point under it in the view the level ends in (`showLevelCam`'s, else the
  /// rendered camera's); any other object is its world position.
  platform::Ref<platform::GameObject> spiderSnapPosOnLevelFinished;
  /// The world point of spiderSnapPosOnLevelFinished, as above (the origin when it is empty).
  platform::Vec2 SnapPoint() const;
  /// True when the last end of a level was the spider's death.
  bool isGameOver = false;
  /// Set by the scene's pause panel: play input is shut while it shows.
  bool paused = false;

  /// Creation hook: registers as `instance`; finds the spider and its components; becomes the
  /// world's play gate: play input is on only while a level is in play and not paused.
  void Awake() override;
  /// Removal: hands the play gate back.
  void OnDestroy() override;
  /// First-frame hook: gameManagerInstance, levelIndex := levelIndexSelected.
  void Start() override;

  /// Timed routine, started by AnimateLevelPanels under the name "LoadSelectedLevel": 0.2 s,
  /// build the level, fly the spider in, zoom in. Ignored unless the selector is showing.
  platform::Routine LoadSelectedLevel();
  /// Timed routine started by the reset control: rebuild the running level in place. Ignored
  /// unless a level is in its intro or in play.
  platform::Routine ResetSelectedLevel();
  /// The level's scale from 0.37 to 1 over 1 s (in-out-quint), then SetCameras(); the moves
  /// label comes on.
  void AnimateLevelZoomIn();
  /// The play cameras follow the spider; the selector's camera 2 below the play camera.
  void SetCameras();
  /// A level enemy died: one fewer; the last one finishes the level. Ignored once it ended.
  void ChangeEnemiesCount() override;
  /// The level was won (once per attempt).
  void FinishedLevel();
  /// The spider died in the level (once per attempt; nothing after a win).
  void GameOverLevel() override;
  /// Timed routine (real time): zoom out, remove the level, bring the selector back, score.
  platform::Routine AnimateLevelZoomOut();

  State state() const { return state_; }
  /// A level is in play: the spider's death would count now. During the intro the spider
  /// flies in over the growing level and cannot act, so a touch then does not kill it.
  bool AttemptRunning() const override { return state_ == State::Playing; }
  static const char* StateName(State s);
  /// The level's start point and enemy holder (nullptr without a level).
  platform::Transform* EnemiesHolder() const;

 private:
  bool BuildLevel();
  void EndAttempt();
  int LevelCount() const { return static_cast<int>(levels.size()); }
  State state_ = State::Selecting;
};

}  // namespace game
