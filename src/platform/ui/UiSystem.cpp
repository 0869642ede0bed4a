#include "platform/ui/UiSystem.h"

namespace platform {
// Placeholder until the widgets land.
void UiSystem::ProcessPointer() {}
bool UiSystem::Press(const std::string&) { return false; }
std::vector<std::string> UiSystem::ControlNames() const { return {}; }
}  // namespace platform
