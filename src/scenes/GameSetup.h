#pragma once
// The object that lives across scenes: the game manager, the achievements and the sound
// registry, with their first-run values.
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"

namespace game::setup {

/// The game's one mixer (its "Pitch" and "Volume" are what slow motion animates). Lives for the
/// whole process so that every scene's voices and the spider share it.
std::shared_ptr<platform::AudioMixer> Mixer();
/// The manager object "GameManager" with GameManager, AchievementsManager and the sound
/// registry. Every scene carries one; the first survives scene loads and later copies remove
/// themselves.
platform::GameObject* BuildGameManager();

}  // namespace game::setup
