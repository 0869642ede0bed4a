/*
 * Runs a pick-up's cycle of showing, facing the spider and being collected. EnablePowerUp turns on
 * the trigger and the turning, a contact leads to Collected, and DisablePowerUp turns both off
 * again. isSpawned records which half of the cycle is current, so Respawn does not move a pick-up
 * that is already showing.
 */
#include "arena/PowerUpCollected.h"

#include <cmath>

#include "arena/SlicePowerUp.h"
#include "base/AudioManagerScript.h"
#include "meta/AchievementsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"

namespace game {

using platform::Vec2;

void PowerUpCollected::Update() { Rotation(); }

void PowerUpCollected::OnContactBegin(platform::Collider2D* other) {
  if (!other || other->tag() != "Spider") return;
  Collected();
  if (AchievementsManager::instance) AchievementsManager::instance->PowerUpCollected();
}

void PowerUpCollected::Collected() {
  // An empty or unknown template name skips the burst, and the rest of the collection still runs.
  if (!PSHoopDisolve.empty() && platform::World::HasTemplate(PSHoopDisolve))
    world().Instantiate(PSHoopDisolve, transform()->position(), transform()->rotation());
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("SliceHoopCollected");
  if (anim) anim->Play("SlicePowerUpHoopFadeOut");
  if (slicePowerUp) slicePowerUp->StartSlicePowerUp();
  // Clearing isSpawned here is what lets a later Respawn show the pick-up again.
  DisablePowerUp();
}

void PowerUpCollected::EnablePowerUp() {
  if (anim) anim->Play("SlicePowerUpHoopFadeIn");
  if (collider) collider->SetEnabled(true);
  transform()->SetPosition(RndPosition());
  isSpawned = true;
  canRotate = true;
}

void PowerUpCollected::DisablePowerUp() {
  if (collider) collider->SetEnabled(false);
  isSpawned = false;
  // With turning off, Rotation returns early and the hoop keeps its last angle while it fades out.
  canRotate = false;
}

void PowerUpCollected::Respawn() {
  if (!isSpawned) EnablePowerUp();
}

Vec2 PowerUpCollected::RndPosition() {
  float x = platform::Random::Range(minX, maxX);
  float y = platform::Random::Range(minY, maxY);
  return {x, y};
}

void PowerUpCollected::Rotation() {
  if (!player || !canRotate) return;
  Vec2 d = player->transform().position() - transform()->position();
  // atan2(0, 0) is 0, so a spider right on the pick-up leaves it at +90 degrees, never NaN.
  float alpha = std::atan2(d.y, d.x) * 57.29578f;
  // For a spider straight below, d is (0, -1), alpha is -90 and the rotation is 0, so the down
  // axis points at it.
  transform()->SetRotation(alpha + 90.0f);
}

}  // namespace game
