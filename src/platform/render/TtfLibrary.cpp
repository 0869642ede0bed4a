/*
 * Fills one process-wide table of SDL_ttf function pointers. The first Get runs the lambda that
 * initialises `loaded`: the web build takes the functions' addresses, other builds open the shared
 * library and look up each name. Later calls return the same result, a failure included, so
 * loading is not tried again.
 */
#include "platform/render/TtfLibrary.h"

#include <SDL2/SDL_loadso.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <type_traits>

namespace platform {

const TtfLibrary* TtfLibrary::Get(const char** error) {
  // Static because *error points into it after Get has returned.
  static std::string problem;
  static const TtfLibrary* loaded = []() -> const TtfLibrary* {
    static TtfLibrary lib;
#ifdef __EMSCRIPTEN__
    lib.Init = TTF_Init;
    lib.Quit = TTF_Quit;
    lib.OpenFont = TTF_OpenFont;
    lib.CloseFont = TTF_CloseFont;
    lib.FontHeight = TTF_FontHeight;
    lib.SetFontSize = TTF_SetFontSize;
    lib.RenderUTF8_Blended = TTF_RenderUTF8_Blended;
    return &lib;
#else
    void* so = SDL_LoadObject("libSDL2_ttf-2.0.so.0");
    if (!so) {
      problem = std::string("cannot load libSDL2_ttf-2.0.so.0: ") + SDL_GetError();
      return nullptr;
    }
    bool all = true;
    auto bind = [&](auto& fn, const char* name) {
      // The cast takes its type from the field, so it would accept a wrong signature; the asserts
      // below catch that for the functions they name.
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(SDL_LoadFunction(so, name));
      // Only the first missing name is reported.
      if (!fn && all) {
        all = false;
        problem = std::string("libSDL2_ttf-2.0.so.0 has no ") + name;
      }
    };
    // Checked against the header's declarations: a changed signature fails to build here.
    static_assert(std::is_same_v<decltype(lib.Init), decltype(&TTF_Init)>);
    static_assert(std::is_same_v<decltype(lib.OpenFont), decltype(&TTF_OpenFont)>);
    static_assert(std::is_same_v<decltype(lib.FontHeight), decltype(&TTF_FontHeight)>);
    static_assert(std::is_same_v<decltype(lib.SetFontSize), decltype(&TTF_SetFontSize)>);
    static_assert(std::is_same_v<decltype(lib.RenderUTF8_Blended), decltype(&TTF_RenderUTF8_Blended)>);
    bind(lib.Init, "TTF_Init");
    bind(lib.Quit, "TTF_Quit");
    bind(lib.OpenFont, "TTF_OpenFont");
    bind(lib.CloseFont, "TTF_CloseFont");
    bind(lib.FontHeight, "TTF_FontHeight");
    bind(lib.SetFontSize, "TTF_SetFontSize");
    bind(lib.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    // The library stays loaded for the rest of the process (fonts may outlive any one user).
    return all ? &lib : nullptr;
#endif
  }();
  if (!loaded && error) *error = problem.c_str();
  return loaded;
}

}  // namespace platform
