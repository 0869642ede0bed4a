#include "platform/ui/UiSystem.h"

namespace platform {
// Placeholder until the widgets land.
void UiSystem::ProcessPointer() {}
bool UiSystem::Press(const std::string&) { return false; }
std::vector<std::string> UiSystem::ControlNames() const { return {}; }
void UiSystem::DrawCanvas(DrawContext&) {}
std::vector<std::string> UiSystem::VisiblePanels() const { return {}; }
std::vector<std::pair<std::string, std::string>> UiSystem::VisibleLabels() const { return {}; }
}  // namespace platform
