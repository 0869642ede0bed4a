/*
 * Copies the saved settings to the audio, the effects and the palette every frame, so a settings
 * control only has to change the record. The camera rig is handled apart, in LateUpdate.
 */
#include "flow/ComfortSettings.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ColorRemap.h"

namespace game {

float ComfortSettings::Gain(const GameManager::GameManagerData& d) {
  // Written as a negated comparison so that a NaN volume also gives silence.
  if (d.soundMuted || !(d.soundVolume > 0.0f)) return 0.0f;
  return std::min(d.soundVolume, 1.0f);
}

void ComfortSettings::Start() { Apply(); }

void ComfortSettings::Update() { Apply(); }

void ComfortSettings::Apply() {
  if (!GameManager::instance) return;
  const GameManager::GameManagerData& d = GameManager::instance->gameManagerData;
  world().audio().SetMasterGain(Gain(d));
  platform::App::SetPostProcessing(d.postProcessing);
  std::shared_ptr<const platform::ColorRemap> remap = d.colorBlindPalette ? colorBlindRemap : nullptr;
  // Set only on a difference, since this runs every frame.
  if (platform::App::GetColorRemap() != remap) platform::App::SetColorRemap(std::move(remap));
}

void ComfortSettings::LateUpdate() {
  if (GameManager::Settings().screenShake) return;
  // Looked up again whenever the reference is empty, as this component outlives the scene's rig.
  if (!rig_)
    if (platform::GameObject* rig = platform::GameObject::FindWithTag("CM_Cameras")) rig_ = &rig->transform();
  if (rig_) rig_->localPosition = {0.0f, 0.0f};
}

}  // namespace game
