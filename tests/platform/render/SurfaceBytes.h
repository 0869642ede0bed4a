#pragma once
// Owned RGBA surfaces and their pixel bytes, for the software path's byte-for-byte tests.
#include <SDL2/SDL_surface.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::test {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr MakeSurface(int w, int h) {
  return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface};
}

/// The visible pixels row by row, without the pitch's padding.
inline std::vector<uint8_t> Bytes(const SDL_Surface* s) {
  std::vector<uint8_t> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    out.insert(out.end(), row, row + static_cast<ptrdiff_t>(s->w) * 4);
  }
  return out;
}

}  // namespace platform::test
