/*
 * Turns the hoop relative to the spider while shouldRotate is on, and handles its collection.
 * OnContactBegin drives the whole sequence: effects, relocation, counters, then the score and its
 * popup. The hoop is moved, not destroyed, so one object serves repeated collections. Steps that
 * need the game manager, a label or the explainer are skipped when that is absent.
 */
#include "arena/HoopRotation.h"

#include <cmath>

#include "base/AudioManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Label.h"
#include "state/DiamondsCounter.h"
#include "state/GameManager.h"

namespace game {

using platform::GameObject;
using platform::Vec2;

void HoopRotation::Awake() { player = GameObject::FindWithTag("Spider"); }

void HoopRotation::Start() {
  if (GameManager::instance) isFirstTimeCollecting = GameManager::instance->gameManagerData.isFirstTimePlaying;
}

void HoopRotation::Update() {
  if (shouldRotate) Rotation();
}

void HoopRotation::Rotation() {
  if (!player) return;
  Vec2 d = player->transform().position() - transform()->position();
  // With the spider straight above, d is (0, 1): atan2 gives 90 degrees, the rotation becomes 180,
  // and the hoop's down axis points up at the spider.
  transform()->SetRotation(std::atan2(d.y, d.x) * 57.29578f + 90.0f);
}

void HoopRotation::OnContactBegin(platform::Collider2D* other) {
  if (!other || other->tag() != "Spider") return;
  // Read before SetRandomPosition moves the hoop, so that the burst and the popup appear where the
  // hoop was touched.
  const Vec2 collectedAt = transform()->position();
  if (!PSHoopDisolve.empty()) world().Instantiate(PSHoopDisolve, collectedAt, transform()->rotation());
  SetRandomPosition();
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("HoopCollected", 1.0f, 1.15f);
  if (GameManager::instance) GameManager::instance->HoopCollected();
  if (diamondsCounter) {
    if (GameManager::instance) GameManager::instance->UpdateDiamondsCounter(2);
    diamondsCounter->UpdateCounter();
  }
  if (isFirstTimeCollecting) {
    if (GameObject* explainer = GameObject::FindWithTag("Explainer"))
      if (platform::Transform* first = explainer->transform().GetChild(0)) first->gameObject()->SetActive(true);
    // Cleared even when no explainer was found, so the search runs at most once per Start.
    isFirstTimeCollecting = false;
  }
  // The gain is measured around UpdateScore rather than computed here: a score going from 10 to 13
  // shows "+3".
  const int before = GameManager::instance ? GameManager::instance->gameManagerData.score : 0;
  UpdateScore();
  if (!scorePopup.empty() && GameManager::instance) {
    const int added = GameManager::instance->gameManagerData.score - before;
    if (GameObject* popup = world().Instantiate(scorePopup, collectedAt, 0.0f)) {
      if (auto* text = popup->GetComponentInChildren<platform::TextRenderer>(true)) {
        // Built in place: gcc 12 at -O3 warns (falsely) on "+" + std::to_string(...).
        text->text = std::to_string(added);
        text->text.insert(text->text.begin(), '+');
      }
      if (placePopup) placePopup(*popup);
    }
  }
}

void HoopRotation::SetRandomPosition() {
  float x = platform::Random::Range(minX, maxX);
  float y = platform::Random::Range(minY, maxY);
  transform()->SetPosition({x, y});
}

void HoopRotation::UpdateScore() {
  if (!GameManager::instance) return;
  GameManager::instance->UpdateScore();
  if (scoreText) scoreText->text = std::to_string(GameManager::instance->gameManagerData.score);
}

}  // namespace game
