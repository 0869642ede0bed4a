#pragma once
// DrawContext on an SDL_Renderer. Everything is turned into coloured triangles in output pixels
// and batched into as few SDL_RenderGeometry calls as the blend modes allow; text goes through
// the text cache. On the software path glows (and their halos) skip the triangles and are
// filled pixel by pixel, in drawing order. A pass maps its units to output pixels: world units
// through a camera, canvas pixels (1080 x 1920) through the letterbox, or output pixels as they
// are.
#include <SDL2/SDL_render.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawContext.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/RasterQueue.h"
#include "platform/render/TextCache.h"

namespace platform {

class SdlDrawContext final : public DrawContext {
 public:
  SdlDrawContext(SDL_Renderer* renderer, TextCache* text);
  ~SdlDrawContext() override;

  /// Start drawing in world units seen by an orthographic camera at `cameraPosition` showing
  /// `orthographicSize` units from centre to top, into `viewport` (the letterboxed canvas in
  /// output pixels, which clips).
  void BeginWorld(Vec2 cameraPosition, float orthographicSize, const Rect& viewport);
  /// Start drawing in canvas pixels (1080 x 1920, y down) mapped onto `viewport`.
  void BeginScreen(const Rect& viewport);
  /// Start drawing in output pixels, unclipped (render targets such as the light map).
  void BeginPixels();
  /// Send what is batched to the renderer; on the software path, everything drawn so far is
  /// in the target surface on return (the software queue is run).
  void Flush();
  /// Send the batched shapes on (into the software queue, or to the renderer) without running
  /// the software queue: what is queued runs at the next flush point.
  void FlushBatch();
  /// Draw the halos that the glow post-process collected (additive), then forget them. The
  /// software path fills them at a quarter of the resolution and adds the result enlarged.
  void FlushHalos();
  void SetRenderer(SDL_Renderer* renderer);
  /// Software path: triangles are filled straight into this RGBA32 surface (which `renderer`
  /// also draws into, for text); nullptr sends them to the renderer.
  void SetCpuTarget(SDL_Surface* surface) { cpuTarget_ = surface; }
  /// Software path: the rasteriser's calls, queued and run over bands of the target on several
  /// threads at each flush (the back-end's own fills, light and layers go through it too).
  RasterQueue& raster() { return raster_; }

  /// Current units to output pixels.
  Vec2 ToPixels(Vec2 p) const { return {p.x * sx_ + ox_, p.y * sy_ + oy_}; }
  /// Output pixels per unit of the current pass.
  float pixelsPerUnit() const { return sx_ < 0 ? -sx_ : sx_; }

  /// With post-processing on, every glow also leaves a wider additive halo (drawn by
  /// FlushHalos at the end of the world pass; a look kept as a sprite carries its own).
  bool glowHalos = false;
  /// Looks are kept as sprites (off: every look is painted every frame, as shapes).
  bool sprites = true;
  /// The light map is drawn this many times smaller than the output (each way): light discs
  /// keep the sides they have at the output's size.
  float lightMapScale = 1.0f;

  /// GPU: from now on, collect the output pixels that what is sent to the renderer may touch
  /// (geometry, sprites, text and clears, within the clip).
  void TrackBounds();
  /// GPU: stop collecting; the pixels touched since `TrackBounds` (empty when nothing was sent).
  SDL_Rect TakeBounds();

  /// A new frame: looks not drawn for a while are forgotten.
  void BeginFrame();
  /// Looks kept as sprites now, and the pixels they hold.
  size_t spriteCount() const { return sprites_.size(); }
  size_t spritePixels() const { return spritePixels_; }

  void FillPolygon(const std::vector<Vec2>& points, Color color) override;
  void FillConvexPolygon(const std::vector<Vec2>& points, Color color) override;
  void FillCircle(Vec2 center, float radius, Color color) override;
  void Stroke(const std::vector<Vec2>& points, float width, Color color, bool closed) override;
  void StrokeGradient(const std::vector<Vec2>& points, float width, const std::vector<Color>& colors,
                      bool closed) override;
  void StrokeVarying(const std::vector<Vec2>& points, const std::vector<float>& widths,
                     const std::vector<Color>& colors, bool closed) override;
  void FillRect(Rect rect, Color color) override;
  void FillRoundedRect(Rect rect, float radius, Color color) override;
  void Text(const std::string& text, Vec2 position, float size, Color color, TextAlign align,
            bool bold = true) override;
  void Glow(Vec2 center, float radius, Color color) override;
  void Triangles(const std::vector<Vec2>& points, const std::vector<Color>& colors) override;
  /// Each look is painted once per size (scales in steps of 1/16 octave) and alpha into a
  /// premultiplied sprite with its glows, then drawn as one quad (its glows' wide faint halos,
  /// with post-processing on, are filled around it as before): on
  /// the software path a bilinear blit, on the GPU two triangles from a shared atlas texture
  /// (consecutive looks go in one batch). Looks wider than 1024 pixels or larger than 200 x
  /// 200 are painted as shapes (a blit costs more than a large plain fill).
  bool DrawLook(uint64_t key, const Aabb& localBounds, const Affine2& toUnits, Color tint,
                LookPainter& painter) override;

  /// A point light's disc for the light map: full within `innerRadius`, falling to nothing at
  /// `outerRadius` with a curve that steepens with `falloff` (0..1). Current units.
  void LightDisc(Vec2 center, float innerRadius, float outerRadius, float falloff, Color color);

 private:
  struct CpuHalo {
    Vec2 center;
    float radius;
    SDL_Color color;
  };
  struct Sprite {
    std::vector<CpuHalo> halos;  // the look's glow halos, in sprite pixels
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;  // premultiplied RGBA32
    SDL_Rect used{0, 0, 0, 0};     // the texels that are not clear
    float pixelsPerUnitX = 1, pixelsPerUnitY = 1;
    Vec2 localTopLeft;  // the local point at the sprite's top-left corner
    uint64_t lastUsed = 0;
    SDL_Rect atlas{0, 0, 0, 0};
    uint64_t atlasGeneration = 0;  // 0: not in the atlas
  };
  /// GPU: the glow's disc (white, premultiplied, the glow profile in every texel's alpha) at
  /// `side` texels across inside a one-texel clear border, made on first use.
  Sprite* GlowSprite(int side);
  /// GPU: a glow as one textured octagon from the atlas, in the sprites' batch (false: no atlas,
  /// draw it as triangles).
  bool GlowQuad(Vec2 center, float radius, SDL_Color color);
  /// GPU: a text as one textured quad over `dst` (output pixels) from the atlas, in the sprites'
  /// batch (false: no atlas, or the text is too large for it).
  bool TextQuad(const std::string& text, bool bold, const TextCache::Entry& e, const SDL_FRect& dst, Color color);
  /// GPU: what is batched goes first when the next draw is a textured one in `blend`.
  void PrepareSprite();
  /// GPU: a quad of the sprites' batch; `corners` in output pixels, clockwise from the one at
  /// texel (u0, v0) to the one at (u0, v1).
  void SpriteQuad(const SDL_FPoint (&corners)[4], SDL_Color color, float u0, float v0, float u1, float v1);
  Sprite* FindOrPaint(uint64_t key, const Aabb& localBounds, float ppuX, float ppuY, float alpha, LookPainter& painter);
  /// GPU: a place for the sprite in the atlas texture. The atlas starts at 512 x 512 and doubles
  /// when full, up to 2048 x 2048 (or the renderer's largest texture); full at that size, it
  /// starts over.
  bool PlaceInAtlas(Sprite& sprite);
  /// A new, empty atlas of `side` x `side` (the old one and every place in it dropped).
  bool MakeAtlas(int side);
  void DropAtlas();

  SDL_Color ToSdl(Color c) const;
  /// An opaque fill over the whole target in the normal blend (the pixel rectangle from
  /// `topLeft` to `bottomRight`, no clip inside the target) is a clear: what is queued goes
  /// first, then the target is cleared to `color`. False (nothing done) otherwise.
  bool ClearsTarget(Vec2 topLeft, Vec2 bottomRight, SDL_Color color);
  /// Software path: the text queued as SoftwareRasterizer::BlitText at `dst`, as SDL would copy
  /// it; false (nothing done) where SDL must draw it (clipped, or an SDL that copies otherwise).
  bool QueueText(const TextCache::Entry& e, const SDL_FRect& dst, Color color);
  /// Flush when the blend mode changed since the batch began.
  void Prepare();
  void ToPixelsInto(const std::vector<Vec2>& points);
  void Submit(GeometryBatch& batch, BlendMode mode);
  void SetClip(const Rect& viewport);
  void Touch(const SDL_Vertex* v, size_t n);
  void Touch(float x0, float y0, float x1, float y1);

  SDL_Renderer* renderer_;
  SDL_Surface* cpuTarget_ = nullptr;
  RasterQueue raster_;
  SDL_Rect clip_{0, 0, 1 << 20, 1 << 20};
  TextCache* text_;
  GeometryBatch batch_;
  std::vector<SDL_Vertex> spriteVertices_;  // GPU: textured quads from the atlas, not yet sent
  std::vector<int> spriteIndices_;
  std::unordered_map<uint64_t, Sprite> sprites_;
  size_t spritePixels_ = 0;
  uint64_t frame_ = 1;
  std::unique_ptr<SdlDrawContext> painter_;  // paints looks into sprites
  SDL_Texture* atlas_ = nullptr;
  SDL_Renderer* atlasRenderer_ = nullptr;
  bool atlasFailed_ = false;
  int atlasSize_ = 0, atlasMaxSize_ = 0, shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  uint64_t atlasGeneration_ = 1;
  GeometryBatch halos_;
  std::vector<CpuHalo> cpuHalos_;                     // software path: halos to fill at FlushHalos
  std::vector<SoftwareRasterizer::Halo> smallHalos_;  // software path: the halos at a quarter resolution
  BlendMode batchBlend_ = BlendMode::Alpha;
  float sx_ = 1.0f, sy_ = 1.0f, ox_ = 0.0f, oy_ = 0.0f;
  std::vector<Vec2> px_;
  std::vector<float> widths_;
  std::vector<SDL_Color> colors_;
  std::vector<Vec2> outline_;
  bool tracking_ = false;
  float touched_[4] = {};  // x0, y0, x1, y1 of what was sent while tracking (x0 > x1: nothing)
};

}  // namespace platform
