/*
 * Holds a mixer's pitch and volume and pushes changes out to the sources routed through its
 * groups. SetFloat stores the clamped value, then each group refreshes its sources, and the groups
 * read the factors back through a weak link to the mixer. The group methods are defined here as
 * well.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace platform {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name) {
  // The mixer owns its groups, so the link back is weak; a strong one would form a cycle and
  // neither would be freed.
  auto group = std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(name, weak_from_this()));
  groups_.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& g : groups_)
    if (g->name() == name) return g;
  return nullptr;
}

bool AudioMixer::KnownName(const std::string& name) const {
  if (name == "Pitch" || name == "Volume") return true;
  // insert reports true only when the name is new, which limits the warning to once per name.
  if (warnedNames_.insert(name).second)
    Log::Warning("Audio: mixer \"" + name_ + "\" has no exposed parameter \"" + name + "\"");
  return false;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  if (!KnownName(name)) return false;
  // Checked before clamping, since clamp would pass NaN on to the voices.
  if (!std::isfinite(value)) {
    Log::Warning("Audio: mixer \"" + name_ + "\" refused " + name + " = " + std::to_string(value));
    return false;
  }
  if (name == "Pitch")
    pitch_ = std::clamp(value, kMinPitch, kMaxPitch);
  else
    volume_ = std::clamp(value, 0.0f, kMaxVolume);
  // Runs after the store, so factors read during the refresh are the new ones. A "Pitch" of 0 is
  // seen as 0.01.
  for (const auto& g : groups_) g->RefreshSources();
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  if (!KnownName(name)) return false;
  value = name == "Pitch" ? pitch_ : volume_;
  return true;
}

float AudioMixerGroup::pitchFactor() const {
  // The lock keeps the mixer alive while its value is read.
  auto m = mixer_.lock();
  return m ? m->pitch() : 1.0f;
}

float AudioMixerGroup::volumeFactor() const {
  auto m = mixer_.lock();
  return m ? m->volume() : 1.0f;
}

void AudioMixerGroup::Route(AudioSource* source) {
  // Routing a source twice keeps its one entry and place. The list holds raw pointers, so a source
  // must be unrouted before it is destroyed.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioMixerGroup::Unroute(AudioSource* source) { std::erase(sources_, source); }

void AudioMixerGroup::RefreshSources() {
  // A copy: nothing a refresh does unroutes, but a source list must never be walked while it
  // could change.
  const std::vector<AudioSource*> routed = sources_;
  for (AudioSource* s : routed) s->RefreshVoice();
}

}  // namespace platform
