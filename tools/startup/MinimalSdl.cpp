// The yardstick of tools/bench_startup.sh: the least an SDL program does before its first frame.
//   silkloop_minimal_sdl            starts SDL's event and timer subsystems and quits (headless)
//   silkloop_minimal_sdl --window   opens a 540x960 window with SDL's default renderer, clears it,
//                                   presents once and quits
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | (window ? SDL_INIT_VIDEO : 0)) != 0) return 1;
  if (window) {
    SDL_Window* w = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
  }
  SDL_Quit();
  return 0;
}
