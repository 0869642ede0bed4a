/*
 * Turns strings into white textures and keeps them between frames. Get rounds the height to one of
 * a limited set and searches the cache; on a miss it opens the font if needed, renders the text
 * and uploads it. Hits and new entries are stamped with frame_, which EndFrame advances and Evict
 * compares, so EndFrame must run once a frame. Pointers from Get hold until their entry is evicted
 * by EndFrame, Reset or the destructor. Stretched works on the pixel copy that Get keeps for a
 * software renderer.
 */
#include "platform/render/TextCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/TtfLibrary.h"

namespace platform {
namespace {

bool FileExists(const std::string& path) {
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  SDL_RWclose(f);
  return true;
}

// Sizes above this are drawn from a texture up to 4 % off and scaled, so that a zooming camera
// does not make a new texture every frame.
constexpr int kExactBelow = 32;

// Returns 4 to 1024. Above 32 the height snaps to the nearest power of 1.04: 100 gives step 117
// and so 98 pixels, and heights from about 96.5 to 100.3 share that texture.
int QuantizedHeight(float px) {
  int h = static_cast<int>(std::lround(px));
  if (h <= kExactBelow) return std::max(h, 4);
  float steps = std::round(std::log(px) / std::log(1.04f));
  return std::min(static_cast<int>(std::lround(std::pow(1.04f, steps))), 1024);
}

/// SDL's own software renderer: its textures are pixels in memory, copied without a GPU.
bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::string& fontPath)
    : renderer_(renderer), softwareRenderer_(IsSoftware(renderer)) {
  boldPath_ = fontPath;
  if (boldPath_.empty()) {
    const char* env = std::getenv("SILKLOOP_FONT");
    // An empty variable counts as unset.
    boldPath_ = env && *env ? env : kDefaultFont;
  }
  regularPath_ = boldPath_;
  // `x-Bold.ttf` is paired with `x.ttf`; if that cannot be opened, regular text uses the bold font
  // too.
  const std::string suffix = "-Bold.ttf";
  if (boldPath_.size() > suffix.size() &&
      boldPath_.compare(boldPath_.size() - suffix.size(), suffix.size(), suffix) == 0) {
    std::string regular = boldPath_.substr(0, boldPath_.size() - suffix.size()) + ".ttf";
    if (FileExists(regular)) regularPath_ = regular;
  }
}

bool TextCache::StartTtf() {
  if (ttf_ || !fontOk_) return ttf_ != nullptr;
  const char* error = "";
  const TtfLibrary* lib = TtfLibrary::Get(&error);
  if (!lib || lib->Init() != 0) {
    fontOk_ = false;
    warned_ = true;
    Log::Warning(std::string("text disabled: SDL_ttf failed to start: ") + (lib ? TTF_GetError() : error));
    return false;
  }
  // Set only after Init succeeded, so the destructor calls Quit exactly when there is an Init to
  // match.
  ttf_ = lib;
  return true;
}

TextCache::~TextCache() {
  Evict(UINT64_MAX);
  if (!ttf_) return;
  // Fonts must be closed while SDL_ttf is still running, hence before Quit.
  for (TTF_Font*& f : fonts_)
    if (f) ttf_->CloseFont(f);
  ttf_->Quit();
}

TTF_Font* TextCache::Font(bool bold) {
  int k = bold ? 1 : 0;
  if (tried_[k]) return fonts_[k];
  tried_[k] = true;
  const std::string& path = bold ? boldPath_ : regularPath_;
  constexpr int kProbe = 100;
  fonts_[k] = StartTtf() ? ttf_->OpenFont(path.c_str(), kProbe) : nullptr;
  if (!fonts_[k]) {
    // Either weight failing ends all text: Get tests fontOk_ before it searches the cache.
    fontOk_ = false;
    if (!warned_) Log::Warning("text disabled: cannot open font '" + path + "': " + TTF_GetError());
    warned_ = true;
    return nullptr;
  }
  heightPerPoint_[k] = static_cast<float>(ttf_->FontHeight(fonts_[k])) / kProbe;
  if (!(heightPerPoint_[k] > 0.1f)) heightPerPoint_[k] = 1.0f;
  return fonts_[k];
}

const TextCache::Entry* TextCache::Get(const std::string& text, float lineHeightPixels, bool bold) {
  // The negated comparison also rejects NaN, which must not reach the rounding.
  if (text.empty() || !fontOk_ || !renderer_ || !(lineHeightPixels >= 1.0f) || !std::isfinite(lineHeightPixels))
    return nullptr;
  int height = QuantizedHeight(lineHeightPixels);
  auto key = std::make_tuple(text, height, bold);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(bold);
  if (!font) return nullptr;
  int k = bold ? 1 : 0;
  // Font sizes are in points, heights in pixels. If the probe at 100 points measured 117 pixels,
  // the ratio is 1.17 and a height of 32 asks for 27 points.
  int pt = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) / heightPerPoint_[k])));
  ttf_->SetFontSize(font, pt);
  SDL_Surface* surface = ttf_->RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  Entry e;
  e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.width = surface->w;
  e.height = surface->h;
  // The copy below takes four bytes per pixel, so any other format is left without pixels and
  // Stretched returns nullptr for it.
  const bool keepPixels = softwareRenderer_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  if (e.texture && (keepPixels || keepCoverage_) && SDL_LockSurface(surface) == 0) {
    if (keepPixels) {
      e.pixels.resize(static_cast<size_t>(e.width) * e.height);
      // Copied row by row because the surface's pitch may be wider than the text.
      for (int y = 0; y < e.height; ++y)
        std::memcpy(e.pixels.data() + static_cast<ptrdiff_t>(y) * e.width,
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    static_cast<size_t>(e.width) * 4);
    }
    if (keepCoverage_) {
      e.coverage.resize(static_cast<size_t>(e.width) * static_cast<size_t>(e.height));
      const int bytes = surface->format->BytesPerPixel;
      for (int y = 0; y < e.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < e.width; ++x) {
          Uint32 pixel = 0;
          std::memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * bytes, std::min(bytes, 4));
          Uint8 r, g, b, a;
          SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
          e.coverage[static_cast<size_t>(y) * e.width + x] = a;
        }
      }
    }
    SDL_UnlockSurface(surface);
  }
  // Freed before the texture is checked, so a failed upload does not leak it. Nothing is cached
  // then, and the next Get tries again.
  SDL_FreeSurface(surface);
  if (!e.texture) return nullptr;
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  e.lastUsed = frame_;
  // Map nodes do not move, so this pointer survives later insertions.
  return &entries_.emplace(std::move(key), std::move(e)).first->second;
}

const uint32_t* TextCache::Stretched(const Entry& e, int width, int height) {
  if (e.pixels.empty()) return nullptr;
  constexpr size_t kSizes = 4;  // sizes kept per text
  Entry::Stretch* slot = nullptr;
  for (Entry::Stretch& s : e.stretches) {
    if (s.width == width && s.height == height) {
      s.lastUsed = frame_;
      return s.pixels.data();
    }
    // A size drawn this frame may still be queued: only older ones make room.
    if (s.lastUsed != frame_ && (!slot || s.lastUsed < slot->lastUsed)) slot = &s;
  }
  // Growing the vector moves the Stretch objects but not their pixel buffers, so pointers handed
  // out earlier this frame stay good. With four sizes kept, the least recently used one from
  // another frame is overwritten.
  if (e.stretches.size() < kSizes) slot = &e.stretches.emplace_back();
  if (!slot) return nullptr;
  // Cleared first, so that after a failed stretch the slot is not found under its old size.
  slot->width = slot->height = 0;
  if (!SoftwareRasterizer::StretchText(e.pixels.data(), e.width, e.height, width, height, slot->pixels)) return nullptr;
  slot->width = width;
  slot->height = height;
  slot->lastUsed = frame_;
  return slot->pixels.data();
}

void TextCache::Evict(uint64_t olderThan) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // UINT64_MAX means everything and is tested apart, because adding it to lastUsed would wrap
    // around.
    if (olderThan == UINT64_MAX || it->second.lastUsed + olderThan < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::EndFrame() {
  // Advanced before evicting: with an age of 1, entries used in the frame just ended stay and all
  // older ones go. With 180, an entry last used in frame 100 goes at the check in frame 300.
  ++frame_;
  // Counters and timers change text every frame: keep a few seconds' worth at most.
  if (frame_ % 60 == 0 || entries_.size() > 512) Evict(entries_.size() > 512 ? 1 : 180);
}

void TextCache::Reset(SDL_Renderer* renderer) {
  // Textures belong to the renderer that made them, so they go while the old one is still set.
  // Open fonts do not depend on it and are kept.
  Evict(UINT64_MAX);
  renderer_ = renderer;
  softwareRenderer_ = IsSoftware(renderer);
}

}  // namespace platform
