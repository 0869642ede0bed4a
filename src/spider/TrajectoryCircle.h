#pragma once
// The circle mark of the aim guide. It carries no behaviour: the guides find the object that
// holds it by the tag "TrajectoryCircle" and move it.
#include "platform/core/Component.h"

namespace game {

class TrajectoryCircle : public platform::Component {};

}  // namespace game
