/*
 * Fills a table of OpenAL function pointers once per process, from linked symbols on Emscripten
 * and elsewhere by loading a shared library through SDL. The outcome and its reason are kept in
 * statics, so a failure is remembered rather than retried.
 */
#include "platform/audio/OpenAlLibrary.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_loadso.h>

#include <string>
#include <type_traits>

namespace platform {

const OpenAlLibrary* OpenAlLibrary::Get(const char** error) {
  static std::string problem;
  static const OpenAlLibrary* loaded = []() -> const OpenAlLibrary* {
    static OpenAlLibrary lib;
#ifdef __EMSCRIPTEN__
    // NOLINTNEXTLINE(bugprone-macro-parentheses): a member's name takes no parentheses
#define SILKLOOP_OPENAL_LINKED(name) lib.name = &::name;
    SILKLOOP_OPENAL_FUNCTIONS(SILKLOOP_OPENAL_LINKED)
#undef SILKLOOP_OPENAL_LINKED
    return &lib;
#else
#if defined(_WIN32)
    const char* const names[] = {"OpenAL32.dll", "soft_oal.dll"};
#elif defined(__APPLE__)
    const char* const names[] = {"libopenal.1.dylib", "/System/Library/Frameworks/OpenAL.framework/OpenAL"};
#else
    const char* const names[] = {"libopenal.so.1", "libopenal.so"};
#endif
    void* so = nullptr;
    const char* name = names[0];
    // The first name that loads wins; a function missing from it does not lead on to the next
    // name.
    for (const char* n : names) {
      if ((so = SDL_LoadObject(n))) {
        name = n;
        break;
      }
    }
    if (!so) {
      problem = std::string("cannot load ") + names[0] + ": " + SDL_GetError();
      return nullptr;
    }
    bool all = true;
    auto bind = [&](auto& fn, const char* symbol) {
      // decltype(fn) is a reference to the pointer member, so the reference is removed to get the
      // type to cast to.
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(SDL_LoadFunction(so, symbol));
      // Only the first missing function is reported, though the remaining ones are still looked
      // up.
      if (!fn && all) {
        all = false;
        problem = std::string(name) + " has no " + symbol;
      }
    };
    // NOLINTNEXTLINE(bugprone-macro-parentheses): a member's name takes no parentheses
#define SILKLOOP_OPENAL_BIND(fn) bind(lib.fn, #fn);
    SILKLOOP_OPENAL_FUNCTIONS(SILKLOOP_OPENAL_BIND)
#undef SILKLOOP_OPENAL_BIND
    // The library stays loaded for the rest of the process (the device closes at exit).
    return all ? &lib : nullptr;
#endif
  }();
  // The text stays valid for the caller because the string is static and written only during the
  // one-time load.
  if (!loaded && error) *error = problem.c_str();
  return loaded;
}

}  // namespace platform
