/*
 * Loads the level scene's settings once and breaks long hints in two for the selector.
 */
#include "scenes/LevelSceneData.h"

#include "scenes/SurvivalData.h"

namespace {
// Subtracting the larger from the smaller would wrap around, since size_t is unsigned.
size_t Distance(size_t a, size_t b) { return a > b ? a - b : b - a; }
}  // namespace

namespace game::level_scene_data {

std::vector<std::string> HintLines(const std::string& hint, int lineChars) {
  if (hint.empty()) return {};
  if (static_cast<int>(hint.size()) <= lineChars) return {hint};
  const size_t middle = hint.size() / 2;
  size_t best = std::string::npos;
  // On a tie the earlier space wins: "a b c" over the limit gives "a" and "b c".
  for (size_t i = 0; i < hint.size(); ++i)
    if (hint[i] == ' ' && (best == std::string::npos || Distance(i, middle) < Distance(best, middle))) best = i;
  if (best == std::string::npos) return {hint};
  return {hint.substr(0, best), hint.substr(best + 1)};
}

const LevelScene& LevelSceneData() {
  static const LevelScene data = content::Load<LevelScene>("levels/scene.json", survival_data::PaletteContext());
  return data;
}

}  // namespace game::level_scene_data
