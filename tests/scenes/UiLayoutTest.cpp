// Every text the shipped screens show fits where it is shown, measured with the game's own font
// at the size it is drawn: a label inside its card (or the screen), a button's text inside the
// button, a mode's name inside its banner.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "meta/AchievementsManager.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Ui.h"
#include "scenes/AchievementsData.h"
#include "scenes/EffectsSetup.h"
#include "scenes/LevelData.h"
#include "scenes/LevelSceneData.h"
#include "scenes/ShopData.h"
#include "scenes/SpiderLooks.h"
#include "scenes/SurvivalData.h"
#include "scenes/UiLayout.h"

namespace ui = game::ui_layout;
namespace data = game::survival_data;

namespace {

// Room kept between a text and the edge of what holds it (canvas pixels, each side).
constexpr float kLabelMargin = 24.0f;
constexpr float kButtonPadding = 20.0f;
// The smallest text a phone held at arm's length still reads (canvas pixels of line height).
constexpr float kMinTextSize = 40.0f;

class ShippedTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const char* env = std::getenv("SILKLOOP_FONT");
    font_ = TTF_OpenFont(env && *env ? env : platform::TextCache::kDefaultFont, 100);
    ASSERT_NE(font_, nullptr) << TTF_GetError();
    heightPerPoint_ = static_cast<float>(TTF_FontHeight(font_)) / 100.0f;
  }
  static void TearDownTestSuite() {
    if (font_) TTF_CloseFont(font_);
    font_ = nullptr;
    TTF_Quit();
  }

  // Width in canvas pixels of `text` drawn with a line height of `size` pixels.
  static float Width(const std::string& text, float size) {
    TTF_SetFontSize(font_, std::max(1, static_cast<int>(std::lround(size / heightPerPoint_))));
    int w = 0, h = 0;
    TTF_SizeUTF8(font_, text.c_str(), &w, &h);
    return static_cast<float>(w);
  }

  // Labels inside a panel whose centre is the origin of their positions (cards), or whose top
  // left corner is (screens: `fromCorner`).
  static void ExpectLabelsFit(const ui::PanelLayout& panel, const char* what, bool fromCorner) {
    const float half = panel.size.x * 0.5f;
    for (const ui::LabelLayout& l : panel.labels) {
      EXPECT_GE(l.size, kMinTextSize) << what << "/" << l.name << " is too small to read";
      const float w = Width(l.text, l.size);
      float x = fromCorner ? l.at.x - half : l.at.x;  // from the panel's centre
      float left = l.align == ui::Align::Left ? x : l.align == ui::Align::Right ? x - w : x - w * 0.5f;
      EXPECT_GE(left, -half + kLabelMargin) << what << "/" << l.name << " \"" << l.text << "\" (" << w << " px)";
      EXPECT_LE(left + w, half - kLabelMargin) << what << "/" << l.name << " \"" << l.text << "\" (" << w << " px)";
    }
  }
  static void ExpectButtonFits(const ui::ButtonLayout& b, const std::string& text, const char* what) {
    const float size = b.fontSize ? *b.fontSize : ui::Style(b.style).fontSize;
    EXPECT_GE(size, kMinTextSize) << what << "/" << b.name << " is too small to read";
    EXPECT_LE(Width(text, size), b.size.x - 2 * kButtonPadding) << what << "/" << b.name << " \"" << text << "\"";
  }
  static void ExpectButtonsFit(const ui::PanelLayout& panel, const char* what) {
    for (const ui::ButtonLayout& b : panel.buttons) {
      ExpectButtonFits(b, b.text, what);
      EXPECT_TRUE(ui::UiData().styles.count(b.style)) << what << "/" << b.name << " has no style " << b.style;
    }
  }

  static inline TTF_Font* font_ = nullptr;
  static inline float heightPerPoint_ = 1.0f;
};

TEST_F(ShippedTexts, EveryLabelFitsItsCardOrScreenAndEveryButtonTextItsButton) {
  const ui::Ui& u = ui::UiData();
  const struct {
    const ui::PanelLayout* panel;
    const char* name;
    bool screen;
  } panels[] = {{&u.pause, "pause", false},
                {&u.continueOffer, "continue", false},
                {&u.dead, "dead", false},
                {&u.explainer.card, "explainer", false},
                {&u.hud, "hud", true},
                {&u.menu, "menu", true},
                {&u.run, "run", true},
                {&u.levelHud, "levelHud", true},
                {&u.levelSelector, "levelSelector", false},
                {&u.levelPause, "levelPause", false},
                {&u.quit, "quit", false},
                {&u.settingsScreen, "settingsScreen", false}};
  for (const auto& p : panels) {
    ExpectLabelsFit(*p.panel, p.name, p.screen);
    ExpectButtonsFit(*p.panel, p.name);
  }
  // Each switch of the settings screen shows either of its texts.
  const std::pair<const char*, std::string> otherTexts[] = {
      {"PostProcessingButton", game::effects_setup::EffectsOffText()},
      {"MuteButton", ui::Text("soundOff")},
      {"ShakeButton", ui::Text("shakeOff")},
      {"MotionButton", ui::Text("motionReduced")},
      {"HandButton", ui::Text("handLeft")},
      {"PaletteButton", ui::Text("paletteSafe")}};
  for (const auto& [button, text] : otherTexts)
    ExpectButtonFits(ui::ButtonOf(u.settingsScreen, button), text, "settings");
}

TEST_F(ShippedTexts, EveryModeNameFitsItsBanner) {
  const data::Modes& m = data::ModesData();
  for (const data::SpecialMode* s : {&m.dark, &m.bounce, &m.fire})
    EXPECT_LE(Width(s->banner, m.banner.fontSize), m.banner.size.x - 2 * kLabelMargin) << s->banner;
}

// Every title and every tier's description, in the rows and in the pop-up; the numbers beside a
// row's bar stay left of its claim control, a pop-up's texts left of its mark.
TEST_F(ShippedTexts, EveryAchievementTextFitsItsRowTheRewardCardAndThePopUp) {
  namespace ad = game::achievements_data;
  const ad::File& f = ad::Data();
  const ad::Screen& screen = f.screen;
  ExpectLabelsFit(screen.top, "achievements", true);
  ExpectButtonsFit(screen.top, "achievements");

  ui::PanelLayout reward{screen.reward.size, screen.reward.labels, {}};
  for (ui::LabelLayout& l : reward.labels) {
    if (l.name == "Prize") {
      l.text = ad::RawText("prize");
      l.text.replace(l.text.find("{n}"), 3, std::to_string(f.rewardAmount));
    }
    if (l.name == "Rubies") l.text = "99999";
  }
  ExpectLabelsFit(reward, "achievements reward", false);

  const ad::Rows& rows = screen.rows;
  const ui::ButtonLayout& claim = ad::ButtonOf(rows.buttons, "ClaimButton");
  ExpectButtonFits(claim, claim.text, "achievements row");
  const float claimLeft = claim.at.x - claim.size.x / 2;
  const ad::PopUp& pop = f.popUp;
  const float markLeft = pop.markAt.x - Width(pop.mark, pop.markSize) / 2;
  game::AchievementsManager model;
  ASSERT_EQ(f.entries.size(), model.achievementsValues.size());
  for (size_t i = 0; i < f.entries.size(); ++i) {
    auto& entry = model.achievementsValues[i];
    entry.name = f.entries[i].name;
    for (int target : f.entries[i].targets) {
      entry.maxValue = target;
      ui::PanelLayout row{rows.size, rows.labels, {}};
      ui::PanelLayout popUp{pop.size, pop.labels, {}};
      for (ui::PanelLayout* panel : {&row, &popUp})
        for (ui::LabelLayout& l : panel->labels) {
          if (l.name == "Title") l.text = model.AchievementsUIText(static_cast<int>(i), 0);
          if (l.name == "Description") l.text = model.AchievementsUIText(static_cast<int>(i), 1);
          if (l.name == "Value") l.text = std::to_string(target);
          if (l.name == "Max") l.text = ad::RawText("barOf") + std::to_string(target);
        }
      ExpectLabelsFit(row, "achievements row", false);
      ExpectLabelsFit(popUp, "achievement pop-up", false);
      const ui::LabelLayout& max = ad::LabelOf(row.labels, "Max");
      EXPECT_LE(max.at.x + Width(max.text, max.size), claimLeft - kLabelMargin / 2) << max.text;
      for (const ui::LabelLayout& l : popUp.labels) EXPECT_LE(l.at.x + Width(l.text, l.size), markLeft) << l.text;
    }
  }
  const ad::Disabled& done = rows.disabled;
  EXPECT_LE(done.markAt.x + Width(done.mark, done.markSize) / 2, rows.size.x / 2 - kLabelMargin) << done.mark;
}

}  // namespace

// Every level's hint under its name on the selector: one or two readable lines, each inside the
// screen, the last one above PLAY.
TEST_F(ShippedTexts, EveryLevelHintFitsUnderItsNameAbovePlay) {
  namespace ls = game::level_scene_data;
  const ls::Panel& look = ls::LevelSceneData().panel;
  EXPECT_GE(look.hintSize, kMinTextSize);
  const ui::ButtonLayout& play = ui::ButtonOf(ui::UiData().levelSelector, "PlayButton");
  const float playTop = platform::Ui::kCanvasHeight / 2 + play.at.y - play.size.y / 2;
  for (int i = 0; i < game::level_data::kLevelCount; ++i) {
    const std::string& hint = game::level_data::Get(i).hint;
    EXPECT_FALSE(hint.empty()) << "level " << i << " teaches nothing";
    const std::vector<std::string> lines = ls::HintLines(hint, look.hintLineChars);
    ASSERT_LE(lines.size(), 2u) << hint;
    for (size_t k = 0; k < lines.size(); ++k) {
      EXPECT_LE(Width(lines[k], look.hintSize), 1080.0f - 2 * kLabelMargin) << "level " << i << ": " << lines[k];
      const float centre =
          look.y + look.size.y / 2 + look.nameAbove + look.hintBelowName + static_cast<float>(k) * look.hintLineStep;
      EXPECT_LE(centre + look.hintSize / 2, playTop) << "level " << i << ": " << lines[k] << " runs into PLAY";
    }
  }
}

// The shop's screens, and on its cards every skin's and chroma's name and every power-up's two
// lines (with the seconds the shop puts in them).
TEST_F(ShippedTexts, EveryShopTextFitsItsScreenOrCard) {
  namespace sd = game::shop_data;
  const sd::Screen& s = sd::ScreenData();
  ExpectLabelsFit(s.skins, "shop", true);
  ExpectButtonsFit(s.skins, "shop");
  ExpectLabelsFit(s.chromas, "chromas", false);
  ExpectButtonsFit(s.chromas, "chromas");
  auto expectOnCard = [&](const sd::List& list, ui::LabelLayout label, const std::string& text, const char* what) {
    label.name = what;
    label.text = text;
    ui::PanelLayout card;
    card.size = list.card;
    card.labels.push_back(label);
    ExpectLabelsFit(card, "shop card", false);
  };
  for (const sd::Skin& skin : sd::CatalogueData().skins) expectOnCard(s.skinList, s.skinList.name, skin.name, "skin");
  for (const sd::Chroma& c : sd::CatalogueData().chromas)
    expectOnCard(s.chromaList, s.chromaList.name, c.name, "chroma");
  for (const auto& skin : game::spider_looks::LooksData().skins)
    for (const auto& c : skin.chromas)
      if (!c.name.empty()) expectOnCard(s.chromaList, s.chromaList.name, c.name, "look chroma");
  for (const auto& [kind, text] : s.powerUps) {
    expectOnCard(s.skinList, s.skinList.detail, text.name, "power");
    std::string does = text.does;
    if (auto at = does.find("{seconds}"); at != std::string::npos)
      does.replace(at, 9, std::to_string(static_cast<int>(std::ceil(data::PowerUpsData().shieldSeconds))));
    if (!does.empty()) expectOnCard(s.skinList, s.skinList.detail2, does, "power does");
  }
}
