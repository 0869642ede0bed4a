#pragma once
// assets/levels/scene.json: the level scene's views, the spider's rest beside the selector, the
// selector's panels and timing, and the clips of its flash and its canvas (canvas pixels for the
// panels, world units for the views, seconds).
#include <map>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "scenes/ClipData.h"

namespace game::level_scene_data {

/// One level's panel in the selector: the card, its picture (the playfield's 6 : 10.8 shape), the
/// three stars below it and the name above.
struct Panel {
  platform::Vec2 size;
  float corner = 0.0f;
  platform::Vec2 picture;
  float y = 0.0f;  // the list's centre from the canvas top
  platform::Vec2 list;
  float starSpacing = 0.0f;
  float starBelow = 0.0f;  // the stars' centres below the card's bottom edge
  float starSize = 0.0f;
  float nameAbove = 0.0f;  // the name's centre above the card's top edge
  float nameSize = 0.0f;
  // The level's hint under its name: the first line's centre below the name's, the step to the
  // second, the text size, and the most characters a line holds (a longer hint is broken in two
  // at the space nearest its middle).
  float hintBelowName = 0.0f;
  float hintLineStep = 0.0f;
  float hintSize = 0.0f;
  int hintLineChars = 0;
  // The three star places drawn as outlines, so that a level without stars shows what it can earn.
  platform::Color slotColor;
  float slotWidth = 0.0f;
};
template <class V>
void Fields(Panel& p, V& v) {
  v("size", p.size);
  v("corner", p.corner);
  v("picture", p.picture);
  v("y", p.y);
  v("list", p.list);
  v("starSpacing", p.starSpacing);
  v("starBelow", p.starBelow);
  v("starSize", p.starSize);
  v("nameAbove", p.nameAbove);
  v("nameSize", p.nameSize);
  v("hintBelowName", p.hintBelowName);
  v("hintLineStep", p.hintLineStep);
  v("hintSize", p.hintSize);
  v("hintLineChars", p.hintLineChars);
  v("slotColor", p.slotColor);
  v("slotWidth", p.slotWidth);
}

/// A level's hint as the selector shows it: one line when it has at most `lineChars` characters,
/// else two, broken at the space nearest the middle (a hint without a space stays one line).
std::vector<std::string> HintLines(const std::string& hint, int lineChars);

struct LevelScene {
  float viewHalfHeight = 1.0f;  // the playfield (6 x 10.8) fills the portrait view, room above for labels
  float wideHalfHeight = 1.0f;
  float cinematicZoom = 1.0f;  // the first-time cinematic's view, in view heights
  float followWeight = 0.0f;   // how far the close view leans toward the spider
  platform::Vec2 spiderRest;   // beside the selector: left of the play button
  float restScale = 1.0f;      // and its large size there
  Panel panel;
  float automaticScrollWait = 0.0f;  // at least the 1 s slide back, so that the two never overlap
  float unlockBrightenTime = 0.0f;
  float menuTransition = 0.0f;  // the fade to the menu
  float pauseDim = 0.0f;        // the night colour's alpha behind the pause panel
  // "Hidden", "TransitionEffect" (from the night colour to clear), "TransitionEffectStay" (covers
  // the screen and holds while a reset rebuilds behind it).
  std::map<std::string, clip_data::Clip> transition;
  // "Shown", "LevelSelectorCanvas_JumpIn", "LevelSelectorCanvas_JumpOut" (real time).
  std::map<std::string, clip_data::Clip> selector;
};
template <class V>
void Fields(LevelScene& s, V& v) {
  v("viewHalfHeight", s.viewHalfHeight);
  v("wideHalfHeight", s.wideHalfHeight);
  v("cinematicZoom", s.cinematicZoom);
  v("followWeight", s.followWeight);
  v("spiderRest", s.spiderRest);
  v("restScale", s.restScale);
  v("panel", s.panel);
  v("automaticScrollWait", s.automaticScrollWait);
  v("unlockBrightenTime", s.unlockBrightenTime);
  v("menuTransition", s.menuTransition);
  v("pauseDim", s.pauseDim);
  v("transition", s.transition);
  v("selector", s.selector);
}

/// assets/levels/scene.json, read on first use.
const LevelScene& LevelSceneData();

}  // namespace game::level_scene_data
