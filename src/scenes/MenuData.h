#pragma once
// assets/menu.json: the menu's world behind its controls. The camera's height, the silk corner
// webs, the spider hanging on its thread and the figures drifting across (the living
// background). Positions and sizes are world units of the menu camera (its centre is the
// origin; it shows `viewHalfHeight` up and down and 9/16 of that left and right).
#include <string>
#include <vector>

#include "base/content/Content.h"

namespace game::menu_data {

/// How every corner web is drawn: spokes, then rings from `ringStart` every `ringStep` that sag
/// between spokes to `sag` of their radius, as real silk does.
struct WebLook {
  int spokes = 2;
  float spokeWidth = 0.0f;
  float ringWidth = 0.0f;
  float ringStart = 1.0f;
  float ringStep = 1.0f;
  float sag = 1.0f;
  platform::Color spoke;
  platform::Color ring;
  int order = 0;
};
template <class V>
void Fields(WebLook& w, V& v) {
  v("spokes", w.spokes);
  v("spokeWidth", w.spokeWidth);
  v("ringWidth", w.ringWidth);
  v("ringStart", w.ringStart);
  v("ringStep", w.ringStep);
  v("sag", w.sag);
  v("spoke", w.spoke);
  v("ring", w.ring);
  v("order", w.order);
}

/// One corner web. Its spokes span `from` to `to` degrees and stay off the screen's edges, so a
/// narrow or wide window, which clips the world at the 9:16 frame, cuts no web along a straight
/// line.
struct Web {
  std::string name;
  platform::Vec2 corner;
  float from = 0.0f;
  float to = 90.0f;
  float reach = 1.0f;
};
template <class V>
void Fields(Web& w, V& v) {
  v("name", w.name);
  v("corner", w.corner);
  v("from", w.from);
  v("to", w.to);
  v("reach", w.reach);
}

/// The spider on its thread from `anchor`, swaying `swayDegrees` each way once every
/// `swaySeconds` (real time). Its body is drawn in its own units, times `scale`: legs from the
/// body's centre through a knee to a foot on each side, the first pair `legLift` above the centre
/// and each next one `legStep` lower.
struct HangingSpider {
  platform::Vec2 anchor;
  float thread = 1.0f;
  float threadWidth = 0.0f;
  platform::Color threadColor;
  float scale = 1.0f;
  int legs = 4;
  platform::Vec2 knee;
  platform::Vec2 foot;
  float legLift = 0.0f;
  float legStep = 0.0f;
  float legWidth = 0.0f;
  platform::Color legColor;
  float bodyRadius = 0.0f;
  float headRadius = 0.0f;
  float headAbove = 0.0f;
  float eyeRadius = 0.0f;
  platform::Vec2 eye;  // the right eye from the body's centre; the left one is its mirror
  platform::Color color;
  platform::Color eyeColor;
  float swayDegrees = 0.0f;
  float swaySeconds = 1.0f;
  int order = 0;
};
template <class V>
void Fields(HangingSpider& s, V& v) {
  v("anchor", s.anchor);
  v("thread", s.thread);
  v("threadWidth", s.threadWidth);
  v("threadColor", s.threadColor);
  v("scale", s.scale);
  v("legs", s.legs);
  v("knee", s.knee);
  v("foot", s.foot);
  v("legLift", s.legLift);
  v("legStep", s.legStep);
  v("legWidth", s.legWidth);
  v("legColor", s.legColor);
  v("bodyRadius", s.bodyRadius);
  v("headRadius", s.headRadius);
  v("headAbove", s.headAbove);
  v("eyeRadius", s.eyeRadius);
  v("eye", s.eye);
  v("color", s.color);
  v("eyeColor", s.eyeColor);
  v("swayDegrees", s.swayDegrees);
  v("swaySeconds", s.swaySeconds);
  v("order", s.order);
}

/// The figures drifting across (AnimationBackground): one every `timeToWait` seconds at one of
/// the start points, each one the look of an enemy (`figures` names the enemy templates), at
/// `scale`, tinted by `tint` (dim, so that they stay behind everything), drawn at `order`.
struct Background {
  float timeToWait = 1.0f;
  std::vector<platform::Vec2> points;
  std::vector<std::string> figures;
  float scale = 1.0f;
  platform::Color tint = platform::Color::White();
  int order = 0;
  float fade = 0.0f;  // world units at each end of the drift over which a figure fades
};
template <class V>
void Fields(Background& b, V& v) {
  v("timeToWait", b.timeToWait);
  v("points", b.points);
  v("figures", b.figures);
  v("scale", b.scale);
  v("tint", b.tint);
  v("order", b.order);
  v("fade", b.fade);
}

struct Menu {
  float viewHalfHeight = 5.0f;
  WebLook webLook;
  std::vector<Web> webs;
  HangingSpider spider;
  Background background;
};
template <class V>
void Fields(Menu& m, V& v) {
  v("viewHalfHeight", m.viewHalfHeight);
  v("webLook", m.webLook);
  v("webs", m.webs);
  v("spider", m.spider);
  v("background", m.background);
}
const Menu& MenuData();

}  // namespace game::menu_data
