/*
 * Turns the shop's JSON files into data and drawings that scene code can use. Each accessor loads
 * its file on the first call into a function-local static and then returns that same const object,
 * so references to it can be kept while the program runs. The Names overloads give the spelling of
 * each enum value, and the converters map data shapes to the renderer's shapes.
 */
#include "scenes/ShopData.h"

#include "scenes/SurvivalData.h"

namespace game {

namespace {
using PowerUp = PlayerPowerUpsData::PowerUp;
constexpr content::EnumName<PowerUp> kPowerUpNames[] = {
    {"Freeze", PowerUp::Freeze}, {"Slice", PowerUp::Slice}, {"Shield", PowerUp::Shield}};
}  // namespace

// The unnamed argument only selects the overload by its enum type; its value is ignored. The span
// views a static array, so it does not dangle.
std::span<const content::EnumName<PlayerPowerUpsData::PowerUp>> Names(PlayerPowerUpsData::PowerUp) {
  return kPowerUpNames;
}

namespace shop_data {

namespace {
constexpr content::EnumName<ShapeKind> kShapeNames[] = {
    {"circle", ShapeKind::Circle},   {"ring", ShapeKind::Ring}, {"polygon", ShapeKind::Polygon},
    {"outline", ShapeKind::Outline}, {"line", ShapeKind::Line}, {"roundedRect", ShapeKind::RoundedRect},
    {"glow", ShapeKind::Glow}};
}  // namespace

std::span<const content::EnumName<ShapeKind>> Names(ShapeKind) { return kShapeNames; }

// Reads only the fields that the kind needs. A Circle ignores points, size and width, for example,
// and only a Line reads closed.
platform::VectorShape ToVectorShape(const Shape& s) {
  using platform::VectorShape;
  switch (s.kind) {
    case ShapeKind::Circle:
      return VectorShape::Circle(s.center, s.radius, s.color);
    case ShapeKind::Ring:
      return VectorShape::Ring(s.center, s.radius, s.width, s.color);
    case ShapeKind::Polygon:
      return VectorShape::Polygon(s.points, s.color);
    case ShapeKind::Outline:
      return VectorShape::Outline(s.points, s.width, s.color);
    case ShapeKind::Line:
      return VectorShape::Line(s.points, s.width, s.color, s.closed);
    case ShapeKind::RoundedRect:
      return VectorShape::RoundedRect(s.center, s.size, s.radius, s.color);
    case ShapeKind::Glow:
      return VectorShape::Glow(s.center, s.radius, s.color);
  }
  // Reached only when kind holds a value outside the enum. Leaving out a default case lets the
  // compiler warn when a new kind has no branch.
  return {};
}

std::vector<platform::VectorShape> ToVectorShapes(const std::vector<Shape>& shapes) {
  std::vector<platform::VectorShape> out;
  out.reserve(shapes.size());
  for (const Shape& s : shapes) out.push_back(ToVectorShape(s));
  return out;
}

const Catalogue& CatalogueData() {
  static const Catalogue data = content::Load<Catalogue>("shop/catalogue.json");
  return data;
}

const Screen& ScreenData() {
  // The palette context is taken once, on the first call, so a later palette change does not alter
  // colours already loaded here.
  static const Screen data = content::Load<Screen>("shop/screen.json", survival_data::PaletteContext());
  return data;
}

}  // namespace shop_data
}  // namespace game
