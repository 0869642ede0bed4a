#pragma once
// The SDL back-end. Window mode: an SDL window with the accelerated renderer where there is one
// (software otherwise). Headless mode: no window and no video driver, a software renderer
// drawing into an RGBA surface of the settings' size.
//
// Software rendering (headless, or a window without an accelerated renderer) draws the frame
// into an RGBA surface with SoftwareRasterizer (text through a software renderer on the same
// surface) and, with a window, uploads it once per frame.
//
// A frame: clear to the main camera's background colour (which also colours the letterbox
// bars); the world drawables (enabled, on active objects) in one order, by sortingOrder, then
// creation order, under the main camera; glow halos (post-processing); the UI canvas.
// Lighting is a property of each drawable, not a pass: when the lights are not neutral, the
// light map is built first, and each run of consecutive lit drawables in the order is
// multiplied by it before the next drawable goes on top (the first run, lying on the bare
// background, in place; later runs in a transparent layer composited over the frame). The
// background counts as lit. Unlit drawables are never multiplied.
#include <SDL2/SDL_render.h>

#include <memory>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/SdlDrawContext.h"
#include "platform/render/TextCache.h"

struct SDL_Surface;

namespace platform {

class Drawable;
class GlPost;

class SdlRenderBackend final : public RenderBackend {
 public:
  /// nullptr and `error` set on failure.
  static std::unique_ptr<SdlRenderBackend> Make(const RenderSettings& settings, std::string* error);
  ~SdlRenderBackend() override;

  void RenderFrame(World& world) override;
  /// Headless: the target surface as last drawn. Window: the last world is drawn again without
  /// presenting (the presented buffer cannot be read back reliably) and read.
  bool SaveScreenshot(const std::string& path) override;
  void Resize(int width, int height) override;
  Vec2 WindowToCanvas(Vec2 windowPixel) const override;
  SDL_Window* window() const override { return window_; }
  std::string rendererName() const override;
  /// Post-processing. On the GPU path a bloom: the world is drawn into a texture, kept to its
  /// bright strokes at half size (each channel to the fourth power, so the dark floor drops
  /// out), blurred by halving it with smooth filtering to a quarter and an eighth, and the world
  /// goes to the output with both added over it, before the canvas. On the software path
  /// the cheaper look: a wide soft halo around every glow shape. On by default with a GPU
  /// renderer, off on the software path (the app applies the player's setting every frame).
  void SetPostProcessing(bool on) override { postProcessing_ = on; }
  /// The remap runs over the finished frame, UI included, on both paths: in place on the
  /// software frame; on the GPU path the frame is read back, remapped and drawn over itself (a
  /// read-back per frame, paid only while a remap is set).
  void SetColorRemap(std::shared_ptr<const ColorRemap> remap) override { remap_ = std::move(remap); }
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  void SetLookSprites(bool on) override { ctx_->sprites = on; }
  size_t LookSpriteCount() const override { return ctx_->spriteCount(); }

  bool postProcessing() const { return postProcessing_; }
  /// The last bloom went through our shaders (`GlPost`), not the renderer's fixed passes.
  bool shaderBloom() const { return glPost_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// The 9:16 canvas centred in an output of `width` x `height` pixels (at least 1 x 1).
  static Rect Letterbox(int width, int height);

 private:
  /// The GPU light map's texels are this many output pixels on a side.
  static constexpr int kGpuLightScale = 4;

  SdlRenderBackend() = default;
  void DrawScene(World& world);
  /// Make this frame's light map. False when the lights are neutral (nothing to multiply).
  bool BuildLightMap(World& world, Vec2 cameraPosition, float orthographicSize, const Rect& box);
  /// Multiply the light map over `box` of what is being drawn into (the frame or the layer).
  void ApplyLight(const Rect& box);
  /// Point the drawing at a cleared transparent layer. False when there can be none (GPU
  /// without render targets: the run is then lit in place, darkening what lies below it).
  bool BeginLayer(const Rect& box);
  /// Light the layer and composite it (premultiplied) over the frame.
  void EndLayer(const Rect& box);
  /// GPU: the same over only the pixels that the run drew.
  void EndLayerGpu(const Rect& box);
  /// GPU: where the light map's `texels` (cut to the map) land in the output, for a light map
  /// made over `box`.
  SDL_Rect LightCover(const Rect& box, SDL_Rect& texels) const;
  static SDL_Rect LayerArea(const Rect& box);
  /// GPU bloom: point the world's drawing at the scene texture (made or resized as needed).
  /// False when the textures cannot be made (then the world draws straight to the window).
  bool BeginBloom(int width, int height);
  /// GPU bloom: bright pass and blur at reduced sizes, then the scene texture onto the window's
  /// target and the glow added over it. On the "opengl" renderer our own shaders do it
  /// (`GlPost`: the glow at a quarter and an eighth, then one full-size pass); elsewhere, with
  /// SILKLOOP_GL_POST=0 or once the shaders fail (logged), the renderer's fixed passes.
  void EndBloom();
  /// The shader bloom onto the window; false when there is none (then nothing was drawn).
  bool ShaderBloom();
  /// The fixed passes' textures (made on first use). False when they cannot be made.
  bool MakeFixedBloom();
  SDL_Texture* MakeBloomTarget(int w, int h);
  /// Log, drop the bloom's textures, and keep the bloom off from now on.
  void FailBloom();
  void DestroyBloom();
  /// The colour remap over the whole output, when one is set.
  void ApplyRemap();
  /// (Re)make the software frame surface of this size and the renderer drawing into it.
  bool CreateSurfaceTarget(int width, int height, std::string* error);
  /// Software window: keep the frame surface the size of the window's output.
  void MatchOutputSize();
  bool cpu() const { return surface_ != nullptr; }

  RenderSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* windowRenderer_ = nullptr;  // presents (and draws, on the GPU path)
  SDL_Renderer* renderer_ = nullptr;        // draws the frame: windowRenderer_ or the surface's
  SDL_Surface* surface_ = nullptr;          // software frame
  SDL_Texture* upload_ = nullptr;           // software frame on its way to the window
  SDL_Texture* lightMap_ = nullptr;         // GPU light map, 1/kGpuLightScale of the view each way
  SDL_Surface* lightSurface_ = nullptr;     // software light map
  SDL_Texture* layer_ = nullptr;            // GPU: a lit run over unlit drawables
  SDL_Surface* layerSurface_ = nullptr;     // software: the same
  int layerW_ = 0, layerH_ = 0;
  bool layerFailed_ = false;
  bool layerActive_ = false;
  Color ambient_ = Color::White();
  int lightW_ = 0, lightH_ = 0;
  SDL_Texture* worldTarget_ = nullptr;   // where the world is being drawn (nullptr = output)
  SDL_Texture* bloomScene_ = nullptr;    // GPU bloom: the world at full size
  SDL_Texture* bloomTemp_ = nullptr;     // GPU bloom: the bright pass half done (1/2 size)
  SDL_Texture* bloomBright_ = nullptr;   // GPU bloom: the bright pass (1/2 size)
  SDL_Texture* bloomQuarter_ = nullptr;  // GPU bloom: the glow at 1/4 size (the eighth added in)
  SDL_Texture* bloomEighth_ = nullptr;   // GPU bloom: the wide glow at 1/8 size
  std::unique_ptr<GlPost> glPost_;       // GPU bloom in our shaders ("opengl" renderer)
  bool glPostTried_ = false;             // made, or failed, or left out (SILKLOOP_GL_POST=0): not tried again
  SDL_BlendMode squareBlend_ = SDL_BLENDMODE_NONE;
  bool squareInOne_ = false;  // the renderer takes squareBlend_
  int bloomW_ = 0, bloomH_ = 0;
  bool bloomFailed_ = false;
  bool lightMapFailed_ = false;
  bool videoStarted_ = false;
  bool postProcessing_ = true;
  int windowW_ = 1, windowH_ = 1;  // window size in window coordinates (pointer events)
  World* lastWorld_ = nullptr;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<SdlDrawContext> ctx_;
  std::vector<Drawable*> order_;  // this frame's world drawables, in drawing order
  std::shared_ptr<const ColorRemap> remap_;
  SDL_Texture* remapped_ = nullptr;  // GPU: the remapped frame on its way back
  int remappedW_ = 0, remappedH_ = 0;
  std::vector<uint8_t> remapPixels_;
};

}  // namespace platform
