#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// OpenAL rejects a pitch of 0 on some implementations; a voice at pitch ~0 is silent anyway.
constexpr float kMinAlPitch = 1e-3f;

struct CachedBuffer {
  std::weak_ptr<AudioClip> clip;
  ALuint buffer = 0;
};

/// The process-wide device, its one context and the clip buffers on it.
struct DeviceState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  int users = 0;
  bool failed = false;
  bool warnedNoSources = false;
  std::string description;
  std::map<const AudioClip*, CachedBuffer> buffers;
  // The worker of OpenInBackground: it alone touches the fields above until it is joined.
  std::thread opener;
  // What the last opening found, to be logged on the game's thread: "" when nothing is pending.
  std::string pendingLog;
  bool pendingIsWarning = false;

  // Backends leaked until exit: still close the device (an opening still running is waited for;
  // nothing is logged this late).
  ~DeviceState() {
    if (opener.joinable()) opener.join();
    Close();
  }

  /// Opens the default device and its context; false (with the reason in `pendingLog`) when
  /// there is none. Logs nothing, so that it may run on a worker.
  bool OpenDevice() {
    auto fail = [this](const char* why) {
      failed = true;
      pendingLog = std::string("Audio: no audio device, running silent (") + why + ")";
      pendingIsWarning = true;
      return false;
    };
    device = alcOpenDevice(nullptr);
    if (!device) return fail("the default device could not be opened");
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
      if (context) alcDestroyContext(context);
      alcCloseDevice(device);
      context = nullptr;
      device = nullptr;
      return fail("no context on the default device");
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    const ALchar* version = alGetString(AL_VERSION);
    description = std::string("OpenAL ") + (version ? version : "?") + " on \"" + (name ? name : "?") + "\"";
    pendingLog = "Audio: " + description;
    pendingIsWarning = false;
    return true;
  }

  /// On the game's thread: waits for an opening on the worker and logs what it found.
  DeviceState& Ready() {
    if (opener.joinable()) opener.join();
    if (!pendingLog.empty()) {
      if (pendingIsWarning) {
        Log::Warning(pendingLog);
      } else {
        Log::Info(pendingLog);
      }
      pendingLog.clear();
    }
    return *this;
  }

  void Close() {
    if (!device) return;
    for (auto& [key, cached] : buffers) alDeleteBuffers(1, &cached.buffer);
    buffers.clear();
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    users = 0;
  }

  /// Drop the buffers whose clips are gone. A voice holds its bound clip, so none is attached.
  void SweepBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end() && it->second.clip.lock() == clip) return it->second.buffer;
    SweepBuffers();
    std::vector<int16_t> pcm(clip->sampleCount());
    const auto& src = clip->samples();
    for (size_t i = 0; i < pcm.size(); ++i)
      pcm[i] = static_cast<int16_t>(std::lround(std::clamp(src[i], -1.0f, 1.0f) * 32767.0f));
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      Log::Warning("Audio: clip \"" + clip->name() + "\" could not be uploaded");
      return 0;
    }
    buffers[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
  }
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

void ApplyParams(ALuint source, const VoiceParams& p) {
  alSourcef(source, AL_PITCH, std::max(p.pitch, kMinAlPitch));
  alSourcef(source, AL_GAIN, std::max(p.gain, 0.0f));
  alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

// Changes made between Defer() and Process() reach the mixer together (AL_SOFT_deferred_updates;
// without the extension they apply one by one, as before).
using DeferFn = void (*)();
struct Deferral {
  DeferFn defer = nullptr;
  DeferFn process = nullptr;
};
const Deferral& Deferred() {
  static const Deferral d = [] {
    Deferral out;
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
      out.defer = reinterpret_cast<DeferFn>(alGetProcAddress("alDeferUpdatesSOFT"));
      out.process = reinterpret_cast<DeferFn>(alGetProcAddress("alProcessUpdatesSOFT"));
      if (!out.defer || !out.process) out = {};
    }
    return out;
  }();
  return d;
}
struct DeferredUpdates {
  DeferredUpdates() {
    if (Deferred().defer) Deferred().defer();
  }
  ~DeferredUpdates() {
    if (Deferred().process) Deferred().process();
  }
  DeferredUpdates(const DeferredUpdates&) = delete;
  DeferredUpdates& operator=(const DeferredUpdates&) = delete;
};

}  // namespace

void OpenAlBackend::OpenInBackground() {
  DeviceState& s = State();
  if (s.failed || s.device || s.opener.joinable()) return;
  try {
    s.opener = std::thread([&s] { s.OpenDevice(); });
  } catch (const std::system_error&) {
    // No thread to be had: the first sound opens the device, as without this call.
  }
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
  DeviceState& s = State().Ready();
  if (s.failed) return nullptr;
  if (!s.device && !s.OpenDevice()) {
    s.Ready();  // logs the one warning
    return nullptr;
  }
  s.Ready();
  s.users++;
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend());
}

OpenAlBackend::~OpenAlBackend() {
  DeviceState& s = State().Ready();
  if (!s.device) return;  // closed at exit already
  for (auto& [id, v] : voices_)
    if (v.source) alDeleteSources(1, &v.source);
  voices_.clear();
  if (--s.users <= 0) s.Close();
}

int OpenAlBackend::CreateVoice() {
  DeviceState& s = State();
  Voice v;
  alGetError();
  alGenSources(1, &v.source);
  if (alGetError() != AL_NO_ERROR) {
    v.source = 0;
    if (!s.warnedNoSources) Log::Warning("Audio: out of OpenAL sources; some voices are silent");
    s.warnedNoSources = true;
  } else {
    // Every voice is heard at the listener, unpanned and unattenuated.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
  }
  voices_[++lastVoice_] = std::move(v);
  return lastVoice_;
}

void OpenAlBackend::DestroyVoice(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  if (v.source) alDeleteSources(1, &v.source);
  if (v.tail) alDeleteSources(1, &v.tail);
  voices_.erase(it);
}

void OpenAlBackend::FadeOut(Voice& v) {
  if (!v.source) return;
  ALint state = AL_STOPPED;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) return;
  alGetError();
  if (!v.tail) {
    alGenSources(1, &v.tail);
    if (alGetError() != AL_NO_ERROR) {
      v.tail = 0;
      return;
    }
    alSourcei(v.tail, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.tail, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(v.tail, AL_ROLLOFF_FACTOR, 0.0f);
  }
  // The spare source was the one fading before; long silent by now.
  alSourceStop(v.tail);
  // The sounding source keeps playing with its gain set to zero: the mixer ramps a gain change
  // over its next update, on its own thread and at its own place in the sound, so nothing here
  // races it. The spare becomes the voice's source for what comes next.
  alSourcef(v.source, AL_GAIN, 0.0f);
  std::swap(v.source, v.tail);
  std::swap(v.bound, v.tailBound);
  v.fadeStarted = std::chrono::steady_clock::now();
}

void OpenAlBackend::StopFadedTails() {
  const auto now = std::chrono::steady_clock::now();
  for (auto& [id, v] : voices_) {
    if (v.tail && v.fadeStarted && now - *v.fadeStarted > std::chrono::milliseconds(200)) {
      alSourceStop(v.tail);
      v.fadeStarted.reset();
    }
  }
}

void OpenAlBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) {
  StopFadedTails();
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.source) return;
  Voice& v = it->second;
  const bool hasClip = clip && clip->sampleCount() > 0;
  DeferredUpdates together;
  FadeOut(v);
  alSourceStop(v.source);
  if (!hasClip) return;
  if (v.bound != clip) {
    const ALuint buffer = State().BufferFor(clip);
    if (!buffer) return;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    v.bound = clip;
  }
  ApplyParams(v.source, params);
  v.params = params;
  alSourceRewind(v.source);
  alSourcePlay(v.source);
}

void OpenAlBackend::Stop(int voice) {
  StopFadedTails();
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.source) return;
  DeferredUpdates together;
  FadeOut(it->second);
}

void OpenAlBackend::SetParams(int voice, const VoiceParams& params) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.source) return;
  ApplyParams(it->second.source, params);
  it->second.params = params;
}

std::string OpenAlBackend::Describe() const { return State().description; }
bool OpenAlBackend::DeviceOpen() { return State().Ready().device != nullptr; }
int OpenAlBackend::DeviceUsers() { return State().Ready().users; }
size_t OpenAlBackend::CachedBufferCount() { return State().Ready().buffers.size(); }
bool OpenAlBackend::Opening() { return State().opener.joinable(); }

}  // namespace platform
