#include "platform/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/app/AppSettings.h"
#include "platform/app/CommandLine.h"
#include "platform/app/MemoryUsage.h"
#include "platform/app/ScriptPlayer.h"
#include "platform/app/StateDump.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

constexpr float kDefaultFrameTime = 1.0f / 60.0f;

struct Hooks {
  std::function<void(const std::string&)> adVerb;
  std::function<void(const ScriptEvent&, const std::string&)> scriptVerb;
  std::function<std::unique_ptr<PointerSource>()> autoplay;
  std::function<std::string()> summary;
  bool postProcessing = true;
  std::shared_ptr<const ColorRemap> colorRemap;
};
Hooks& AppHooks() {
  static Hooks hooks;
  return hooks;
}

// Every drawn frame takes the game's post-processing setting first.
void RenderWithSettings(RenderBackend& backend, World& world) {
  backend.SetPostProcessing(AppHooks().postProcessing);
  backend.SetColorRemap(AppHooks().colorRemap);
  backend.RenderFrame(world);
}

void SetEnvDefault(const char* name, const char* value) {
  const char* current = std::getenv(name);
  if (!current || !*current) ::setenv(name, value, 1);
}

/// True when a window could be shown: on desktop Linux that needs an X or Wayland display,
/// unless the user picked an SDL video driver themselves (then we just try it).
bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  auto set = [](const char* n) {
    const char* v = std::getenv(n);
    return v && *v;
  };
  return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

/// One run of the game: the world, its input sources and (maybe) a render back-end.
class Session {
 public:
  Session(AppSettings settings, std::unique_ptr<ScriptPlayer> script)
      : settings_(std::move(settings)), script_(std::move(script)) {}

  int RunListControls();
  int RunHeadless(bool noDisplayFallback);
  /// nullopt when no window could be made (the caller falls back to a headless run).
  std::optional<int> RunWindow();
  /// The script, untouched, after RunWindow gave up.
  std::unique_ptr<ScriptPlayer> TakeScript() { return std::move(script_); }
#ifdef __EMSCRIPTEN__
  /// The page's pointer to the running session (the browser calls back into it).
  static Session* web;
  /// Browser: the page was hidden (true) or shown again. Hiding delivers the pause hook at once
  /// with one frame (the browser sends no more animation frames to a hidden page) and then
  /// copies the save folder to the browser's storage.
  void SetPageHidden(bool hidden);
  /// Browser: the state dump of the world as it stands, as JSON text.
  std::string StateText() { return StateDump::Build(*world_).dump(); }
#endif

 private:
  void StartWorld();
  void AfterFrame();
  void ReportMemory(int minute);
  int Finish(bool printSummary);
  void HandleEvent(const SDL_Event& ev);
  /// One turn of the window loop: events, then a frame unless the app is away.
  enum class Turn { Idle, Stepped, Done };
  Turn WindowTurn();
  /// The window loop's end: the world shut down, SDL closed; the exit code.
  int CloseWindow();
  void SetBackground(bool background);
  void ReleasePointer();
  void ToggleFullscreen();
  Vec2 ToCanvas(float windowX, float windowY) const;

  AppSettings settings_;
  // Input sources are declared before the world so the world goes first.
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<PointerSource> autoplay_;
  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<World> world_;
  bool failed_ = false;
  uint64_t lastRenderedFrame_ = 0;
  std::vector<uint64_t> renderFrames_;  // headless: frames that need a picture (sorted)

  // Window mode state.
  bool background_ = false;
  bool pausePending_ = false;  // the pause notice still has to be delivered by a frame
  bool quitAsked_ = false;
  bool fingerDown_ = false;
  SDL_TouchID fingerTouch_ = 0;
  SDL_FingerID fingerId_ = 0;
  bool resetClock_ = false;
  uint64_t previousCounter_ = 0;  // performance counter at the last frame (0: none yet)
};

void Session::StartWorld() {
  Random::InitState(settings_.seed);
  world_ = std::make_unique<World>();
  world_->LoadSceneNow(settings_.scene);
  if (script_) {
    script_->adHandler = AppHooks().adVerb;
    script_->gameVerbHandler = AppHooks().scriptVerb;
    world_->input().AddSource(script_.get());
  }
  if (settings_.autoplay) {
    if (AppHooks().autoplay) autoplay_ = AppHooks().autoplay();
    if (autoplay_)
      world_->input().AddSource(autoplay_.get());
    else
      Log::Warning("autoplay: no bot in this build yet");
  }
}

void Session::AfterFrame() {
  if (!script_) return;
  World& world = *world_;
  const uint64_t frame = world.clock().frameCount;
  for (const ScriptEvent& e : script_->TakeFrameEndActions(frame)) {
    std::string where = settings_.inputFile + ":" + std::to_string(e.line) + ": ";
    if (e.verb == ScriptEvent::Verb::Dump) {
      std::string error;
      if (!StateDump::Write(world, e.text, &error)) {
        Log::Error(where + "dump: " + error);
        failed_ = true;
      }
    } else if (e.verb == ScriptEvent::Verb::Screenshot) {
      if (!backend_) {
        Log::Error(where + "screenshot " + e.text + ": no renderer");
        failed_ = true;
        continue;
      }
      if (lastRenderedFrame_ != frame) {
        RenderWithSettings(*backend_, world);
        lastRenderedFrame_ = frame;
      }
      if (!backend_->SaveScreenshot(e.text)) {
        Log::Error(where + "screenshot " + e.text + " was not written");
        failed_ = true;
      }
    }
  }
}

void Session::ReportMemory(int minute) {
  MemoryUsage usage;
  const uint64_t frame = world_->clock().frameCount;
  if (MemoryUsage::Read(&usage))
    std::printf("%s\n", usage.Line(minute, frame).c_str());
  else
    std::printf("memory: minute %d frame %" PRIu64 " unavailable\n", minute, frame);
  std::fflush(stdout);
}

int Session::Finish(bool printSummary) {
  World& world = *world_;
  const uint64_t frame = world.clock().frameCount;
  if (!settings_.screenshotFile.empty()) {
    if (!backend_) {
      Log::Error("--screenshot " + settings_.screenshotFile + ": no renderer");
      failed_ = true;
    } else {
      // A run cut short by quit may not have drawn its last frame yet.
      if (lastRenderedFrame_ != frame) {
        RenderWithSettings(*backend_, world);
        lastRenderedFrame_ = frame;
      }
      if (!backend_->SaveScreenshot(settings_.screenshotFile)) {
        Log::Error("--screenshot " + settings_.screenshotFile + " was not written");
        failed_ = true;
      }
    }
  }
  if (!settings_.dumpStateFile.empty()) {
    std::string error;
    if (!StateDump::Write(world, settings_.dumpStateFile, &error)) {
      Log::Error("--dump-state: " + error);
      failed_ = true;
    }
  }
  if (printSummary) {
    std::string extra = AppHooks().summary ? AppHooks().summary() : std::string();
    std::printf("summary: %" PRIu64 " frames, %.2f game seconds%s%s\n", frame, world.clock().time,
                extra.empty() ? "" : "; ", extra.c_str());
  }
  world.renderCallback = nullptr;
  world.endOfFrameCallback = nullptr;
  world.Shutdown();
  world.input().RemoveSource(script_.get());
  world.input().RemoveSource(autoplay_.get());
  world_.reset();
  backend_.reset();
  std::fflush(stdout);
  return failed_ ? 1 : 0;
}

int Session::RunListControls() {
  Log::SetPrintLevel(LogLevel::Warning);  // standard output holds only the names
  SetEnvDefault("ALSOFT_DRIVERS", "null");
  Random::InitState(settings_.seed);
  world_ = std::make_unique<World>();
  world_->LoadSceneNow(settings_.scene);
  world_->Step(settings_.dt > 0 ? settings_.dt : kDefaultFrameTime);
  for (const std::string& name : world_->ui().ControlNames()) std::printf("%s\n", name.c_str());
  world_->Shutdown();
  world_.reset();
  std::fflush(stdout);
  return 0;
}

int Session::RunHeadless(bool noDisplayFallback) {
  SetEnvDefault("ALSOFT_DRIVERS", "null");
  const int frames = settings_.frames > 0 ? settings_.frames
                     : noDisplayFallback  ? AppSettings::kNoDisplayFrames
                                          : AppSettings::kDefaultHeadlessFrames;
  const float dt = settings_.dt > 0 ? settings_.dt : kDefaultFrameTime;
  std::printf("seed %" PRIu64 "\n", settings_.seed);
  std::fflush(stdout);

  if (script_) renderFrames_ = script_->ScreenshotFrames();
  if (!settings_.screenshotFile.empty()) renderFrames_.push_back(static_cast<uint64_t>(frames));
  std::sort(renderFrames_.begin(), renderFrames_.end());
  if (!renderFrames_.empty()) {
    RenderSettings rs;
    rs.width = settings_.windowWidth;
    rs.height = settings_.windowHeight;
    rs.headless = true;
    std::string error;
    backend_ = RenderBackend::Create(rs, &error);
    if (!backend_) {
      Log::Error("headless renderer: " + error);
      failed_ = true;
    }
  }

  StartWorld();
  World& world = *world_;
  if (backend_) {
    world.renderCallback = [this, &world] {
      uint64_t f = world.clock().frameCount;
      if (std::binary_search(renderFrames_.begin(), renderFrames_.end(), f)) {
        RenderWithSettings(*backend_, world);
        lastRenderedFrame_ = f;
      }
    };
  }
  // Whole minutes of frames at the fixed frame time (game time as the frames count it, also
  // while the game's own clock is stopped by a pause).
  const int framesPerMinute = std::max(1, static_cast<int>(std::lround(60.0 / static_cast<double>(dt))));
  for (int i = 0; i < frames; ++i) {
    world.Step(dt);
    AfterFrame();
    if (settings_.reportMemory && (i + 1) % framesPerMinute == 0) ReportMemory((i + 1) / framesPerMinute);
    if (world.quitRequested()) break;
  }
  return Finish(true);
}

Vec2 Session::ToCanvas(float windowX, float windowY) const { return backend_->WindowToCanvas({windowX, windowY}); }

void Session::ReleasePointer() {
  World& world = *world_;
  if (world.input().held() || fingerDown_) world.input().Push(PointerEvent::Type::Up, world.input().position());
  fingerDown_ = false;
}

void Session::SetBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  if (background) {
    ReleasePointer();
    pausePending_ = true;
  } else {
    resetClock_ = true;  // the time spent away is not a frame
  }
  world_->NotifyPause(background);
}

// F11 and Alt+Return: desktop-sized fullscreen and back to the --window size; the canvas is
// laid out again for the size the window has afterwards. The window is sized to the screen
// first, so that it covers it also where no window manager does that for fullscreen.
void Session::ToggleFullscreen() {
  SDL_Window* window = backend_->window();
  if (!window) return;
  const bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (on) {
    if (SDL_SetWindowFullscreen(window, 0) != 0) Log::Warning(std::string("fullscreen: ") + SDL_GetError());
    SDL_SetWindowSize(window, std::max(settings_.windowWidth, 1), std::max(settings_.windowHeight, 1));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) == 0) {
      SDL_SetWindowPosition(window, screen.x, screen.y);
      SDL_SetWindowSize(window, screen.w, screen.h);
    }
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      Log::Warning(std::string("fullscreen: ") + SDL_GetError());
  }
  int w = 1, h = 1;
  SDL_GetWindowSize(window, &w, &h);
  backend_->Resize(w, h);
}

// Keys the game or the host acts on: Escape and Android's Back (the game: pause, close a
// panel), F11 and Alt+Return (the host: fullscreen). Held-key repeats are not presses.
std::optional<KeyPress> KeyFromSdl(const SDL_KeyboardEvent& k) {
  if (k.repeat) return std::nullopt;
  const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
  switch (k.keysym.sym) {
    case SDLK_ESCAPE:
      return KeyPress{Key::Escape, alt};
    case SDLK_AC_BACK:
      return KeyPress{Key::Back, alt};
    case SDLK_F11:
      return KeyPress{Key::F11, alt};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyPress{Key::Return, alt};
    default:
      return std::nullopt;
  }
}

void Session::HandleEvent(const SDL_Event& ev) {
  World& world = *world_;
  switch (ev.type) {
    case SDL_KEYDOWN:
      if (std::optional<KeyPress> key = KeyFromSdl(ev.key)) world.input().PushKey(*key);
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      world.RequestQuit();
      quitAsked_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetBackground(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetBackground(false);
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          world.RequestQuit();
          quitAsked_ = true;
          break;
        // Not shown / hidden: X11 sends a hidden-shown pair while mapping a new window.
        case SDL_WINDOWEVENT_MINIMIZED:
          SetBackground(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetBackground(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          backend_->Resize(ev.window.data1, ev.window.data2);
          break;
        default:
          break;
      }
      break;
    // The mouse is the primary pointer unless a finger is down; SDL's copies of touches as mouse
    // events are switched off by hint and skipped here as well.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      world.input().Push(ev.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                         ToCanvas(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      world.input().Push(PointerEvent::Type::Move,
                         ToCanvas(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
      break;
    // Only the first finger down is the pointer; others are ignored until it lifts.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = ev.tfinger;
      if (ev.type == SDL_FINGERDOWN) {
        if (fingerDown_) break;
        fingerDown_ = true;
        fingerTouch_ = f.touchId;
        fingerId_ = f.fingerId;
      } else if (!fingerDown_ || f.touchId != fingerTouch_ || f.fingerId != fingerId_) {
        break;
      }
      int w = 1, h = 1;
      SDL_GetWindowSize(backend_->window(), &w, &h);
      Vec2 canvas = ToCanvas(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
      auto type = ev.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                  : ev.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                            : PointerEvent::Type::Move;
      if (ev.type == SDL_FINGERUP) fingerDown_ = false;
      world.input().Push(type, canvas);
      break;
    }
    default:
      break;
  }
}

std::optional<int> Session::RunWindow() {
  if (!DisplayAvailable()) return std::nullopt;
#ifndef __EMSCRIPTEN__
  // The audio device opens on a worker while the window and renderer are made, so that the
  // first sound does not wait for it. (Headless runs open it only when something plays.)
  OpenAlBackend::OpenInBackground();
#endif
  // Touch and mouse must not copy each other, or one tap would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("SDL video: ") + SDL_GetError());
    return std::nullopt;
  }
  RenderSettings rs;
  rs.width = settings_.windowWidth;
  rs.height = settings_.windowHeight;
  rs.fullscreen = settings_.fullscreen;
  std::string error;
  backend_ = RenderBackend::Create(rs, &error);
  if (!backend_) {
    Log::Warning("window: " + error);
    SDL_Quit();
    return std::nullopt;
  }
  Log::Info("renderer " + backend_->rendererName());

  StartWorld();
  World& world = *world_;
  world.renderCallback = [this, &world] {
    RenderWithSettings(*backend_, world);
    lastRenderedFrame_ = world.clock().frameCount;
  };
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: one turn per animation frame, and main() returns to the page.
  web = this;
  emscripten_set_visibilitychange_callback(nullptr, false,
                                           [](int, const EmscriptenVisibilityChangeEvent* e, void*) -> EM_BOOL {
                                             if (web) web->SetPageHidden(e->hidden != 0);
                                             return false;
                                           });
  emscripten_set_beforeunload_callback(nullptr, [](int, const void*, void*) -> const char* {
    if (web) web->SetPageHidden(true);
    return nullptr;
  });
  emscripten_set_main_loop(
      [] {
        if (!web) return;
        const Turn turn = web->WindowTurn();
        if (turn == Turn::Stepped && web->world_->clock().frameCount == 1)
          EM_ASM({
            if (Module.silkloopFirstFrame) Module.silkloopFirstFrame();
          });
        if (turn != Turn::Done) return;
        emscripten_cancel_main_loop();
        web->CloseWindow();
        web = nullptr;
      },
      0, false);
  return 0;
#else
  while (!world.quitRequested()) {
    const Turn turn = WindowTurn();
    if (turn == Turn::Done) break;
    if (turn == Turn::Idle) continue;
    // Pace to the target rate when the renderer does not wait for the display itself.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - previousCounter_) / frequency;
    const double period = 1.0 / std::max(1, world.clock().targetFrameRate);
    if (elapsed < period) SDL_Delay(static_cast<Uint32>((period - elapsed) * 1000.0));
  }
  return CloseWindow();
#endif
}

Session::Turn Session::WindowTurn() {
  World& world = *world_;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) HandleEvent(ev);
  if (world.quitRequested()) return Turn::Done;
  if (background_ && !pausePending_ && !quitAsked_) {
    // Away: no frames until the app comes back (or is told to quit).
#ifndef __EMSCRIPTEN__
    if (SDL_WaitEventTimeout(&ev, 250)) HandleEvent(ev);
#endif
    return world.quitRequested() ? Turn::Done : Turn::Idle;
  }
  const uint64_t now = SDL_GetPerformanceCounter();
  const int fps = std::max(1, world.clock().targetFrameRate);
  float dt = settings_.dt;
  if (dt <= 0) {
    dt = (previousCounter_ == 0 || resetClock_)
             ? 1.0f / static_cast<float>(fps)
             : static_cast<float>(static_cast<double>(now - previousCounter_) /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
  }
  resetClock_ = false;
  previousCounter_ = now;
  world.Step(dt);
  pausePending_ = false;
  // The keys of this frame (from the keyboard or the script): the fullscreen toggle is ours.
  for (const KeyPress& key : world.input().keysThisFrame())
    if (key.IsFullscreenToggle()) ToggleFullscreen();
  AfterFrame();
  if (settings_.frames > 0 && world.clock().frameCount >= static_cast<uint64_t>(settings_.frames)) return Turn::Done;
  return world.quitRequested() ? Turn::Done : Turn::Stepped;
}

int Session::CloseWindow() {
  int code = Finish(false);
  SDL_Quit();
  return code;
}

#ifdef __EMSCRIPTEN__
Session* Session::web = nullptr;

void Session::SetPageHidden(bool hidden) {
  if (hidden == background_) return;
  SetBackground(hidden);
  if (!hidden) return;
  // The pause hook writes the saves; the page then copies them to its persistent storage.
  if (WindowTurn() == Turn::Done) {
    emscripten_cancel_main_loop();
    CloseWindow();
    web = nullptr;
  }
  EM_ASM({
    if (Module.silkloopSyncSaves) Module.silkloopSyncSaves();
  });
}
#endif

}  // namespace

void App::SetAdVerbHandler(std::function<void(const std::string&)> handler) { AppHooks().adVerb = std::move(handler); }
void App::SetScriptVerbHandler(std::function<void(const ScriptEvent&, const std::string& where)> handler) {
  AppHooks().scriptVerb = std::move(handler);
}
void App::SetAutoplayFactory(std::function<std::unique_ptr<PointerSource>()> factory) {
  AppHooks().autoplay = std::move(factory);
}
void App::SetSummaryHook(std::function<std::string()> hook) { AppHooks().summary = std::move(hook); }
void App::SetPostProcessing(bool on) { AppHooks().postProcessing = on; }
bool App::PostProcessing() { return AppHooks().postProcessing; }
void App::SetColorRemap(std::shared_ptr<const ColorRemap> remap) { AppHooks().colorRemap = std::move(remap); }
const std::shared_ptr<const ColorRemap>& App::GetColorRemap() { return AppHooks().colorRemap; }

int App::Run(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Run(args);
}

int App::Run(const std::vector<std::string>& args) {
  const char* envSaveDir = std::getenv("SILKLOOP_SAVE_DIR");
  CommandLineResult parsed = CommandLine::Parse(args, World::SceneNames(), envSaveDir ? envSaveDir : "");
  if (!parsed.ok()) {
    std::fprintf(stderr, "silkloop: %s\n%s\n", parsed.error.c_str(), CommandLine::kUsageHint);
    return 2;
  }
  AppSettings settings = *parsed.settings;
  if (settings.help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (settings.scene.empty()) settings.scene = SILKLOOP_FIRST_SCENE;
  if (!World::HasScene(settings.scene)) {
    std::fprintf(stderr, "silkloop: the first scene '%s' is not registered in this build\n", settings.scene.c_str());
    return 1;
  }
  std::unique_ptr<ScriptPlayer> script;
  if (!settings.inputFile.empty()) {
    ScriptParseResult loaded = ScriptPlayer::Load(settings.inputFile);
    if (!loaded.ok()) {
      std::fprintf(stderr, "silkloop: --input %s\n%s\n", loaded.error.c_str(), CommandLine::kUsageHint);
      return 2;
    }
    script = std::make_unique<ScriptPlayer>(std::move(*loaded.events), settings.inputFile);
  }
  AppSettings::Current() = settings;

  if (settings.listControls) return Session(settings, nullptr).RunListControls();
  if (settings.headless) return Session(settings, std::move(script)).RunHeadless(false);

#ifdef __EMSCRIPTEN__
  {
    // The page runs the frames after main() has returned: the session lives as long as the page.
    auto* window = new Session(settings, std::move(script));
    if (std::optional<int> code = window->RunWindow()) return *code;
    script = window->TakeScript();
  }
#else
  {
    Session window(settings, std::move(script));
    if (std::optional<int> code = window.RunWindow()) return *code;
    script = window.TakeScript();
  }
#endif
  std::printf("No display found: running a headless autoplay run instead.\n");
  std::fflush(stdout);
  settings.autoplay = true;
  settings.headless = true;
  AppSettings::Current() = settings;
  return Session(settings, std::move(script)).RunHeadless(true);
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
/// Called by the page (Module.silkloopState()): the state dump of the running game as JSON
/// text, "" when no game is running. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* silkloop_web_state() {
  static std::string text;
  text = platform::Session::web ? platform::Session::web->StateText() : std::string();
  return text.c_str();
}
#endif
