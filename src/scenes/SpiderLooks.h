#pragma once
// assets/shop/looks.json: the spider's looks, six skins of four chromas each. A skin is a
// silhouette (its body parts, each a few shapes painted with one of the skin's paints, and how
// thick its legs are); a chroma gives every paint a colour and colours the legs, the light, the
// web's tip and the trail. Skin 0 chroma 0 is the spider as it starts.
//
// Geometry is in body radii (spider.json's bodyRadius), y up, the head toward +y.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"

namespace game::spider_looks {

enum class ShapeKind { Circle, Ring, Polygon, Outline, Line, RoundedRect, Glow };
std::span<const content::EnumName<ShapeKind>> Names(ShapeKind);

struct Shape {
  ShapeKind kind = ShapeKind::Circle;
  platform::Vec2 center;
  float radius = 0.0f;  // circles, rings, glows; a rounded rect's corners
  platform::Vec2 size;  // rounded rects
  std::vector<platform::Vec2> points;
  float width = 0.0f;   // rings, outlines, lines
  bool closed = false;  // lines
  float alpha = 1.0f;   // times the paint's alpha
};
template <class V>
void Fields(Shape& s, V& v) {
  v("kind", s.kind);
  v("center", s.center);
  v("radius", s.radius);
  v("size", s.size);
  v("points", s.points);
  v("width", s.width);
  v("closed", s.closed);
  v("alpha", s.alpha);
}

/// A body part: drawn with one paint (one material in the shop's figure).
struct Part {
  std::string name;
  std::string paint;
  std::vector<Shape> shapes;
};
template <class V>
void Fields(Part& p, V& v) {
  v("name", p.name);
  v("paint", p.paint);
  v("shapes", p.shapes);
}

struct LegColors {
  platform::Color start;
  platform::Color end;
};
template <class V>
void Fields(LegColors& l, V& v) {
  v("start", l.start);
  v("end", l.end);
}

struct Chroma {
  std::string name;
  std::map<std::string, platform::Color> paints;  // by paint name
  LegColors legs;
  platform::Color light;  // the point light
  platform::Color tip;    // the web tip's spark
  platform::Color trail;  // its trailing particles, the body's shimmer
};
template <class V>
void Fields(Chroma& c, V& v) {
  v("name", c.name);
  v("paints", c.paints);
  v("legs", c.legs);
  v("light", c.light);
  v("tip", c.tip);
  v("trail", c.trail);
}

struct Skin {
  std::string name;
  float legWidth = 1.0f;    // per spider.json's leg width
  std::vector<Part> parts;  // drawn in order (later on top)
  std::vector<Chroma> chromas;
};
template <class V>
void Fields(Skin& s, V& v) {
  v("name", s.name);
  v("legWidth", s.legWidth);
  v("parts", s.parts);
  v("chromas", s.chromas);
}

struct Looks {
  float uiUnit = 1.0f;  // canvas pixels per spider unit of the shop's figures (at their scale 1)
  std::vector<Skin> skins;
};
template <class V>
void Fields(Looks& l, V& v) {
  v("uiUnit", l.uiUnit);
  v("skins", l.skins);
}

/// The shipped file, read (and checked, see Problems) once.
const Looks& LooksData();
/// What is wrong with `looks` for the game, one line each (empty when fine): the skin and chroma
/// counts (`skins` × `chromas`), names, parts without shapes, paints that a chroma does not give.
std::vector<std::string> Problems(const Looks& looks, int skins, int chromas);

/// A body part with its colours resolved: shapes in the spider's own units (times `bodyRadius`).
struct PaintedPart {
  std::string name;
  std::vector<platform::VectorShape> shapes;
};
/// Chroma `chroma` of skin `skin` of `looks`, part by part; empty when there is no such look.
/// A paint the chroma does not give is white.
std::vector<PaintedPart> Paint(const Looks& looks, int skin, int chroma, float bodyRadius);
/// The same from the shipped file, at spider.json's body radius.
std::vector<PaintedPart> Paint(int skin, int chroma);

/// The template name of a look's drawing in play: "ChromaGraph_<skin>_<chroma>".
std::string GraphName(int skin, int chroma);
/// Builds the drawing of look (skin, chroma) on `root`: one ShapeRenderer with every part's
/// shapes (spider.json's body order) and the ChromaColors the spider's other parts take.
void BuildChromaGraph(platform::GameObject& root, int skin, int chroma);
/// Builds look (skin, chroma) of the shipped file under `graph` as figures on the canvas, for the
/// shop: "Legs" (eight bent legs in the chroma's leg colour) and then one child per body part,
/// named after it, each with a VectorFigure of its own (its colour its material's "_Color", its
/// shapes white with their own alpha), all at the graph's origin, y up, `scale` times the file's uiUnit canvas
/// pixels per spider unit. Nothing is built for a look that does not exist.
void BuildChromaUi(platform::GameObject* graph, int skin, int chroma, float scale);
/// Registers "ChromaGraph_<skin>_<chroma>" for every look of the shipped file.
void RegisterChromaGraphTemplates();

}  // namespace game::spider_looks
