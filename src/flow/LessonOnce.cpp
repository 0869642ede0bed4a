/*
 * Makes the lesson a one-time event: the first enable sets a flag, then clears the triggers held
 * by the hoops and the tutorial.
 */
#include "flow/LessonOnce.h"

#include "arena/HoopRotation.h"
#include "arena/ShowControlsFirstTime.h"
#include "platform/core/World.h"

namespace game {

void LessonOnce::OnEnable() {
  if (shown_) return;
  shown_ = true;
  for (HoopRotation* hoop : world().FindObjectsOfType<HoopRotation>(true)) hoop->isFirstTimeCollecting = false;
  if (auto* tutorial = world().FindObjectOfType<ShowControlsFirstTime>()) tutorial->lessonCard = {};
}

}  // namespace game
