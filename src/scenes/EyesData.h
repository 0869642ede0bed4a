#pragma once
// assets/eyes.json: the eye awards of both play scenes (what earns an eye, when the spread eyes
// fly to the counter), the pool of eye sprites and how one looks. The counters' places are in
// assets/ui.json ("EyesIcon" and "Eyes" of the survival and level HUDs).
#include <span>

#include "base/content/Content.h"
#include "platform/tween/Ease.h"

namespace game::eyes_data {

/// The flight's easing (a few of the host's curves, by name).
enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine };
std::span<const content::EnumName<Easing>> Names(Easing);
platform::Ease ToEase(Easing e);

/// One eye sprite: a pale glow, the white of the eye and its pupil (world units).
struct Sprite {
  float radius = 0.1f;
  float pupil = 0.04f;
  float glow = 0.25f;
  platform::Color color;
  platform::Color glowColor;
  platform::Color pupilColor;
  int order = 0;
};
template <class V>
void Fields(Sprite& s, V& v) {
  v("radius", s.radius);
  v("pupil", s.pupil);
  v("glow", s.glow);
  v("color", s.color);
  v("glowColor", s.glowColor);
  v("pupilColor", s.pupilColor);
  v("order", s.order);
}

struct Eyes {
  int pool = 1;             // sprites made once per scene
  float minSeconds = 0.5f;  // each spread and each flight takes from min to max seconds
  float maxSeconds = 0.5f;
  float spread = 0.0f;  // largest offset of a spread eye on x and on y (world units)
  Easing ease = Easing::InOutQuad;
  float sendDelay = 0.0f;  // real seconds from an award to the flight to the counter
  int pointsPerEye = 100;  // survival: one eye per this many points of a run
  Sprite sprite;
};
template <class V>
void Fields(Eyes& e, V& v) {
  v("pool", e.pool);
  v("minSeconds", e.minSeconds);
  v("maxSeconds", e.maxSeconds);
  v("spread", e.spread);
  v("ease", e.ease);
  v("sendDelay", e.sendDelay);
  v("pointsPerEye", e.pointsPerEye);
  v("sprite", e.sprite);
}
const Eyes& EyesData();

}  // namespace game::eyes_data
