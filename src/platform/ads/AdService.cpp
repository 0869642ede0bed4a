/*
 * Simulates adverts inside the game window and reports what became of them. Show either refuses,
 * queuing an error and a Failed result, or opens the card; Update then runs the card's clock until
 * a timeout or a button closes it with one result. Scripted answers sit in a queue that readiness
 * questions and Show consume from the front. Notices are not sent directly: they collect in
 * notices_, and a routine hands them to the listeners at the end of the frame, so game code is not
 * re-entered from Show or a click.
 */
#include "platform/ads/AdService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

// One palette shared by SetLook and Look. As a function-local static it is built on first use, so
// it does not depend on the order in which globals are initialised.
AdCardLook& CurrentLook() {
  static AdCardLook look;
  return look;
}

const char* AnswerWord(ShowResult r) {
  switch (r) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "";
}

}  // namespace

void AdService::SetLook(const AdCardLook& look) { CurrentLook() = look; }

const AdCardLook& AdService::Look() { return CurrentLook(); }

AdService& AdService::Get() {
  World& world = World::Current();
  static Ref<AdService> cached;
  // The cached service counts only while it is alive and belongs to the current world; after a
  // change of world the search below runs again.
  if (cached && &cached->world() == &world) return *cached;
  for (AdService* s : world.FindObjectsOfType<AdService>(true)) {
    cached = s;
    return *s;
  }
  GameObject* obj = world.CreateObject("AdService");
  obj->dontDestroyOnLoad = true;
  AdService* service = obj->AddComponent<AdService>();
  cached = service;
  return *service;
}

void AdService::Awake() { BuildCard(); }

void AdService::OnEnable() {
  // Disabling the component does not end the routine, so it may still be running.
  if (!delivery_.Running()) delivery_ = StartCoroutine(DeliverNotices(), "AdNotices");
}

void AdService::BuildCard() {
  const AdCardLook& look = Look();
  GameObject* canvasObj = GameObject::Create("AdCanvas", &gameObject()->transform());
  canvasObj->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = kSortingOrder; });
  canvas_ = canvasObj;

  Image* backdrop = Ui::MakeImage(canvasObj, "AdBackdrop", {Ui::kCanvasWidth / 2, Ui::kCanvasHeight / 2},
                                  {Ui::kCanvasWidth, Ui::kCanvasHeight}, look.backdrop, ImageShape::Rect);
  backdrop->raycastTarget = true;  // the game below gets no presses while an advert plays

  GameObject* card = Ui::MakePanel(canvasObj, "AdCard", {540.0f, 960.0f}, {900.0f, 1000.0f})->gameObject();
  card->AddComponent<Image>([&look](Image& i) {
    i.color = look.card;
    i.shape = ImageShape::RoundedRect;
    i.cornerRadius = 40.0f;
    i.outlineColor = look.accent;
    i.outlineWidth = 6.0f;
  });
  Ui::MakeLabel(card, "AdTitle", {0.0f, -390.0f}, "Test advert", 80.0f, look.accent);
  placementLabel_ = Ui::MakeLabel(card, "AdPlacement", {0.0f, -290.0f}, "", 44.0f, look.dim);
  countdownLabel_ = Ui::MakeLabel(card, "AdCountdown", {0.0f, -60.0f}, "", 200.0f, look.text);
  Ui::MakeImage(card, "AdProgressTrack", {0.0f, 80.0f}, {600.0f, 18.0f}, look.track, ImageShape::RoundedRect, 9.0f);
  progress_ =
      Ui::MakeImage(card, "AdProgress", {0.0f, 80.0f}, {600.0f, 18.0f}, look.accent, ImageShape::RoundedRect, 9.0f);
  noteLabel_ = Ui::MakeLabel(card, "AdNote", {0.0f, 170.0f}, "", 48.0f, look.text);

  ButtonStyle style;
  style.fill = look.track;
  style.text = look.text;
  style.outline = look.text;
  style.outlineWidth = 4.0f;
  // Skip and Close share one place and size. RefreshCard shows Skip only before watched_ is set
  // and Close only after, so they do not overlap on screen.
  skipButton_ = Ui::MakeButton(card, "SkipAdButton", {0.0f, 340.0f}, {520.0f, 140.0f}, "Skip", style);
  skipButton_->AddListener([this] { OnSkip(); });
  closeButton_ = Ui::MakeButton(card, "CloseAdButton", {0.0f, 340.0f}, {520.0f, 140.0f}, "Close", style);
  closeButton_->AddListener([this] { OnClose(); });
  // Hidden last, so the backdrop blocks presses only while OpenCard has the canvas active.
  canvasObj->SetActive(false);
}

void AdService::Initialize(const std::string& gameId, bool testMode) {
  if (gameId.empty()) {
    Log::Warning("Adverts: initialisation with an empty game id refused");
    return;
  }
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  Queue([](AdListener& l) { l.OnAdReady(""); });
}

void AdService::AddListener(AdListener* listener) {
  if (!listener) return;
  for (const Entry& e : listeners_)
    if (e.listener == listener) return;
  std::shared_ptr<LifeToken> life;
  // The cast goes sideways from the listener interface to the scene Object, if the listener is
  // one. Holding its token lets delivery ask whether it is alive without touching the listener
  // itself.
  if (auto* obj = dynamic_cast<Object*>(listener)) life = obj->lifeToken();
  listeners_.push_back({listener, std::move(life)});
}

void AdService::RemoveListener(AdListener* listener) {
  std::erase_if(listeners_, [&](const Entry& e) { return e.listener == listener; });
}

// Answers readiness and uses up at most one NotReady from the front of the script. With NotReady,
// Finished queued, the first question gets false, the second true, and Finished stays for the next
// Show. While uninitialised or showing it returns before looking at the script, so no answer is
// lost.
bool AdService::TakeReadiness() {
  if (!initialized_ || showing_) return false;
  if (!script_.empty() && script_.front() == Answer::NotReady) {
    script_.pop_front();
    return false;
  }
  return true;
}

bool AdService::IsReady() { return TakeReadiness(); }

bool AdService::IsReady(const std::string& placement) {
  // Tested first, so a question without a name does not use up a scripted NotReady.
  if (placement.empty()) return false;
  return TakeReadiness();
}

void AdService::Show(const std::string& placement) {
  std::string why;
  if (!initialized_)
    why = "the advert service is not initialised";
  else if (showing_)
    why = "another advert is on screen";
  else if (placement.empty())
    why = "no placement given";
  else if (!TakeReadiness())
    why = "no advert ready for " + placement;
  if (!why.empty()) {
    // The lambdas copy their strings, since they run at the end of the frame, when the caller's
    // argument may be gone.
    Queue([why](AdListener& l) { l.OnAdError(why); });
    Queue([placement](AdListener& l) { l.OnAdFinished(placement, ShowResult::Failed); });
    return;
  }
  placement_ = placement;
  if (!script_.empty()) {
    // TakeReadiness has just returned true, so the front answer cannot be NotReady and the last
    // branch below stands for Failed alone.
    Answer a = script_.front();
    script_.pop_front();
    ShowResult r = a == Answer::Finished  ? ShowResult::Finished
                   : a == Answer::Skipped ? ShowResult::Skipped
                                          : ShowResult::Failed;
    OpenCard(true, r);
  } else {
    OpenCard(false, ShowResult::Finished);
  }
}

void AdService::Script(Answer answer) { script_.push_back(answer); }

bool AdService::Script(const std::string& word) {
  static const std::pair<const char*, Answer> kWords[] = {{"finished", Answer::Finished},
                                                          {"skipped", Answer::Skipped},
                                                          {"failed", Answer::Failed},
                                                          {"notready", Answer::NotReady}};
  for (const auto& [w, a] : kWords) {
    if (word == w) {
      Script(a);
      return true;
    }
  }
  Log::Warning("Adverts: unknown scripted answer '" + word + "' (finished, skipped, failed or notready)");
  return false;
}

// The match is case-sensitive and finds the word anywhere: "MyRewardedAd" is rewarded,
// "rewardedAd" is not.
bool AdService::IsRewarded(const std::string& placement) { return placement.find("Rewarded") != std::string::npos; }

// Expects placement_ to be set already, as both the rewarded test and the notice read it. The
// state is reset before RefreshCard, so the card does not open with the previous advert's texts.
void AdService::OpenCard(bool scripted, ShowResult scriptedResult) {
  showing_ = true;
  rewarded_ = IsRewarded(placement_);
  scripted_ = scripted;
  scriptedResult_ = scriptedResult;
  watched_ = false;
  elapsed_ = 0.0f;
  openedFrame_ = world().clock().frameCount;
  if (canvas_) canvas_->SetActive(true);
  RefreshCard();
  std::string p = placement_;
  Queue([p](AdListener& l) { l.OnAdStarted(p); });
}

void AdService::CloseCard(ShowResult result) {
  // Copied before the clear below, because the notice still has to name the placement. As showing_
  // drops at once, a new Show may open before this result is delivered; queue order still puts
  // this result ahead of the new start.
  std::string p = placement_;
  showing_ = false;
  watched_ = false;
  placement_.clear();
  if (canvas_) canvas_->SetActive(false);
  Queue([p, result](AdListener& l) { l.OnAdFinished(p, result); });
}

void AdService::Update() {
  if (!showing_) return;
  // The frame that opened the card does not count: the advert starts being watched with the
  // next frame, whatever the order of the caller's and this hook.
  if (world().clock().frameCount == openedFrame_) return;
  elapsed_ += Time::unscaledDeltaTime();
  if (scripted_) {
    if (elapsed_ >= kScriptedSeconds) CloseCard(scriptedResult_);
    return;
  }
  if (!watched_ && elapsed_ >= kAdvertSeconds) {
    if (!rewarded_) {
      CloseCard(ShowResult::Finished);
      return;
    }
    // A rewarded card stays open here for Close or the timeout, which falls at 5 + 3 = 8 seconds.
    // One long frame that passes 8 goes straight on to the close below.
    watched_ = true;
  }
  if (watched_ && elapsed_ >= kAdvertSeconds + kAutoCloseSeconds) {
    CloseCard(ShowResult::Finished);
    return;
  }
  RefreshCard();
}

void AdService::RefreshCard() {
  if (placementLabel_) placementLabel_->text = placement_ + (testMode_ ? " (test mode)" : "");
  const float left = std::max(0.0f, kAdvertSeconds - elapsed_);
  const bool canSkip = rewarded_ || elapsed_ >= kSkipDelaySeconds;
  // Rounding up keeps "1" on screen through the last second: 1.6 seconds in, 3.4 are left and the
  // label reads 4.
  if (countdownLabel_)
    countdownLabel_->text = scripted_ || watched_ ? "" : std::to_string(static_cast<int>(std::ceil(left)));
  if (noteLabel_) {
    if (scripted_)
      noteLabel_->text = std::string("Scripted: ") + AnswerWord(scriptedResult_);
    else if (watched_)
      noteLabel_->text = "Reward earned";
    else if (rewarded_)
      noteLabel_->text = "Watch to the end for the reward";
    else if (!canSkip)
      noteLabel_->text = "Skip in " + std::to_string(static_cast<int>(std::ceil(kSkipDelaySeconds - elapsed_)));
    else
      noteLabel_->text = "";
  }
  if (progress_)
    progress_->fillAmount =
        scripted_ ? std::min(1.0f, elapsed_ / kScriptedSeconds) : std::min(1.0f, elapsed_ / kAdvertSeconds);
  if (skipButton_) {
    skipButton_->gameObject()->SetActive(!scripted_ && !watched_);
    skipButton_->interactable = canSkip;
  }
  if (closeButton_) closeButton_->gameObject()->SetActive(watched_);
}

void AdService::OnSkip() {
  // The conditions are tested again here because a click may arrive after the card has closed or
  // changed; without this a show could report two results.
  if (!showing_ || scripted_ || watched_) return;
  if (!rewarded_ && elapsed_ < kSkipDelaySeconds) return;
  CloseCard(ShowResult::Skipped);
}

void AdService::OnClose() {
  if (showing_ && watched_) CloseCard(ShowResult::Finished);
}

void AdService::Queue(std::function<void(AdListener&)> notice) { notices_.push_back(std::move(notice)); }

Routine AdService::DeliverNotices() {
  for (;;) {
    // Waiting comes before delivering, so notices queued during a frame go out at that frame's
    // end.
    co_await WaitForEndOfFrame();
    DeliverNow();
  }
}

void AdService::DeliverNow() {
  std::vector<std::function<void(AdListener&)>> batch;
  // Swapping empties notices_ first: whatever listeners queue while being told lands in the fresh
  // list for the next pass and does not disturb this loop.
  batch.swap(notices_);
  for (auto& notice : batch) {
    // Pointers are copied per notice because callbacks may change listeners_. A listener added
    // during one notice misses that one but gets the next in the batch.
    std::vector<AdListener*> targets;
    for (const Entry& e : listeners_) targets.push_back(e.listener);
    for (AdListener* l : targets) {
      // A listener may unregister (or be removed) while an earlier one is being told.
      auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.listener == l; });
      if (it == listeners_.end()) continue;
      if (!it->Alive()) {
        listeners_.erase(it);
        continue;
      }
      notice(*l);
    }
  }
}

void RegisterAdVerb() {
  // The service is looked up for each word, so the verb follows the current world.
  App::SetAdVerbHandler([](const std::string& word) { AdService::Get().Script(word); });
}

}  // namespace platform
