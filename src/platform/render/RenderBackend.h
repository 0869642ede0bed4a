#pragma once
// The SDL back-end: a window (GPU renderer where there is one, software otherwise) or a
// window-less software target for headless runs; draws a world's frame and takes PNG shots.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class ColorRemap;
class World;

struct RenderSettings {
  int width = 540;  // window (or headless target) size in pixels
  int height = 960;
  bool fullscreen = false;
  bool headless = false;
  bool preferSoftware = false;
  std::string title = "Silkloop";
  std::string fontPath;  // empty: DejaVu Sans Bold found on the system (SILKLOOP_FONT overrides)
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// nullptr and `error` set when no window or renderer can be made.
  static std::unique_ptr<RenderBackend> Create(const RenderSettings& settings, std::string* error);

  /// Draw the world as the frame's picture (world under its camera, lights, then the canvas),
  /// letterboxed into the output; presents when there is a window.
  virtual void RenderFrame(World& world) = 0;
  /// Save the last rendered frame as PNG. False (and logged) on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  /// The window changed size (pixels); 1 x 1 is allowed.
  virtual void Resize(int width, int height) = 0;
  /// Window pixel to logical canvas pixel (through the letterbox).
  virtual Vec2 WindowToCanvas(Vec2 windowPixel) const = 0;
  virtual SDL_Window* window() const = 0;
  /// "opengl", "software", … for the start-up line.
  virtual std::string rendererName() const = 0;
  /// Post-processing (glow) on or off.
  virtual void SetPostProcessing(bool on) = 0;
  /// A colour remap of every finished frame (the colour-blind-safe palette), or none.
  /// Taken by value: a back-end that keeps the remap moves it in.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): this default keeps nothing.
  virtual void SetColorRemap(std::shared_ptr<const ColorRemap> remap) {}
  /// The last rendered frame as opaque RGBA rows (width x 4 bytes each). False on failure (and
  /// for back-ends that cannot read back).
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) { return false; }
  /// Looks kept as sprites and drawn as quads (on by default; SILKLOOP_SPRITES=0 starts with
  /// them off), or painted as shapes every frame.
  virtual void SetLookSprites(bool on) {}
  /// How many looks are kept as sprites now.
  virtual size_t LookSpriteCount() const { return 0; }
};

}  // namespace platform
