#pragma once
// Text through SDL2_ttf (loaded at the first text, see TtfLibrary): white glyph textures cached
// by (text, pixel size, bold), tinted at draw time with texture colour and alpha mods. The font is DejaVu Sans Bold
// (the regular weight beside it for non-bold text when present). A missing font logs one warning; text is then skipped.
#include <SDL2/SDL_render.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace platform {

struct TtfLibrary;

class TextCache {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  /// `fontPath` empty: SILKLOOP_FONT when set, else the system's DejaVu Sans Bold.
  TextCache(SDL_Renderer* renderer, const std::string& fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;   // texture pixels
    int height = 0;  // texture pixels (the font's line height)
    uint64_t lastUsed = 0;
    std::vector<uint8_t> coverage;  // with KeepCoverage: the glyphs' alpha, width x height
    /// With a software renderer, the texture's pixels (ARGB8888, `width` words a row), for
    /// drawing it without SDL (SoftwareRasterizer::BlitText); empty otherwise.
    std::vector<uint32_t> pixels;
    struct Stretch {
      int width = 0, height = 0;
      uint64_t lastUsed = 0;
      std::vector<uint32_t> pixels;
    };
    mutable std::vector<Stretch> stretches;  // Stretched's
  };
  /// Keep each text's alpha beside its texture (the GPU path copies it into its sprite atlas).
  void KeepCoverage(bool keep) { keepCoverage_ = keep; }
  /// The texture of `text` whose line is about `lineHeightPixels` high (the caller scales it to
  /// the exact height). nullptr when there is no font or nothing to draw.
  const Entry* Get(const std::string& text, float lineHeightPixels, bool bold);
  /// `e`'s pixels stretched to `width` x `height` as SDL's software renderer stretches a smooth
  /// texture (SoftwareRasterizer::StretchText), kept with the entry for the next frames; good
  /// until EndFrame. nullptr when SDL cannot, or `e` has no pixels or too many sizes this frame.
  const uint32_t* Stretched(const Entry& e, int width, int height);
  /// Once per frame: drops textures not used for a while.
  void EndFrame();
  /// Drops every texture (the renderer is about to change).
  void Reset(SDL_Renderer* renderer);
  bool hasFont() const { return fontOk_; }
  size_t size() const { return entries_.size(); }

 private:
  TTF_Font* Font(bool bold);
  // Loads and starts SDL_ttf at the first text (false, with one warning, when it cannot).
  bool StartTtf();
  void Evict(uint64_t olderThan);

  SDL_Renderer* renderer_;
  std::string boldPath_;
  std::string regularPath_;
  TTF_Font* fonts_[2] = {nullptr, nullptr};  // regular, bold
  bool tried_[2] = {false, false};
  float heightPerPoint_[2] = {1.0f, 1.0f};
  bool fontOk_ = true;
  bool keepCoverage_ = false;
  bool softwareRenderer_ = false;  // the renderer's textures are copied in memory: entries keep their pixels
  bool warned_ = false;
  const TtfLibrary* ttf_ = nullptr;  // set once SDL_ttf is loaded and started
  uint64_t frame_ = 0;
  std::map<std::tuple<std::string, int, bool>, Entry> entries_;
};

}  // namespace platform
