#pragma once
// Screens as data: labels, buttons and their styles laid out in assets/ui.json and built here.
// Every player-visible text of the scenes lives in that file.
#include <map>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"

namespace game::ui_layout {

enum class Align { Left, Center, Right };
std::span<const content::EnumName<Align>> Names(Align);

/// A label: where (canvas pixels, local to its parent), what, how large and in which colour.
struct LabelLayout {
  std::string name;
  platform::Vec2 at;
  std::string text;
  float size = 48.0f;
  platform::Color color = platform::Color::White();
  Align align = Align::Center;
};
template <class V>
void Fields(LabelLayout& l, V& v) {
  v("name", l.name);
  v("at", l.at);
  v("text", l.text);
  v("size", l.size);
  v("color", l.color);
  v("align", l.align);
}

struct StyleLayout {
  platform::Color fill;
  platform::Color text;
  platform::Color outline = platform::Color::Clear();
  float outlineWidth = 0.0f;
  float cornerRadius = 0.0f;
  float fontSize = 48.0f;
};
template <class V>
void Fields(StyleLayout& s, V& v) {
  v("fill", s.fill);
  v("text", s.text);
  v("outline", s.outline);
  v("outlineWidth", s.outlineWidth);
  v("cornerRadius", s.cornerRadius);
  v("fontSize", s.fontSize);
}

/// A button: its text is drawn in its style's font size and must fit its width.
struct ButtonLayout {
  std::string name;
  platform::Vec2 at;
  platform::Vec2 size;
  std::string text;
  std::string style;              // a key of the file's "styles"
  std::optional<float> fontSize;  // over the style's
};
template <class V>
void Fields(ButtonLayout& b, V& v) {
  v("name", b.name);
  v("at", b.at);
  v("size", b.size);
  v("text", b.text);
  v("style", b.style);
  v("fontSize", b.fontSize);
}

/// A slider: its touch area (the track runs along its middle).
struct SliderLayout {
  std::string name;
  platform::Vec2 at;
  platform::Vec2 size;
  std::string previewSound;  // heard at the new value while it changes
  float previewEvery = 0.15f;
};
template <class V>
void Fields(SliderLayout& s, V& v) {
  v("name", s.name);
  v("at", s.at);
  v("size", s.size);
  v("previewSound", s.previewSound);
  v("previewEvery", s.previewEvery);
}

/// A card or screen: its size (what its texts must fit in), its labels and its buttons.
struct PanelLayout {
  platform::Vec2 size;
  std::vector<LabelLayout> labels;
  std::vector<ButtonLayout> buttons;
};
template <class V>
void Fields(PanelLayout& p, V& v) {
  v("size", p.size);
  v("labels", p.labels);
  v("buttons", p.buttons);
}

/// The run's panels: how they come and go, and the card they show.
struct Panels {
  float fadeIn = 0.0f;    // real seconds: a card slides up into place
  float fadeOut = 0.0f;   // and down and away
  float slide = 0.0f;     // canvas pixels below the resting place
  float slideOut = 0.0f;  // part of the slide a leaving card travels
  int easeSteps = 1;
  float transitionIn = 0.0f;   // the screen covered before a scene is left
  float transitionOut = 0.0f;  // and uncovered in the next one
  platform::Color dim;
  platform::Color card;
  platform::Color cardOutline;
  float cardOutlineWidth = 0.0f;
  float cardCorner = 0.0f;
};
template <class V>
void Fields(Panels& p, V& v) {
  v("fadeIn", p.fadeIn);
  v("fadeOut", p.fadeOut);
  v("slide", p.slide);
  v("slideOut", p.slideOut);
  v("easeSteps", p.easeSteps);
  v("transitionIn", p.transitionIn);
  v("transitionOut", p.transitionOut);
  v("dim", p.dim);
  v("card", p.card);
  v("cardOutline", p.cardOutline);
  v("cardOutlineWidth", p.cardOutlineWidth);
  v("cardCorner", p.cardCorner);
}

/// The how-to card shown once a run.
struct Explainer {
  platform::Vec2 at;
  PanelLayout card;
  platform::Color outline;
  float outlineWidth = 0.0f;
  float corner = 0.0f;
  float seconds = 0.0f;  // shown for, fade in and out included
  float fadeIn = 0.0f;
  float fadeOutAt = 0.0f;  // it starts to fade out
  float rise = 0.0f;       // canvas pixels it rises as it fades in
};
template <class V>
void Fields(Explainer& e, V& v) {
  v("at", e.at);
  v("card", e.card);
  v("outline", e.outline);
  v("outlineWidth", e.outlineWidth);
  v("corner", e.corner);
  v("seconds", e.seconds);
  v("fadeIn", e.fadeIn);
  v("fadeOutAt", e.fadeOutAt);
  v("rise", e.rise);
}

/// The tag of the line under the practice enemy (the "+N" at a hoop keeps clear of it).
inline constexpr const char* kPracticeHintTag = "PracticeHint";

/// The line under the first-time practice enemy (world units at the enemy's scale 1; the line
/// and its offset grow with the enemy as it appears). Above the enemy instead when a hoop is
/// where the line would be.
struct PracticeHint {
  float below = 0.66f;     // under (or over) the enemy's centre: clear of the marker's ring at its widest breath
  float size = 0.22f;      // line height
  float halfWidth = 1.3f;  // half the drawn line's width, to keep it off the walls
  float wallGap = 0.05f;   // room left between the text and a wall's inner face
  float hoopGap = 0.04f;   // room left between the text and a hoop's ring and notch
};
template <class V>
void Fields(PracticeHint& h, V& v) {
  v("below", h.below);
  v("size", h.size);
  v("halfWidth", h.halfWidth);
  v("wallGap", h.wallGap);
  v("hoopGap", h.hoopGap);
}

/// The count of unclaimed achievements on the menu's ACHIEVEMENTS control: a disc at `at`
/// (local to the control's centre) with the number in it.
struct MenuBadge {
  platform::Vec2 at;
  float diameter = 0.0f;
  platform::Color fill;
  platform::Color text;
  float fontSize = 40.0f;
};
template <class V>
void Fields(MenuBadge& b, V& v) {
  v("at", b.at);
  v("diameter", b.diameter);
  v("fill", b.fill);
  v("text", b.text);
  v("fontSize", b.fontSize);
}

/// The screens opened over the menu: their backdrop and how fast they fade in (real seconds).
struct Screens {
  platform::Color backdrop;
  float fadeIn = 0.0f;
};
template <class V>
void Fields(Screens& s, V& v) {
  v("backdrop", s.backdrop);
  v("fadeIn", s.fadeIn);
}

/// assets/ui.json
struct Ui {
  std::map<std::string, std::string> texts;  // texts that are not a label's own
  std::map<std::string, StyleLayout> styles;
  Panels panels;
  PanelLayout run;  // the run's own controls (the pause button)
  PanelLayout pause;
  PanelLayout continueOffer;
  PanelLayout dead;
  Explainer explainer;
  PanelLayout hud;   // the survival HUD's texts
  PanelLayout menu;  // the menu screen
  MenuBadge menuBadge;
  Screens screens;
  PanelLayout quit;             // the menu's "Quit?" question (a card)
  PanelLayout settingsScreen;   // a screen opened over the menu (full screen)
  SliderLayout settingsVolume;  // the settings screen's volume slider (from its centre)
  PanelLayout levelHud;         // the level scene's play HUD: moves, reset, pause
  PanelLayout levelSelector;    // the level scene's list screen: title, play, back to the menu
  PanelLayout levelPause;       // the level scene's pause screen
  PracticeHint practiceHint;
};
template <class V>
void Fields(Ui& u, V& v) {
  v("texts", u.texts);
  v("styles", u.styles);
  v("panels", u.panels);
  v("run", u.run);
  v("pause", u.pause);
  v("continue", u.continueOffer);
  v("dead", u.dead);
  v("explainer", u.explainer);
  v("hud", u.hud);
  v("menu", u.menu);
  v("menuBadge", u.menuBadge);
  v("screens", u.screens);
  v("quit", u.quit);
  v("settingsScreen", u.settingsScreen);
  v("settingsVolume", u.settingsVolume);
  v("levelHud", u.levelHud);
  v("levelSelector", u.levelSelector);
  v("levelPause", u.levelPause);
  v("practiceHint", u.practiceHint);
}
const Ui& UiData();

/// The text `key` of the file's "texts" (a warning and the key itself when it is missing).
const std::string& Text(const std::string& key);
/// The style named `name` as a host button style (a default style when it is not in the file).
platform::ButtonStyle Style(const std::string& name);
platform::TextAlign ToTextAlign(Align a);

/// The layout of the label or button `name` in `panel`; a warning and an empty layout when the
/// file has none by that name (the screen still builds).
const LabelLayout& LabelOf(const PanelLayout& panel, const std::string& name);
const ButtonLayout& ButtonOf(const PanelLayout& panel, const std::string& name);

/// Builds one label / button of a layout under `parent`.
platform::Label* MakeLabel(platform::GameObject* parent, const LabelLayout& l);
platform::Button* MakeButton(platform::GameObject* parent, const ButtonLayout& b);
/// Builds every label of `panel` under `parent`, in order, and returns them by name.
std::map<std::string, platform::Label*> MakeLabels(platform::GameObject* parent, const PanelLayout& panel);

}  // namespace game::ui_layout
