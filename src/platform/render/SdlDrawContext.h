#pragma once
// DrawContext on an SDL_Renderer. Everything is turned into coloured triangles in output pixels
// and batched into as few SDL_RenderGeometry calls as the blend modes allow; text goes through
// the text cache. On the software path glows (and their halos) skip the triangles and are
// filled pixel by pixel, in drawing order. A pass maps its units to output pixels: world units
// through a camera, canvas pixels (1080 x 1920) through the letterbox, or output pixels as they
// are.
#include <SDL2/SDL_render.h>

#include <vector>

#include "platform/render/DrawContext.h"
#include "platform/render/GeometryBatch.h"

namespace platform {

class TextCache;

class SdlDrawContext final : public DrawContext {
 public:
  SdlDrawContext(SDL_Renderer* renderer, TextCache* text);

  /// Start drawing in world units seen by an orthographic camera at `cameraPosition` showing
  /// `orthographicSize` units from centre to top, into `viewport` (the letterboxed canvas in
  /// output pixels, which clips).
  void BeginWorld(Vec2 cameraPosition, float orthographicSize, const Rect& viewport);
  /// Start drawing in canvas pixels (1080 x 1920, y down) mapped onto `viewport`.
  void BeginScreen(const Rect& viewport);
  /// Start drawing in output pixels, unclipped (render targets such as the light map).
  void BeginPixels();
  /// Send what is batched to the renderer.
  void Flush();
  /// Draw the halos that the glow post-process collected (additive), then forget them.
  void FlushHalos();
  void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
  /// Software path: triangles are filled straight into this RGBA32 surface (which `renderer`
  /// also draws into, for text); nullptr sends them to the renderer.
  void SetCpuTarget(SDL_Surface* surface) { cpuTarget_ = surface; }

  /// Current units to output pixels.
  Vec2 ToPixels(Vec2 p) const { return {p.x * sx_ + ox_, p.y * sy_ + oy_}; }
  /// Output pixels per unit of the current pass.
  float pixelsPerUnit() const { return sx_ < 0 ? -sx_ : sx_; }

  /// With post-processing on, every glow also leaves a wider additive halo (drawn by
  /// FlushHalos at the end of the world pass).
  bool glowHalos = false;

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

  /// A point light's disc for the light map: full within `innerRadius`, falling to nothing at
  /// `outerRadius` with a curve that steepens with `falloff` (0..1). Current units.
  void LightDisc(Vec2 center, float innerRadius, float outerRadius, float falloff, Color color);

 private:
  SDL_Color ToSdl(Color c) const;
  /// Flush when the blend mode changed since the batch began.
  void Prepare();
  void ToPixelsInto(const std::vector<Vec2>& points);
  void Submit(GeometryBatch& batch, BlendMode mode);
  void SetClip(const Rect& viewport);

  SDL_Renderer* renderer_;
  SDL_Surface* cpuTarget_ = nullptr;
  SDL_Rect clip_{0, 0, 1 << 20, 1 << 20};
  TextCache* text_;
  GeometryBatch batch_;
  GeometryBatch halos_;
  struct CpuHalo {
    Vec2 center;
    float radius;
    SDL_Color color;
  };
  std::vector<CpuHalo> cpuHalos_;  // software path: halos to fill at FlushHalos
  BlendMode batchBlend_ = BlendMode::Alpha;
  float sx_ = 1.0f, sy_ = 1.0f, ox_ = 0.0f, oy_ = 0.0f;
  std::vector<Vec2> px_;
  std::vector<float> widths_;
  std::vector<SDL_Color> colors_;
  std::vector<Vec2> outline_;
};

}  // namespace platform
