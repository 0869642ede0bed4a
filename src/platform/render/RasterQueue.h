#pragma once
// The software frame drawn on several cores. The rasteriser's calls are recorded as commands
// and replayed at a flush over horizontal bands of their target, the bands shared out among a
// small pool of workers that lives as long as the process. Each band runs every command that
// reaches its rows, in the order recorded, with the command's clip cut to the band: a pixel
// sees the same operations in the same order as when they are run at once, and since no
// operation's result for a pixel depends on the clip, the bytes are the same. So the edges may
// fall anywhere: they are cut where the queued commands' cost (each one's width on a row, and a
// little for setting it up there) adds up to an equal share, so rows crowded with enemies or
// glows get thinner bands, and the workers and the calling thread take the bands from a counter
// as they come free. What a band repeats is small: a triangle that crosses a band edge is set
// up again in each band it reaches (one outside a band's rows is passed over before any set-up),
// and each band's halos fill one small row beyond its own on either side; a heavy frame over
// eight threads runs about 6 % more instructions than on one.
//
// Targets of one height share the bands (the frame, its light map and its layer): a band runs
// the commands of each on the same rows, so a command that reads another of them on the rows
// it draws (the light multiplied in, the layer composited) reads what the band has just made
// there. A command for a target of another height flushes what is queued first, and so does
// one that reads a queued target on other rows (a light map placed lower), and so does a
// command for a surface that a queued command reads on other rows. The quarter-size halos are
// one command whose bands each fill the small rows they read (SoftwareRasterizer::AddHalos), and
// text is copied from its texture's pixels (BlitText), so neither waits for anything.
// Whoever reads or writes a target by other means (SDL's own text drawing, a screenshot, an
// upload, pixels read back) flushes first.
//
// With one thread (SILKLOOP_RASTER_THREADS=1, or the web build without threads) every call is
// run at once, as SoftwareRasterizer's own.
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/render/DrawContext.h"
#include "platform/render/SoftwareRasterizer.h"

struct SDL_Surface;

namespace platform {

class RasterQueue {
 public:
  /// `threads` 0: DefaultThreads().
  explicit RasterQueue(int threads = 0);
  /// What is still queued is dropped, not drawn: its targets may be gone already.
  ~RasterQueue();
  RasterQueue(const RasterQueue&) = delete;
  RasterQueue& operator=(const RasterQueue&) = delete;

  /// SILKLOOP_RASTER_THREADS when set (1 to 64), else the processor's threads up to kMaxThreads;
  /// always 1 in a build without threads.
  static int DefaultThreads();
  static constexpr int kMaxThreads = 8;
  int threads() const { return threads_; }
  /// Flushes first.
  void SetThreads(int threads);
  /// A flush whose commands cover fewer pixels than this (their boxes added up) runs on the
  /// calling thread: waking the workers costs more.
  int64_t minParallelPixels = int64_t{24} * 1024;
  /// Bands per thread: a few more bands than threads even out rows that cost more.
  int bandsPerThread = 3;
  /// Band edges from what the queued commands cost on each row (false: bands of equal height).
  bool balanceBands = true;
  /// Where the last banded flush cut its bands: row 0, the edges, the height (for tests).
  const std::vector<int>& bandEdges() const { return bandEdges_; }

  // SoftwareRasterizer's calls, queued. Vertices and indices are copied; sprite pixels and
  // the surfaces read must stay as they are until the flush. Triangles are queued in runs of
  // 24, each boxed by the vertices from its lowest index to its highest (the batches number
  // them in drawing order), or by the vertices it names where its indices spread wider.
  void Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* vertices, const int* indices, int indexCount,
            BlendMode blend);
  void Glow(SDL_Surface* target, const SDL_Rect& clip, float centerX, float centerY, float radius, SDL_Color color,
            BlendMode blend);
  void Multiply(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* light);
  void BlitSprite(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* sprite, int width, int height, int stride,
                  Vec2 origin, Vec2 uAxis, Vec2 vAxis, SDL_Color tint, BlendMode blend, const SDL_Rect* used = nullptr);
  void AddEnlarged(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* small, const SDL_Rect& smallUsed);
  void Clear(SDL_Surface* target, SDL_Color color);
  void Clear(SDL_Surface* target, SDL_Color color, const SDL_Rect& area);
  void CompositePremultiplied(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* layer);
  void AddHalos(SDL_Surface* target, const SDL_Rect& area, int smallWidth, int smallHeight,
                const SoftwareRasterizer::Halo* halos, int count, const SDL_Rect& smallUsed);
  void BlitText(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* argb, int width, int height, int stride,
                const SDL_Rect& dst, SDL_Color mod, BlendMode blend);

  /// Run what is queued; on return the target holds it all.
  void Flush();
  bool empty() const { return commands_.empty(); }
  /// Flushes so far that ran over bands (for tests and counters).
  uint64_t bandedFlushes() const { return bandedFlushes_; }

 private:
  enum class Op : uint8_t { Triangles, Glow, Blit, Multiply, AddEnlarged, ClearAll, ClearArea, Composite, Text, Halos };
  struct Command {
    Op op = Op::ClearAll;
    BlendMode blend = BlendMode::Alpha;
    bool hasUsed = false;
    int y0 = 0, y1 = 0;         // the target rows it may change
    SDL_Rect rect{0, 0, 0, 0};  // clip or area
    SDL_Rect used{0, 0, 0, 0};  // Blit: the sprite's used texels; AddEnlarged: the small ones; Text: where
    SDL_Surface* target = nullptr;
    const SDL_Surface* source = nullptr;
    const uint32_t* sprite = nullptr;  // Blit: premultiplied texels; Text: ARGB8888 ones
    int w = 0, h = 0, stride = 0;
    int first = 0, count = 0, vertexBase = 0;  // Triangles: indices_[first, first + count); Halos: halos_
    Vec2 origin, uAxis, vAxis;                 // Glow: centre in origin, radius in uAxis.x
    SDL_Color color{0, 0, 0, 0};
  };
  /// A command for `target` is next, reading `reads` (if any) on the rows it draws
  /// (`readsSameRows`) or on others: flush first when it cannot share the queued bands. False
  /// when the call is to run at once (one thread, or a target the bands cannot share).
  bool Queue(SDL_Surface* target, const SDL_Surface* reads = nullptr, bool readsSameRows = true);
  /// Queue `c` when it reaches rows [y0, y1) and columns [x0, x1) of the target.
  void Push(Command& c, int x0, int y0, int x1, int y1);
  void Run(const Command& c, int rowBegin, int rowEnd) const;
  void RunBand(int rowBegin, int rowEnd) const;
  /// bandEdges_ for `bands` bands of the queued rows.
  void SplitBands(int bands);
  /// A command's cost on one row beyond its width in pixels.
  static constexpr int64_t kRowSetUp = 16;

  int threads_ = 1;
  SDL_Surface* target_ = nullptr;  // of the command being queued
  int height_ = 0;                 // the queued targets' height
  std::vector<const SDL_Surface*> targets_;
  std::vector<const SDL_Surface*> readElsewhere_;  // read by queued commands on other rows
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SoftwareRasterizer::Halo> halos_;
  std::vector<int64_t> rowCost_;  // per row, as differences: + at a command's first row, - past its last
  std::vector<int> bandEdges_;
  int64_t pixels_ = 0;
  uint64_t bandedFlushes_ = 0;
};

}  // namespace platform
