// Temporary: stands in for the SDL back-end until it is merged (delete this file then).
#include "platform/render/RenderBackend.h"

namespace platform {
std::unique_ptr<RenderBackend> RenderBackend::Create(const RenderSettings&, std::string* error) {
  if (error) *error = "renderer not built";
  return nullptr;
}
}  // namespace platform
