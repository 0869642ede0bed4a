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
#include "scenes/UiLayout.h"
#include "state/BestScore.h"
#include "state/PauseMenuScore.h"

// Scene content of the survival run's screens.
//
// Every panel is a full-screen PanelGroup (a dimmed backdrop) with a child "Card" that holds
// its texts and controls. A panel's states fade the group's alpha and slide the card up into
// place (ease out) or down and away (ease in), and switch the card on and off, so
// that a hidden panel has no usable control and a label that refreshes when it is switched on
// (the score texts) shows the value of the moment the panel appears. The machines run in
// unscaled time: the pause and continue panels move while time is stopped.
//
// "PauseMenu" holds the pause panel and the continue panel under one machine (the run plays
// both panels' states on it); "DeadPanel" has its own. The transition image covers the screen
// before a scene is left and uncovers the next scene. When the dead panel
// comes up over a continue panel, the continue panel fades out. Layouts, texts and timings are
// in assets/ui.json.

namespace game {
namespace {

using namespace platform;

const ui_layout::Ui& Data() { return ui_layout::UiData(); }
const ui_layout::Panels& Timing() { return Data().panels; }

// Keys from `from` to `to` over `seconds`, eased out (arrivals) or in (departures); the clip
// interpolates linearly between them, close enough to the curve at these short durations.
std::vector<Keyframe> Eased(float from, float to, float seconds, bool easeOut) {
  std::vector<Keyframe> keys;
  const int steps = Timing().easeSteps;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    float e = easeOut ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t * t * t;
    keys.push_back({t * seconds, from + (to - from) * e});
  }
  return keys;
}

std::string Under(const std::string& panel, const std::string& child) {
  return panel.empty() ? child : panel + "/" + child;
}

void AddShowTracks(AnimationClip& clip, const std::string& panel) {
  const float in = Timing().fadeIn;
  clip.AddTrack(panel, AnimationProperty::Alpha, Eased(0.0f, 1.0f, in, true));
  clip.AddTrack(Under(panel, "Card"), AnimationProperty::LocalPositionY, Eased(Timing().slide, 0.0f, in, true));
  clip.AddTrack(Under(panel, "Card"), AnimationProperty::Active, {{0.0f, 1.0f}});
}

void AddHideTracks(AnimationClip& clip, const std::string& panel) {
  const float out = Timing().fadeOut;
  clip.AddTrack(panel, AnimationProperty::Alpha, Eased(1.0f, 0.0f, out, false));
  clip.AddTrack(Under(panel, "Card"), AnimationProperty::LocalPositionY,
                Eased(0.0f, Timing().slide * Timing().slideOut, out, false));
  clip.AddTrack(Under(panel, "Card"), AnimationProperty::Active, {{0.0f, 1.0f}, {out, 0.0f}});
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
  auto pauseIn = NewClip("PausePanel_FadeIn", Timing().fadeIn);
  AddShowTracks(*pauseIn, pause);
  AddHiddenTracks(*pauseIn, cont);
  auto pauseOut = NewClip("PausePanel_FadeOut", Timing().fadeOut);
  AddHideTracks(*pauseOut, pause);
  AddHiddenTracks(*pauseOut, cont);
  auto contIn = NewClip("ContinuePanel_FadeIn", Timing().fadeIn);
  AddShowTracks(*contIn, cont);
  AddHiddenTracks(*contIn, pause);
  auto contOut = NewClip("ContinuePanel_FadeOut", Timing().fadeOut);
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
  auto in = NewClip("DeadPanel_FadeIn", Timing().fadeIn);
  AddShowTracks(*in, "");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Hidden", hidden).AddState("DeadPanel_FadeIn", in);
  c->defaultState = "Hidden";
  return c;
}

// A hidden full-screen panel centred at `at` (local to `parent`) with a dimmed backdrop and an
// inactive card of `cardSize`.
GameObject* MakePanel(GameObject* parent, const std::string& name, Vec2 at, Vec2 cardSize) {
  const ui_layout::Panels& p = Timing();
  const Vec2 screen = Data().run.size;
  PanelGroup* group = Ui::MakePanel(parent, name, at, screen);
  group->SetAlpha(0.0f);
  GameObject* panel = group->gameObject();
  Ui::MakeImage(panel, "Dim", {0, 0}, screen, p.dim, ImageShape::Rect)->raycastTarget = true;
  GameObject* card = GameObject::Create("Card", &panel->transform());
  Image* back = Ui::MakeImage(card, "Back", {0, 0}, cardSize, p.card, ImageShape::RoundedRect, p.cardCorner);
  back->outlineColor = p.cardOutline;
  back->outlineWidth = p.cardOutlineWidth;
  card->SetActive(false);
  return panel;
}

template <class Fn>
Button* Control(GameObject* card, const ui_layout::PanelLayout& layout, const std::string& name, Fn fn) {
  Button* b = ui_layout::MakeButton(card, ui_layout::ButtonOf(layout, name));
  b->AddListener(fn);
  return b;
}

GameObject* BuildExplainer(GameObject* canvas) {
  const ui_layout::Explainer& d = Data().explainer;
  GameObject* explainer = GameObject::Create("Explainer", &canvas->transform());
  explainer->tag = "Explainer";
  // In the band below the arena (see the layout note in SurvivalScene), over the hint.
  explainer->transform().localPosition = d.at;
  PanelGroup* group = Ui::MakePanel(explainer, "HowToPlay", {0, 0}, d.card.size);
  group->blocksRaycasts = false;
  GameObject* card = group->gameObject();
  card->AddComponent<LessonOnce>();
  // Opaque: the card lies over the hint.
  Image* back = Ui::MakeImage(card, "Back", {0, 0}, d.card.size, Timing().card.WithAlpha(1.0f), ImageShape::RoundedRect,
                              d.corner);
  back->outlineColor = d.outline;
  back->outlineWidth = d.outlineWidth;
  ui_layout::MakeLabels(card, d.card);
  // Switched on once, it fades in, stays long enough to read, fades out and switches off.
  auto clip = std::make_shared<AnimationClip>("HowToPlay_Show", d.seconds, false);
  std::vector<Keyframe> alpha = Eased(0.0f, 1.0f, d.fadeIn, true);
  alpha.push_back({d.fadeOutAt, 1.0f});
  alpha.push_back({d.seconds, 0.0f});
  clip->AddTrack("", AnimationProperty::Alpha, alpha);
  clip->AddTrack("", AnimationProperty::LocalPositionY, Eased(d.rise, 0.0f, d.fadeIn, true));
  clip->AddTrack("", AnimationProperty::Active, {{0.0f, 1.0f}, {d.seconds, 0.0f}});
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
  const Vec2 screen = Data().run.size;
  PanelGroup* group = Ui::MakePanel(canvas->gameObject(), "TransitionImage", screen * 0.5f, screen);
  group->blocksRaycasts = false;
  Ui::MakeImage(group->gameObject(), "Fill", {0, 0}, screen, palette::kNight, ImageShape::Rect);

  const float outSeconds = Timing().transitionOut, inSeconds = Timing().transitionIn;
  auto out = NewClip("WhiteImageFadeOut", outSeconds);
  out->AddTrack("", AnimationProperty::Alpha, Eased(1.0f, 0.0f, outSeconds, false));
  auto hidden = NewClip("Hidden", 0.0f);
  hidden->AddTrack("", AnimationProperty::Alpha, {{0.0f, 0.0f}});
  auto in = NewClip("WhiteImageFadeIn", inSeconds);
  in->AddTrack("", AnimationProperty::Alpha, Eased(0.0f, 1.0f, inSeconds, true));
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

  Button* pause = Control(root, Data().run, "PauseButton", call(&SurvivalLevelManager::Paused));
  out.pauseButton = pause->gameObject();

  out.explainer = BuildExplainer(root);

  // The pause and continue panels share one machine on their parent.
  GameObject* menu = GameObject::Create("PauseMenu", &root->transform());
  const Vec2 centre = Data().run.size * 0.5f;
  menu->transform().localPosition = centre;

  const ui_layout::PanelLayout& pauseLayout = Data().pause;
  GameObject* pausePanel = MakePanel(menu, "PausePanel", {0, 0}, pauseLayout.size);
  GameObject* pauseCard = pausePanel->transform().Find("Card")->gameObject();
  out.pauseScoreText = ui_layout::MakeLabels(pauseCard, pauseLayout)["Score"];
  Control(pauseCard, pauseLayout, "ResumeButton", call(&SurvivalLevelManager::UnPaused));
  Control(pauseCard, pauseLayout, "RetryButton", call(&SurvivalLevelManager::Retry));
  Control(pauseCard, pauseLayout, "MenuButton", call(&SurvivalLevelManager::Menu));

  const ui_layout::PanelLayout& continueLayout = Data().continueOffer;
  GameObject* continuePanel = MakePanel(menu, "ContinuePanel", {0, 0}, continueLayout.size);
  GameObject* continueCard = continuePanel->transform().Find("Card")->gameObject();
  ui_layout::MakeLabels(continueCard, continueLayout);
  Control(continueCard, continueLayout, "ContinueButton", call(&SurvivalLevelManager::AcceptContinue));
  Control(continueCard, continueLayout, "DeclineButton", call(&SurvivalLevelManager::DeclineContinue));

  const ui_layout::PanelLayout& deadLayout = Data().dead;
  GameObject* dead = MakePanel(root, "DeadPanel", centre, deadLayout.size);
  GameObject* deadCard = dead->transform().Find("Card")->gameObject();
  auto deadLabels = ui_layout::MakeLabels(deadCard, deadLayout);
  out.deadScoreText = deadLabels["Score"];
  out.bestScoreText = deadLabels["BestScore"];
  Control(deadCard, deadLayout, "RetryButton", call(&SurvivalLevelManager::Retry));
  Control(deadCard, deadLayout, "MenuButton", call(&SurvivalLevelManager::Menu));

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
