/*
 * Moves the two neighbours of the selected panel apart and back by equal, opposite offsets. The
 * slide-out takes a fresh selection from the game record, while the slide-in reuses the stored
 * one, so the panels that left are the ones that return.
 */
#include "flow/AnimateLevelPanels.h"

#include "flow/LevelSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "state/GameManager.h"

namespace game {

void AnimateLevelPanels::Start() {
  if (GameManager::instance) levelIndexSelected = GameManager::instance->gameManagerData.levelIndexSelected;
  levelSpawnerInstance = LevelSpawner::instance;
}

void AnimateLevelPanels::Slide(int index, float dx) {
  if (index < 0 || index >= static_cast<int>(images.size()) || !images[static_cast<size_t>(index)]) return;
  platform::Transform* t = images[static_cast<size_t>(index)]->transform();
  // The target counts from where the panel is now: from 0 it goes out to -500 and back to 0, but a
  // return begun at -200 would end at 300. Let one slide finish before starting the opposite one.
  platform::Tweens::LocalMoveX(t, t->localPosition.x + dx, 1.0f);
}

void AnimateLevelPanels::AnimatePanelsJumpOut() {
  if (GameManager::instance) levelIndexSelected = GameManager::instance->gameManagerData.levelIndexSelected;
  const int s = levelIndexSelected;
  if (s >= 0 && s < static_cast<int>(images.size()) && images[static_cast<size_t>(s)])
    images[static_cast<size_t>(s)]->gameObject()->SetActive(false);
  if (s > 0) Slide(s - 1, -500.0f);
  // At either end of the list only one neighbour exists: with three images and selection 0, just
  // image 1 moves.
  if (s + 1 < static_cast<int>(images.size())) Slide(s + 1, 500.0f);
}

void AnimateLevelPanels::LoadSelectedLevel() {
  if (!levelSpawnerInstance) levelSpawnerInstance = LevelSpawner::instance;
  if (levelSpawnerInstance)
    levelSpawnerInstance->StartCoroutine(levelSpawnerInstance->LoadSelectedLevel(), "LoadSelectedLevel");
}

void AnimateLevelPanels::AnimatePanelsJumpIn() {
  const int s = levelIndexSelected;
  if (s >= 0 && s < static_cast<int>(images.size()) && images[static_cast<size_t>(s)])
    images[static_cast<size_t>(s)]->gameObject()->SetActive(true);
  if (s > 0) Slide(s - 1, 500.0f);
  if (s + 1 < static_cast<int>(images.size())) Slide(s + 1, -500.0f);
}

}  // namespace game
