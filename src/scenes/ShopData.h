#pragma once
// The shop as data: assets/shop/catalogue.json (what is on sale: the skins' prices and
// power-ups, the chromas' prices and currencies) and assets/shop/screen.json (the skin screen and
// the chroma list: places, sizes, texts, the currency icons, the paths into play).
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/PathFollower.h"
#include "scenes/UiLayout.h"
#include "state/PlayerPowerUpsData.h"

namespace game {
/// The power-up kinds by name in data files: "Freeze", "Slice", "Shield".
std::span<const content::EnumName<PlayerPowerUpsData::PowerUp>> Names(PlayerPowerUpsData::PowerUp);
}  // namespace game

namespace game::shop_data {

struct Skin {
  std::string name;  // shown on its panel
  int price = 0;     // diamonds
  PlayerPowerUpsData::PowerUp powerUp = PlayerPowerUpsData::PowerUp::Freeze;
};
template <class V>
void Fields(Skin& s, V& v) {
  v("name", s.name);
  v("price", s.price);
  v("powerUp", s.powerUp);
}

struct Chroma {
  std::string name;  // shown on its panel
  bool isRuby = false;
  int price = 0;
};
template <class V>
void Fields(Chroma& c, V& v) {
  v("name", c.name);
  v("isRuby", c.isRuby);
  v("price", c.price);
}

/// assets/shop/catalogue.json. Skin 0 is free and owned from the first start; chroma 0 of every
/// skin is free and owned with it. Every skin has the same chromas, in this order.
struct Catalogue {
  std::vector<Skin> skins;
  std::vector<Chroma> chromas;
};
template <class V>
void Fields(Catalogue& c, V& v) {
  v("skins", c.skins);
  v("chromas", c.chromas);
}
const Catalogue& CatalogueData();

/// One vector shape of a drawing in a data file.
enum class ShapeKind { Circle, Ring, Polygon, Outline, Line, RoundedRect, Glow };
std::span<const content::EnumName<ShapeKind>> Names(ShapeKind);
struct Shape {
  ShapeKind kind = ShapeKind::Circle;
  platform::Vec2 center;
  float radius = 0.0f;  // circles, rings, glows; a rounded rect's corners
  platform::Vec2 size;  // rounded rects
  std::vector<platform::Vec2> points;
  float width = 0.0f;  // rings, outlines, lines
  platform::Color color = platform::Color::White();
  bool closed = false;  // lines
};
template <class V>
void Fields(Shape& s, V& v) {
  v("kind", s.kind);
  v("center", s.center);
  v("radius", s.radius);
  v("size", s.size);
  v("points", s.points);
  v("width", s.width);
  v("color", s.color);
  v("closed", s.closed);
}
platform::VectorShape ToVectorShape(const Shape& s);
std::vector<platform::VectorShape> ToVectorShapes(const std::vector<Shape>& shapes);

/// A drawing in canvas pixels (y down) around its centre.
struct Drawing {
  std::vector<Shape> shapes;
};
template <class V>
void Fields(Drawing& d, V& v) {
  v("shapes", d.shapes);
}

/// A currency's amount: its icon and the counter beside it.
struct Counter {
  platform::Vec2 at;  // the counter's centre (canvas pixels)
  platform::Vec2 size;
  float iconSize = 1.0f;  // canvas pixels per icon unit
  float iconX = 0.0f;     // the icon's centre, from the counter's centre
  float textX = 0.0f;     // the number's left end, from the counter's centre
  float textSize = 56.0f;
};
template <class V>
void Fields(Counter& c, V& v) {
  v("at", c.at);
  v("size", c.size);
  v("iconSize", c.iconSize);
  v("iconX", c.iconX);
  v("textX", c.textX);
  v("textSize", c.textSize);
}

/// A paged list of panels: its place and size, and each panel's card.
struct List {
  platform::Vec2 at;
  platform::Vec2 size;
  platform::Vec2 card;  // the panel's card size
  float cardCorner = 0.0f;
  platform::Color cardColor;
  platform::Color cardOutline;
  float cardOutlineWidth = 0.0f;
  platform::Vec2 figureAt;  // the spider's place on the card
  float figureScale = 1.0f;
  ui_layout::LabelLayout name;     // the item's name on the card ("at" from the card's centre)
  ui_layout::LabelLayout detail;   // a second line (the skin's power-up)
  ui_layout::LabelLayout detail2;  // a third line (what the power-up does)
  ui_layout::ButtonLayout price;   // the price button ("at" from the card's centre)
  float priceIconX = 0.0f;         // the currency icon on the price button, from its centre
  float priceIconSize = 1.0f;
  float priceTextX = 0.0f;  // the price's centre on the button
};
template <class V>
void Fields(List& l, V& v) {
  v("at", l.at);
  v("size", l.size);
  v("card", l.card);
  v("cardCorner", l.cardCorner);
  v("cardColor", l.cardColor);
  v("cardOutline", l.cardOutline);
  v("cardOutlineWidth", l.cardOutlineWidth);
  v("figureAt", l.figureAt);
  v("figureScale", l.figureScale);
  v("name", l.name);
  v("detail", l.detail);
  v("detail2", l.detail2);
  v("price", l.price);
  v("priceIconX", l.priceIconX);
  v("priceIconSize", l.priceIconSize);
  v("priceTextX", l.priceTextX);
}

/// What a skin's power-up is called on its panel and what its double press does, "" for
/// either line to show nothing. "{seconds}" in a line is the slice's length
/// (assets/survival/powerups.json). Only the slice acts in play; the other kinds carry no
/// line, so that no panel promises a power the spider does not have.
struct PowerUpText {
  std::string name;
  std::string does;
};
template <class V>
void Fields(PowerUpText& p, V& v) {
  v("name", p.name);
  v("does", p.does);
}

/// A path on the canvas (canvas pixels).
struct Path {
  std::vector<platform::Vec2> points;
  platform::CanvasPath ToCanvas() const { return {points}; }
};
template <class V>
void Fields(Path& p, V& v) {
  v("points", p.points);
}

/// assets/shop/screen.json.
struct Screen {
  ui_layout::PanelLayout skins;    // the skin screen's labels and buttons (canvas pixels)
  ui_layout::PanelLayout chromas;  // the chroma list's (from the canvas centre)
  List skinList;
  List chromaList;
  platform::Color dim;  // behind the chroma list
  Counter diamonds;
  Counter rubies;
  Drawing diamond;  // the currency icons
  Drawing ruby;
  float pathSpeed = 1000.0f;  // canvas pixels per second
  Path playPath;
  Path survivalPath;
  std::map<std::string, PowerUpText> powerUps;  // by kind name
  // The chroma graphic's drop and spin when it is browsed or chosen.
  float chromaMoveSpeed = 0.25f;
  float chromaDrop = 450.0f;
  float chromaSpinSpeed = 425.0f;
};
template <class V>
void Fields(Screen& s, V& v) {
  v("skins", s.skins);
  v("chromas", s.chromas);
  v("skinList", s.skinList);
  v("chromaList", s.chromaList);
  v("dim", s.dim);
  v("diamonds", s.diamonds);
  v("rubies", s.rubies);
  v("diamond", s.diamond);
  v("ruby", s.ruby);
  v("pathSpeed", s.pathSpeed);
  v("playPath", s.playPath);
  v("survivalPath", s.survivalPath);
  v("powerUps", s.powerUps);
  v("chromaMoveSpeed", s.chromaMoveSpeed);
  v("chromaDrop", s.chromaDrop);
  v("chromaSpinSpeed", s.chromaSpinSpeed);
}
const Screen& ScreenData();

}  // namespace game::shop_data
