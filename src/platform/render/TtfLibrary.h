#pragma once
// SDL_ttf, opened on first use. On the desktop the library (and the font stack below it:
// FreeType, HarfBuzz, GLib, ...) is not linked but loaded when the first text is drawn, so a run
// that draws no text (a headless run, the opening frame under a scene's fade) never loads it.
// The web build links it as usual.
#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_ttf.h>

namespace platform {

struct TtfLibrary {
  int (*Init)() = nullptr;
  void (*Quit)() = nullptr;
  TTF_Font* (*OpenFont)(const char* file, int ptsize) = nullptr;
  void (*CloseFont)(TTF_Font* font) = nullptr;
  int (*FontHeight)(const TTF_Font* font) = nullptr;
  int (*SetFontSize)(TTF_Font* font, int ptsize) = nullptr;
  SDL_Surface* (*RenderUTF8_Blended)(TTF_Font* font, const char* text, SDL_Color fg) = nullptr;

  /// The library, loaded at the first call; nullptr when it (or one of its functions) cannot be
  /// had, with the reason in *error.
  static const TtfLibrary* Get(const char** error);
};

}  // namespace platform
