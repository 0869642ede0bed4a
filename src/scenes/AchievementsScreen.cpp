#include "scenes/AchievementsScreen.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/AchievementCurrentValueTxt.h"
#include "flow/AchievementDisplayer.h"
#include "flow/AchievementIndexOfValueCompletedTxt.h"
#include "flow/AchievementRewardPanel.h"
#include "flow/AchievementSlider.h"
#include "flow/AchievementsSpawner.h"
#include "meta/AchievementsManager.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/app/StateDump.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Ui.h"
#include "scenes/AchievementsData.h"
#include "scenes/HoopSetup.h"
#include "scenes/SurvivalData.h"
#include "state/RubinsCounter.h"

// The achievements screen is a full-screen panel of the menu: the title and BACK at the top,
// the reward card under them (the bar of claimed points, what a full bar pays, the rubies held)
// and a card per achievement. A row reads like a line of a list: title, what to do, the bar
// with its numbers; on the right the claim control (with the count of unclaimed tiers) once a
// tier is complete, or a green mark once the achievement is finished, the row shaded. The
// pop-up in play is a short card along the bottom band, under the arena, clear of the score,
// the combo and the pause control; it rises in, stays, and fades, and the pointer passes
// through it to play.

namespace game {
namespace {

using namespace platform;
using achievements_data::Data;
using achievements_data::LabelOf;

using ui_layout::MakeLabel;

// The screen's layout is in canvas pixels; its children sit relative to its centre.
constexpr Vec2 kScreenOrigin{-540.0f, -960.0f};

// A bar that shows progress: no handle, not draggable, drawn in full colour.
Slider* MakeBar(GameObject* parent, const std::string& name, const achievements_data::Bar& bar,
                const achievements_data::BarColors& colors) {
  SliderStyle style;
  style.track = colors.track;
  style.fill = colors.fill;
  style.handle = colors.handle;
  Slider* slider = Ui::MakeSlider(parent, name, bar.at, bar.size, 0.0f, 1.0f, 0.0f, style);
  slider->interactable = false;
  slider->disabledTint = Color::White();
  slider->trackThickness = 1.0f;
  slider->handleRadius = 0.0f;
  return slider;
}

// A row's or pop-up's first child "Content": the title (its first child), the description
// (its second), and the bar with its AchievementSlider.
struct Content {
  GameObject* content;
  Slider* bar;
};
Content MakeContent(GameObject* parent, Vec2 size, const std::vector<ui_layout::LabelLayout>& labels,
                    const achievements_data::Bar& barLayout, const achievements_data::BarColors& colors) {
  GameObject* content = Ui::MakePanel(parent, "Content", {}, size)->gameObject();
  MakeLabel(content, LabelOf(labels, "Title"));
  MakeLabel(content, LabelOf(labels, "Description"));
  Slider* bar = MakeBar(content, "Bar", barLayout, colors);
  bar->gameObject()->AddComponent<AchievementSlider>([&](AchievementSlider& s) {
    s.slider = bar;
    s.timeToUpdate = Data().timing.rowFill;
  });
  return {content, bar};
}

Image* MakeCard(GameObject* parent, const std::string& name, Vec2 at, Vec2 size) {
  const achievements_data::Screen& s = Data().screen;
  Image* card = Ui::MakeImage(parent, name, at, size, s.card, ImageShape::RoundedRect, s.cardCorner);
  card->outlineColor = s.cardOutline;
  card->outlineWidth = s.cardOutlineWidth;
  return card;
}

// The reward card's machine: "Idle" (no flash, no caption) and the payment, which flashes the
// bar, shows "REWARD PAID!" with a pulse and lets it fade.
std::shared_ptr<AnimatorController> RewardController() {
  const float t = Data().timing.payment;
  auto idle = std::make_shared<AnimationClip>("Idle", 0.0f, false);
  idle->AddTrack("Flash", AnimationProperty::ColorA, {{0.0f, 0.0f}});
  idle->AddTrack("Paid", AnimationProperty::Active, {{0.0f, 0.0f}});
  auto paid = std::make_shared<AnimationClip>("AchievementsRewardPanelCompleted", t, false);
  const float flashAlpha = Data().screen.reward.flash.a;
  paid->AddTrack("Flash", AnimationProperty::ColorA, {{0.0f, flashAlpha}, {t, 0.0f}});
  paid->AddTrack("Paid", AnimationProperty::Active, {{0.0f, 1.0f}, {t, 0.0f}});
  const std::vector<Keyframe> pulse{{0.0f, 0.6f}, {0.15f * t, 1.2f}, {0.35f * t, 1.0f}};
  paid->AddTrack("Paid", AnimationProperty::LocalScaleX, pulse);
  paid->AddTrack("Paid", AnimationProperty::LocalScaleY, pulse);
  paid->AddTrack("Paid", AnimationProperty::ColorA, {{0.0f, 1.0f}, {0.7f * t, 1.0f}, {t, 0.0f}});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle", idle).AddState("AchievementsRewardPanelCompleted", paid);
  c->defaultState = "Idle";
  return c;
}

AchievementRewardPanel* BuildRewardCard(GameObject* root) {
  const achievements_data::Reward& r = Data().screen.reward;
  GameObject* card = MakeCard(root, "RewardPanel", r.at + kScreenOrigin, r.size)->gameObject();
  MakeLabel(card, LabelOf(r.labels, "Caption"));
  Label* prize = MakeLabel(card, LabelOf(r.labels, "Prize"));
  Slider* bar = MakeBar(card, "RewardBar", r.bar, r.barColors);
  Image* flash = Ui::MakeImage(card, "Flash", r.bar.at, r.bar.size, r.flash, ImageShape::RoundedRect, r.bar.size.y / 2);
  flash->color.a = 0.0f;
  // The points in the bar's current range against its width: "2 / 3".
  bar->gameObject()->AddComponent<AchievementCurrentValueTxt>([&](AchievementCurrentValueTxt& t) {
    t.slider = bar;
    t.txt = MakeLabel(card, LabelOf(r.labels, "Value"));
    t.maxTxt = MakeLabel(card, LabelOf(r.labels, "Max"));
    t.relativeToMin = true;
    t.maxPrefix = achievements_data::RawText("barOf");
  });
  MakeLabel(card, LabelOf(r.labels, "RubiesIcon"));
  Label* rubies = MakeLabel(card, LabelOf(r.labels, "Rubies"));
  auto* counter = rubies->gameObject()->AddComponent<RubinsCounter>();
  counter->text = rubies;
  counter->anim = hoop_setup::AddCounterPulse(rubies->gameObject());
  MakeLabel(card, LabelOf(r.labels, "Paid"))->gameObject()->SetActive(false);

  auto* anim = card->AddComponent<Animator>();
  anim->controller = RewardController();
  anim->updateMode = AnimationUpdateMode::UnscaledTime;
  auto* panel = card->AddComponent<AchievementRewardPanel>([&](AchievementRewardPanel& p) {
    p.slider = bar;
    p.anim = anim;
    p.rubinsCounter = counter;
    p.timeToUpdate = Data().timing.rewardFill;
    p.rubinsRefreshDelay = Data().timing.rubiesRefresh;
    p.rewardAmountTxt = prize;
    p.rewardAmountText = achievements_data::RawText("prize");
  });
  return panel;
}

GameObject* BuildRow(GameObject* root, int index, AchievementsSpawner* spawner) {
  const achievements_data::Rows& r = Data().screen.rows;
  const std::string n = std::to_string(index);
  Vec2 at = Vec2{r.first.x, r.first.y + r.step * static_cast<float>(index)} + kScreenOrigin;
  GameObject* row = MakeCard(root, "Achievement" + n, at, r.size)->gameObject();
  const Content made = MakeContent(row, r.size, r.labels, r.bar, r.barColors);
  GameObject* content = made.content;
  Slider* bar = made.bar;
  bar->gameObject()->AddComponent<AchievementCurrentValueTxt>([&](AchievementCurrentValueTxt& t) {
    t.slider = bar;
    t.txt = MakeLabel(content, LabelOf(r.labels, "Value"));
    t.maxTxt = MakeLabel(content, LabelOf(r.labels, "Max"));
    t.maxPrefix = achievements_data::RawText("barOf");
  });

  // The claim control and its badge, shown once a tier waits to be claimed.
  GameObject* completed = Ui::MakePanel(content, "CompletedPanel", {}, {})->gameObject();
  ui_layout::ButtonLayout claimLayout = achievements_data::ButtonOf(r.buttons, "ClaimButton");
  claimLayout.name += n;
  Button* claim = ui_layout::MakeButton(completed, claimLayout);
  Ref<AchievementsSpawner> spawnerRef = spawner;
  claim->AddListener([spawnerRef, index] {
    if (spawnerRef) spawnerRef->AchievementCompletedBtnPressed(index);
  });
  const achievements_data::Badge& b = r.badge;
  Image* badge = Ui::MakeImage(completed, "Badge", b.at, {b.size, b.size}, b.color, ImageShape::Circle);
  Label* count = Ui::MakeLabel(badge->gameObject(), "Count", {}, "0", b.fontSize, b.text);
  badge->gameObject()->AddComponent<AchievementIndexOfValueCompletedTxt>([&](AchievementIndexOfValueCompletedTxt& t) {
    t.txt = count;
    t.index = index;
  });
  completed->SetActive(false);

  // A finished achievement: the row shaded, a mark where the claim control was.
  const achievements_data::Disabled& d = r.disabled;
  GameObject* disabled = Ui::MakePanel(content, "DisabledPanel", {}, r.size)->gameObject();
  Ui::MakeImage(disabled, "Shade", {}, r.size, d.shade, ImageShape::RoundedRect, Data().screen.cardCorner);
  Ui::MakeLabel(disabled, "Mark", d.markAt, d.mark, d.markSize, d.markColor);
  disabled->SetActive(false);
  return row;
}

}  // namespace

GameObject* BuildAchievementsScreen(Transform* canvasRoot) {
  const achievements_data::Screen& s = Data().screen;
  GameObject* parent = canvasRoot ? canvasRoot->gameObject() : nullptr;
  PanelGroup* group = Ui::MakePanel(parent, "AchievementsScreen", {540, 960}, {1080, 1920});
  GameObject* root = group->gameObject();
  // The backdrop takes every press that no control of the screen takes: the menu below
  // never gets one.
  Image* backdrop = root->AddComponent<Image>();
  backdrop->color = s.backdrop;
  backdrop->raycastTarget = true;
  for (ui_layout::LabelLayout l : s.top.labels) {
    l.at = l.at + kScreenOrigin;
    MakeLabel(root, l);
  }
  ui_layout::ButtonLayout back = achievements_data::ButtonOf(s.top.buttons, "BackButton");
  back.at = back.at + kScreenOrigin;
  ui_layout::MakeButton(root, back);

  auto* spawner = root->AddComponent<AchievementsSpawner>();
  spawner->achievementRewardPanel = BuildRewardCard(root);
  for (int i = 0; i < AchievementsManager::kCount; ++i)
    spawner->achievementsUI.emplace_back(BuildRow(root, i, spawner));
  root->SetActive(false);
  return root;
}

int UnclaimedCompletions() { return AchievementsSpawner::UnclaimedCompletions(); }

namespace {

std::shared_ptr<AnimatorController> PopUpController() {
  const achievements_data::Timing& t = Data().timing;
  auto hidden = std::make_shared<AnimationClip>("Hidden", 0.0f, false);
  hidden->AddTrack("", AnimationProperty::Alpha, {{0.0f, 0.0f}});
  hidden->AddTrack("Card", AnimationProperty::Active, {{0.0f, 0.0f}});
  auto in = std::make_shared<AnimationClip>("AchievementFadeIn", t.popUpSeconds, false);
  const float out = std::max(t.popUpIn, t.popUpSeconds - t.popUpOut);
  in->AddTrack("", AnimationProperty::Alpha, {{0.0f, 0.0f}, {t.popUpIn, 1.0f}, {out, 1.0f}, {t.popUpSeconds, 0.0f}});
  // Rises into place, eased out.
  std::vector<Keyframe> rise;
  for (int i = 0; i <= 6; ++i) {
    const float u = static_cast<float>(i) / 6.0f;
    rise.push_back({u * t.popUpIn, t.popUpSlide * (1.0f - u) * (1.0f - u) * (1.0f - u)});
  }
  in->AddTrack("Card", AnimationProperty::LocalPositionY, rise);
  in->AddTrack("Card", AnimationProperty::Active, {{0.0f, 1.0f}, {t.popUpSeconds, 0.0f}});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Hidden", hidden).AddState("AchievementFadeIn", in);
  c->defaultState = "Hidden";
  return c;
}

}  // namespace

GameObject* BuildAchievementPopUp(PopUpPlace place) {
  const achievements_data::PopUp& p = Data().popUp;
  Canvas* canvas = Ui::MakeCanvas("AchievementPopUp", 60);
  PanelGroup* group =
      Ui::MakePanel(canvas->gameObject(), "PopUp", place == PopUpPlace::Survival ? p.survivalAt : p.levelAt, p.size);
  // Play goes on under the pop-up: the pointer passes through it.
  group->blocksRaycasts = false;
  group->alpha = 0.0f;
  GameObject* root = group->gameObject();
  Image* card = MakeCard(root, "Card", {}, p.size);
  card->outlineColor = p.outline;
  card->outlineWidth = p.outlineWidth;
  GameObject* content = MakeContent(card->gameObject(), p.size, p.labels, p.bar, p.barColors).content;
  GameObject* completed = Ui::MakePanel(content, "CompletedPanel", p.markAt, {})->gameObject();
  Ui::MakeLabel(completed, "Mark", {}, p.mark, p.markSize, p.markColor);
  completed->SetActive(false);

  auto* anim = root->AddComponent<Animator>();
  anim->controller = PopUpController();
  anim->updateMode = AnimationUpdateMode::UnscaledTime;
  canvas->gameObject()->AddComponent<AchievementDisplayer>([&](AchievementDisplayer& d) {
    d.achievementUI = card->gameObject();
    d.anim = anim;
    d.seconds = Data().timing.popUpSeconds;
    d.sound = p.sound;
  });
  return canvas->gameObject();
}

namespace {

using nlohmann::ordered_json;

ordered_json Bar(const Slider* s) {
  if (!s) return nullptr;
  return {{"min", s->minValue}, {"max", s->maxValue}, {"value", s->value()}};
}

const char* RowState(GameObject* row) {
  Transform* content = row ? row->transform().GetChild(0) : nullptr;
  if (!content) return "missing";
  Transform* disabled = content->Find("DisabledPanel");
  if (disabled && disabled->gameObject()->activeSelf()) return "disabled";
  Transform* completed = content->Find("CompletedPanel");
  if (completed && completed->gameObject()->activeSelf()) return "completed";
  return "open";
}

ordered_json Screen() {
  AchievementsSpawner* spawner = World::Current().FindObjectOfType<AchievementsSpawner>(true);
  if (!spawner) return nullptr;
  ordered_json j;
  j["open"] = spawner->gameObject()->activeInHierarchy();
  j["unclaimed"] = AchievementsSpawner::UnclaimedCompletions();
  if (AchievementRewardPanel* reward = spawner->achievementRewardPanel.get())
    j["rewardBar"] = {{"bar", Bar(reward->slider.get())},
                      {"newValue", reward->newValue},
                      {"width", AchievementRewardPanel::Width()},
                      {"fillsPaid", reward->fillsPaid}};
  ordered_json rows = ordered_json::array();
  for (const Ref<GameObject>& row : spawner->achievementsUI) {
    ordered_json r;
    r["state"] = RowState(row.get());
    if (Transform* content = row ? row->transform().GetChild(0) : nullptr) {
      auto text = [&](int i) {
        Transform* t = content->GetChild(i);
        Label* l = t ? t->gameObject()->GetComponent<Label>() : nullptr;
        return l ? l->text : std::string();
      };
      r["title"] = text(0);
      r["description"] = text(1);
      auto* bar = content->gameObject()->GetComponentInChildren<AchievementSlider>(true);
      r["bar"] = Bar(bar ? bar->slider.get() : nullptr);
      Transform* count = content->Find("CompletedPanel/Badge/Count");
      Label* badge = count ? count->gameObject()->GetComponent<Label>() : nullptr;
      r["badge"] = badge ? badge->text : std::string();
    }
    rows.push_back(r);
  }
  j["rows"] = rows;
  return j;
}

ordered_json PopUps() {
  AchievementDisplayer* d = World::Current().FindObjectOfType<AchievementDisplayer>(true);
  if (!d) return nullptr;
  ordered_json queue = ordered_json::array();
  for (int i : d->indexes) queue.push_back(i);
  return {
      {"isRunning", d->isRunning}, {"loops", d->loops}, {"queue", queue}, {"showing", d->showing}, {"shown", d->shown}};
}

}  // namespace

void RegisterAchievementDumpSections() {
  StateDump::AddSection("achievementsScreen", Screen);
  StateDump::AddSection("achievementPopUps", PopUps);
}

}  // namespace game
