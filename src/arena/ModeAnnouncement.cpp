/*
 * Turns each enable of this component into one ModeBanner::Show call.
 */
#include "arena/ModeAnnouncement.h"

namespace game {

void ModeAnnouncement::OnEnable() {
  if (banner) banner->Show(text, color);
}

}  // namespace game
