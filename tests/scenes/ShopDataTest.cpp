// The shop's data files: they load without a warning, and the catalogue keeps the rules the
// shop and the saves rely on (the first skin and every first chroma free, prices rising, the
// currencies priced once each).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/Log.h"
#include "scenes/ShopData.h"
#include "scenes/SpiderLooks.h"
#include "scenes/SurvivalData.h"

namespace {

using platform::Log;
namespace content = game::content;
namespace shop = game::shop_data;

template <class T>
std::vector<std::string> WarningsOf(const char* path) {
  Log::ClearWarnings();
  content::Load<T>(path, game::survival_data::PaletteContext());
  auto w = Log::Warnings();
  Log::ClearWarnings();
  return w;
}

TEST(ShopContent, EveryShopFileLoadsWithoutAWarning) {
  EXPECT_EQ(WarningsOf<shop::Catalogue>("shop/catalogue.json"), std::vector<std::string>{});
  EXPECT_EQ(WarningsOf<shop::Screen>("shop/screen.json"), std::vector<std::string>{});
  EXPECT_EQ(WarningsOf<game::spider_looks::Looks>("shop/looks.json"), std::vector<std::string>{});
  for (const std::string& path : content::FilePaths())
    if (path.rfind("shop/", 0) == 0) {
      EXPECT_TRUE(path == "shop/catalogue.json" || path == "shop/screen.json" || path == "shop/looks.json")
          << path << " is not checked here";
    }
}

TEST(ShopContent, TheFirstSkinAndTheFirstChromaAreFreeAndPricesRise) {
  const shop::Catalogue& c = shop::CatalogueData();
  ASSERT_GE(c.skins.size(), 2u);
  ASSERT_GE(c.chromas.size(), 2u);
  EXPECT_EQ(c.skins[0].price, 0);
  for (size_t i = 1; i < c.skins.size(); ++i) {
    EXPECT_GT(c.skins[i].price, c.skins[i - 1].price) << "skin " << i;
    EXPECT_FALSE(c.skins[i].name.empty()) << "skin " << i;
  }
  EXPECT_EQ(c.chromas[0].price, 0);
  EXPECT_FALSE(c.chromas[0].isRuby);
  // Within each currency, prices rise; no other chroma is free.
  for (size_t i = 1; i < c.chromas.size(); ++i) {
    EXPECT_GT(c.chromas[i].price, 0) << "chroma " << i;
    for (size_t j = 1; j < i; ++j)
      if (c.chromas[j].isRuby == c.chromas[i].isRuby) {
        EXPECT_GT(c.chromas[i].price, c.chromas[j].price);
      }
  }
  // At least one skin gives the slice, the one power-up a double press starts.
  bool slice = false;
  for (const shop::Skin& s : c.skins) slice = slice || s.powerUp == game::PlayerPowerUpsData::PowerUp::Slice;
  EXPECT_TRUE(slice);
}

}  // namespace
