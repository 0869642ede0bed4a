/*
 * Turns the look data into drawings, once for play and once for the shop. Both paths scale shapes
 * from body radii to spider units through ToVectorShape(). In play, BuildChromaGraph() bakes the
 * paint colours into a single renderer and leaves the remaining colours in a ChromaColors
 * component. In the shop, BuildChromaUi() keeps the shapes white and puts the colour on a separate
 * figure per part. LooksData() loads and checks the file on first use, and the builders read that
 * shared copy.
 */
#include "scenes/SpiderLooks.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/VectorFigure.h"
#include "scenes/ShopData.h"
#include "scenes/SurvivalData.h"
#include "spider/ChromaColors.h"

namespace game::spider_looks {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::VectorShape;

std::span<const content::EnumName<ShapeKind>> Names(ShapeKind) {
  static constexpr std::array<content::EnumName<ShapeKind>, 7> kNames = {{
      {"Circle", ShapeKind::Circle},
      {"Ring", ShapeKind::Ring},
      {"Polygon", ShapeKind::Polygon},
      {"Outline", ShapeKind::Outline},
      {"Line", ShapeKind::Line},
      {"RoundedRect", ShapeKind::RoundedRect},
      {"Glow", ShapeKind::Glow},
  }};
  return kNames;
}

const Looks& LooksData() {
  static const Looks data = [] {
    Looks looks = content::Load<Looks>("shop/looks.json", survival_data::PaletteContext());
    // One look for every skin and chroma on sale.
    const shop_data::Catalogue& sale = shop_data::CatalogueData();
    // Problems are only warned about and the looks are returned as loaded, so the code below still
    // has to check its indices and cope with a paint that is not given.
    for (const std::string& p :
         Problems(looks, static_cast<int>(sale.skins.size()), static_cast<int>(sale.chromas.size())))
      content::Warn("shop/looks.json", p);
    return looks;
  }();
  return data;
}

// Checks counts first, then goes through the skins by position, so a message leads to its place in
// the file: a third skin without a name gives "skins[2] has no name". Skins beyond the expected
// number are checked as well.
std::vector<std::string> Problems(const Looks& looks, int skins, int chromas) {
  std::vector<std::string> out;
  if (static_cast<int>(looks.skins.size()) != skins)
    out.push_back("has " + std::to_string(looks.skins.size()) + " skins, not " + std::to_string(skins));
  for (size_t s = 0; s < looks.skins.size(); ++s) {
    const Skin& skin = looks.skins[s];
    const std::string at = "skins[" + std::to_string(s) + "]";
    if (skin.name.empty()) out.push_back(at + " has no name");
    if (skin.parts.empty()) out.push_back(at + " has no parts");
    if (static_cast<int>(skin.chromas.size()) != chromas)
      out.push_back(at + " has " + std::to_string(skin.chromas.size()) + " chromas, not " + std::to_string(chromas));
    for (const Part& part : skin.parts)
      if (part.shapes.empty()) out.push_back(at + " part " + part.name + " has no shapes");
    for (size_t c = 0; c < skin.chromas.size(); ++c) {
      const Chroma& chroma = skin.chromas[c];
      if (chroma.name.empty()) out.push_back(at + ".chromas[" + std::to_string(c) + "] has no name");
      // The test runs per part, so a paint that two parts use and the chroma lacks is reported
      // twice.
      for (const Part& part : skin.parts)
        if (!chroma.paints.contains(part.paint))
          out.push_back(at + ".chromas[" + std::to_string(c) + "] gives no paint \"" + part.paint + "\"");
    }
  }
  return out;
}

namespace {

std::vector<Vec2> Scaled(const std::vector<Vec2>& points, float r) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back({p.x * r, p.y * r});
  return out;
}

// Positions, radii, widths and sizes are multiplied by `r`, while alpha is not a length and
// multiplies the paint's own: a paint at 0.8 with a shape at 0.5 draws at 0.4. A length added to
// Shape needs the same scaling here, or it would stay in body radii.
VectorShape ToVectorShape(const Shape& s, Color paint, float r) {
  const Color c = paint.WithAlpha(paint.a * s.alpha);
  const Vec2 center{s.center.x * r, s.center.y * r};
  switch (s.kind) {
    case ShapeKind::Circle:
      return VectorShape::Circle(center, s.radius * r, c);
    case ShapeKind::Ring:
      return VectorShape::Ring(center, s.radius * r, s.width * r, c);
    case ShapeKind::Polygon:
      return VectorShape::Polygon(Scaled(s.points, r), c);
    case ShapeKind::Outline:
      return VectorShape::Outline(Scaled(s.points, r), s.width * r, c);
    case ShapeKind::Line:
      return VectorShape::Line(Scaled(s.points, r), s.width * r, c, s.closed);
    case ShapeKind::RoundedRect:
      return VectorShape::RoundedRect(center, {s.size.x * r, s.size.y * r}, s.radius * r, c);
    case ShapeKind::Glow:
      return VectorShape::Glow(center, s.radius * r, c);
  }
  // The switch returns for every named kind, so this is reached only by a value outside the enum.
  return VectorShape::Circle(center, s.radius * r, c);
}

}  // namespace

std::vector<PaintedPart> Paint(const Looks& looks, int skin, int chroma, float bodyRadius) {
  std::vector<PaintedPart> out;
  // The index is tested for being negative while still signed, then compared as size_t. An unknown
  // skin or chroma yields an empty list, which callers can loop over without a special case.
  if (skin < 0 || static_cast<size_t>(skin) >= looks.skins.size()) return out;
  const Skin& s = looks.skins[static_cast<size_t>(skin)];
  if (chroma < 0 || static_cast<size_t>(chroma) >= s.chromas.size()) return out;
  const Chroma& c = s.chromas[static_cast<size_t>(chroma)];
  for (const Part& part : s.parts) {
    auto it = c.paints.find(part.paint);
    const Color paint = it != c.paints.end() ? it->second : Color::White();
    PaintedPart painted{part.name, {}};
    for (const Shape& shape : part.shapes) painted.shapes.push_back(ToVectorShape(shape, paint, bodyRadius));
    out.push_back(std::move(painted));
  }
  return out;
}

std::vector<PaintedPart> Paint(int skin, int chroma) {
  return Paint(LooksData(), skin, chroma, survival_data::SpiderData().bodyRadius);
}

std::string GraphName(int skin, int chroma) {
  return "ChromaGraph_" + std::to_string(skin) + "_" + std::to_string(chroma);
}

// The renderer is added before the look is checked, so an unknown look leaves `root` with an empty
// renderer and no ChromaColors.
void BuildChromaGraph(GameObject& root, int skin, int chroma) {
  const survival_data::Spider& spider = survival_data::SpiderData();
  auto* body = root.AddComponent<platform::ShapeRenderer>();
  body->sortingOrder = spider.bodyOrder;
  for (PaintedPart& part : Paint(skin, chroma))
    for (VectorShape& shape : part.shapes) body->Add(std::move(shape));
  const Looks& looks = LooksData();
  if (skin < 0 || static_cast<size_t>(skin) >= looks.skins.size()) return;
  const Skin& s = looks.skins[static_cast<size_t>(skin)];
  if (chroma < 0 || static_cast<size_t>(chroma) >= s.chromas.size()) return;
  const Chroma& c = s.chromas[static_cast<size_t>(chroma)];
  auto* colors = root.AddComponent<ChromaColors>();
  colors->legStart = c.legs.start;
  colors->legEnd = c.legs.end;
  // The leg width belongs to the skin, so its chromas share it; the colours around it come from
  // the chroma.
  colors->legWidth = s.legWidth;
  colors->light = c.light;
  colors->tip = c.tip;
  colors->trail = c.trail;
}

void BuildChromaUi(GameObject* graph, int skin, int chroma, float scale) {
  const Looks& looks = LooksData();
  if (!graph || skin < 0 || static_cast<size_t>(skin) >= looks.skins.size()) return;
  const Skin& s = looks.skins[static_cast<size_t>(skin)];
  if (chroma < 0 || static_cast<size_t>(chroma) >= s.chromas.size()) return;
  const Chroma& c = s.chromas[static_cast<size_t>(chroma)];
  const survival_data::Spider& spider = survival_data::SpiderData();
  const float r = spider.bodyRadius;
  // Canvas pixels per spider unit: a uiUnit of 40 at scale 0.5 gives 20. The shapes stay in spider
  // units and the figure applies this factor.
  const float unit = looks.uiUnit * scale;
  // Each part's colour is its material's ("_Color"), its shapes white (with their own alpha):
  // the shop blackens and restores a part through its material.
  auto figure = [&](const std::string& name, Color material) {
    GameObject* part = GameObject::Create(name, &graph->transform());
    return part->AddComponent<platform::VectorFigure>([&](platform::VectorFigure& f) {
      f.unitScale = unit;
      f.yUp = true;
      f.color = material;
    });
  };
  // The legs as they rest in play: from the same roots, each bent at the knee toward its end of
  // the body (the front legs forward, the back ones back), as thick as in play.
  platform::VectorFigure* legs = figure("Legs", c.legs.start);
  const survival_data::Legs& d = spider.legs;
  // The leg width in the data is the one the world-space lines use in play, while the figure is in
  // the spider's own units, so the spider's scale is divided out. A width of 0.1 at scale 0.5 with
  // a legWidth of 1.2 becomes 0.24.
  const float width = d.line.width / spider.scale * s.legWidth;
  for (int i = 0; i < 8; ++i) {
    const float side = i < 4 ? -1.0f : 1.0f;
    const float spread = d.spreadFrom + d.spreadStep * static_cast<float>(i % 4);
    // Legs 0 to 3 go left and 4 to 7 right, the left ones mirrored about the vertical axis. With a
    // spread of 50 degrees the right leg leaves at 50 and its foot lies at 68; the left leg leaves
    // at 130 with its foot at 112, which is 180 - 68. A spread of zero or less bends the foot
    // downwards instead. These angles must follow AddLegs() in the rig for the shop to match play.
    const float angle = side > 0 ? spread : 180.0f - spread;
    const float bend = (spread > 0 ? 18.0f : -18.0f) * side;
    VectorShape leg = VectorShape::Line({Vec2::Rotate({r * d.rootAt, 0}, angle), Vec2::Rotate({r * 1.55f, 0}, angle),
                                         Vec2::Rotate({r * 2.45f, 0}, angle + bend)},
                                        width, Color::White());
    leg.roundCaps = true;
    legs->shapes.push_back(std::move(leg));
  }
  for (const Part& part : s.parts) {
    auto it = c.paints.find(part.paint);
    platform::VectorFigure* f = figure(part.name, it != c.paints.end() ? it->second : Color::White());
    // Shapes are painted white so that only their own alpha remains; the figure already carries
    // the paint's colour, and using it here too would apply it twice.
    for (const Shape& shape : part.shapes) f->shapes.push_back(ToVectorShape(shape, Color::White(), r));
  }
}

void RegisterChromaGraphTemplates() {
  const Looks& looks = LooksData();
  for (size_t s = 0; s < looks.skins.size(); ++s)
    for (size_t c = 0; c < looks.skins[s].chromas.size(); ++c) {
      // The indices are copied into the callback because it can run long after this loop has
      // ended.
      const int skin = static_cast<int>(s), chroma = static_cast<int>(c);
      platform::World::RegisterTemplate(GraphName(skin, chroma),
                                        [skin, chroma](GameObject& root) { BuildChromaGraph(root, skin, chroma); });
    }
}

}  // namespace game::spider_looks
