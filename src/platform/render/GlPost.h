#pragma once
// The bloom in our own shaders, for SDL's "opengl" renderer: the world is drawn by the renderer
// into its target texture as usual; then, between the renderer's flushes, raw GL makes the glow
// from it and puts the world and its glow onto the renderer's current target in one full-size
// pass (SDL_Renderer's fixed blending needs three there, and two more at half size).
//
// The glow is the fixed passes' glow: the world averaged over 2 x 2 pixels at half size, each
// channel to the fourth power (so the dark floor drops out), that halved with smooth filtering
// to a quarter (tight glow) and an eighth (wide glow); the output is world + quarter + eighth,
// each stretched smoothly over the whole output, clamped. The fourth power is taken in floating
// point here (the fixed passes round to bytes after each square), which moves the glow by a
// level or two at most.
//
// The renderer keeps a cache of the GL state it set; everything touched here is saved before
// and put back after (attribute stacks, program, framebuffer binding), so that cache stays true.
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class GlPost {
 public:
  /// Ready to bloom on `renderer`, or nullptr with `why` set: not the "opengl" renderer, an
  /// entry point missing, a shader that does not compile or link. Makes the renderer's GL
  /// context current (through `probe`, any texture of the renderer).
  static std::unique_ptr<GlPost> Make(SDL_Renderer* renderer, SDL_Texture* probe, std::string* why);
  ~GlPost();
  GlPost(const GlPost&) = delete;
  GlPost& operator=(const GlPost&) = delete;

  /// The world in `scene` (a target texture of the renderer, `width` x `height`) and its glow
  /// onto the renderer's current target, which must be the window (output of the same size).
  /// Flushes the renderer first. False, with `why` set and nothing drawn, when the GL side
  /// cannot do it (a framebuffer that is not complete, a GL error): the caller falls back.
  bool Bloom(SDL_Texture* scene, int width, int height, std::string* why);

  struct Gl;  // the GL entry points and objects (GlPost.cpp)

 private:
  GlPost();
  bool Resize(int width, int height, std::string* why);

  std::unique_ptr<Gl> gl_;
};

}  // namespace platform
