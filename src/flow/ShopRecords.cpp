/*
 * Gives the shop range-checked access to the live records, plus shared arrow and refusal feedback.
 * The lookups return pointers straight into the GameManager's data, so writing through them
 * changes the record, or null when the manager, the data or the index is absent. The ownership
 * tests build on them, so a missing entry counts as not owned.
 */
#include "flow/ShopRecords.h"

#include "base/AudioManagerScript.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game::shop {

GameManager::GameManagerData* Record() {
  return GameManager::instance ? &GameManager::instance->gameManagerData : nullptr;
}

// Use the pointer at once rather than keep it, as growing the list may move its elements.
PlayerSkinsDataSaveable::Players* SavedSkin(int skin) {
  if (!GameManager::instance || !GameManager::instance->playerSkinsDataSaveable || skin < 0) return nullptr;
  auto& players = GameManager::instance->playerSkinsDataSaveable->players;
  return static_cast<size_t>(skin) < players.size() ? &players[static_cast<size_t>(skin)] : nullptr;
}

PlayerChromasDataSaveable::PlayerChromasUIProperties* SavedChroma(int skin, int chroma) {
  if (!GameManager::instance || !GameManager::instance->playerChromasDataSaveable || skin < 0 || chroma < 0)
    return nullptr;
  auto& skins = GameManager::instance->playerChromasDataSaveable->playerChromas;
  if (static_cast<size_t>(skin) >= skins.size()) return nullptr;
  // Each skin has its own chroma list, so the chroma index is checked against that one.
  auto& chromas = skins[static_cast<size_t>(skin)].playerChromasUIProperties;
  return static_cast<size_t>(chroma) < chromas.size() ? &chromas[static_cast<size_t>(chroma)] : nullptr;
}

bool SkinOwned(int skin) {
  const auto* s = SavedSkin(skin);
  return s && s->unlocked;
}

bool ChromaOwned(int skin, int chroma) {
  const auto* c = SavedChroma(skin, chroma);
  return c && c->unlocked;
}

void SetArrows(platform::Button* left, platform::Button* right, int targeted, int count) {
  if (left) left->interactable = targeted > 0;
  // With 5 panels, target 4 gives 5 < 5, so the right arrow is off.
  if (right) right->interactable = targeted + 1 < count;
}

void RefusePurchase(platform::Component* currencyLabel) {
  if (currencyLabel)
    if (auto* anim = currencyLabel->gameObject()->GetComponentInParent<platform::AnimationPlayer>()) anim->Play();
  // Sounds even when there is no label or animation to play.
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("Error");
}

}  // namespace game::shop
