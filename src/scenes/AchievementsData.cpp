/*
 * Reads the achievements content on first use and looks up its parts by name, logging a warning
 * and returning a fallback when nothing matches.
 */
#include "scenes/AchievementsData.h"

#include "platform/core/Log.h"
#include "scenes/SurvivalData.h"

namespace game::achievements_data {
namespace {

constexpr const char* kFile = "meta/achievements.json";

template <class T>
const T& Named(const std::vector<T>& list, const std::string& name, const char* what) {
  // With duplicate names the first entry wins.
  for (const T& e : list)
    if (e.name == name) return e;
  platform::Log::Warning(std::string("Content: ") + kFile + " has no " + what + " \"" + name + "\"");
  // One shared default per T, static so that the returned reference outlives the call.
  static const T kNone{};
  return kNone;
}

}  // namespace

const File& Data() {
  static const File data = content::Load<File>(kFile, survival_data::PaletteContext());
  return data;
}

const std::string& RawText(const std::string& key) {
  auto it = Data().texts.find(key);
  if (it != Data().texts.end()) return it->second;
  platform::Log::Warning(std::string("Content: ") + kFile + " has no text \"" + key + "\"");
  static std::map<std::string, std::string> missing;
  // Map nodes never move, so references given out earlier survive later insertions; a repeated
  // missing key reuses its entry.
  return missing.emplace(key, key).first->second;
}

const ui_layout::LabelLayout& LabelOf(const std::vector<ui_layout::LabelLayout>& labels, const std::string& name) {
  return Named(labels, name, "label");
}

const ui_layout::ButtonLayout& ButtonOf(const std::vector<ui_layout::ButtonLayout>& buttons, const std::string& name) {
  return Named(buttons, name, "button");
}

}  // namespace game::achievements_data
