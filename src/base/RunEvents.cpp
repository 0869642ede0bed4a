/*
 * Defines the shared level-run reference; the survival interface has none.
 */
#include "base/RunEvents.h"

namespace game {

platform::Ref<LevelRunEvents> LevelRunEvents::instance;

}  // namespace game
