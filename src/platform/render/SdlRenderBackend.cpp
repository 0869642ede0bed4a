#include "platform/render/SdlRenderBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorRemap.h"
#include "platform/render/Drawable.h"
#include "platform/render/GlPost.h"
#include "platform/render/Light2D.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(std::isfinite(v) ? v : 0.0f) * 255.0f)); }

Camera* MainCameraOf(World& world) {
  for (GameObject* o : world.FindAllWithTag("MainCamera"))
    if (auto* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

/// Puts the context back to its defaults, so a drawable that forgets cannot leak its state.
void ResetState(DrawContext& ctx) {
  ctx.alpha = 1.0f;
  ctx.blend = BlendMode::Alpha;
  ctx.cap = StrokeCap::Butt;
}

}  // namespace

std::unique_ptr<RenderBackend> RenderBackend::Create(const RenderSettings& settings, std::string* error) {
  return SdlRenderBackend::Make(settings, error);
}

Rect SdlRenderBackend::Letterbox(int width, int height) {
  float w = static_cast<float>(std::max(width, 1));
  float h = static_cast<float>(std::max(height, 1));
  float scale = std::min(w / Input::kCanvasWidth, h / Input::kCanvasHeight);
  float bw = Input::kCanvasWidth * scale, bh = Input::kCanvasHeight * scale;
  return {0.5f * (w - bw), 0.5f * (h - bh), bw, bh};
}

bool SdlRenderBackend::CreateSurfaceTarget(int width, int height, std::string* error) {
  if (ctx_) ctx_->raster().Flush();  // nothing queued may outlive the old frame surface
  if (text_) text_->Reset(nullptr);
  if (renderer_ && renderer_ != windowRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (upload_) SDL_DestroyTexture(upload_);
  renderer_ = nullptr;
  upload_ = nullptr;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ && windowRenderer_)
    upload_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!renderer_ || (windowRenderer_ && !upload_)) {
    if (error) *error = std::string("software render target: ") + SDL_GetError();
    return false;
  }
  if (text_) text_->Reset(renderer_);
  if (ctx_) {
    ctx_->SetRenderer(renderer_);
    ctx_->SetCpuTarget(surface_);
  }
  return true;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Make(const RenderSettings& settings, std::string* error) {
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  b->settings_ = settings;
  int w = std::max(settings.width, 1), h = std::max(settings.height, 1);
  // Scaled copies (the light map, text between cached sizes) filter smoothly.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (settings.headless) {
    if (!b->CreateSurfaceTarget(w, h, error)) return nullptr;
    b->windowW_ = w;
    b->windowH_ = h;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("SDL video: ") + SDL_GetError();
      return nullptr;
    }
    b->videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (settings.fullscreen) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      // The window is made at the screen's size: without a window manager nobody resizes it
      // to fullscreen, and SDL would lay the screen's size out into the small window.
      SDL_Rect screen;
      if (SDL_GetDisplayBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
        x = screen.x;
        y = screen.y;
        w = screen.w;
        h = screen.h;
      }
    }
    b->window_ = SDL_CreateWindow(settings.title.c_str(), x, y, w, h, flags);
    if (!b->window_) {
      if (error) *error = std::string("SDL window: ") + SDL_GetError();
      return nullptr;
    }
    SDL_Renderer* r = nullptr;
    if (!settings.preferSoftware)
      r = SDL_CreateRenderer(b->window_, -1,
                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
      if (error) *error = std::string("SDL renderer: ") + SDL_GetError();
      return nullptr;
    }
    b->windowRenderer_ = r;
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_GetWindowSize(b->window_, &b->windowW_, &b->windowH_);
    if (software) {
      int ow = w, oh = h;
      SDL_GetRendererOutputSize(r, &ow, &oh);
      if (!b->CreateSurfaceTarget(std::max(ow, 1), std::max(oh, 1), error)) return nullptr;
    } else {
      b->renderer_ = r;
    }
  }
  b->text_ = std::make_unique<TextCache>(b->renderer_, settings.fontPath);
  b->text_->KeepCoverage(!b->cpu());  // the GPU draws texts from its sprite atlas
  b->ctx_ = std::make_unique<SdlDrawContext>(b->renderer_, b->text_.get());
  b->ctx_->SetCpuTarget(b->surface_);
  // The glow halos cost a screenful of blended pixels: on by default only on the GPU.
  b->postProcessing_ = !b->cpu();
  // SILKLOOP_SPRITES=0 paints every look as shapes every frame (to compare pictures and costs).
  if (const char* env = std::getenv("SILKLOOP_SPRITES"); env && std::string(env) == "0") b->ctx_->sprites = false;
  // SILKLOOP_GL_POST=0 keeps the renderer's fixed bloom passes on OpenGL too (to compare).
  if (const char* env = std::getenv("SILKLOOP_GL_POST"); env && std::string(env) == "0") b->glPostTried_ = true;
  return b;
}

SdlRenderBackend::~SdlRenderBackend() {
  glPost_.reset();  // its GL objects go while the renderer's context is there
  ctx_.reset();
  text_.reset();
  if (lightMap_) SDL_DestroyTexture(lightMap_);
  DestroyBloom();
  if (lightSurface_) SDL_FreeSurface(lightSurface_);
  if (layer_) SDL_DestroyTexture(layer_);
  if (layerSurface_) SDL_FreeSurface(layerSurface_);
  if (upload_) SDL_DestroyTexture(upload_);
  if (remapped_) SDL_DestroyTexture(remapped_);
  if (renderer_ && renderer_ != windowRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlRenderBackend::rendererName() const {
  SDL_RendererInfo info;
  SDL_Renderer* r = windowRenderer_ ? windowRenderer_ : renderer_;
  if (!r || SDL_GetRendererInfo(r, &info) != 0 || !info.name) return "none";
  return info.name;
}

void SdlRenderBackend::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  windowW_ = width;
  windowH_ = height;
  if (!window_ && surface_ && (width != surface_->w || height != surface_->h)) {
    std::string error;
    if (!CreateSurfaceTarget(width, height, &error)) Log::Error(error);
  }
}

void SdlRenderBackend::MatchOutputSize() {
  if (!window_ || !surface_) return;
  int ow = 1, oh = 1;
  if (SDL_GetRendererOutputSize(windowRenderer_, &ow, &oh) != 0) return;
  ow = std::max(ow, 1);
  oh = std::max(oh, 1);
  if (ow == surface_->w && oh == surface_->h) return;
  std::string error;
  if (!CreateSurfaceTarget(ow, oh, &error)) Log::Error(error);
}

Vec2 SdlRenderBackend::WindowToCanvas(Vec2 windowPixel) const {
  Rect box = Letterbox(windowW_, windowH_);
  float scale = box.w / Input::kCanvasWidth;
  if (!IsFinite(windowPixel) || !(scale > 0.0f)) return {};
  return {(windowPixel.x - box.x) / scale, (windowPixel.y - box.y) / scale};
}

void SdlRenderBackend::RenderFrame(World& world) {
  MatchOutputSize();
  if (!renderer_) return;
  lastWorld_ = &world;
  DrawScene(world);
  if (!window_) return;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    SDL_UpdateTexture(upload_, nullptr, surface_->pixels, surface_->pitch);
    SDL_RenderCopy(windowRenderer_, upload_, nullptr, nullptr);
  }
  SDL_RenderPresent(windowRenderer_);
}

void SdlRenderBackend::DrawScene(World& world) {
  SdlDrawContext& ctx = *ctx_;
  int outW = 1, outH = 1;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) outW = outH = 1;
  Rect box = Letterbox(outW, outH);

  Camera* cam = MainCameraOf(world);
  Color bg = cam ? cam->backgroundColor : Color::Black();
  Vec2 camPos = cam ? cam->transform()->position() : Vec2{};
  float camSize = cam ? cam->orthographicSize : 5.0f;

  // Post-processing: the GPU blooms the whole world (drawn into the bloom's texture, which is
  // then cleared instead of the output: the bloom covers all of it); the software path widens
  // each glow.
  // An opaque image over the whole canvas (a scene's fade as it opens) hides the world as well
  // when the canvas fills the output: the world is not drawn, not even into the bloom.
  // The canvas is collected once for the frame: here, and drawn from that after the world.
  const bool canvasHidden = world.ui().PrepareCanvas();
  const bool worldHidden = box.x <= 0.0f && box.y <= 0.0f && box.x + box.w >= static_cast<float>(outW) &&
                           box.y + box.h >= static_cast<float>(outH) && canvasHidden;
  // The GPU draws its light map first, straight after the output, so that the world's target
  // is not left for it and taken up again (a switch that costs a whole target on a software GL).
  const Rect view{0.0f, 0.0f, static_cast<float>(outW), static_cast<float>(outH)};
  const float viewSize = box.h > 0.0f ? camSize * view.h / box.h : camSize;
  ctx.BeginFrame();
  const bool gpuLighting = !cpu() && !worldHidden && BuildLightMap(world, camPos, viewSize, view);
  const bool bloom = !worldHidden && postProcessing_ && !cpu() && BeginBloom(outW, outH);
  ctx.glowHalos = postProcessing_ && cpu();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  if (cpu()) {
    SDL_RenderFlush(renderer_);
    ctx.raster().Clear(surface_, SDL_Color{Byte(bg.r), Byte(bg.g), Byte(bg.b), 255});
  } else {
    SDL_RenderClear(renderer_);
  }

  order_.clear();
  for (Drawable* d : world.FindObjectsOfType<Drawable>())
    if (!worldHidden && d->enabled() && !d->ScreenSpace()) order_.push_back(d);
  std::stable_sort(order_.begin(), order_.end(),
                   [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });

  // The world fills the whole window at the canvas' scale, so that letterbox and pillarbox bands
  // show more of the scene's surroundings instead of hard edges; the canvas (the UI) stays in the
  // box.
  const bool lighting = cpu() ? !worldHidden && BuildLightMap(world, camPos, viewSize, view) : gpuLighting;
  ResetState(ctx);
  ctx.BeginWorld(camPos, viewSize, view);
  auto drawRange = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      order_[k]->Draw(ctx);
      ResetState(ctx);
    }
    ctx.FlushBatch();
  };
  if (!lighting) {
    drawRange(0, order_.size());
  } else {
    // One order for all: each run of lit drawables is lit on its own before the next run goes
    // on top. A run that lies on the bare background is drawn and lit in place (the background
    // counts as lit); later runs go through a transparent layer.
    if (order_.empty() || !order_.front()->lit) ApplyLight(view);
    for (size_t from = 0; from < order_.size();) {
      size_t to = from;
      while (to < order_.size() && order_[to]->lit == order_[from]->lit) ++to;
      if (!order_[from]->lit) {
        drawRange(from, to);
      } else if (from == 0 || !BeginLayer(view)) {
        drawRange(from, to);
        ApplyLight(view);
      } else {
        ctx.BeginWorld(camPos, viewSize, view);
        drawRange(from, to);
        EndLayer(view);
        ctx.BeginWorld(camPos, viewSize, view);
      }
      from = to;
    }
  }
  ctx.FlushHalos();
  if (bloom) EndBloom();

  ctx.BeginScreen(box);
  world.ui().DrawCanvas(ctx);
  ctx.Flush();
  ResetState(ctx);
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_->EndFrame();
  ApplyRemap();
}

void SdlRenderBackend::ApplyRemap() {
  if (!remap_) return;
  if (cpu()) {
    SDL_RenderFlush(renderer_);
    ctx_->raster().Flush();
    remap_->Apply(static_cast<uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch);
    return;
  }
  int w = 0, h = 0;
  if (!ReadPixels(remapPixels_, w, h)) return;
  if (!remapped_ || remappedW_ != w || remappedH_ != h) {
    if (remapped_) SDL_DestroyTexture(remapped_);
    remapped_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    remappedW_ = w;
    remappedH_ = h;
    if (!remapped_) return;
  }
  remap_->Apply(remapPixels_.data(), w, h, w * 4);
  SDL_UpdateTexture(remapped_, nullptr, remapPixels_.data(), w * 4);
  SDL_SetTextureBlendMode(remapped_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, remapped_, nullptr, nullptr);
}

bool SdlRenderBackend::BuildLightMap(World& world, Vec2 cameraPosition, float orthographicSize, const Rect& box) {
  Color ambient{0, 0, 0, 1};
  bool anyGlobal = false;
  std::vector<Light2D*> points;
  for (Light2D* l : world.FindObjectsOfType<Light2D>()) {
    if (!l->enabled()) continue;
    float k = std::isfinite(l->intensity) ? std::max(l->intensity, 0.0f) : 0.0f;
    if (l->type == Light2D::Type::Global) {
      anyGlobal = true;
      ambient = {ambient.r + l->color.r * k, ambient.g + l->color.g * k, ambient.b + l->color.b * k, 1};
    } else if (k > 0.0f && l->pointLightOuterRadius > 0.0f) {
      points.push_back(l);
    }
  }
  if (!anyGlobal) ambient = Color::White();
  ambient_ = ambient;
  Uint8 ar = Byte(ambient.r), ag = Byte(ambient.g), ab = Byte(ambient.b);
  // Neutral: nothing to do. Lights add up and clamp at full brightness, so over a white ambient
  // light point lights change nothing either.
  if (ar == 255 && ag == 255 && ab == 255) return false;

  int w = std::max(1, static_cast<int>(std::lround(box.w)));
  int h = std::max(1, static_cast<int>(std::lround(box.h)));
  SdlDrawContext& ctx = *ctx_;
  Rect lightView{0, 0, static_cast<float>(w), static_cast<float>(h)};
  auto drawLights = [&] {
    ctx.BeginWorld(cameraPosition, orthographicSize, lightView);
    ctx.blend = BlendMode::Additive;
    for (Light2D* l : points) {
      float k = std::max(l->intensity, 0.0f);
      // Up to 1 the intensity fades the disc; beyond, it pushes the colour towards white.
      float boost = std::max(k, 1.0f);
      Color c{Clamp01(l->color.r * boost), Clamp01(l->color.g * boost), Clamp01(l->color.b * boost),
              std::min(k, 1.0f) * l->color.a};
      ctx.LightDisc(l->transform()->position(), l->pointLightInnerRadius, l->pointLightOuterRadius, l->falloffIntensity,
                    c);
    }
    ctx.FlushBatch();
    ResetState(ctx);
  };

  if (surface_) {
    if (!lightSurface_ || lightSurface_->w != w || lightSurface_->h != h) {
      ctx.raster().Flush();
      if (lightSurface_) SDL_FreeSurface(lightSurface_);
      lightSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      if (!lightSurface_) return false;
    }
    ctx.raster().Clear(lightSurface_, SDL_Color{ar, ag, ab, 255});
    ctx.SetCpuTarget(lightSurface_);
    drawLights();
    ctx.SetCpuTarget(surface_);
    return true;
  }

  // The GPU's light map is kept at a fraction of the view's size (lights are soft gradients),
  // drawn with the view's own mapping shrunk by that fraction, and stretched back by whole
  // texels (`LightCover`), so that a texel lands exactly where its world point is.
  const float shrink = 1.0f / kGpuLightScale;
  lightView = {0, 0, static_cast<float>(w) * shrink, static_cast<float>(h) * shrink};
  w = (w + kGpuLightScale - 1) / kGpuLightScale;
  h = (h + kGpuLightScale - 1) / kGpuLightScale;
  if (!lightMap_ || w != lightW_ || h != lightH_) {
    if (lightMap_) SDL_DestroyTexture(lightMap_);
    lightMap_ = lightMapFailed_
                    ? nullptr
                    : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (lightMap_) SDL_SetTextureScaleMode(lightMap_, SDL_ScaleModeLinear);
    lightW_ = w;
    lightH_ = h;
    if (!lightMap_ && !lightMapFailed_) {
      lightMapFailed_ = true;
      Log::Warning(std::string("2D lights: no render target, the global light only darkens: ") + SDL_GetError());
    }
  }
  if (!lightMap_) return true;
  SDL_SetRenderTarget(renderer_, lightMap_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ar, ag, ab, 255);
  SDL_RenderClear(renderer_);
  ctx.lightMapScale = static_cast<float>(kGpuLightScale);
  drawLights();
  ctx.lightMapScale = 1.0f;
  SDL_SetRenderTarget(renderer_, worldTarget_);
  return true;
}

void SdlRenderBackend::ApplyLight(const Rect& box) {
  SDL_Rect area{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                std::max(1, static_cast<int>(std::lround(box.w))), std::max(1, static_cast<int>(std::lround(box.h)))};
  if (surface_) {
    if (!lightSurface_) return;
    SDL_RenderFlush(renderer_);
    ctx_->raster().Multiply(layerActive_ ? layerSurface_ : surface_, area, lightSurface_);
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_FRect dst{box.x, box.y, box.w, box.h};
  if (!lightMap_) {
    // Without a render target: darken by the ambient light's brightness.
    float lum = Clamp01(0.3f * ambient_.r + 0.59f * ambient_.g + 0.11f * ambient_.b);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, Byte(1.0f - lum));
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_Rect texels{0, 0, lightW_, lightH_};
  SDL_Rect cover = LightCover(box, texels);
  SDL_SetTextureBlendMode(lightMap_, SDL_BLENDMODE_MOD);
  SDL_RenderCopy(renderer_, lightMap_, &texels, &cover);
}

SDL_Rect SdlRenderBackend::LightCover(const Rect& box, SDL_Rect& texels) const {
  int x0 = std::clamp(texels.x, 0, lightW_), y0 = std::clamp(texels.y, 0, lightH_);
  int x1 = std::clamp(texels.x + texels.w, x0, lightW_), y1 = std::clamp(texels.y + texels.h, y0, lightH_);
  texels = {x0, y0, x1 - x0, y1 - y0};
  const int ox = static_cast<int>(std::lround(box.x)), oy = static_cast<int>(std::lround(box.y));
  return {ox + x0 * kGpuLightScale, oy + y0 * kGpuLightScale, texels.w * kGpuLightScale, texels.h * kGpuLightScale};
}

bool SdlRenderBackend::BeginLayer(const Rect& box) {
  int outW = 1, outH = 1;
  if (surface_) {
    outW = surface_->w;
    outH = surface_->h;
    if (!layerSurface_ || layerSurface_->w != outW || layerSurface_->h != outH) {
      ctx_->raster().Flush();
      if (layerSurface_) SDL_FreeSurface(layerSurface_);
      layerSurface_ = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32);
      if (!layerSurface_) return false;
    }
    SDL_RenderFlush(renderer_);
    ctx_->raster().Clear(layerSurface_, SDL_Color{0, 0, 0, 0}, LayerArea(box));
    ctx_->SetCpuTarget(layerSurface_);
    layerActive_ = true;
    return true;
  }
  if (!lightMap_ || layerFailed_) return false;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
  if (!layer_ || outW != layerW_ || outH != layerH_) {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
    layerW_ = outW;
    layerH_ = outH;
    // The layer holds premultiplied colour (blending onto transparent black makes it so).
    SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (!layer_ || SDL_SetTextureBlendMode(layer_, premultiplied) != 0) {
      Log::Warning(std::string("2D lights: no layer target, lit drawables over unlit ones darken what is below: ") +
                   SDL_GetError());
      if (layer_) SDL_DestroyTexture(layer_);
      layer_ = nullptr;
      layerFailed_ = true;
      return false;
    }
  }
  SDL_SetRenderTarget(renderer_, layer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  ctx_->TrackBounds();
  layerActive_ = true;
  return true;
}

void SdlRenderBackend::EndLayer(const Rect& box) {
  ctx_->FlushBatch();
  if (!surface_) {
    EndLayerGpu(box);
    return;
  }
  ApplyLight(box);
  layerActive_ = false;
  if (surface_) {
    ctx_->SetCpuTarget(surface_);
    ctx_->raster().CompositePremultiplied(surface_, LayerArea(box), layerSurface_);
  }
}

void SdlRenderBackend::EndLayerGpu(const Rect& box) {
  layerActive_ = false;
  // Only what the run drew is lit and composited: the rest of the layer is transparent black.
  SDL_Rect drawn = ctx_->TakeBounds();
  SDL_Rect area = LayerArea(box);
  if (!SDL_IntersectRect(&drawn, &area, &drawn)) {
    SDL_SetRenderTarget(renderer_, worldTarget_);
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (lightMap_) {
    // The light map's texels over the drawn pixels, whole texels (a little more, which is
    // transparent) so that they stay lined up with the world.
    const int ox = static_cast<int>(std::lround(box.x)), oy = static_cast<int>(std::lround(box.y));
    constexpr int s = kGpuLightScale;
    auto down = [](int v) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
    int tx0 = down(drawn.x - ox), ty0 = down(drawn.y - oy);
    int tx1 = down(drawn.x + drawn.w - ox + s - 1), ty1 = down(drawn.y + drawn.h - oy + s - 1);
    SDL_Rect texels{tx0, ty0, tx1 - tx0, ty1 - ty0};
    SDL_Rect cover = LightCover(box, texels);
    SDL_SetTextureBlendMode(lightMap_, SDL_BLENDMODE_MOD);
    SDL_RenderCopy(renderer_, lightMap_, &texels, &cover);
  }
  SDL_SetRenderTarget(renderer_, worldTarget_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, layer_, &drawn, &drawn);
}

SDL_Rect SdlRenderBackend::LayerArea(const Rect& box) {
  int x0 = static_cast<int>(std::floor(box.x)), y0 = static_cast<int>(std::floor(box.y));
  int x1 = static_cast<int>(std::ceil(box.x + box.w)), y1 = static_cast<int>(std::ceil(box.y + box.h));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool SdlRenderBackend::BeginBloom(int width, int height) {
  if (bloomFailed_) return false;
  if (!bloomScene_ || width != bloomW_ || height != bloomH_) {
    DestroyBloom();
    bloomW_ = width;
    bloomH_ = height;
    bloomScene_ = MakeBloomTarget(width, height);
    if (!bloomScene_) {
      FailBloom();
      return false;
    }
  }
  worldTarget_ = bloomScene_;
  SDL_SetRenderTarget(renderer_, worldTarget_);
  return true;
}

SDL_Texture* SdlRenderBackend::MakeBloomTarget(int w, int h) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
  if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void SdlRenderBackend::FailBloom() {
  Log::Warning(std::string("post-processing: no render target, the bloom is off: ") + SDL_GetError());
  DestroyBloom();
  bloomFailed_ = true;
}

bool SdlRenderBackend::ShaderBloom() {
  if (!glPostTried_) {
    glPostTried_ = true;
    std::string why;
    glPost_ = GlPost::Make(renderer_, bloomScene_, &why);
    if (!glPost_ && rendererName() == "opengl")
      Log::Warning("post-processing: the bloom keeps the renderer's fixed passes: " + why);
  }
  if (!glPost_) return false;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::string why;
  if (glPost_->Bloom(bloomScene_, bloomW_, bloomH_, &why)) return true;
  Log::Warning("post-processing: the shader bloom failed, the renderer's fixed passes take over: " + why);
  glPost_.reset();
  return false;
}

bool SdlRenderBackend::MakeFixedBloom() {
  if (bloomTemp_) return true;
  bloomTemp_ = MakeBloomTarget(bloomW_ >> 1, bloomH_ >> 1);
  bloomBright_ = MakeBloomTarget(bloomW_ >> 1, bloomH_ >> 1);
  bloomQuarter_ = MakeBloomTarget(bloomW_ >> 2, bloomH_ >> 2);
  bloomEighth_ = MakeBloomTarget(bloomW_ >> 3, bloomH_ >> 3);
  if (!bloomTemp_ || !bloomBright_ || !bloomQuarter_ || !bloomEighth_) return false;
  // A copy that squares what it copies (source times itself) takes one pass; renderers
  // without custom blending square by a copy and a multiply of it onto itself.
  squareBlend_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
  squareInOne_ = SDL_SetTextureBlendMode(bloomTemp_, squareBlend_) == 0;
  return true;
}

void SdlRenderBackend::EndBloom() {
  worldTarget_ = nullptr;
  if (ShaderBloom()) return;
  auto copy = [&](SDL_Texture* to, SDL_Texture* from, SDL_BlendMode mode) {
    if (to) SDL_SetRenderTarget(renderer_, to);
    SDL_SetTextureBlendMode(from, mode);
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
  };
  if (!MakeFixedBloom()) {
    // The world still goes to the output, without its glow, this once.
    SDL_Texture* scene = bloomScene_;
    bloomScene_ = nullptr;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    copy(nullptr, scene, SDL_BLENDMODE_NONE);
    SDL_DestroyTexture(scene);
    FailBloom();
    return;
  }
  // `to` = `from` squared, channel by channel (both the same size, or `from` larger and
  // averaged down by the smooth filter first).
  auto square = [&](SDL_Texture* to, SDL_Texture* from) {
    if (squareInOne_) {
      copy(to, from, squareBlend_);
    } else {
      copy(to, from, SDL_BLENDMODE_NONE);
      copy(nullptr, from, SDL_BLENDMODE_MOD);
    }
  };
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The bright pass, at half size: each channel to the fourth power (the scene averaged down
  // and squared, then squared again). Strokes at full strength keep most of it, the night
  // floor (below a quarter) drops out.
  if (squareInOne_) {
    square(bloomTemp_, bloomScene_);
  } else {
    copy(bloomBright_, bloomScene_, SDL_BLENDMODE_NONE);
    square(bloomTemp_, bloomBright_);
  }
  square(bloomBright_, bloomTemp_);
  // The blur: halving with smooth filtering, twice. (Adding the eighth into the quarter first
  // would save a full-size pass but filters the wide glow twice: small bright cores lose up to
  // a fifth of their glow.)
  copy(bloomQuarter_, bloomBright_, SDL_BLENDMODE_NONE);
  copy(bloomEighth_, bloomQuarter_, SDL_BLENDMODE_NONE);

  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  copy(nullptr, bloomScene_, SDL_BLENDMODE_NONE);
  // A tight glow from the quarter size and a wide one from the eighth.
  copy(nullptr, bloomQuarter_, SDL_BLENDMODE_ADD);
  copy(nullptr, bloomEighth_, SDL_BLENDMODE_ADD);
}

void SdlRenderBackend::DestroyBloom() {
  if (worldTarget_ && renderer_) SDL_SetRenderTarget(renderer_, nullptr);
  worldTarget_ = nullptr;
  for (SDL_Texture** t : {&bloomScene_, &bloomTemp_, &bloomBright_, &bloomQuarter_, &bloomEighth_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
}

bool SdlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!renderer_) return false;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    ctx_->raster().Flush();
    width = surface_->w;
    height = surface_->h;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
      std::memcpy(&rgba[static_cast<size_t>(y) * width * 4],
                  static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch,
                  static_cast<size_t>(width) * 4);
  } else {
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
  // The GPU's presented buffer cannot be read back reliably: draw the frame again.
  if (window_ && !surface_ && lastWorld_ && World::CurrentOrNull() == lastWorld_) DrawScene(*lastWorld_);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) {
    Log::Warning("screenshot '" + path + "': cannot read the frame: " + SDL_GetError());
    return false;
  }
  if (!WritePng(path, w, h, rgba.data(), w * 4)) {
    Log::Warning("screenshot '" + path + "': cannot write the file");
    return false;
  }
  return true;
}

}  // namespace platform
