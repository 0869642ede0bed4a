#include "platform/render/PngWriter.h"

// The one place that compiles stb_image_write; its code is not ours to keep warning-free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, int stride) {
  if (width <= 0 || height <= 0 || !rgba || path.empty()) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba, stride) != 0;
}

}  // namespace platform
