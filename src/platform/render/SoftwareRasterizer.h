#pragma once
// Fills coloured triangles straight into an RGBA32 surface. SDL's own software geometry
// scans each triangle's whole bounding box (long thin edges cost as much as their box) and is
// slow with per-vertex colours; this walks only the covered span of each row, so the software
// path keeps up with phones. Pixel centres are sampled with a top-left rule, so triangles that
// share an edge never cover a pixel twice.
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/render/DrawContext.h"

struct SDL_Surface;

namespace platform {

class SoftwareRasterizer {
 public:
  /// Eight pixels at once (AVX2) where the processor has it (checked at run time), the same
  /// bytes as four at once (SSE2); off: four at once everywhere (to compare the two).
  static bool wideSimd;
  /// Blend `indexCount / 3` triangles into `target` (SDL_PIXELFORMAT_RGBA32) inside `clip`.
  /// Alpha: straight source-over (as SDL_BLENDMODE_BLEND); Additive: colour x alpha added.
  static void Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* vertices, const int* indices,
                   int indexCount, BlendMode blend);
  /// A radial glow filled pixel by pixel inside `clip`: `color` at `center` (output pixels), its
  /// alpha falling with the distance as GeometryBatch::Glow's rings do, to nothing at `radius`.
  /// One span per row, so a glow costs its pixels and not the setup of its ring triangles.
  static void Glow(SDL_Surface* target, const SDL_Rect& clip, float centerX, float centerY, float radius,
                   SDL_Color color, BlendMode blend);
  /// Multiply the pixels of `target` inside `area` by `light` (same size as `area`), as
  /// SDL_BLENDMODE_MOD would. Only the rows [rowBegin, rowEnd) of the target are touched (a
  /// band of the frame); the light pixel a target pixel meets does not depend on them.
  static void Multiply(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* light, int rowBegin = 0,
                       int rowEnd = 1 << 30);
  /// Lay a sprite (premultiplied RGBA32 words, `width` x `height`, `stride` words a row) over
  /// `target` inside `clip` through an affine map: sprite point (u, v) lands on output point
  /// `origin + u * uAxis + v * vAxis` (texel i spans [i, i + 1)). Sampled bilinearly, so a
  /// sprite turned or moved by a fraction of a pixel stays smooth; its outermost texels are
  /// not reached (sprites keep a transparent border). `tint` multiplies the colour channels.
  /// Alpha: premultiplied source-over; Additive: the colour is added, alpha left alone.
  /// `used`, when given, holds every texel that is not clear (the pixels that would read only
  /// clear texels are skipped without being walked).
  static void BlitSprite(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* sprite, int width, int height,
                         int stride, Vec2 origin, Vec2 uAxis, Vec2 vAxis, SDL_Color tint, BlendMode blend,
                         const SDL_Rect* used = nullptr);
  /// Add `small` (RGBA32, colour only) enlarged four times with bilinear filtering to the
  /// colour of `target` inside `area` (small pixel (0, 0) covers the 4 x 4 block at the area's
  /// corner), saturating. Only `smallUsed` (small pixels where anything was drawn) and its
  /// neighbours are read. Only the target rows [rowBegin, rowEnd) are touched, as Multiply's.
  static void AddEnlarged(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* small,
                          const SDL_Rect& smallUsed, int rowBegin = 0, int rowEnd = 1 << 30);
  /// A halo at a quarter of the resolution: centre and radius in small pixels.
  struct Halo {
    float x = 0.0f, y = 0.0f, radius = 0.0f;
    SDL_Color color{0, 0, 0, 0};
  };
  /// The same bytes as clearing a `smallWidth` x `smallHeight` surface, adding each halo to it
  /// (Glow, additive) and then AddEnlarged of it onto `target` inside `area` with `smallUsed`,
  /// for the target rows [rowBegin, rowEnd): only the small rows those read are filled, in a
  /// surface of the calling thread's, so that bands of the frame build their halos at once.
  static void AddHalos(SDL_Surface* target, const SDL_Rect& area, int smallWidth, int smallHeight, const Halo* halos,
                       int count, const SDL_Rect& smallUsed, int rowBegin = 0, int rowEnd = 1 << 30);
  /// Fill `target` with one colour.
  static void Clear(SDL_Surface* target, SDL_Color color);
  /// Fill `area` of `target` (RGBA32) with one colour.
  static void Clear(SDL_Surface* target, SDL_Color color, const SDL_Rect& area);
  /// Lay `layer` (same size as `target`, premultiplied colour, as drawing onto transparent
  /// black leaves it) over `target` inside `area`: target = layer + target x (1 - layer alpha).
  static void CompositePremultiplied(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* layer);
  /// Copy a text texture's pixels (ARGB8888 words, straight alpha, `width` x `height`, `stride`
  /// words a row) onto `dst` of `target` (RGBA32), drawing only inside `clip`, with the bytes
  /// SDL's software renderer gives for SDL_RenderCopy of that texture with colour and alpha mods
  /// `mod` and `blend` (SDL_BLENDMODE_BLEND or _ADD) when the copy needs no clipping: nearest
  /// texel at each pixel's centre when the sizes differ. A pixel's bytes do not depend on
  /// `clip`. Text goes through the raster queue this way instead of flushing it for SDL.
  static void BlitText(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* argb, int width, int height,
                       int stride, const SDL_Rect& dst, SDL_Color mod, BlendMode blend);
  /// SDL's smooth stretch of ARGB8888 pixels to `outWidth` x `outHeight` (what its software
  /// renderer copies from a texture of a linear scale mode drawn at another size); false when
  /// SDL cannot.
  static bool StretchText(const uint32_t* argb, int width, int height, int outWidth, int outHeight,
                          std::vector<uint32_t>& out);
  /// Whether BlitText (after StretchText for a scale mode other than nearest) gives SDL's bytes
  /// with the SDL in use, for textures of scale mode `mode`: checked once per mode, on probes of
  /// every kind of copy (plain, tinted, faded, scaled, additive); where not, text is left to SDL.
  static bool BlitTextMatchesSdl(SDL_ScaleMode mode);
};

}  // namespace platform
