#pragma once
// The back-end used when no audio device can be opened: every call is accepted and nothing is
// heard. Voice timing (isPlaying) is kept by AudioSource itself, so it behaves the same here.
#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend final : public AudioBackend {
 public:
  int CreateVoice() override { return ++lastVoice_; }
  void DestroyVoice(int) override {}
  void Play(int, const std::shared_ptr<AudioClip>&, const VoiceParams&) override {}
  void Stop(int) override {}
  void SetParams(int, const VoiceParams&) override {}
  bool audible() const override { return false; }
  std::string Describe() const override { return "silent (no audio device)"; }

 private:
  int lastVoice_ = 0;
};

}  // namespace platform
