/*
 * Polls the count and switches the badge only when its state must change; at 0 the label keeps its
 * last text.
 */
#include "flow/CountBadge.h"

#include <string>

namespace game {

void CountBadge::Refresh() {
  const int n = count ? count() : 0;
  if (badge && badge->activeSelf() != (n > 0)) badge->SetActive(n > 0);
  if (text && n > 0) text->text = std::to_string(n);
}

}  // namespace game
