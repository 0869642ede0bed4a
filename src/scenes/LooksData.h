#pragma once
// assets/survival/looks.json: how the survival arena is drawn and where its wall pieces run, and
// the looks of the hoops, the slice pick-up, the lasers' ends, the slow-motion
// signal, the web's mark on a wall and the combo target.
// The arena's size and wall thickness stay in scenes/Arena.h: the whole game's geometry hangs on them.
#include <array>
#include <string>
#include <vector>

#include "base/content/Content.h"

namespace game::looks_data {

struct Floor {
  float corner = 0.0f;  // rounded corners' radius
  platform::Color color;
  int order = 0;
  float gridStep = 1.0f;  // dots every this far, none on the border
  float dotRadius = 0.0f;
  platform::Color dotColor;
};
template <class V>
void Fields(Floor& f, V& v) {
  v("corner", f.corner);
  v("color", f.color);
  v("order", f.order);
  v("gridStep", f.gridStep);
  v("dotRadius", f.dotRadius);
  v("dotColor", f.dotColor);
}

/// Every wall's drawing (arena, level and power-up walls alike): the bar, a bright inner edge
/// and the kind's pattern on the face that looks into the arena.
struct Wall {
  int order = 0;
  float edgeInset = 0.0f;  // the inner edge stops this far short of each end
  float edgeWidth = 0.0f;
  float edgeWhiten = 0.0f;     // the edge is the wall's colour mixed this far toward white
  float chevronMargin = 0.0f;  // reflecting walls: chevrons from this far inside each end
  float chevronSpacing = 1.0f;
  float chevronHalfWidth = 0.0f;
  float chevronBase = 0.0f;  // the arms' ends and the tip, measured out from the face
  float chevronTip = 0.0f;
  float chevronWidth = 0.0f;
  float chevronAlpha = 1.0f;
  float zigStep = 1.0f;  // bouncing walls: the spring's step along the face
  float zigLow = 0.0f;   // its low and high points, measured out from the face
  float zigHigh = 0.0f;
  float zigWidth = 0.0f;
  float zigAlpha = 1.0f;
};
template <class V>
void Fields(Wall& w, V& v) {
  v("order", w.order);
  v("edgeInset", w.edgeInset);
  v("edgeWidth", w.edgeWidth);
  v("edgeWhiten", w.edgeWhiten);
  v("chevronMargin", w.chevronMargin);
  v("chevronSpacing", w.chevronSpacing);
  v("chevronHalfWidth", w.chevronHalfWidth);
  v("chevronBase", w.chevronBase);
  v("chevronTip", w.chevronTip);
  v("chevronWidth", w.chevronWidth);
  v("chevronAlpha", w.chevronAlpha);
  v("zigStep", w.zigStep);
  v("zigLow", w.zigLow);
  v("zigHigh", w.zigHigh);
  v("zigWidth", w.zigWidth);
  v("zigAlpha", w.zigAlpha);
}

/// One piece of the arena's sides: its centre line from `a` to `b` and its kind's tag.
struct WallPiece {
  std::string name;  // the object is "Wall_" + name
  platform::Vec2 a, b;
  std::string tag = "Wall";
};
template <class V>
void Fields(WallPiece& p, V& v) {
  v("name", p.name);
  v("a", p.a);
  v("b", p.b);
  v("tag", p.tag);
}

struct Arena {
  Floor floor;
  Wall wall;
  std::vector<WallPiece> walls;
};
template <class V>
void Fields(Arena& a, V& v) {
  v("floor", a.floor);
  v("wall", a.wall);
  v("walls", a.walls);
}

/// A glow, a ring and a thin inner ring: the hoop's and the slice pick-up's common drawing.
struct Rings {
  int order = 0;
  float glowScale = 0.0f;  // the glow's radius in ring radii
  platform::Color glow;
  float width = 0.0f;  // the ring's line
  platform::Color color;
  float innerWidth = 0.0f;
  platform::Color inner;
  float notchHalfWidth = 0.0f;  // the notch on the ring's facing axis, measured out from the ring
  float notchBase = 0.0f;
  float notchTip = 0.0f;
};
template <class V>
void Fields(Rings& r, V& v) {
  v("order", r.order);
  v("glowScale", r.glowScale);
  v("glow", r.glow);
  v("width", r.width);
  v("color", r.color);
  v("innerWidth", r.innerWidth);
  v("inner", r.inner);
  v("notchHalfWidth", r.notchHalfWidth);
  v("notchBase", r.notchBase);
  v("notchTip", r.notchTip);
}

/// A hoop: its rings (the inner one `innerInset` inside the ring) and, on a hoop that pays
/// diamonds, the gem outline.
struct Hoop {
  Rings rings;
  float innerInset = 0.0f;
  platform::Color gem;
  // The gem's outline: the flat crown's two corners, the right shoulder, the point below, the left
  // shoulder; the facet runs between the shoulders.
  std::array<platform::Vec2, 5> gemShape;
  float gemWidth = 0.0f;
  platform::Color facet;
  float facetWidth = 0.0f;
};
template <class V>
void Fields(Hoop& h, V& v) {
  v("rings", h.rings);
  v("innerInset", h.innerInset);
  v("gem", h.gem);
  v("gemShape", h.gemShape);
  v("gemWidth", h.gemWidth);
  v("facet", h.facet);
  v("facetWidth", h.facetWidth);
}

/// The slice pick-up: its rings (the inner one at `innerScale` of the ring) and the blade across.
struct PickUp {
  Rings rings;
  float innerScale = 0.0f;
  float bladeScale = 0.0f;                   // the blade's points, in ring radii from the centre
  std::array<platform::Vec2, 2> bladeSides;  // its two side corners (world units)
  platform::Color blade;
};
template <class V>
void Fields(PickUp& p, V& v) {
  v("rings", p.rings);
  v("innerScale", p.innerScale);
  v("bladeScale", p.bladeScale);
  v("bladeSides", p.bladeSides);
  v("blade", p.blade);
}

/// A laser's end: a glow, the housing (fill and outline) and the hot core.
struct LaserEnd {
  int order = 0;
  float glowRadius = 0.0f;
  platform::Color glow;
  platform::Color housing;
  std::vector<platform::Vec2> housingShape;  // the housing's polygon, its base on the wall's face
  float outlineWidth = 0.0f;
  platform::Color outline;
  float coreRadius = 0.0f;
  platform::Color core;
};
template <class V>
void Fields(LaserEnd& l, V& v) {
  v("order", l.order);
  v("glowRadius", l.glowRadius);
  v("glow", l.glow);
  v("housing", l.housing);
  v("housingShape", l.housingShape);
  v("outlineWidth", l.outlineWidth);
  v("outline", l.outline);
  v("coreRadius", l.coreRadius);
  v("core", l.core);
}

/// The slow-motion signal: rings of dashes around the screen that grow and take a colour while
/// time is slowed (another colour while the slice power-up runs).
struct MaskRing {
  float fraction = 0.0f;  // of the half screen
  float weight = 0.0f;    // how strongly it shows
};
template <class V>
void Fields(MaskRing& r, V& v) {
  v("fraction", r.fraction);
  v("weight", r.weight);
}
struct SignalMask {
  std::vector<MaskRing> rings;
  float growth = 1.0f;
  float duration = 0.0f;       // real seconds
  float dashThickness = 0.0f;  // canvas pixels at rest scale
  int dashesAcross = 1;        // per top / bottom side
  int dashesDown = 1;          // per left / right side
  int order = 0;
  platform::Color slowMotion;
  platform::Color slice;
  platform::Color rest;  // the colour tweens start from and return to
};
template <class V>
void Fields(SignalMask& m, V& v) {
  v("rings", m.rings);
  v("growth", m.growth);
  v("duration", m.duration);
  v("dashThickness", m.dashThickness);
  v("dashesAcross", m.dashesAcross);
  v("dashesDown", m.dashesDown);
  v("order", m.order);
  v("slowMotion", m.slowMotion);
  v("slice", m.slice);
  v("rest", m.rest);
}

/// Where the web meets a wall: a ring and a glow that open and fade.
struct MarkOnWall {
  int order = 0;
  float ringRadius = 0.0f;
  float ringWidth = 0.0f;
  platform::Color ring;
  float glowRadius = 0.0f;
  platform::Color glow;
  float growth = 1.0f;   // the scale it opens to
  float seconds = 0.0f;  // to open and fade
};
template <class V>
void Fields(MarkOnWall& m, V& v) {
  v("order", m.order);
  v("ringRadius", m.ringRadius);
  v("ringWidth", m.ringWidth);
  v("ring", m.ring);
  v("glowRadius", m.glowRadius);
  v("glow", m.glow);
  v("growth", m.growth);
  v("seconds", m.seconds);
}

/// The combo target: a glowing filled diamond with a bright core, pulsing.
struct ComboTarget {
  int order = 0;
  float radius = 0.0f;  // centre to corner
  platform::Color color;
  float glowRadius = 0.0f;
  platform::Color glow;
  float coreScale = 0.0f;  // the core's corners, in radii
  platform::Color core;
  float pulseFrom = 1.0f;  // the pulse's scales, and the seconds of one way
  float pulseTo = 1.0f;
  float pulseSeconds = 0.0f;
  float trigger = 0.0f;  // the square a flight must touch, side length
};
template <class V>
void Fields(ComboTarget& c, V& v) {
  v("order", c.order);
  v("radius", c.radius);
  v("color", c.color);
  v("glowRadius", c.glowRadius);
  v("glow", c.glow);
  v("coreScale", c.coreScale);
  v("core", c.core);
  v("pulseFrom", c.pulseFrom);
  v("pulseTo", c.pulseTo);
  v("pulseSeconds", c.pulseSeconds);
  v("trigger", c.trigger);
}

/// The practice enemy's marker: a slowly turning, breathing ring of dashes around it, and the
/// hint's text below in the marker's colour.
struct PracticeMarker {
  int order = 0;
  int dashes = 1;
  float radius = 0.0f;
  float dashFill = 0.0f;  // of each dash's slot
  int dashSteps = 1;      // straight pieces along a dash's arc
  float width = 0.0f;
  platform::Color color;
  platform::Color hint;
  float spinSeconds = 0.0f;  // one turn of `spinDegrees` (one loop of the clip)
  float spinDegrees = 0.0f;
  std::vector<platform::Vec2> breath;  // the ring's scale over the loop: [seconds, scale] each
};
template <class V>
void Fields(PracticeMarker& m, V& v) {
  v("order", m.order);
  v("dashes", m.dashes);
  v("radius", m.radius);
  v("dashFill", m.dashFill);
  v("dashSteps", m.dashSteps);
  v("width", m.width);
  v("color", m.color);
  v("hint", m.hint);
  v("spinSeconds", m.spinSeconds);
  v("spinDegrees", m.spinDegrees);
  v("breath", m.breath);
}

/// The global light's slow breath: towards `color` and back, `seconds` each way (a little cooler
/// and dimmer than white: the arena seems to breathe without changing mood).
struct LightBreath {
  platform::Color color;
  float seconds = 0.0f;
};
template <class V>
void Fields(LightBreath& b, V& v) {
  v("color", b.color);
  v("seconds", b.seconds);
}

struct Looks {
  Arena arena;
  Hoop hoop;
  PickUp pickUp;
  LaserEnd laserEnd;
  SignalMask signalMask;
  MarkOnWall markOnWall;
  ComboTarget comboTarget;
  PracticeMarker practiceMarker;
  LightBreath lightBreath;
};
template <class V>
void Fields(Looks& l, V& v) {
  v("arena", l.arena);
  v("hoop", l.hoop);
  v("pickUp", l.pickUp);
  v("laserEnd", l.laserEnd);
  v("signalMask", l.signalMask);
  v("markOnWall", l.markOnWall);
  v("comboTarget", l.comboTarget);
  v("practiceMarker", l.practiceMarker);
  v("lightBreath", l.lightBreath);
}
const Looks& LooksData();

}  // namespace game::looks_data
