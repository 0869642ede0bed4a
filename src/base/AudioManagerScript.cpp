/*
 * Plays sounds by name, on one voice per entry that the registry makes when it awakes. The play
 * variants look up the entry, adjust its voice and go through Start, which also records the play
 * in one log shared by the whole program. That log is emptied lazily: the first play in a new
 * frame or world clears it, and a reader who finds it stale gets an empty list.
 */
#include "base/AudioManagerScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace game {

platform::Ref<AudioManagerScript> AudioManagerScript::instance;

namespace {

struct PlayLog {
  const platform::World* world = nullptr;
  uint64_t frame = 0;
  std::vector<SoundPlay> plays;
};
PlayLog& Plays() {
  static PlayLog log;
  return log;
}

}  // namespace

void AudioManagerScript::Start(Sound& s) {
  s.source->Play();
  PlayLog& log = Plays();
  const platform::World& world = platform::World::Current();
  // Frame numbers of two worlds can coincide, so the world is compared as well.
  if (log.world != &world || log.frame != world.clock().frameCount) {
    log.world = &world;
    log.frame = world.clock().frameCount;
    log.plays.clear();
  }
  log.plays.push_back({s.name, s.source->pitch(), s.source->volume()});
}

std::vector<SoundPlay> AudioManagerScript::PlaysThisFrame() {
  const PlayLog& log = Plays();
  const platform::World& world = platform::World::Current();
  if (log.world != &world || log.frame != world.clock().frameCount) return {};
  return log.plays;
}

void AudioManagerScript::Awake() {
  if (instance && instance.get() != this) {
    // A duplicate leaves before making voices, so its entries have no source and its Play calls
    // start nothing.
    platform::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  for (Sound& s : sounds) SetNewSound(s);
}

void AudioManagerScript::SetNewSound(Sound& s) {
  // Each call adds another voice to the object and points the entry at it, so call it once per
  // entry.
  auto* voice =
      gameObject()->AddComponent<platform::AudioSource>([&](platform::AudioSource& v) { v.playOnAwake = false; });
  voice->clip = s.clip;
  voice->SetOutputAudioMixerGroup(s.output);
  voice->SetVolume(s.volume);
  voice->SetPitch(s.pitch);
  voice->SetLoop(s.loop);
  s.source = voice;
}

Sound* AudioManagerScript::Find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

Sound* AudioManagerScript::Lookup(const std::string& name) {
  Sound* s = Find(name);
  if (!s) platform::Log::Warning("Sound: " + name + " not found!");
  return s;
}

void AudioManagerScript::Play(const std::string& name) {
  if (Sound* s = Lookup(name); s && s->source) Start(*s);
}

void AudioManagerScript::Play(const std::string& name, float volume) {
  if (Sound* s = Lookup(name); s && s->source) {
    s->source->SetVolume(volume);
    Start(*s);
  }
}

void AudioManagerScript::Play(const std::string& name, float min, float max) {
  if (Sound* s = Lookup(name); s && s->source) {
    s->source->SetPitch(platform::Random::Range(min, max));
    Start(*s);
  }
}

void AudioManagerScript::Play(const std::string& name, float max, float amount, bool infinity) {
  if (Sound* s = Lookup(name); s && s->source) {
    // Started before the pitch rises, so the log holds the pitch of this play. From pitch 1 with
    // max 1.25 and amount 0.1, the next plays run at 1.1 and 1.2 and then stay at 1.2, since 1.3
    // is not below max.
    Start(*s);
    float p = s->source->pitch() + amount;
    if (infinity || p < max) s->source->SetPitch(p);
  }
}

void AudioManagerScript::StopPlaying(const std::string& name) {
  if (Sound* s = Find(name); s && s->source) s->source->Stop();
}

void AudioManagerScript::ResetPitchToOne(const std::string& name) {
  // Sets 1 even if the entry was registered with another pitch.
  if (Sound* s = Lookup(name); s && s->source) s->source->SetPitch(1.0f);
}

}  // namespace game
