#pragma once
// Plays an input script: one event a line, `FRAME VERB ARGS`. Frames count from 1 (the first
// World::Step). Blank lines are skipped; `#` at the start of a line or after a space starts a
// comment. Lines must come in non-decreasing frame order.
//
// Verbs:
//   down|move|up X Y       the pointer, in logical canvas pixels
//   wdown|wmove|wup X Y    the same in world units, through the camera tagged "Camera_Static"
//                          as it stands when the frame's input is latched
//   press NAME             a tap on the UI control NAME (the rest of the line; may hold spaces)
//   background|foreground  the pause hook (true / false) at the end of the frame
//   quit                   the quit hook at the end of the frame; the run then ends
//   ad RESULT              finished|skipped|failed|notready, handed to the advert hook
//   screenshot FILE        after the frame has been drawn (the rest of the line)
//   dump FILE              the state dump after the frame (the rest of the line)
//   key NAME               a key press: escape, back (Android's Back), f11, return,
//                          alt+return
//   score N                game verb: N (a whole number, 0 or more) is added to the score
//   spawn TEMPLATE X Y     game verb: a copy of the template TEMPLATE at world point (X, Y)
//
// Game verbs are handed to `gameVerbHandler` (the game registers it through App); without one
// they log a warning.
//
// The player is an input source: pointer events, presses and lifecycle verbs of frame N are
// handled when frame N latches its input (step 2), so they land in that frame. Screenshots and
// dumps are handed to the app after the frame (TakeFrameEndActions).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {

struct ScriptEvent {
  enum class Verb {
    Down,
    Move,
    Up,
    WorldDown,
    WorldMove,
    WorldUp,
    Press,
    Background,
    Foreground,
    Quit,
    Ad,
    Screenshot,
    Dump,
    Key,
    Score,
    Spawn
  };
  uint64_t frame = 1;
  Verb verb = Verb::Move;
  Vec2 point;        // pointer verbs: canvas pixels or world units; spawn: world units
  std::string text;  // press: control name; ad: result; screenshot / dump: file; spawn: template
  int number = 0;    // score: the amount
  KeyPress key;      // key
  int line = 0;      // 1-based line in the script
};

struct ScriptParseResult {
  std::optional<std::vector<ScriptEvent>> events;
  /// "FILE:LINE: message" (or "FILE: message" when the file cannot be read).
  std::string error;
  bool ok() const { return events.has_value(); }
};

class ScriptPlayer : public PointerSource {
 public:
  /// Parse a script's text; `fileName` is used in error messages only.
  static ScriptParseResult Parse(const std::string& text, const std::string& fileName);
  /// Read and parse a script file.
  static ScriptParseResult Load(const std::string& path);

  ScriptPlayer(std::vector<ScriptEvent> events, std::string fileName);

  /// Called when a frame latches its input: handles every not yet played event of this frame
  /// (and of earlier frames, if the player was attached late) except screenshots and dumps.
  void Poll(World& world, std::vector<PointerEvent>& out) override;
  /// Screenshot and dump events of frames up to `frame` not yet taken, in script order.
  std::vector<ScriptEvent> TakeFrameEndActions(uint64_t frame);
  /// Frames that have a screenshot event (a headless run draws only on those frames).
  std::vector<uint64_t> ScreenshotFrames() const;

  /// Receives the result word of each `ad` verb; when empty a warning is logged instead.
  std::function<void(const std::string&)> adHandler;
  /// Receives the game verbs (score, spawn) with "FILE:LINE" for messages; when empty a
  /// warning is logged instead.
  std::function<void(const ScriptEvent&, const std::string& where)> gameVerbHandler;

  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::string Where(const ScriptEvent& e) const;

  std::vector<ScriptEvent> events_;
  std::string fileName_;
  size_t nextInput_ = 0;     // next event for Poll
  size_t nextFrameEnd_ = 0;  // next event for TakeFrameEndActions
};

}  // namespace platform
