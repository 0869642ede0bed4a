#pragma once
// Every change of scene goes through the scene loader: at once, or after a delay in real time
// that lets a transition image play. Every load sets the time scale back to 1 (a scene may be
// left while time is stopped) and tells the advert service to show the banner (towards the
// menu) or hide it (towards the play scenes). Each scene holds its own loader.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace game {

class SceneManagerScript : public platform::Component {
 public:
  /// The live loader: the first one created while the previous one is gone.
  static platform::Ref<SceneManagerScript> instance;

  /// The pending background load started by LoadGameSceneAsync (activation held back).
  std::shared_ptr<platform::SceneLoad> asyncOperation;

  /// Creation hook: registers as `instance` when it is empty or its loader is gone. A second
  /// loader in the same scene neither replaces it nor is removed.
  void Awake() override;

  /// Load "MenuScene" at the end of this frame; time scale 1; banner shown.
  void LoadMenuScene();
  /// Load "LevelSelecterScene" at the end of this frame; time scale 1.
  void LoadLevelSelecterScene();
  /// Load "ShopScene" at the end of this frame; time scale 1.
  void LoadShopScene();
  /// Load `sceneName` at the end of this frame; time scale 1.
  void LoadScene(const std::string& sceneName);
  /// "SurvivalScene" after 1 s of real time; banner hidden.
  void LoadSurvivalScene();
  /// "GameScene" after 1 s of real time; banner hidden.
  void LoadGameScene();
  /// "MenuScene" after `transitionTime` seconds of real time; banner shown.
  void LoadMenuSceneTransition(float transitionTime);
  /// Timed routine on this loader: wait `transitionTime` seconds of real time (it runs while
  /// the time scale is 0), time scale 1, load `sceneName` (at the end of that frame), time
  /// scale 1 again. The caller plays its transition image before.
  platform::Routine LoadSceneWithTransition(std::string sceneName, float transitionTime);
  /// Begin building "GameScene" in the background with its activation held back (the handle
  /// is kept in asyncOperation; setting its allowSceneActivation swaps the scene in); banner
  /// hidden.
  void LoadGameSceneAsync();

 private:
  void StartTransition(const std::string& sceneName, float transitionTime);
};

}  // namespace game
