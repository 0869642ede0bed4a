/*
 * Maps layer names to numbers through one table of 32 slots, which is filled with the fixed names
 * on first use and grows as new names are asked for.
 */
#include "platform/core/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace platform {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  // New names start at 8, so empty slots 3, 6 and 7 are never handed out here. The first new name
  // gets 8, the next 9; when all are taken, the result falls back to 0, "Default".
  for (int i = 8; i < 32; ++i) {
    if (names[static_cast<size_t>(i)].empty()) {
      names[static_cast<size_t>(i)] = name;
      return i;
    }
  }
  Log::Error("Layers: no room for layer " + name);
  return 0;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return "";
  return Names()[static_cast<size_t>(layer)];
}

}  // namespace platform
