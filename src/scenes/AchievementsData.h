#pragma once
// assets/meta/achievements.json: the first-run achievements (titles, targets, points, the
// reward bar's width and payment), their descriptions, the achievements screen and the
// completion pop-up.
#include <map>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/Math.h"
#include "scenes/UiLayout.h"

namespace game::achievements_data {

/// One achievement's first-run contents.
struct Entry {
  std::string name;
  std::vector<int> targets;  // the tiers' targets, in order
  int price = 1;             // points one claim adds to the reward bar
};
template <class V>
void Fields(Entry& e, V& v) {
  v("name", e.name);
  v("targets", e.targets);
  v("price", e.price);
}

/// An entry's description: prefix, the target, suffix ("singular" when the target is 1 and it
/// is given); with "number" false, the prefix alone.
struct Description {
  std::string prefix;
  std::string suffix;
  std::string singular;
  bool number = true;
};
template <class V>
void Fields(Description& d, V& v) {
  v("prefix", d.prefix);
  v("suffix", d.suffix);
  v("singular", d.singular);
  v("number", d.number);
}

/// Real seconds.
struct Timing {
  float rowFill = 1.3f;         // a bar filling to its target (to a value: half)
  float rewardFill = 0.7f;      // the reward bar's fill
  float rubiesRefresh = 0.35f;  // after a payment, the rubies label is refreshed
  float payment = 0.9f;         // the payment presentation
  float popUpSeconds = 2.8f;    // each pop-up stays
  float popUpIn = 0.3f;         // it rises and fades in
  float popUpOut = 0.35f;       // and fades out at the end of its time
  float popUpSlide = 60.0f;     // canvas pixels it rises
};
template <class V>
void Fields(Timing& t, V& v) {
  v("rowFill", t.rowFill);
  v("rewardFill", t.rewardFill);
  v("rubiesRefresh", t.rubiesRefresh);
  v("payment", t.payment);
  v("popUpSeconds", t.popUpSeconds);
  v("popUpIn", t.popUpIn);
  v("popUpOut", t.popUpOut);
  v("popUpSlide", t.popUpSlide);
}

/// A bar's place (local canvas pixels) and size.
struct Bar {
  platform::Vec2 at;
  platform::Vec2 size;
};
template <class V>
void Fields(Bar& b, V& v) {
  v("at", b.at);
  v("size", b.size);
}

struct BarColors {
  platform::Color track;
  platform::Color fill;
  platform::Color handle = platform::Color::Clear();
};
template <class V>
void Fields(BarColors& c, V& v) {
  v("track", c.track);
  v("fill", c.fill);
  v("handle", c.handle);
}

/// The reward card: labels "Caption", "Prize", "Value", "Max", "RubiesIcon", "Rubies", "Paid".
struct Reward {
  platform::Vec2 at;
  platform::Vec2 size;
  std::vector<ui_layout::LabelLayout> labels;
  Bar bar;
  BarColors barColors;
  platform::Color flash;  // over the bar at a payment
};
template <class V>
void Fields(Reward& r, V& v) {
  v("at", r.at);
  v("size", r.size);
  v("labels", r.labels);
  v("bar", r.bar);
  v("barColors", r.barColors);
  v("flash", r.flash);
}

/// The unclaimed-count badge beside the claim control.
struct Badge {
  platform::Vec2 at;
  float size = 60.0f;
  platform::Color color;
  platform::Color text;
  float fontSize = 40.0f;
};
template <class V>
void Fields(Badge& b, V& v) {
  v("at", b.at);
  v("size", b.size);
  v("color", b.color);
  v("text", b.text);
  v("fontSize", b.fontSize);
}

/// A finished row: a shade over the row and a mark where the claim control was.
struct Disabled {
  platform::Color shade;
  std::string mark;
  platform::Vec2 markAt;
  float markSize = 44.0f;
  platform::Color markColor;
};
template <class V>
void Fields(Disabled& d, V& v) {
  v("shade", d.shade);
  v("mark", d.mark);
  v("markAt", d.markAt);
  v("markSize", d.markSize);
  v("markColor", d.markColor);
}

/// The rows: the first row's centre, the distance between rows, each row's size; labels
/// "Title", "Description", "Value", "Max"; the button "ClaimButton".
struct Rows {
  platform::Vec2 first;
  float step = 0.0f;
  platform::Vec2 size;
  std::vector<ui_layout::LabelLayout> labels;
  Bar bar;
  BarColors barColors;
  std::vector<ui_layout::ButtonLayout> buttons;
  Badge badge;
  Disabled disabled;
};
template <class V>
void Fields(Rows& r, V& v) {
  v("first", r.first);
  v("step", r.step);
  v("size", r.size);
  v("labels", r.labels);
  v("bar", r.bar);
  v("barColors", r.barColors);
  v("buttons", r.buttons);
  v("badge", r.badge);
  v("disabled", r.disabled);
}

struct Screen {
  platform::Color backdrop;
  platform::Color card;
  platform::Color cardOutline;
  float cardOutlineWidth = 0.0f;
  float cardCorner = 0.0f;
  ui_layout::PanelLayout top;  // the title and "BackButton"
  Reward reward;
  Rows rows;
};
template <class V>
void Fields(Screen& s, V& v) {
  v("backdrop", s.backdrop);
  v("card", s.card);
  v("cardOutline", s.cardOutline);
  v("cardOutlineWidth", s.cardOutlineWidth);
  v("cardCorner", s.cardCorner);
  v("top", s.top);
  v("reward", s.reward);
  v("rows", s.rows);
}

/// The completion pop-up: labels "Title" and "Description", its bar, and the mark shown when
/// the bar is full (its "CompletedPanel"). Its place differs by scene.
struct PopUp {
  platform::Vec2 size;
  platform::Vec2 survivalAt;
  platform::Vec2 levelAt;
  platform::Color outline;
  float outlineWidth = 0.0f;
  std::vector<ui_layout::LabelLayout> labels;
  Bar bar;
  BarColors barColors;
  std::string mark;
  platform::Vec2 markAt;
  float markSize = 96.0f;
  platform::Color markColor;
  std::string sound;  // the game sound a pop-up comes in with
};
template <class V>
void Fields(PopUp& p, V& v) {
  v("size", p.size);
  v("survivalAt", p.survivalAt);
  v("levelAt", p.levelAt);
  v("outline", p.outline);
  v("outlineWidth", p.outlineWidth);
  v("labels", p.labels);
  v("bar", p.bar);
  v("barColors", p.barColors);
  v("mark", p.mark);
  v("markAt", p.markAt);
  v("markSize", p.markSize);
  v("markColor", p.markColor);
  v("sound", p.sound);
}

struct File {
  std::vector<Entry> entries;
  std::vector<Description> descriptions;  // by achievement number
  int rewardAmount = 0;                   // rubies for each full bar
  int barWidth = 1;                       // achievementsToCompleteForReward: points that fill the bar
  Timing timing;
  std::map<std::string, std::string> texts;  // "prize" ("{n}": the rubies), "barOf" (before a target)
  Screen screen;
  PopUp popUp;
};
template <class V>
void Fields(File& f, V& v) {
  v("entries", f.entries);
  v("descriptions", f.descriptions);
  v("rewardAmount", f.rewardAmount);
  v("barWidth", f.barWidth);
  v("timing", f.timing);
  v("texts", f.texts);
  v("screen", f.screen);
  v("popUp", f.popUp);
}

/// The file, read once.
const File& Data();
/// The text `key` as written (the key itself, with a warning, when missing).
const std::string& RawText(const std::string& key);
/// The label `name` of `labels` (a warning and an empty layout when missing).
const ui_layout::LabelLayout& LabelOf(const std::vector<ui_layout::LabelLayout>& labels, const std::string& name);
/// The button `name` of `buttons` (a warning and an empty layout when missing).
const ui_layout::ButtonLayout& ButtonOf(const std::vector<ui_layout::ButtonLayout>& buttons, const std::string& name);

}  // namespace game::achievements_data
