#pragma once
// Named physics layers (at most 32) and layer masks.
#include <cstdint>
#include <string>

namespace platform {

using LayerMask = uint32_t;

class Layers {
 public:
  /// The number of a named layer, registering it on first use. "Default" is 0.
  static int NameToLayer(const std::string& name);
  /// The name of a layer number ("" when unused).
  static std::string LayerToName(int layer);
  /// A mask holding the named layers.
  template <class... Names>
  static LayerMask Mask(const Names&... names) {
    return (LayerMask{0} | ... | (LayerMask{1} << NameToLayer(names)));
  }
  static constexpr LayerMask kAll = 0xFFFFFFFFu;
};

}  // namespace platform
