#pragma once
// The application: reads the command line, opens the first scene and runs the frame loop in a
// window or headless, then shuts the world down (quit hook, disable and destroy hooks).
//
// Run modes:
//  - window: SDL video and events, the render back-end's window; mouse and the first finger are
//    the primary pointer; minimise / background deliver the pause hook (and the loop idles until
//    the app returns), close and terminate request quit; frames are paced to
//    Time::targetFrameRate() and their real length measured (or fixed by --dt).
//  - headless: no SDL video, null audio driver, fixed frame time (default 1/60 s), --frames
//    frames (default 600); a window-less back-end is made only when a screenshot is asked for,
//    and draws only on frames that need a picture. --report-memory prints a MemoryUsage line
//    after every whole minute of frames (60 / dt of them).
//  - no display: a window was asked for but there is none; a headless autoplay run of 1800
//    frames (or --frames) with a printed summary.
// Exit codes: 0 done, 1 the run could not do what was asked (scene missing, a dump or
// screenshot not written), 2 bad arguments or a bad input script (nothing was run).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace platform {

class ColorRemap;
struct ScriptEvent;

class App {
 public:
  /// Entry point from main(), after the game has registered its scenes.
  static int Run(int argc, char** argv);
  /// The same with the arguments after the program name (tests call this).
  static int Run(const std::vector<std::string>& args);

  /// Hook for the script verb `ad RESULT` (the advert service registers it). Without one the
  /// verb logs a warning.
  static void SetAdVerbHandler(std::function<void(const std::string&)> handler);
  /// Hook for the game's script verbs (`score N`, `spawn TEMPLATE X Y`); `where` is
  /// "FILE:LINE" for messages. Without one those verbs log a warning.
  static void SetScriptVerbHandler(std::function<void(const ScriptEvent&, const std::string& where)> handler);
  /// Makes the bot for --autoplay; called once per run after the first scene is built. Without
  /// one --autoplay logs "autoplay: no bot in this build yet" and the run goes on without.
  static void SetAutoplayFactory(std::function<std::unique_ptr<PointerSource>()> factory);
  /// Extra text for the summary printed at the end of headless runs (score, loops closed, …);
  /// called before the world shuts down.
  static void SetSummaryHook(std::function<std::string()> hook);
  /// The player's post-processing setting (the renderer's glow pass): applied to the renderer
  /// before every frame it draws, so a game component may set it at any time, also before a
  /// renderer exists. Default on; kept across runs of the process.
  static void SetPostProcessing(bool on);
  static bool PostProcessing();
  /// A colour remap of every drawn frame (the colour-blind-safe palette; nullptr: none), handed
  /// to the renderer before every frame like the post-processing setting.
  static void SetColorRemap(std::shared_ptr<const ColorRemap> remap);
  static const std::shared_ptr<const ColorRemap>& GetColorRemap();
};

}  // namespace platform
