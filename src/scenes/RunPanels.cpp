#include "scenes/RunPanels.h"

#include <memory>
#include <string>
#include <vector>

#include "arena/HoopRotation.h"
#include "arena/ShowControlsFirstTime.h"
#include "flow/ClosesContinuePanel.h"
#include "flow/LessonOnce.h"
#include "flow/SceneManagerScript.h"
#include "flow/SurvivalLevelManager.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Ui.h"
#include "scenes/Palette.h"
#include "state/BestScore.h"
#include "state/PauseMenuScore.h"

// Scene content of the survival run's screens.
//
// Every panel is a full-screen PanelGroup (a dimmed backdrop) with a child "Card" that holds
// its texts and controls. A panel's states fade the group's alpha and slide the card up into
// place (ease out, 0.3 s) or down and away (ease in, 0.22 s), and switch the card on and off, so
// that a hidden panel has no usable control and a label that refreshes when it is switched on
// (the score texts) shows the value of the moment the panel appears. The machines run in
// unscaled time: the pause and continue panels move while time is stopped.
//
// "PauseMenu" holds the pause panel and the continue panel under one machine (the run plays
// both panels' states on it); "DeadPanel" has its own. The transition image covers the screen
// in 0.5 s before a scene is left and uncovers the next scene in 0.35 s. When the dead panel
// comes up over a continue panel, the continue panel fades out.

namespace game {
namespace {

using namespace platform;

constexpr float kFadeInSeconds = 0.3f;
constexpr float kFadeOutSeconds = 0.22f;
constexpr float kSlide = 90.0f;  // canvas pixels below the resting place
constexpr float kTransitionInSeconds = 0.5f;
constexpr float kTransitionOutSeconds = 0.35f;
constexpr int kEaseSteps = 6;
// The how-to card's centre: the middle of the band between the arena's lowest reach on screen
// (about y 1525 with the close view's lean and shake) and the canvas' bottom.
constexpr float kExplainerY = 1722.0f;

// Keys from `from` to `to` over `seconds`, eased out (arrivals) or in (departures); the clip
// interpolates linearly between them, close enough to the curve at these short durations.
std::vector<Keyframe> Eased(float from, float to, float seconds, bool easeOut) {
  std::vector<Keyframe> keys;
  for (int i = 0; i <= kEaseSteps; ++i) {
    float t = static_cast<float>(i) / kEaseSteps;
    float e = easeOut ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t * t * t;
    keys.push_back({t * seconds, from + (to - from) * e});
  }
  return keys;
}

std::string Under(const std::string& panel, const std::string& child) {
  return panel.empty() ? child : panel + "/" + child;
}

void AddShowTracks(AnimationClip& clip, const std::string& panel) {
  clip.AddTrack(panel, AnimationProperty::Alpha, Eased(0.0f, 1.0f, kFadeInSeconds, true));
  clip.AddTrack(Under(panel, "Card"), AnimationProperty::LocalPositionY, Eased(kSlide, 0.0f, kFadeInSeconds, true));
  clip.AddTrack(Under(panel, "Card"), AnimationProperty::Active, {{0.0f, 1.0f}});
}

void AddHideTracks(AnimationClip& clip, const std::string& panel) {
  clip.AddTrack(panel, AnimationProperty::Alpha, Eased(1.0f, 0.0f, kFadeOutSeconds, false));
  clip.AddTrack(Under(panel, "Card"), AnimationProperty::LocalPositionY,
                Eased(0.0f, kSlide * 0.6f, kFadeOutSeconds, false));
  clip.AddTrack(Under(panel, "Card"), AnimationProperty::Active, {{0.0f, 1.0f}, {kFadeOutSeconds, 0.0f}});
}

void AddHiddenTracks(AnimationClip& clip, const std::string& panel) {
  clip.AddTrack(panel, AnimationProperty::Alpha, {{0.0f, 0.0f}});
  clip.AddTrack(Under(panel, "Card"), AnimationProperty::Active, {{0.0f, 0.0f}});
}

std::shared_ptr<AnimationClip> NewClip(const std::string& name, float seconds) {
  return std::make_shared<AnimationClip>(name, seconds, false);
}

Animator* AddMachine(GameObject* obj, std::shared_ptr<AnimatorController> controller) {
  auto* animator = obj->AddComponent<Animator>();
  animator->controller = std::move(controller);
  animator->updateMode = AnimationUpdateMode::UnscaledTime;
  return animator;
}

// The machine of "PauseMenu": the pause and the continue panel, each shown alone.
std::shared_ptr<AnimatorController> PauseMenuController() {
  const std::string pause = "PausePanel", cont = "ContinuePanel";
  auto hidden = NewClip("Hidden", 0.0f);
  AddHiddenTracks(*hidden, pause);
  AddHiddenTracks(*hidden, cont);
  auto pauseIn = NewClip("PausePanel_FadeIn", kFadeInSeconds);
  AddShowTracks(*pauseIn, pause);
  AddHiddenTracks(*pauseIn, cont);
  auto pauseOut = NewClip("PausePanel_FadeOut", kFadeOutSeconds);
  AddHideTracks(*pauseOut, pause);
  AddHiddenTracks(*pauseOut, cont);
  auto contIn = NewClip("ContinuePanel_FadeIn", kFadeInSeconds);
  AddShowTracks(*contIn, cont);
  AddHiddenTracks(*contIn, pause);
  auto contOut = NewClip("ContinuePanel_FadeOut", kFadeOutSeconds);
  AddHideTracks(*contOut, cont);
  AddHiddenTracks(*contOut, pause);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Hidden", hidden)
      .AddState("PausePanel_FadeIn", pauseIn)
      .AddState("PausePanel_FadeOut", pauseOut)
      .AddState("ContinuePanel_FadeIn", contIn)
      .AddState("ContinuePanel_FadeOut", contOut);
  c->defaultState = "Hidden";
  return c;
}

std::shared_ptr<AnimatorController> DeadPanelController() {
  auto hidden = NewClip("Hidden", 0.0f);
  AddHiddenTracks(*hidden, "");
  auto in = NewClip("DeadPanel_FadeIn", kFadeInSeconds);
  AddShowTracks(*in, "");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Hidden", hidden).AddState("DeadPanel_FadeIn", in);
  c->defaultState = "Hidden";
  return c;
}

ButtonStyle Primary() {
  ButtonStyle s;
  s.fill = palette::kSilk;
  s.text = palette::kNight;
  s.cornerRadius = 60.0f;
  s.fontSize = 60.0f;
  return s;
}

ButtonStyle Secondary() {
  ButtonStyle s;
  s.fill = palette::kButton;
  s.text = palette::kText;
  s.outline = palette::kSilk.WithAlpha(0.35f);
  s.outlineWidth = 3.0f;
  s.cornerRadius = 60.0f;
  s.fontSize = 56.0f;
  return s;
}

// A hidden full-screen panel centred at `at` (local to `parent`) with a dimmed backdrop and an
// inactive card of `cardSize`.
GameObject* MakePanel(GameObject* parent, const std::string& name, Vec2 at, Vec2 cardSize) {
  PanelGroup* group = Ui::MakePanel(parent, name, at, {1080, 1920});
  group->SetAlpha(0.0f);
  GameObject* panel = group->gameObject();
  Ui::MakeImage(panel, "Dim", {0, 0}, {1080, 1920}, palette::kNight.WithAlpha(0.72f), ImageShape::Rect)->raycastTarget =
      true;
  GameObject* card = GameObject::Create("Card", &panel->transform());
  Image* back = Ui::MakeImage(card, "Back", {0, 0}, cardSize, palette::kPanel, ImageShape::RoundedRect, 48.0f);
  back->outlineColor = palette::kSilk.WithAlpha(0.18f);
  back->outlineWidth = 3.0f;
  card->SetActive(false);
  return panel;
}

template <class Fn>
Button* Control(GameObject* card, const std::string& name, Vec2 at, const std::string& text, const ButtonStyle& style,
                Fn fn) {
  Button* b = Ui::MakeButton(card, name, at, {640, 150}, text, style);
  b->AddListener(fn);
  return b;
}

GameObject* BuildExplainer(GameObject* canvas) {
  GameObject* explainer = GameObject::Create("Explainer", &canvas->transform());
  explainer->tag = "Explainer";
  // In the band below the arena (see the layout note in SurvivalScene), over the hint.
  explainer->transform().localPosition = {540, kExplainerY};
  PanelGroup* group = Ui::MakePanel(explainer, "HowToPlay", {0, 0}, {1000, 350});
  group->blocksRaycasts = false;
  GameObject* card = group->gameObject();
  card->AddComponent<LessonOnce>();
  Image* back = Ui::MakeImage(card, "Back", {0, 0}, {1000, 350}, palette::kPanel, ImageShape::RoundedRect, 40.0f);
  back->outlineColor = palette::kHoop.WithAlpha(0.5f);
  back->outlineWidth = 3.0f;
  Ui::MakeLabel(card, "Line1", {0, -115}, "Only gold hoops score", 48, palette::kHoop);
  Ui::MakeLabel(card, "Line2", {0, -45}, "Loops kill enemies but give no points", 42, palette::kText);
  Ui::MakeLabel(card, "Line3", {0, 45}, "Loop through the cyan diamond", 42, palette::kComboTarget);
  Ui::MakeLabel(card, "Line4", {0, 110}, "and each hoop counts more", 42, palette::kComboTarget);
  // Switched on once, it fades in, stays long enough to read, fades out and switches off.
  auto clip = std::make_shared<AnimationClip>("HowToPlay_Show", 5.0f, false);
  std::vector<Keyframe> alpha = Eased(0.0f, 1.0f, 0.35f, true);
  alpha.push_back({4.6f, 1.0f});
  alpha.push_back({5.0f, 0.0f});
  clip->AddTrack("", AnimationProperty::Alpha, alpha);
  clip->AddTrack("", AnimationProperty::LocalPositionY, Eased(60.0f, 0.0f, 0.35f, true));
  clip->AddTrack("", AnimationProperty::Active, {{0.0f, 1.0f}, {5.0f, 0.0f}});
  auto* player = card->AddComponent<AnimationPlayer>();
  player->clip = clip;
  player->updateMode = AnimationUpdateMode::UnscaledTime;
  group->SetAlpha(0.0f);
  card->SetActive(false);
  return explainer;
}

}  // namespace

Animator* BuildTransitionImage() {
  Canvas* canvas = Ui::MakeCanvas("Transition", 100);
  PanelGroup* group = Ui::MakePanel(canvas->gameObject(), "TransitionImage", {540, 960}, {1080, 1920});
  group->blocksRaycasts = false;
  Ui::MakeImage(group->gameObject(), "Fill", {0, 0}, {1080, 1920}, palette::kNight, ImageShape::Rect);

  auto out = NewClip("WhiteImageFadeOut", kTransitionOutSeconds);
  out->AddTrack("", AnimationProperty::Alpha, Eased(1.0f, 0.0f, kTransitionOutSeconds, false));
  auto hidden = NewClip("Hidden", 0.0f);
  hidden->AddTrack("", AnimationProperty::Alpha, {{0.0f, 0.0f}});
  auto in = NewClip("WhiteImageFadeIn", kTransitionInSeconds);
  in->AddTrack("", AnimationProperty::Alpha, Eased(0.0f, 1.0f, kTransitionInSeconds, true));
  auto c = std::make_shared<AnimatorController>();
  c->AddState("WhiteImageFadeOut", out).AddState("Hidden", hidden).AddState("WhiteImageFadeIn", in);
  c->AddTransition("WhiteImageFadeOut", "Hidden", {}, true);
  c->defaultState = "WhiteImageFadeOut";
  return AddMachine(group->gameObject(), c);
}

RunPanelObjects BuildRunPanels(SurvivalLevelManager* manager) {
  RunPanelObjects out;
  Ref<SurvivalLevelManager> run = manager;
  auto call = [run](void (SurvivalLevelManager::*op)()) {
    return [run, op] {
      if (run) (run.get()->*op)();
    };
  };

  GameObject* loader = GameObject::Create("SceneManager");
  loader->AddComponent<SceneManagerScript>();

  Canvas* canvas = Ui::MakeCanvas("RunPanels", 10);
  GameObject* root = canvas->gameObject();

  ButtonStyle pauseStyle = Secondary();
  pauseStyle.cornerRadius = 60.0f;
  pauseStyle.fontSize = 52.0f;
  Button* pause = Ui::MakeButton(root, "PauseButton", {960, 150}, {120, 120}, "II", pauseStyle);
  pause->AddListener(call(&SurvivalLevelManager::Paused));
  out.pauseButton = pause->gameObject();

  out.explainer = BuildExplainer(root);

  // The pause and continue panels share one machine on their parent.
  GameObject* menu = GameObject::Create("PauseMenu", &root->transform());
  menu->transform().localPosition = {540, 960};

  GameObject* pausePanel = MakePanel(menu, "PausePanel", {0, 0}, {860, 1040});
  GameObject* pauseCard = pausePanel->transform().Find("Card")->gameObject();
  Ui::MakeLabel(pauseCard, "Title", {0, -400}, "PAUSED", 96, palette::kSilk);
  Ui::MakeLabel(pauseCard, "ScoreCaption", {0, -270}, "SCORE", 44, palette::kTextDim);
  out.pauseScoreText = Ui::MakeLabel(pauseCard, "Score", {0, -180}, "0", 88, palette::kHoop);
  Control(pauseCard, "ResumeButton", {0, 0}, "RESUME", Primary(), call(&SurvivalLevelManager::UnPaused));
  Control(pauseCard, "RetryButton", {0, 190}, "RETRY", Secondary(), call(&SurvivalLevelManager::Retry));
  Control(pauseCard, "MenuButton", {0, 380}, "MENU", Secondary(), call(&SurvivalLevelManager::Menu));

  GameObject* continuePanel = MakePanel(menu, "ContinuePanel", {0, 0}, {860, 900});
  GameObject* continueCard = continuePanel->transform().Find("Card")->gameObject();
  Ui::MakeLabel(continueCard, "Title", {0, -330}, "CONTINUE?", 96, palette::kSilk);
  Ui::MakeLabel(continueCard, "Line1", {0, -200}, "Watch a short video", 48, palette::kTextDim);
  Ui::MakeLabel(continueCard, "Line2", {0, -135}, "and fly on with a slice", 48, palette::kTextDim);
  Control(continueCard, "ContinueButton", {0, 60}, "WATCH & GO ON", Primary(),
          call(&SurvivalLevelManager::AcceptContinue));
  Control(continueCard, "DeclineButton", {0, 250}, "NO THANKS", Secondary(),
          call(&SurvivalLevelManager::DeclineContinue));

  GameObject* dead = MakePanel(root, "DeadPanel", {540, 960}, {860, 1040});
  GameObject* deadCard = dead->transform().Find("Card")->gameObject();
  Ui::MakeLabel(deadCard, "Title", {0, -400}, "GAME OVER", 96, palette::kDanger);
  Ui::MakeLabel(deadCard, "ScoreCaption", {0, -270}, "SCORE", 44, palette::kTextDim);
  out.deadScoreText = Ui::MakeLabel(deadCard, "Score", {0, -180}, "0", 96, palette::kSilk);
  Ui::MakeLabel(deadCard, "BestCaption", {0, -60}, "BEST", 44, palette::kTextDim);
  out.bestScoreText = Ui::MakeLabel(deadCard, "BestScore", {0, 20}, "0", 72, palette::kHoop);
  Control(deadCard, "RetryButton", {0, 190}, "RETRY", Primary(), call(&SurvivalLevelManager::Retry));
  Control(deadCard, "MenuButton", {0, 380}, "MENU", Secondary(), call(&SurvivalLevelManager::Menu));

  out.pausePanelAnim = AddMachine(menu, PauseMenuController());
  out.deadPanelAnim = AddMachine(dead, DeadPanelController());
  out.canvasTransition = BuildTransitionImage();
  deadCard->AddComponent<ClosesContinuePanel>()->pauseMenu = out.pausePanelAnim;

  // The score texts show the score as it is when their card comes on; the best score is
  // written by the run when it ends.
  for (Label* score : {out.pauseScoreText, out.deadScoreText})
    score->gameObject()->AddComponent<PauseMenuScore>()->text = score;
  auto* best = out.bestScoreText->gameObject()->AddComponent<BestScore>();
  best->text = out.bestScoreText;
  if (manager) manager->bestScore = best;

  if (manager) {
    manager->pausePanelAnim = out.pausePanelAnim;
    manager->deadPanelAnim = out.deadPanelAnim;
    manager->canvasTransition = out.canvasTransition;
    manager->gameObjectsToDisable.push_back(out.pauseButton);
    manager->pauseGameObjectsToDisable.push_back(out.pauseButton);
  }
  return out;
}

}  // namespace game
