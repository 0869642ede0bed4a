/*
 * Loads the eye settings from eyes.json and translates between easing names, the Easing enum and
 * the platform's eases. A new easing needs both a row in the name table and a case in ToEase.
 */
#include "scenes/EyesData.h"

#include "scenes/SurvivalData.h"

namespace game::eyes_data {

namespace {
constexpr content::EnumName<Easing> kEasingNames[] = {
    {"linear", Easing::Linear},         {"inQuad", Easing::InQuad},      {"outQuad", Easing::OutQuad},
    {"inOutQuad", Easing::InOutQuad},   {"inCubic", Easing::InCubic},    {"outCubic", Easing::OutCubic},
    {"inOutCubic", Easing::InOutCubic}, {"inOutSine", Easing::InOutSine}};
}  // namespace

// The argument's value is ignored; its type alone selects this overload.
std::span<const content::EnumName<Easing>> Names(Easing) { return kEasingNames; }

platform::Ease ToEase(Easing e) {
  switch (e) {
    case Easing::Linear:
      return platform::Ease::Linear;
    case Easing::InQuad:
      return platform::Ease::InQuad;
    case Easing::OutQuad:
      return platform::Ease::OutQuad;
    case Easing::InOutQuad:
      return platform::Ease::InOutQuad;
    case Easing::InCubic:
      return platform::Ease::InCubic;
    case Easing::OutCubic:
      return platform::Ease::OutCubic;
    case Easing::InOutCubic:
      return platform::Ease::InOutCubic;
    case Easing::InOutSine:
      return platform::Ease::InOutSine;
  }
  // Reached only by a value outside the cases above.
  return platform::Ease::InOutQuad;
}

const Eyes& EyesData() {
  // Loaded on the first call, then shared; later edits to the file aren't picked up.
  static const Eyes data = content::Load<Eyes>("eyes.json", survival_data::PaletteContext());
  return data;
}

}  // namespace game::eyes_data
