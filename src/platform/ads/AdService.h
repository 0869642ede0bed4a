#pragma once
// The advert service: the game asks it to initialise, whether an advert is ready and to show
// one; it answers every shown advert with exactly one result through its listeners.
//
// This build carries a local test service that really shows a full-screen test advert inside
// the game window: a canvas above everything else (sorting order kSortingOrder) with a backdrop
// that catches the pointer and a card reading "Test advert", the placement, a countdown and
// a progress bar and the controls "SkipAdButton" and (rewarded placements, once watched) "CloseAdButton".
//
// Rules of the local service (all times are real seconds, so an advert plays while the game
// is paused at time scale 0; the service never changes the time scale):
//  - It lives on the object "AdService", made on first use in the current world and kept
//    across scene loads (with its card), so an advert survives the scene being replaced.
//  - Before Initialize nothing is ready. After it every placement is ready, except while an
//    advert is on screen (one at a time) or while a scripted "not ready" answer is pending.
//  - A placement is rewarded when its name contains "Rewarded".
//  - Interstitial (not rewarded): the countdown runs kAdvertSeconds; skipping is possible after
//    kSkipDelaySeconds (the skip control is greyed out before) and reports Skipped; the end of
//    the countdown closes the card and reports Finished.
//  - Rewarded: skipping is possible at once and reports Skipped (the reward is lost); at the
//    end of the countdown the card reads "Reward earned" and shows "Close"; closing it (or
//    kAutoCloseSeconds later, so an unattended run never stalls) reports Finished.
//  - Scripted answers (`Script`, the `ad` verb of input scripts) are taken in the order given:
//    finished / skipped / failed decide the next Show, whose card then shows for
//    kScriptedSeconds without controls, in every run mode alike (a headless run stays frame for
//    frame the same as a windowed one), and reports that result; notready makes the next
//    readiness question (IsReady, or a Show asked without one) find no advert.
//  - Show while nothing is ready shows no card and reports Failed (with an error notice first).
//  - Every notice (ready, error, started, finished) is queued and delivered to the listeners
//    registered at that moment, on the main thread, after the frame has been drawn (the
//    end-of-frame step), so never from inside Show or a control's click. A notice queued while
//    notices are being delivered waits for the next frame's end.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Label;
class Button;
class Image;

/// What became of a shown advert.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// Receives the service's notices. A listener that is also a scene Object (a component) is
/// skipped once it is gone, even if it never unregistered.
class AdListener {
 public:
  virtual ~AdListener() = default;
  /// Adverts can be shown; the local service sends one with an empty placement ("every
  /// placement") after each Initialize.
  virtual void OnAdReady(const std::string& placement) {}
  /// Something went wrong (sent before the Failed result of that show).
  virtual void OnAdError(const std::string& message) {}
  /// The advert of `placement` appeared on screen.
  virtual void OnAdStarted(const std::string& placement) {}
  /// The one result of a shown advert.
  virtual void OnAdFinished(const std::string& placement, ShowResult result) {}
};

/// Colours of the advert card. The defaults are neutral greys; a game passes its own palette
/// with AdService::SetLook before the service is first used.
struct AdCardLook {
  Color backdrop{0.0f, 0.0f, 0.0f, 0.9f};
  Color card{0.15f, 0.15f, 0.15f, 1.0f};
  Color accent = Color::White();  // outline, title, progress
  Color text = Color::White();
  Color dim{0.6f, 0.6f, 0.6f, 1.0f};
  Color track{0.3f, 0.3f, 0.3f, 1.0f};
};

class AdService : public Component {
 public:
  /// The look of every card built from now on (a service builds its card when it wakes).
  static void SetLook(const AdCardLook& look);
  static const AdCardLook& Look();

  static constexpr float kAdvertSeconds = 5.0f;
  static constexpr float kSkipDelaySeconds = 1.0f;
  static constexpr float kAutoCloseSeconds = 3.0f;
  static constexpr float kScriptedSeconds = 0.5f;
  static constexpr int kSortingOrder = 10000;

  /// Scripted answers (see the rules above).
  enum class Answer { Finished, Skipped, Failed, NotReady };

  /// The service of the current world: the component on the object "AdService", created (and
  /// marked to survive scene loads) on first use.
  static AdService& Get();

  /// Start the service for `gameId`; `testMode` asks for test adverts (the local service only
  /// has those; it remembers the flag). An empty id is refused with a warning and leaves the
  /// service as it was. Calling it again replaces both values.
  void Initialize(const std::string& gameId, bool testMode);
  bool isInitialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

  /// Register a receiver of notices (once; a second call does nothing). The caller keeps
  /// ownership and unregisters before it goes (scene components are also dropped when gone).
  void AddListener(AdListener* listener);
  void RemoveListener(AdListener* listener);

  /// Is any advert ready? (A pending scripted "not ready" answer is used up by this question.)
  bool IsReady();
  /// Is an advert of `placement` ready? False for an empty name.
  bool IsReady(const std::string& placement);
  /// Show an advert of `placement` now; its one result follows through the listeners.
  void Show(const std::string& placement);

  /// Queue a scripted answer.
  void Script(Answer answer);
  /// The same from a word: finished, skipped, failed or notready. Other words log a warning
  /// and change nothing; returns whether the word was known.
  bool Script(const std::string& word);

  /// Is an advert on screen?
  bool isShowing() const { return showing_; }
  /// The placement of the advert on screen ("" when none).
  const std::string& showingPlacement() const { return placement_; }
  /// Real seconds the advert on screen has been shown.
  float showingSeconds() const { return elapsed_; }

  /// Creation hook: builds the hidden card.
  void Awake() override;
  /// Enable hook: starts the end-of-frame delivery of notices.
  void OnEnable() override;
  /// Per-frame hook: runs the card's countdown in real time (unscaledDeltaTime).
  void Update() override;

 private:
  void BuildCard();
  void OpenCard(bool scripted, ShowResult scriptedResult);
  void CloseCard(ShowResult result);
  void RefreshCard();
  void OnSkip();
  void OnClose();
  bool TakeReadiness();
  void Queue(std::function<void(AdListener&)> notice);
  Routine DeliverNotices();
  void DeliverNow();
  static bool IsRewarded(const std::string& placement);

  struct Entry {
    AdListener* listener;
    std::shared_ptr<LifeToken> life;  // null when the listener is not a scene Object
    bool Alive() const { return !life || life->alive; }
  };
  std::vector<Entry> listeners_;
  std::vector<std::function<void(AdListener&)>> notices_;
  std::deque<Answer> script_;

  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;

  bool showing_ = false;
  bool rewarded_ = false;
  bool scripted_ = false;
  bool watched_ = false;  // a rewarded advert ran to its end and waits to be closed
  ShowResult scriptedResult_ = ShowResult::Finished;
  std::string placement_;
  float elapsed_ = 0.0f;
  uint64_t openedFrame_ = 0;
  RoutineHandle delivery_;

  Ref<GameObject> canvas_;
  Ref<Label> placementLabel_;
  Ref<Label> countdownLabel_;
  Ref<Label> noteLabel_;
  Ref<Image> progress_;
  Ref<Button> skipButton_;
  Ref<Button> closeButton_;
};

/// Hands the `ad` verb of input scripts to the current world's AdService (call once from main).
void RegisterAdVerb();

}  // namespace platform
