// Compares two pictures of the same size (look-book shots before and after a change to the
// drawing): prints the PSNR over the colour channels, the largest channel difference and the
// share of pixels that differ by more than 8 of 255; optionally writes them side by side with
// a third panel that shows the difference four times amplified.
//
//   silkloop_imagediff BEFORE.png AFTER.png [SIDE_BY_SIDE.png]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "platform/render/PngWriter.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s BEFORE.png AFTER.png [SIDE_BY_SIDE.png]\n", argv[0]);
    return 2;
  }
  int w[2], h[2], n = 0;
  // Freed on every way out.
  std::unique_ptr<unsigned char, void (*)(void*)> img[2] = {{nullptr, stbi_image_free}, {nullptr, stbi_image_free}};
  for (int i = 0; i < 2; ++i) {
    img[i].reset(stbi_load(argv[1 + i], &w[i], &h[i], &n, 4));
    if (!img[i]) {
      std::fprintf(stderr, "%s: cannot read\n", argv[1 + i]);
      return 2;
    }
  }
  if (w[0] != w[1] || h[0] != h[1]) {
    std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", w[0], h[0], w[1], h[1]);
    return 2;
  }
  const int W = w[0], H = h[0];
  double sum = 0;
  int worst = 0;
  long differing = 0;
  std::vector<unsigned char> side(static_cast<size_t>(W) * 3 * H * 4);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const unsigned char* a = img[0].get() + (static_cast<size_t>(y) * W + x) * 4;
      const unsigned char* b = img[1].get() + (static_cast<size_t>(y) * W + x) * 4;
      int pixelWorst = 0;
      unsigned char* row = &side[(static_cast<size_t>(y) * W * 3) * 4];
      for (int k = 0; k < 3; ++k) {
        int d = std::abs(a[k] - b[k]);
        sum += static_cast<double>(d) * d;
        pixelWorst = std::max(pixelWorst, d);
        row[(x)*4 + k] = a[k];
        row[(W + x) * 4 + k] = b[k];
        row[(2 * W + x) * 4 + k] = static_cast<unsigned char>(std::min(255, d * 4));
      }
      row[x * 4 + 3] = row[(W + x) * 4 + 3] = row[(2 * W + x) * 4 + 3] = 255;
      worst = std::max(worst, pixelWorst);
      if (pixelWorst > 8) ++differing;
    }
  double mse = sum / (3.0 * W * H);
  double psnr = mse > 0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : INFINITY;
  std::printf("psnr_db %.2f max_diff %d differing_pct %.3f\n", psnr, worst, 100.0 * differing / (double(W) * H));
  if (argc == 4 && !platform::WritePng(argv[3], W * 3, H, side.data(), W * 3 * 4)) {
    std::fprintf(stderr, "%s: cannot write\n", argv[3]);
    return 2;
  }
  return 0;
}
