#pragma once
// The data files under assets/, turned into one generated source at build time. The table is
// constant-initialised, so it may be read during static initialisation (the palette is).
#include <span>
#include <string_view>

namespace game::content {

struct EmbeddedFile {
  std::string_view path;  // under assets/, with '/' separators
  std::string_view text;
};

/// Defined in the generated EmbeddedFiles.cpp (cmake/EmbedAssets.cmake).
std::span<const EmbeddedFile> EmbeddedFiles();

}  // namespace game::content
