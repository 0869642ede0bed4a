#include "platform/render/RasterQueue.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/SoftwareRasterizer.h"

// The web build without threads keeps drawing at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define SILKLOOP_RASTER_SERIAL 1
#endif

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#if !defined(SILKLOOP_RASTER_SERIAL)
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#endif

namespace platform {
namespace {

#if !defined(SILKLOOP_RASTER_SERIAL)
inline void Pause() {
#if defined(__SSE2__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

/// Workers that share out the jobs of one Run at a time with the calling thread. They spin a
/// little after a job (a frame flushes several times in a row) and then sleep until the next.
class BandPool {
 public:
  /// Made at the first banded flush and kept to the end of the process (its workers sleep
  /// between frames and end with it).
  static BandPool& Get() {
    static BandPool* pool = new BandPool;
    return *pool;
  }
  /// Run `job(0)` ... `job(jobs - 1)` on at least `threads` threads (the caller among them),
  /// each exactly once; returns when all are done.
  void Run(int jobs, int threads, const std::function<void(int)>& job) {
    std::lock_guard<std::mutex> running(running_);
    for (; workers_ + 1 < threads; ++workers_) std::thread([this] { Work(); }).detach();
    job_ = &job;
    done_.store(0, std::memory_order_relaxed);
    // The job count rides in the ticket with the next job's number: a worker that takes a
    // ticket late, from a run already over, finds the number beyond the count and leaves.
    ticket_.store(static_cast<uint64_t>(jobs) << 32, std::memory_order_release);
    generation_.fetch_add(1, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) > 0) {
      std::lock_guard<std::mutex> lock(sleep_);
      wake_.notify_all();
    }
    TakeJobs();
    // A worker may be off its core (a busy machine): past a short spin, the core is given up.
    for (int k = 0; done_.load(std::memory_order_acquire) < jobs; ++k) {
      if (k < 4096)
        Pause();
      else
        std::this_thread::yield();
    }
  }

 private:
  BandPool() = default;

  void TakeJobs() {
    for (;;) {
      const uint64_t t = ticket_.fetch_add(1, std::memory_order_acq_rel);
      const auto jobs = static_cast<uint32_t>(t >> 32), n = static_cast<uint32_t>(t);
      if (n >= jobs) return;
      (*job_)(static_cast<int>(n));
      done_.fetch_add(1, std::memory_order_acq_rel);
    }
  }

  void Work() {
    uint64_t seen = generation_.load(std::memory_order_acquire);
    for (;;) {
      auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(1000);
      for (int k = 1; generation_.load(std::memory_order_acquire) == seen; ++k) {
        Pause();
        if (k % 256 == 0 && std::chrono::steady_clock::now() > until) {
          std::unique_lock<std::mutex> lock(sleep_);
          sleepers_.fetch_add(1, std::memory_order_seq_cst);
          wake_.wait(lock, [&] { return generation_.load(std::memory_order_seq_cst) != seen; });
          sleepers_.fetch_sub(1, std::memory_order_seq_cst);
        }
      }
      seen = generation_.load(std::memory_order_acquire);
      TakeJobs();
    }
  }

  std::mutex running_;  // one Run at a time
  int workers_ = 0;
  const std::function<void(int)>* job_ = nullptr;
  std::atomic<uint64_t> ticket_{0};  // job count << 32 | next job
  std::atomic<int> done_{0};
  std::atomic<uint64_t> generation_{0};
  std::atomic<int> sleepers_{0};
  std::mutex sleep_;
  std::condition_variable wake_;
};
#endif

int TargetHeight(const SDL_Surface* s) { return s ? s->h : 0; }

/// `clip` cut to the rows [rowBegin, rowEnd).
SDL_Rect Rows(const SDL_Rect& clip, int rowBegin, int rowEnd) {
  const int y0 = std::max(clip.y, rowBegin), y1 = std::min(clip.y + clip.h, rowEnd);
  return {clip.x, y0, clip.w, std::max(y1 - y0, 0)};
}

/// floor / ceil of a coordinate for a box, wide of any target when not finite.
int Low(float v) { return std::isfinite(v) && v > -1e7f ? static_cast<int>(std::floor(v)) - 1 : -(1 << 30); }
int High(float v) { return std::isfinite(v) && v < 1e7f ? static_cast<int>(std::ceil(v)) + 2 : 1 << 30; }

/// Widens the box (lo, hi) by the positions of `n` vertices in a row. min and max pass NaNs by
/// (a NaN is never less or greater), in both forms: SSE2's min and max, given the position
/// first, keep the box's lane when either is a NaN, as std::min and std::max given the box
/// first do.
void BoxOfRange(const SDL_Vertex* v, int n, float& xlo, float& ylo, float& xhi, float& yhi) {
  int i = 0;
#if defined(__SSE2__)
  // Two vertices at once: x, y of one in the low lanes, of the next in the high ones.
  __m128 lo = _mm_setr_ps(xlo, ylo, xlo, ylo), hi = _mm_setr_ps(xhi, yhi, xhi, yhi);
  for (; i + 1 < n; i += 2) {
    __m128 p = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&v[i].position));
    p = _mm_loadh_pi(p, reinterpret_cast<const __m64*>(&v[i + 1].position));
    lo = _mm_min_ps(p, lo);
    hi = _mm_max_ps(p, hi);
  }
  // Fold the high lanes onto the low ones.
  lo = _mm_min_ps(_mm_movehl_ps(lo, lo), lo);
  hi = _mm_max_ps(_mm_movehl_ps(hi, hi), hi);
  alignas(16) float l[4], h[4];
  _mm_store_ps(l, lo);
  _mm_store_ps(h, hi);
  xlo = l[0];
  ylo = l[1];
  xhi = h[0];
  yhi = h[1];
#endif
  for (; i < n; ++i) {
    xlo = std::min(xlo, v[i].position.x);
    ylo = std::min(ylo, v[i].position.y);
    xhi = std::max(xhi, v[i].position.x);
    yhi = std::max(yhi, v[i].position.y);
  }
}

}  // namespace

RasterQueue::RasterQueue(int threads) { SetThreads(threads); }

RasterQueue::~RasterQueue() = default;

int RasterQueue::DefaultThreads() {
#if defined(SILKLOOP_RASTER_SERIAL)
  return 1;
#else
  if (const char* env = std::getenv("SILKLOOP_RASTER_THREADS"); env && *env) {
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    if (end && *end == '\0' && n >= 1 && n <= 64) return static_cast<int>(n);
  }
  const unsigned hw = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(hw), 1, kMaxThreads);
#endif
}

void RasterQueue::SetThreads(int threads) {
  Flush();
#if defined(SILKLOOP_RASTER_SERIAL)
  threads_ = 1;
  (void)threads;
#else
  threads_ = std::clamp(threads > 0 ? threads : DefaultThreads(), 1, 64);
#endif
}

bool RasterQueue::Queue(SDL_Surface* target, const SDL_Surface* reads, bool readsSameRows) {
  const bool bandable = threads_ > 1 && target && target->pixels && target->format->format == SDL_PIXELFORMAT_RGBA32;
  if (!commands_.empty()) {
    auto holds = [](const std::vector<const SDL_Surface*>& list, const SDL_Surface* s) {
      return std::find(list.begin(), list.end(), s) != list.end();
    };
    // Targets of one height share the bands. A surface read on rows of its own (not those
    // being drawn) must be complete before it is read and left alone until the flush.
    if (!bandable || target->h != height_ || holds(readElsewhere_, target) ||
        (reads && !readsSameRows && holds(targets_, reads)))
      Flush();
  }
  if (!bandable) return false;
  height_ = target->h;
  target_ = target;
  if (std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
  if (reads && !readsSameRows) readElsewhere_.push_back(reads);
  return true;
}

void RasterQueue::Push(Command& c, int x0, int y0, int x1, int y1) {
  c.y0 = std::max(y0, 0);
  c.y1 = std::min(y1, TargetHeight(target_));
  x0 = std::max(x0, 0);
  x1 = std::min(x1, target_->w);
  if (c.y1 <= c.y0 || x1 <= x0) return;
  pixels_ += static_cast<int64_t>(c.y1 - c.y0) * (x1 - x0);
  // What the command costs on each of its rows, for the band edges: its width, and a little
  // for setting it up on the row.
  if (rowCost_.size() != static_cast<size_t>(height_) + 1) rowCost_.assign(static_cast<size_t>(height_) + 1, 0);
  const int64_t perRow = (x1 - x0) + kRowSetUp;
  rowCost_[static_cast<size_t>(c.y0)] += perRow;
  rowCost_[static_cast<size_t>(c.y1)] -= perRow;
  c.target = target_;
  commands_.push_back(c);
}

void RasterQueue::Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* vertices, const int* indices,
                       int indexCount, BlendMode blend) {
  if (!Queue(target)) {
    SoftwareRasterizer::Draw(target, clip, vertices, indices, indexCount, blend);
    return;
  }
  if (!vertices || !indices || indexCount < 3) return;
  const int base = static_cast<int>(vertices_.size());
  const int first = static_cast<int>(indices_.size());
  indices_.insert(indices_.end(), indices, indices + indexCount);
  // Runs of triangles with boxes of their own: a band skips the runs it does not reach. A
  // run's box is that of the vertices from its lowest index to its highest: the batches number
  // their vertices in drawing order, so those are about the run's own, read in a row. A run
  // whose indices spread wider than its length goes through the vertices it names instead.
  constexpr int kRun = 3 * 24;
  int used = 0;
  Command c;  // made once: a command is wide, and only its triangles and box change per run
  c.op = Op::Triangles;
  c.blend = blend;
  c.rect = clip;
  c.vertexBase = base;
  for (int at = 0; at + 2 < indexCount; at += kRun) {
    const int count = std::min(kRun, indexCount - at) / 3 * 3;
    const int* run = indices + at;
    int lo = run[0], hi = run[0];
    for (int i = 1; i < count; ++i) {
      lo = std::min(lo, run[i]);
      hi = std::max(hi, run[i]);
    }
    used = std::max(used, hi + 1);
    // A triangle with a corner that is not a number is not drawn (SoftwareRasterizer skips
    // corners that are not finite), so NaNs are left out of the box (min and max pass them by);
    // an infinity widens it to the whole target.
    float xmin = 1e30f, xmax = -1e30f, ymin = 1e30f, ymax = -1e30f;
    auto take = [&](const SDL_FPoint& p) {
      xmin = std::min(xmin, p.x);
      xmax = std::max(xmax, p.x);
      ymin = std::min(ymin, p.y);
      ymax = std::max(ymax, p.y);
    };
    if (hi - lo < count)
      BoxOfRange(vertices + lo, hi - lo + 1, xmin, ymin, xmax, ymax);
    else
      for (int i = 0; i < count; ++i) take(vertices[run[i]].position);
    if (!(xmin <= xmax && ymin <= ymax)) continue;  // no corner is a number: nothing to draw
    c.first = first + at;
    c.count = count;
    Push(c, std::max(Low(xmin), clip.x), std::max(Low(ymin), clip.y), std::min(High(xmax), clip.x + clip.w),
         std::min(High(ymax), clip.y + clip.h));
  }
  vertices_.insert(vertices_.end(), vertices, vertices + used);
}

void RasterQueue::Glow(SDL_Surface* target, const SDL_Rect& clip, float centerX, float centerY, float radius,
                       SDL_Color color, BlendMode blend) {
  if (!Queue(target)) {
    SoftwareRasterizer::Glow(target, clip, centerX, centerY, radius, color, blend);
    return;
  }
  Command c;
  c.op = Op::Glow;
  c.blend = blend;
  c.rect = clip;
  c.origin = {centerX, centerY};
  c.uAxis = {radius, 0.0f};
  c.color = color;
  Push(c, std::max(Low(centerX - radius), clip.x), std::max(Low(centerY - radius), clip.y),
       std::min(High(centerX + radius), clip.x + clip.w), std::min(High(centerY + radius), clip.y + clip.h));
}

void RasterQueue::Multiply(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* light) {
  if (!light || !Queue(target, light, area.y == 0)) {
    SoftwareRasterizer::Multiply(target, area, light);
    return;
  }
  Command c;
  c.op = Op::Multiply;
  c.rect = area;
  c.source = light;
  Push(c, area.x, area.y, area.x + std::min(area.w, light->w), area.y + std::min(area.h, light->h));
}

void RasterQueue::BlitSprite(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* sprite, int width, int height,
                             int stride, Vec2 origin, Vec2 uAxis, Vec2 vAxis, SDL_Color tint, BlendMode blend,
                             const SDL_Rect* used) {
  if (!Queue(target)) {
    SoftwareRasterizer::BlitSprite(target, clip, sprite, width, height, stride, origin, uAxis, vAxis, tint, blend,
                                   used);
    return;
  }
  Command c;
  c.op = Op::Blit;
  c.blend = blend;
  c.rect = clip;
  c.sprite = sprite;
  c.w = width;
  c.h = height;
  c.stride = stride;
  c.origin = origin;
  c.uAxis = uAxis;
  c.vAxis = vAxis;
  c.color = tint;
  c.hasUsed = used != nullptr;
  if (used) c.used = *used;
  const Vec2 u = uAxis * static_cast<float>(width), v = vAxis * static_cast<float>(height);
  const float xs[4] = {origin.x, origin.x + u.x, origin.x + u.x + v.x, origin.x + v.x};
  const float ys[4] = {origin.y, origin.y + u.y, origin.y + u.y + v.y, origin.y + v.y};
  Push(c, std::max(Low(*std::min_element(xs, xs + 4)), clip.x), std::max(Low(*std::min_element(ys, ys + 4)), clip.y),
       std::min(High(*std::max_element(xs, xs + 4)), clip.x + clip.w),
       std::min(High(*std::max_element(ys, ys + 4)), clip.y + clip.h));
}

void RasterQueue::AddEnlarged(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* small,
                              const SDL_Rect& smallUsed) {
  if (!Queue(target, small, false)) {
    SoftwareRasterizer::AddEnlarged(target, area, small, smallUsed);
    return;
  }
  Command c;
  c.op = Op::AddEnlarged;
  c.rect = area;
  c.source = small;
  c.used = smallUsed;
  Push(c, area.x, area.y, area.x + area.w, area.y + area.h);
}

void RasterQueue::Clear(SDL_Surface* target, SDL_Color color) {
  if (!Queue(target)) {
    SoftwareRasterizer::Clear(target, color);
    return;
  }
  Command c;
  c.op = Op::ClearAll;
  c.color = color;
  Push(c, 0, 0, target->w, target->h);
}

void RasterQueue::Clear(SDL_Surface* target, SDL_Color color, const SDL_Rect& area) {
  if (!Queue(target)) {
    SoftwareRasterizer::Clear(target, color, area);
    return;
  }
  Command c;
  c.op = Op::ClearArea;
  c.color = color;
  c.rect = area;
  Push(c, area.x, area.y, area.x + area.w, area.y + area.h);
}

void RasterQueue::CompositePremultiplied(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* layer) {
  if (!Queue(target, layer, true)) {
    SoftwareRasterizer::CompositePremultiplied(target, area, layer);
    return;
  }
  Command c;
  c.op = Op::Composite;
  c.rect = area;
  c.source = layer;
  Push(c, area.x, area.y, area.x + area.w, area.y + area.h);
}

void RasterQueue::AddHalos(SDL_Surface* target, const SDL_Rect& area, int smallWidth, int smallHeight,
                           const SoftwareRasterizer::Halo* halos, int count, const SDL_Rect& smallUsed) {
  if (!Queue(target)) {
    SoftwareRasterizer::AddHalos(target, area, smallWidth, smallHeight, halos, count, smallUsed);
    return;
  }
  if (!halos || count <= 0) return;
  Command c;
  c.op = Op::Halos;
  c.rect = area;
  c.used = smallUsed;
  c.w = smallWidth;
  c.h = smallHeight;
  c.first = static_cast<int>(halos_.size());
  c.count = count;
  halos_.insert(halos_.end(), halos, halos + count);
  Push(c, area.x, area.y, area.x + area.w, area.y + area.h);
}

void RasterQueue::BlitText(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* argb, int width, int height,
                           int stride, const SDL_Rect& dst, SDL_Color mod, BlendMode blend) {
  if (!Queue(target)) {
    SoftwareRasterizer::BlitText(target, clip, argb, width, height, stride, dst, mod, blend);
    return;
  }
  Command c;
  c.op = Op::Text;
  c.blend = blend;
  c.rect = clip;
  c.used = dst;
  c.sprite = argb;
  c.w = width;
  c.h = height;
  c.stride = stride;
  c.color = mod;
  Push(c, std::max(dst.x, clip.x), std::max(dst.y, clip.y), std::min(dst.x + dst.w, clip.x + clip.w),
       std::min(dst.y + dst.h, clip.y + clip.h));
}

void RasterQueue::Run(const Command& c, int rowBegin, int rowEnd) const {
  SDL_Surface* t = c.target;
  switch (c.op) {
    case Op::Triangles:
      SoftwareRasterizer::Draw(t, Rows(c.rect, rowBegin, rowEnd), vertices_.data() + c.vertexBase,
                               indices_.data() + c.first, c.count, c.blend);
      break;
    case Op::Glow:
      SoftwareRasterizer::Glow(t, Rows(c.rect, rowBegin, rowEnd), c.origin.x, c.origin.y, c.uAxis.x, c.color, c.blend);
      break;
    case Op::Blit:
      SoftwareRasterizer::BlitSprite(t, Rows(c.rect, rowBegin, rowEnd), c.sprite, c.w, c.h, c.stride, c.origin, c.uAxis,
                                     c.vAxis, c.color, c.blend, c.hasUsed ? &c.used : nullptr);
      break;
    case Op::Multiply:
      SoftwareRasterizer::Multiply(t, c.rect, c.source, rowBegin, rowEnd);
      break;
    case Op::AddEnlarged:
      SoftwareRasterizer::AddEnlarged(t, c.rect, c.source, c.used, rowBegin, rowEnd);
      break;
    case Op::ClearAll:
      SoftwareRasterizer::Clear(t, c.color, SDL_Rect{0, rowBegin, t->w, rowEnd - rowBegin});
      break;
    case Op::ClearArea:
      SoftwareRasterizer::Clear(t, c.color, Rows(c.rect, rowBegin, rowEnd));
      break;
    case Op::Composite:
      SoftwareRasterizer::CompositePremultiplied(t, Rows(c.rect, rowBegin, rowEnd), c.source);
      break;
    case Op::Halos:
      SoftwareRasterizer::AddHalos(t, c.rect, c.w, c.h, halos_.data() + c.first, c.count, c.used, rowBegin, rowEnd);
      break;
    case Op::Text:
      SoftwareRasterizer::BlitText(t, Rows(c.rect, rowBegin, rowEnd), c.sprite, c.w, c.h, c.stride, c.used, c.color,
                                   c.blend);
      break;
  }
}

void RasterQueue::RunBand(int rowBegin, int rowEnd) const {
  if (rowEnd <= rowBegin) return;
  for (const Command& c : commands_)
    if (c.y0 < rowEnd && c.y1 > rowBegin) Run(c, rowBegin, rowEnd);
}

void RasterQueue::SplitBands(int bands) {
  const int h = height_;
  bandEdges_.assign(static_cast<size_t>(bands) + 1, h);
  bandEdges_[0] = 0;
  if (!balanceBands || rowCost_.size() != static_cast<size_t>(h) + 1) {
    for (int b = 1; b < bands; ++b) bandEdges_[static_cast<size_t>(b)] = static_cast<int>(int64_t{h} * b / bands);
    return;
  }
  // Edges where the rows' cost added up passes each band's share: rows that cost more (a
  // crowd, the glows) get thinner bands, so no band is left running alone at the end.
  int64_t total = 0;
  for (int64_t row = 0, y = 0; y < h; ++y) total += (row += rowCost_[static_cast<size_t>(y)]);
  int b = 1;
  for (int64_t row = 0, sum = 0, y = 0; y < h && b < bands; ++y) {
    sum += (row += rowCost_[static_cast<size_t>(y)]);
    while (b < bands && sum * bands >= total * b) bandEdges_[static_cast<size_t>(b++)] = static_cast<int>(y) + 1;
  }
}

void RasterQueue::Flush() {
  if (commands_.empty()) {
    target_ = nullptr;
    return;
  }
  const int h = height_;
#if !defined(SILKLOOP_RASTER_SERIAL)
  const int bands = std::min(h, threads_ * std::max(bandsPerThread, 1));
  if (pixels_ >= minParallelPixels && bands > 1) {
    ++bandedFlushes_;
    SplitBands(bands);
    BandPool::Get().Run(bands, threads_, [&](int b) {
      RunBand(bandEdges_[static_cast<size_t>(b)], bandEdges_[static_cast<size_t>(b) + 1]);
    });
  } else {
    RunBand(0, h);
  }
#else
  RunBand(0, h);
#endif
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  halos_.clear();
  std::fill(rowCost_.begin(), rowCost_.end(), 0);
  pixels_ = 0;
  target_ = nullptr;
  targets_.clear();
  readElsewhere_.clear();
}

}  // namespace platform
