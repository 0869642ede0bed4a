/*
 * Turns the entries of ui.json into live labels and buttons. The data is loaded once, on first
 * use, and then shared by the lookups of texts and styles. Callers pick a layout out of a panel by
 * name and pass it to a builder, which converts alignment and style to the platform's types. A
 * name that isn't found logs a warning and yields a fallback, so building goes on.
 */
#include "scenes/UiLayout.h"

#include "platform/core/Log.h"
#include "platform/ui/Ui.h"
#include "scenes/SurvivalData.h"

namespace game::ui_layout {

namespace {
constexpr content::EnumName<Align> kAlignNames[] = {
    {"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}};

template <class T>
const T& Named(const std::vector<T>& list, const std::string& name, const char* what) {
  for (const T& e : list)
    if (e.name == name) return e;
  platform::Log::Warning(std::string("Content: ui.json has no ") + what + " \"" + name + "\"");
  // One default per element type, static so that the returned reference outlives the call. A
  // missing label thus gets size 48, white and centred.
  static const T kNone{};
  return kNone;
}
}  // namespace

// The unnamed parameter only selects the overload by enum type.
std::span<const content::EnumName<Align>> Names(Align) { return kAlignNames; }

const Ui& UiData() {
  static const Ui data = content::Load<Ui>("ui.json", survival_data::PaletteContext());
  return data;
}

const std::string& Text(const std::string& key) {
  auto it = UiData().texts.find(key);
  if (it != UiData().texts.end()) return it->second;
  platform::Log::Warning("Content: ui.json has no text \"" + key + "\"");
  // Keeps each missing key so a reference to it can be returned; map nodes don't move, so earlier
  // references survive later insertions, and a repeated key reuses its entry.
  static std::map<std::string, std::string> missing;
  return missing.emplace(key, key).first->second;
}

platform::ButtonStyle Style(const std::string& name) {
  platform::ButtonStyle s;
  auto it = UiData().styles.find(name);
  if (it == UiData().styles.end()) {
    platform::Log::Warning("Content: ui.json has no style \"" + name + "\"");
    return s;
  }
  s.fill = it->second.fill;
  s.text = it->second.text;
  s.outline = it->second.outline;
  s.outlineWidth = it->second.outlineWidth;
  s.cornerRadius = it->second.cornerRadius;
  s.fontSize = it->second.fontSize;
  return s;
}

platform::TextAlign ToTextAlign(Align a) {
  return a == Align::Left    ? platform::TextAlign::Left
         : a == Align::Right ? platform::TextAlign::Right
                             : platform::TextAlign::Center;
}

const LabelLayout& LabelOf(const PanelLayout& panel, const std::string& name) {
  return Named(panel.labels, name, "label");
}

const ButtonLayout& ButtonOf(const PanelLayout& panel, const std::string& name) {
  return Named(panel.buttons, name, "button");
}

platform::Label* MakeLabel(platform::GameObject* parent, const LabelLayout& l) {
  return platform::Ui::MakeLabel(parent, l.name, l.at, l.text, l.size, l.color, ToTextAlign(l.align));
}

platform::Button* MakeButton(platform::GameObject* parent, const ButtonLayout& b) {
  platform::ButtonStyle style = Style(b.style);
  // Changes this button's copy only; the shared style keeps its size.
  if (b.fontSize) style.fontSize = *b.fontSize;
  return platform::Ui::MakeButton(parent, b.name, b.at, b.size, b.text, style);
}

std::map<std::string, platform::Label*> MakeLabels(platform::GameObject* parent, const PanelLayout& panel) {
  std::map<std::string, platform::Label*> out;
  // With duplicate names every label is built, but the map keeps the last.
  for (const LabelLayout& l : panel.labels) out[l.name] = MakeLabel(parent, l);
  return out;
}

}  // namespace game::ui_layout
