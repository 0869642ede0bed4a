/*
 * Steps a World by hand at 1/60 s and checks what an ad service tells its listeners, in which
 * frame, and what its card shows meanwhile. The Recorder and the world's render callback write
 * into one shared log, so the position of an entry shows whether a notice came before or after
 * drawing. Outcomes are delivered during a later step and not from inside Show or Press, so a test
 * has to step the world before it reads the recorded results. Scripted answers wait in a queue
 * inside the service and decide how later readiness questions and shows turn out. The last test
 * leaves the fixture and sends such an answer through a whole headless App run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes every notice into a shared log, with the frame it arrived in, so that the order
// against rendering and against other frames can be checked.
struct Recorder : AdListener {
  // Both pointers are borrowed from the fixture and must be set before the first notice, because
  // Note dereferences them without a check.
  std::vector<std::string>* log = nullptr;
  World* world = nullptr;
  std::vector<ShowResult> results;
  std::vector<std::string> placements;
  void Note(const std::string& s) { log->push_back(s + " @" + std::to_string(world->clock().frameCount)); }
  void OnAdReady(const std::string&) override { Note("ready"); }
  void OnAdError(const std::string&) override { Note("error"); }
  void OnAdStarted(const std::string& p) override { Note("started " + p); }
  // The two vectors grow together, so results[i] belongs to placements[i]. The log gets the result
  // as its enum number, as in "finished Rewarded_Android 0 @1".
  void OnAdFinished(const std::string& p, ShowResult r) override {
    results.push_back(r);
    placements.push_back(p);
    Note("finished " + p + " " + std::to_string(static_cast<int>(r)));
  }
};

struct AdServiceTest : ::testing::Test {
  World world;
  std::vector<std::string> log;
  Recorder recorder;
  AdService* service = nullptr;

  // Warnings outlive a single test, so they are cleared here; otherwise a check that a warning was
  // given could pass on one left by an earlier test.
  void SetUp() override {
    Log::ClearWarnings();
    recorder.log = &log;
    recorder.world = &world;
    // Render entries share the log with the notices, which lets a plain vector comparison prove
    // that drawing came first.
    world.renderCallback = [this] { log.push_back("render @" + std::to_string(world.clock().frameCount)); };
    service = &AdService::Get();
    service->AddListener(&recorder);
  }
  // Uses up frame 1 and then drops whatever initialisation logged, so the first step a test makes
  // after this is frame 2.
  void StartService() {
    service->Initialize("1234567", true);
    world.Step(kDt);
    log.clear();
  }
  void StepSeconds(float seconds) {
    // The division can land just beside a whole number, and cutting it off would lose a frame.
    // Rounding gives 60 steps for 1.0 s and 6 for 0.1 s.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.Step(kDt);
  }
  // Looks for the card by its full path among the visible panels. The cast is there because this
  // method is const while it asks the world for its UI.
  bool CardVisible() const {
    auto panels = const_cast<World&>(world).ui().VisiblePanels();
    return std::find(panels.begin(), panels.end(), "AdService/AdCanvas/AdCard") != panels.end();
  }
  std::string LabelText(const std::string& name) {
    GameObject* obj = world.FindByName(name);
    return obj && obj->GetComponent<Label>() ? obj->GetComponent<Label>()->text : "<none>";
  }
  // Keeps the order of the log but leaves out entries that begin with "render"; rfind with
  // position 0 matches at the very start of the string and nowhere else.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& s : log)
      if (s.rfind("render", 0) != 0) out.push_back(s);
    return out;
  }
};

TEST_F(AdServiceTest, NothingIsReadyBeforeInitialisationAndAShowThenFailsAfterTheFrameIsDrawn) {
  EXPECT_FALSE(service->IsReady());
  EXPECT_FALSE(service->IsReady("Rewarded_Android"));
  // Show does not refuse an uninitialised service on the spot: the failure is held back and comes
  // out in the next step, as an error followed by a result.
  service->Show("Rewarded_Android");
  EXPECT_TRUE(log.empty()) << "no notice from inside Show";
  EXPECT_FALSE(service->isShowing());
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"render @1", "error @1", "finished Rewarded_Android 0 @1"}));
  // Sixty further frames prove that the held-back failure was dropped after its delivery and is
  // not reported again.
  StepSeconds(1.0f);
  EXPECT_EQ(recorder.results.size(), 1u);

  // The first call is turned down with a warning and leaves the service uninitialised, which must
  // not stop the valid call after it from working.
  service->Initialize("", false);
  EXPECT_FALSE(service->isInitialized());
  EXPECT_FALSE(Log::Warnings().empty());
  service->Initialize("7654321", true);
  EXPECT_TRUE(service->isInitialized());
  EXPECT_EQ(service->gameId(), "7654321");
  EXPECT_TRUE(service->testMode());
  EXPECT_TRUE(service->IsReady());
  EXPECT_TRUE(service->IsReady("Interstitial_Android"));
  EXPECT_FALSE(service->IsReady("")) << "a placement needs a name";
}

TEST_F(AdServiceTest, InterstitialCanBeSkippedAfterASecondAndReportsOnce) {
  StartService();
  service->Show("Interstitial_Android");
  EXPECT_TRUE(service->isShowing());
  EXPECT_FALSE(service->IsReady()) << "one advert at a time";
  world.Step(kDt);
  EXPECT_TRUE(CardVisible());
  EXPECT_EQ(LabelText("AdTitle"), "Test advert");
  EXPECT_EQ(LabelText("AdPlacement"), "Interstitial_Android (test mode)");
  EXPECT_EQ(LabelText("AdCountdown"), "5");
  // StartService took frame 1, so the notice for this show carries frame 2, the first step after
  // Show.
  EXPECT_EQ(Notices(), (std::vector<std::string>{"started Interstitial_Android @2"}));

  EXPECT_FALSE(world.ui().Press("SkipAdButton")) << "not skippable in its first second";
  // One step has already passed since Show, so these 60 bring the advert to 61 frames, just beyond
  // the one-second limit.
  StepSeconds(1.0f);
  EXPECT_TRUE(world.ui().Press("SkipAdButton"));
  EXPECT_TRUE(recorder.results.empty()) << "the result waits for the end of the frame";
  world.Step(kDt);
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Skipped}));
  EXPECT_FALSE(CardVisible());
  EXPECT_FALSE(world.ui().Press("SkipAdButton"));
  // Six seconds is longer than the countdown from 5, so a timer still running after the skip would
  // add a second result here.
  StepSeconds(6.0f);
  EXPECT_EQ(recorder.results.size(), 1u);
  EXPECT_TRUE(service->IsReady());
}

TEST_F(AdServiceTest, InterstitialWatchedToTheEndFinishesAndCloses) {
  StartService();
  service->Show("Interstitial_Android");
  // Stops 6 frames short of the end; the 12 frames that follow carry the advert 6 frames beyond
  // it. An interstitial then closes without a press, unlike a rewarded advert, which first waits a
  // while.
  StepSeconds(AdService::kAdvertSeconds - 0.1f);
  EXPECT_TRUE(recorder.results.empty());
  StepSeconds(0.2f);
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Finished}));
  EXPECT_FALSE(CardVisible());
}

TEST_F(AdServiceTest, RewardedCountdownRunsInRealTimeWhileTheGameIsPaused) {
  StartService();
  // Taken before the pause so that it can be compared exactly: at time scale 0 a step adds nothing
  // to the game's clock.
  const double gameTime = world.clock().time;
  world.SetTimeScale(0.0f);
  service->Show("Rewarded_Android");
  StepSeconds(2.5f);
  // The count starts at 5, so about 2.5 s remain here and the label reads 3; the remainder is not
  // cut down to 2.
  EXPECT_EQ(LabelText("AdCountdown"), "3");
  EXPECT_EQ(world.clock().time, gameTime) << "the game's clock stood still";
  // Makes 5.1 s in all, which is past the end of the advert but still before it would close by
  // itself.
  StepSeconds(2.6f);
  EXPECT_TRUE(recorder.results.empty()) << "a rewarded advert waits to be closed";
  EXPECT_EQ(LabelText("AdNote"), "Reward earned");
  EXPECT_FALSE(world.ui().Press("SkipAdButton")) << "no skipping once watched";
  EXPECT_TRUE(world.ui().Press("CloseAdButton"));
  world.Step(kDt);
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Finished}));
  EXPECT_EQ(world.clock().timeScale, 0.0f) << "the service leaves the time scale alone";
}

TEST_F(AdServiceTest, RewardedCanBeSkippedAtOnceOrClosesItselfAfterBeingWatched) {
  StartService();
  service->Show("Rewarded_Android");
  // No step lies between Show and this press, so the skip button has to work as soon as Show
  // returns.
  EXPECT_TRUE(world.ui().Press("SkipAdButton"));
  world.Step(kDt);
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Skipped}));

  // Follows directly on the step that reported the skip, so the service must be free for a new
  // show by then.
  service->Show("Rewarded_Android");
  // Nothing is pressed: the advert runs out, waits for its automatic close and reports Finished.
  // The extra 0.1 s is a margin of 6 frames.
  StepSeconds(AdService::kAdvertSeconds + AdService::kAutoCloseSeconds + 0.1f);
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
  EXPECT_FALSE(CardVisible());
}

TEST_F(AdServiceTest, ACardTakesThePointerAndARealTapSkips) {
  StartService();
  service->Show("Rewarded_Android");
  world.Step(kDt);
  // A press and release on the backdrop must count as input to the UI without ending the advert,
  // or the list of results at the end would not start with the skip.
  world.input().Push(PointerEvent::Type::Down, {100.0f, 100.0f});
  world.Step(kDt);
  EXPECT_TRUE(world.ui().PointerOverUi()) << "the backdrop covers the game";
  world.input().Push(PointerEvent::Type::Up, {100.0f, 100.0f});
  world.Step(kDt);
  // The position is read from the laid-out button, so the test holds if the card's layout changes.
  // The centre is pushed as a pointer position unchanged, which relies on canvas and pointer
  // sharing coordinates.
  Rect skip = Ui::CanvasRect(*world.FindByName("SkipAdButton"));
  Vec2 centre{skip.x + skip.w / 2, skip.y + skip.h / 2};
  world.input().Push(PointerEvent::Type::Down, centre);
  world.Step(kDt);
  world.input().Push(PointerEvent::Type::Up, centre);
  world.Step(kDt);
  // One more step leaves room for the result, which follows the click at the end of a frame.
  world.Step(kDt);
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Skipped}));
}

TEST_F(AdServiceTest, ScriptedResultsShowTheCardBrieflyWithoutControls) {
  StartService();
  const std::pair<const char*, ShowResult> cases[] = {
      {"finished", ShowResult::Finished}, {"skipped", ShowResult::Skipped}, {"failed", ShowResult::Failed}};
  for (const auto& [word, expected] : cases) {
    SCOPED_TRACE(word);
    // The same recorder serves the three rounds, so it is emptied to let each round expect exactly
    // one result.
    recorder.results.clear();
    EXPECT_TRUE(service->Script(word));
    // The question must leave the scripted result in the queue for the Show that follows.
    EXPECT_TRUE(service->IsReady("Rewarded_Android"));
    service->Show("Rewarded_Android");
    world.Step(kDt);
    EXPECT_TRUE(CardVisible());
    EXPECT_EQ(LabelText("AdNote"), std::string("Scripted: ") + word);
    auto names = world.ui().ControlNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "SkipAdButton"), 0);
    // Runs three frames past the scripted display time, after which the card closes with no press.
    StepSeconds(AdService::kScriptedSeconds + 0.05f);
    EXPECT_EQ(recorder.results, (std::vector<ShowResult>{expected}));
    EXPECT_FALSE(CardVisible());
  }
  // The next show is an ordinary one again.
  service->Show("Rewarded_Android");
  // Each scripted word was used up by its own show, so the queue is empty and the card has its
  // usual note again.
  world.Step(kDt);
  EXPECT_EQ(LabelText("AdNote"), "Watch to the end for the reward");
}

// The queue starts as NotReady, Skipped. The first question takes NotReady and answers false;
// Skipped is then in front, so the next two questions answer true and leave it there until Show
// uses it.
TEST_F(AdServiceTest, NotReadyAnswersAreUsedByTheNextQuestionInScriptOrder) {
  StartService();
  service->Script(AdService::Answer::NotReady);
  service->Script(AdService::Answer::Skipped);
  EXPECT_FALSE(service->IsReady());
  EXPECT_TRUE(service->IsReady());
  EXPECT_TRUE(service->IsReady()) << "asking does not use up a result";
  service->Show("Interstitial_Android");
  StepSeconds(AdService::kScriptedSeconds + 0.05f);
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Skipped}));

  // A show asked for without a readiness question meets the not-ready answer itself.
  service->Script(AdService::Answer::NotReady);
  // With NotReady in front, Show puts up no card and reports Failed in the next step, the same
  // delayed path as a show before initialisation.
  service->Show("Interstitial_Android");
  EXPECT_FALSE(service->isShowing());
  world.Step(kDt);
  EXPECT_EQ(recorder.results.back(), ShowResult::Failed);

  EXPECT_FALSE(service->Script("maybe"));
  EXPECT_TRUE(service->IsReady()) << "an unknown word changes nothing";
  EXPECT_FALSE(Log::Warnings().empty());
}

// The refusal is reported under the second placement's name, while the first advert keeps the
// screen and has no result yet.
TEST_F(AdServiceTest, ASecondShowWhileOneIsOnScreenFailsAndTheFirstGoesOn) {
  StartService();
  service->Show("Rewarded_Android");
  service->Show("Interstitial_Android");
  world.Step(kDt);
  EXPECT_EQ(recorder.placements, (std::vector<std::string>{"Interstitial_Android"}));
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Failed}));
  EXPECT_TRUE(service->isShowing());
  EXPECT_EQ(service->showingPlacement(), "Rewarded_Android");
}

// A component listener that asks for another advert from its result notice, and is removed.
struct ChainListener : Component, AdListener {
  int results = 0;
  uint64_t lastFrame = 0;
  void OnAdFinished(const std::string& p, ShowResult) override {
    ++results;
    lastFrame = world().clock().frameCount;
    // The test on the count ends the chain: asking again after each result would keep one advert
    // following another.
    if (results == 1) AdService::Get().Show("Interstitial_Android");
  }
};

// The recorder was added first and the chain listener second. The script gives Failed to the
// rewarded show and Finished to the interstitial that the chain listener asks for while it is
// being told of the failure.
TEST_F(AdServiceTest, ListenersAreToldInOrderAndGoneOrRemovedOnesAreNot) {
  StartService();
  auto* chain = GameObject::Create("Chain")->AddComponent<ChainListener>();
  service->AddListener(chain);
  service->AddListener(chain);  // once only
  service->Script(AdService::Answer::Failed);
  service->Script(AdService::Answer::Finished);
  service->Show("Rewarded_Android");
  StepSeconds(AdService::kScriptedSeconds + 0.05f);
  // One result after two AddListener calls shows that the duplicate was ignored.
  EXPECT_EQ(chain->results, 1);
  StepSeconds(AdService::kScriptedSeconds + 0.05f);
  EXPECT_EQ(chain->results, 2) << "the show asked for inside a notice got its own result later";
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished}));

  // The component is destroyed without RemoveListener, so the service itself must stop telling it;
  // the recorder takes the other way out and is removed by call.
  GameObject::Destroy(chain->gameObject());
  service->RemoveListener(&recorder);
  service->Show("Rewarded_Android");
  service->Show("Rewarded_Android");  // fails at once: told to nobody, and nothing breaks
  StepSeconds(0.1f);
  EXPECT_EQ(recorder.results.size(), 2u);
}

TEST_F(AdServiceTest, TheServiceAndItsCardOutliveASceneLoad) {
  World::RegisterScene("AdEmptyScene", [] { GameObject::Create("Thing"); });
  StartService();
  service->Show("Rewarded_Android");
  // The load is asked for while the card is up, and the next step runs with it pending. Service,
  // card and skip button must still work afterwards.
  world.LoadScene("AdEmptyScene");
  world.Step(kDt);
  // Comparing addresses proves that this is the same service object and not a new one made for the
  // new scene.
  EXPECT_EQ(&AdService::Get(), service);
  EXPECT_TRUE(CardVisible());
  EXPECT_TRUE(world.ui().Press("SkipAdButton"));
  world.Step(kDt);
  EXPECT_EQ(recorder.results, (std::vector<ShowResult>{ShowResult::Skipped}));
}

// The `ad` verb of an input script reaches the service of the running world.
struct ScriptedShow : Component {
  // Static because App::Run runs its own world: the component is gone by the time the test reads
  // the results. It also lets the nested listener record without a pointer to its owner.
  static inline std::vector<ShowResult> results;
  struct Listener : AdListener {
    void OnAdFinished(const std::string&, ShowResult r) override { results.push_back(r); }
  } listener;
  void Start() override {
    // The listener is added before initialisation, so it is in place for whatever the service
    // reports from then on.
    AdService::Get().AddListener(&listener);
    AdService::Get().Initialize("1234567", true);
  }
  void Update() override {
    // Frame 3 comes after the script's frame 1, so the answer is already queued when the advert is
    // asked for.
    if (world().clock().frameCount == 3) AdService::Get().Show("Rewarded_Android");
  }
  void OnDestroy() override {
    // The listener is a member of this component and must be unregistered before it goes.
    // Searching the world reaches the services that are still there, and if there are none the
    // loop does nothing.
    for (auto* s : world().FindObjectsOfType<AdService>(true)) s->RemoveListener(&listener);
  }
};

TEST(AdVerb, AScriptedAnswerReachesTheRunningService) {
  namespace fs = std::filesystem;
  World::RegisterScene("AdVerbScene", [] { GameObject::Create("Show")->AddComponent<ScriptedShow>(); });
  fs::path script = fs::temp_directory_path() / "silkloop-ad-verb.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // App::Run opens the file.
  std::ofstream(script) << "1 ad skipped\n";
  ScriptedShow::results.clear();
  RegisterAdVerb();
  EXPECT_EQ(App::Run({"--headless", "--scene", "AdVerbScene", "--frames", "60", "--input", script.string()}), 0);
  // The handler belongs to App and not to one run, so it is taken out again for the tests that
  // follow.
  App::SetAdVerbHandler(nullptr);
  fs::remove(script);
  EXPECT_EQ(ScriptedShow::results, (std::vector<ShowResult>{ShowResult::Skipped}));
}

}  // namespace
