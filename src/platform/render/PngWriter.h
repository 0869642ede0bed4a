#pragma once
// PNG files from RGBA pixels (stb_image_write).
#include <cstdint>
#include <string>

namespace platform {

/// Write `width` x `height` RGBA rows (`stride` bytes apart) to `path`. False on failure.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, int stride);

}  // namespace platform
