/*
 * Holds one back-end per world, chosen on first use, and counts the voices made on it. Sources
 * obtain and return voices here, and a change of master gain is pushed out by refreshing the
 * world's sources.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

AudioSystem::AudioSystem(World& world) : world_(world) {}

AudioSystem::~AudioSystem() = default;

AudioBackend& AudioSystem::Backend() {
  if (!backend_) {
    backend_ = OpenAlBackend::Open();  // logs the one warning when there is no device
    // The silent back-end is kept once chosen, so this world does not try the device again.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  }
  return *backend_;
}

bool AudioSystem::audible() const { return backend_ && backend_->audible(); }

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  // Voice numbers belong to the back-end that issued them and would mean nothing to a replacement.
  if (voices_ > 0 || !backend) {
    Log::Error("Audio: the back-end can only be replaced before any voice exists");
    return;
  }
  backend_ = std::move(backend);
}

int AudioSystem::MakeVoice() {
  ++voices_;
  return Backend().CreateVoice();
}

void AudioSystem::SetMasterGain(float gain) {
  if (!std::isfinite(gain)) {
    Log::Warning("Audio: master gain " + std::to_string(gain) + " refused");
    return;
  }
  gain = std::clamp(gain, 0.0f, 1.0f);
  if (gain == masterGain_) return;
  masterGain_ = gain;
  // effectiveVolume reads masterGain_, so it must be stored before this loop.
  for (AudioSource* s : world_.FindObjectsOfType<AudioSource>(true)) s->RefreshVoice();
}

void AudioSystem::FreeVoice(int voice) {
  if (!backend_) return;
  backend_->DestroyVoice(voice);
  --voices_;
}

}  // namespace platform
