#pragma once
// OpenAL, opened with the audio device. On the desktop the library (and what it loads in turn)
// is not linked but loaded when the device is first opened, so a run that plays nothing (a
// headless run) never loads it, and a window run loads it on the worker that opens the device.
// The web build links it as usual.
#include <AL/al.h>
#include <AL/alc.h>

namespace platform {

// Every OpenAL call the back-end makes.
// clang-format off
#define SILKLOOP_OPENAL_FUNCTIONS(X)                                                                        \
  X(alcOpenDevice) X(alcCreateContext) X(alcMakeContextCurrent) X(alcDestroyContext) X(alcCloseDevice)      \
  X(alcGetString) X(alGetString) X(alGetError) X(alIsExtensionPresent) X(alGetProcAddress) X(alGenBuffers) \
  X(alBufferData) X(alDeleteBuffers) X(alGenSources) X(alDeleteSources) X(alSourcef) X(alSourcei)          \
  X(alSource3f) X(alGetSourcei) X(alSourceStop) X(alSourceRewind) X(alSourcePlay)
// clang-format on

struct OpenAlLibrary {
  // One pointer per function, of the header's own type: a changed signature fails to build.
  // NOLINTNEXTLINE(bugprone-macro-parentheses): a declarator's name takes no parentheses
#define SILKLOOP_OPENAL_POINTER(name) decltype(&::name) name = nullptr;
  SILKLOOP_OPENAL_FUNCTIONS(SILKLOOP_OPENAL_POINTER)
#undef SILKLOOP_OPENAL_POINTER

  /// The library, loaded at the first call (from any thread; later calls wait for the first);
  /// nullptr when it (or one of its functions) cannot be had, with the reason in *error.
  static const OpenAlLibrary* Get(const char** error);
};

}  // namespace platform
