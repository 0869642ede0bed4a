#include "flow/SignalLinesMaskSurvival.h"

namespace game {

void SignalLinesMaskSurvival::StartAnimating() {}
void SignalLinesMaskSurvival::StopAnimating() {}

}  // namespace game
