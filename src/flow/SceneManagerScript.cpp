/*
 * Loads scenes by name, either directly or from a coroutine that first waits in real time. Loaders
 * for the menu and the play scenes also set the banner. StartTransition returns without waiting,
 * so there the banner changes when the wait begins, not when the scene swaps.
 */
#include "flow/SceneManagerScript.h"

#include "flow/AdsManager.h"
#include "platform/time/Time.h"

namespace game {

platform::Ref<SceneManagerScript> SceneManagerScript::instance;

namespace {

void ShowBanner() {
  if (AdsManager::instance) AdsManager::instance->ShowBanner();
}

void HideBanner() {
  if (AdsManager::instance) AdsManager::instance->HideBanner();
}

}  // namespace

void SceneManagerScript::Awake() {
  if (!instance) instance = this;
}

void SceneManagerScript::LoadMenuScene() {
  LoadScene("MenuScene");
  ShowBanner();
}

void SceneManagerScript::LoadLevelSelecterScene() { LoadScene("LevelSelecterScene"); }

void SceneManagerScript::LoadShopScene() { LoadScene("ShopScene"); }

void SceneManagerScript::LoadScene(const std::string& sceneName) {
  world().LoadScene(sceneName);
  // The load is only queued for the end of the frame, so this still runs.
  platform::Time::SetTimeScale(1.0f);
}

void SceneManagerScript::LoadSurvivalScene() {
  StartTransition("SurvivalScene", 1.0f);
  HideBanner();
}

void SceneManagerScript::LoadGameScene() {
  StartTransition("GameScene", 1.0f);
  HideBanner();
}

void SceneManagerScript::LoadMenuSceneTransition(float transitionTime) {
  StartTransition("MenuScene", transitionTime);
  ShowBanner();
}

void SceneManagerScript::StartTransition(const std::string& sceneName, float transitionTime) {
  StartCoroutine(LoadSceneWithTransition(sceneName, transitionTime), "LoadSceneWithTransition");
}

// The name is taken by value because the routine outlives the call; a reference to the caller's
// temporary string would dangle after the wait.
platform::Routine SceneManagerScript::LoadSceneWithTransition(std::string sceneName, float transitionTime) {
  co_await platform::WaitForSecondsRealtime(transitionTime);
  platform::Time::SetTimeScale(1.0f);
  world().LoadScene(sceneName);
  platform::Time::SetTimeScale(1.0f);
}

void SceneManagerScript::LoadGameSceneAsync() {
  asyncOperation = world().LoadSceneAsync("GameScene");
  // Cleared right after the request, so the built scene waits until the flag is set.
  if (asyncOperation) asyncOperation->allowSceneActivation = false;
  HideBanner();
}

}  // namespace game
