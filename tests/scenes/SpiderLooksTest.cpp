// assets/shop/looks.json: six skins of four chromas, every look its own, every paint given, and
// the first look the spider as the scenes build it (legs, light and tip of spider.json), so that
// dressing the default spider changes nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/VectorFigure.h"
#include "scenes/ShopData.h"
#include "scenes/SpiderLooks.h"
#include "scenes/SurvivalData.h"
#include "spider/ChromaColors.h"

namespace game::spider_looks {
namespace {

using platform::Color;

constexpr int kSkins = 6;
constexpr int kChromas = 4;

// Everything a look's shapes paint, colours included or not.
std::string Key(const std::vector<PaintedPart>& parts, bool withColours) {
  // One renderer key is taken for each part and closed with a semicolon, so the order and number
  // of parts count as well as their shapes.
  std::string key;
  for (const PaintedPart& part : parts) {
    platform::ShapeRenderer r;
    r.SetShapes(part.shapes);
    // Painting all shapes white takes colour out of the key. Two skins that differ in paint alone
    // then give the same text, which is how a shared silhouette is found.
    if (!withColours)
      for (auto& s : r.EditShapes()) s.color = Color::White();
    key += std::to_string(r.LookKey()) + ";";
  }
  return key;
}

// Joins all four components of the five colours that a chroma sets outside the body drawing. Two
// chromas get the same text only when all five agree to the printed digits.
std::string ColourKey(const Chroma& c) {
  std::string key;
  for (Color col : {c.legs.start, c.legs.end, c.light, c.tip, c.trail})
    key += std::to_string(col.r) + "," + std::to_string(col.g) + "," + std::to_string(col.b) + "," +
           std::to_string(col.a) + ";";
  return key;
}

TEST(SpiderLooks, SixSkinsOfFourChromasEachItsOwnSilhouetteAndEveryLookDistinct) {
  const Looks& looks = LooksData();
  EXPECT_EQ(Problems(looks, kSkins, kChromas), std::vector<std::string>{});
  EXPECT_EQ(shop_data::CatalogueData().skins.size(), looks.skins.size()) << "a look for every skin on sale";
  EXPECT_EQ(shop_data::CatalogueData().chromas.size(), static_cast<size_t>(kChromas));
  // Sets drop duplicates, so a set smaller than the number of inserts means that two looks came
  // out alike.
  std::set<std::string> silhouettes, drawings, colours;
  for (int s = 0; s < static_cast<int>(looks.skins.size()); ++s) {
    // Chroma 0 is enough here, because the colours are left out of this key.
    silhouettes.insert(Key(Paint(s, 0), false));
    for (int c = 0; c < static_cast<int>(looks.skins[static_cast<size_t>(s)].chromas.size()); ++c) {
      drawings.insert(Key(Paint(s, c), true));
      colours.insert(ColourKey(looks.skins[static_cast<size_t>(s)].chromas[static_cast<size_t>(c)]));
    }
  }
  EXPECT_EQ(silhouettes.size(), looks.skins.size()) << "two skins share a silhouette";
  // Six skins of four chromas make 24 looks, all of which must differ, across skins as well as
  // within one.
  const size_t looksCount = static_cast<size_t>(kSkins) * static_cast<size_t>(kChromas);
  EXPECT_EQ(drawings.size(), looksCount) << "two looks draw alike";
  EXPECT_EQ(colours.size(), looksCount) << "two looks colour their legs, light and tip alike";
}

TEST(SpiderLooks, TheFirstLookGivesTheSpiderTheColoursItIsBuiltWith) {
  platform::World world;
  // The templates have to be registered before GraphName can be instantiated by name.
  RegisterChromaGraphTemplates();
  platform::GameObject* drawing = world.Instantiate(GraphName(0, 0), {0, 0});
  ASSERT_NE(drawing, nullptr);
  const auto* colors = drawing->GetComponent<ChromaColors>();
  ASSERT_NE(colors, nullptr);
  const survival_data::Spider& spider = survival_data::SpiderData();
  EXPECT_EQ(colors->legStart, spider.legs.line.start);
  EXPECT_EQ(colors->legEnd, spider.legs.line.end);
  EXPECT_EQ(colors->legWidth, 1.0f);
  EXPECT_EQ(colors->light, spider.light.color);
  EXPECT_EQ(colors->tip, spider.webTip.coreColor);
  // The glow is meant to be the core colour at another opacity. Giving the tip the glow's alpha
  // first leaves red, green and blue as what is really compared.
  EXPECT_EQ(colors->tip.WithAlpha(spider.webTip.glowColor.a), spider.webTip.glowColor);
  EXPECT_EQ(colors->trail, spider.webTip.trail.color);
  // Every look has its template, drawn at the body's order.
  for (int s = 0; s < kSkins; ++s)
    for (int c = 0; c < kChromas; ++c) {
      // Instantiating all 24 by name shows that GraphName and the registration agree on the naming
      // for every pair.
      platform::GameObject* look = world.Instantiate(GraphName(s, c), {0, 0});
      ASSERT_NE(look, nullptr) << GraphName(s, c);
      EXPECT_EQ(look->GetComponent<platform::ShapeRenderer>()->sortingOrder, spider.bodyOrder);
    }
}

TEST(SpiderLooks, TheShopFigureHasAFigureOfItsOwnForTheLegsAndEachBodyPart) {
  platform::World world;
  // The first and the last skin, as the indexes run from 0 to 5.
  for (int s : {0, 5}) {
    SCOPED_TRACE(s);
    platform::GameObject* graph = world.CreateObject("Graph");
    BuildChromaUi(graph, s, 2, 1.0f);
    const Skin& skin = LooksData().skins[static_cast<size_t>(s)];
    // The legs take child 0 and the body parts follow in the skin's order, so there is one child
    // more than there are parts, and part i - 1 belongs to child i below.
    ASSERT_EQ(graph->transform().childCount(), static_cast<int>(skin.parts.size()) + 1);
    const std::vector<PaintedPart> painted = Paint(s, 2);
    std::set<std::string> colours;
    for (int i = 0; i < graph->transform().childCount(); ++i) {
      platform::GameObject* part = graph->transform().GetChild(i)->gameObject();
      EXPECT_EQ(part->name, i == 0 ? std::string("Legs") : skin.parts[static_cast<size_t>(i - 1)].name);
      auto* figure = part->GetComponent<platform::VectorFigure>();
      ASSERT_NE(figure, nullptr) << part->name;
      // The legs are drawn as eight shapes; a body part must have as many as its painted
      // counterpart.
      EXPECT_EQ(figure->shapes.size(), i == 0 ? 8u : painted[static_cast<size_t>(i - 1)].shapes.size());
      // The figure's own colour supplies the tint, so a colour left on the shapes would be mixed
      // into it.
      for (const auto& shape : figure->shapes) EXPECT_EQ(shape.color.r, 1.0f) << "white: the colour is the material's";
      const Color c = figure->color;
      colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    }
    EXPECT_GE(colours.size(), 3u) << "the parts are not one colour";
  }
  platform::GameObject* none = world.CreateObject("None");
  // Index 6 is one past the last skin, and the builder must then add nothing to the object.
  BuildChromaUi(none, 6, 0, 1.0f);
  EXPECT_EQ(none->transform().childCount(), 0);
}

TEST(SpiderLooks, ProblemsNameWhatTheGameCannotWear) {
  struct Case {
    const char* json;
    const char* problem;
  };
  // Each text holds a single fault, so one message is expected. An empty {} counts as a shape, and
  // a skin with no chromas is reported for their number alone, as there is no chroma that could
  // lack a paint.
  const Case cases[] = {
      {R"({"skins": [{"name": "A", "parts": [{"name": "P", "paint": "body", "shapes": [{}]}],
                      "chromas": [{"name": "a", "paints": {"eyes": "#FFFFFF"}}]}]})",
       "skins[0].chromas[0] gives no paint \"body\""},
      {R"({"skins": [{"name": "A", "parts": [{"name": "P", "paint": "body"}],
                      "chromas": [{"name": "a", "paints": {"body": "#FFFFFF"}}]}]})",
       "skins[0] part P has no shapes"},
      {R"({"skins": [{"name": "A", "parts": [{"name": "P", "paint": "body", "shapes": [{}]}], "chromas": []}]})",
       "skins[0] has 0 chromas, not 1"},
      {R"({"skins": []})", "has 0 skins, not 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Looks looks;
    content::Parse(c.json, "looks.json", looks);
    // The expected numbers are one skin and one chroma here, which keeps the texts small and the
    // counts themselves out of the first two cases.
    std::vector<std::string> problems = Problems(looks, 1, 1);
    // Stops the test unless there is exactly one problem, so the index below is valid.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(problems[0], c.problem);
  }
}

}  // namespace
}  // namespace game::spider_looks
