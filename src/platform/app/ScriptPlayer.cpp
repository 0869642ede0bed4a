/*
 * Reads a text script of timed input events and plays it into the world frame by frame. Parse
 * checks the whole text before anything runs and requires frames in non-decreasing order; playback
 * relies on that order. Two cursors then move over the same event list independently: Poll
 * delivers input and game verbs, and TakeFrameEndActions hands out the screenshot and dump
 * requests. Each cursor only moves forward, so an event is handled once by each, and each passes
 * over the verbs that belong to the other.
 */
#include "platform/app/ScriptPlayer.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/FromChars.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

using Verb = ScriptEvent::Verb;

// Ties a verb's spelling to its event type and to the shape of its arguments. Parse switches on
// the shape and not on the verb, so a new verb with a known shape needs only a table row here,
// plus its case in Poll.
struct VerbInfo {
  const char* name;
  Verb verb;
  enum class Args { Point, None, Rest, AdResult, KeyName, Amount, TemplatePoint } args;
};

constexpr VerbInfo kVerbs[] = {
    {"down", Verb::Down, VerbInfo::Args::Point},
    {"move", Verb::Move, VerbInfo::Args::Point},
    {"up", Verb::Up, VerbInfo::Args::Point},
    {"wdown", Verb::WorldDown, VerbInfo::Args::Point},
    {"wmove", Verb::WorldMove, VerbInfo::Args::Point},
    {"wup", Verb::WorldUp, VerbInfo::Args::Point},
    {"press", Verb::Press, VerbInfo::Args::Rest},
    {"background", Verb::Background, VerbInfo::Args::None},
    {"foreground", Verb::Foreground, VerbInfo::Args::None},
    {"quit", Verb::Quit, VerbInfo::Args::None},
    {"ad", Verb::Ad, VerbInfo::Args::AdResult},
    {"screenshot", Verb::Screenshot, VerbInfo::Args::Rest},
    {"dump", Verb::Dump, VerbInfo::Args::Rest},
    {"key", Verb::Key, VerbInfo::Args::KeyName},
    {"score", Verb::Score, VerbInfo::Args::Amount},
    {"spawn", Verb::Spawn, VerbInfo::Args::TemplatePoint},
};

constexpr const char* kAdResults[] = {"finished", "skipped", "failed", "notready"};

// Counting '\r' as white space lets scripts with Windows line ends parse, since getline removes
// only the '\n'.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsSpace(s[a])) ++a;
  while (b > a && IsSpace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Runs of white space count as one separator and empty parts are never produced, so the size of
// the result is the number of arguments given.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Drop a comment: '#' at the start of the line or after white space.
std::string StripComment(const std::string& line) {
  // A '#' inside a word is kept, so "5 press Item#2" still names the control Item#2, while "5
  // press Item #2" is cut to "5 press Item ".
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  return line;
}

// Parses as double and checks the magnitude before narrowing, so the cast to float stays in range.
// The finite check is needed as well, because a NaN would pass the comparison with 1e9.
bool ParseFloat(const std::string& t, float& out) {
  double d = 0;
  const char* end = t.data() + t.size();
  auto [p, ec] = FromChars(t.data(), end, d);
  if (ec != std::errc() || p != end || !std::isfinite(d) || std::fabs(d) > 1e9) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

ScriptParseResult ScriptPlayer::Parse(const std::string& text, const std::string& fileName) {
  std::vector<ScriptEvent> events;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  uint64_t lastFrame = 0;
  // Holds lineNo by reference, so a message names the line being read at the time of the failure,
  // in the form "FILE:LINE: message".
  auto fail = [&](const std::string& message) {
    ScriptParseResult r;
    r.error = fileName + ":" + std::to_string(lineNo) + ": " + message;
    return r;
  };
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so the numbers match what an editor
    // shows.
    ++lineNo;
    std::string line = Trim(StripComment(raw));
    if (line.empty()) continue;
    // FRAME VERB REST
    size_t i = 0;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    // The line is cut by hand and not with Split because the rest must keep its inner spaces: "12
    // press Play Again" gives "12", "press" and "Play Again".
    std::string frameText = line.substr(0, i);
    std::string afterFrame = Trim(line.substr(i));
    size_t j = 0;
    while (j < afterFrame.size() && !IsSpace(afterFrame[j])) ++j;
    std::string verbText = afterFrame.substr(0, j);
    std::string rest = Trim(afterFrame.substr(j));

    uint64_t frame = 0;
    {
      const char* end = frameText.data() + frameText.size();
      // A minus sign, trailing text or a number beyond 64 bits fails here. Frame 0 is refused too,
      // as scripts count from 1.
      auto [p, ec] = std::from_chars(frameText.data(), end, frame);
      if (ec != std::errc() || p != end || frame < 1)
        return fail("frame must be a whole number of 1 or more, got '" + frameText + "'");
    }
    // Equal frames are allowed, and events of one frame keep the order of their lines. A step back
    // must be refused because both cursors stop at the first event that lies in the future, so a
    // later line with an earlier frame would be held up behind it.
    if (frame < lastFrame)
      return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame) +
                  " (lines must be in frame order)");
    if (verbText.empty()) return fail("missing verb after the frame number");

    const VerbInfo* info = nullptr;
    for (const auto& v : kVerbs)
      if (verbText == v.name) info = &v;
    if (!info) return fail("unknown verb '" + verbText + "'");

    ScriptEvent e;
    e.frame = frame;
    e.verb = info->verb;
    // Kept so that warnings during playback can still point at the script line through Where.
    e.line = lineNo;
    switch (info->args) {
      case VerbInfo::Args::Point: {
        auto parts = Split(rest);
        if (parts.size() != 2)
          return fail(verbText + " takes 2 numbers (X Y), got " + std::to_string(parts.size()) + " arguments");
        if (!ParseFloat(parts[0], e.point.x)) return fail(verbText + ": X is not a number: '" + parts[0] + "'");
        if (!ParseFloat(parts[1], e.point.y)) return fail(verbText + ": Y is not a number: '" + parts[1] + "'");
        break;
      }
      case VerbInfo::Args::None:
        if (!rest.empty()) return fail(verbText + " takes no arguments, got '" + rest + "'");
        break;
      case VerbInfo::Args::Rest:
        if (rest.empty()) return fail(verbText + " needs " + (e.verb == Verb::Press ? "a control name" : "a file"));
        // The whole remainder is taken as one text, so control names and file names may contain
        // spaces and need no quotes.
        e.text = rest;
        break;
      case VerbInfo::Args::AdResult: {
        auto parts = Split(rest);
        if (parts.size() != 1)
          return fail("ad takes 1 result (finished, skipped, failed or notready), got " + std::to_string(parts.size()) +
                      " arguments");
        bool known = false;
        for (const char* r : kAdResults) known = known || parts[0] == r;
        if (!known) return fail("unknown ad result '" + parts[0] + "' (finished, skipped, failed or notready)");
        e.text = parts[0];
        break;
      }
      case VerbInfo::Args::KeyName: {
        auto parts = Split(rest);
        // A wrong number of words and an unknown name both end up as nullopt and share one
        // message, which lists the accepted names.
        std::optional<KeyPress> key = parts.size() == 1 ? KeyPress::FromName(parts[0]) : std::nullopt;
        if (!key) return fail("key takes 1 key name (" + std::string(KeyPress::kNames) + "), got '" + rest + "'");
        e.key = *key;
        e.text = parts[0];
        break;
      }
      case VerbInfo::Args::Amount: {
        auto parts = Split(rest);
        // Read as int, so a number too large for int is refused along with negative ones and
        // trailing text. "score 10" gives 10; "score 1.5" stops at the dot and fails.
        int amount = -1;
        bool ok = parts.size() == 1;
        if (ok) {
          const char* end = parts[0].data() + parts[0].size();
          auto [p, ec] = std::from_chars(parts[0].data(), end, amount);
          ok = ec == std::errc() && p == end && amount >= 0;
        }
        if (!ok) return fail("score takes 1 whole number of 0 or more, got '" + rest + "'");
        e.number = amount;
        break;
      }
      case VerbInfo::Args::TemplatePoint: {
        auto parts = Split(rest);
        if (parts.size() != 3)
          return fail("spawn takes a template name and 2 numbers (TEMPLATE X Y), got " + std::to_string(parts.size()) +
                      " arguments");
        e.text = parts[0];
        if (!ParseFloat(parts[1], e.point.x)) return fail("spawn: X is not a number: '" + parts[1] + "'");
        if (!ParseFloat(parts[2], e.point.y)) return fail("spawn: Y is not a number: '" + parts[2] + "'");
        break;
      }
    }
    lastFrame = frame;
    events.push_back(std::move(e));
  }
  // A script with nothing but blanks and comments reaches this point with an empty list, which is
  // not an error.
  ScriptParseResult r;
  r.events = std::move(events);
  return r;
}

// The path doubles as the file name in messages, so parse errors and playback warnings can show it
// as the user gave it. A file that cannot be opened gives an error without a line number.
ScriptParseResult ScriptPlayer::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ScriptParseResult r;
    r.error = path + ": cannot open the input script";
    return r;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, std::string fileName)
    : events_(std::move(events)), fileName_(std::move(fileName)) {}

std::string ScriptPlayer::Where(const ScriptEvent& e) const { return fileName_ + ":" + std::to_string(e.line); }

// Pointer events are only appended to out for the caller to apply, whereas the other verbs act on
// the world or a handler during this call. On one frame a "press" therefore takes effect before
// the caller sees a "down" from an earlier line.
void ScriptPlayer::Poll(World& world, std::vector<PointerEvent>& out) {
  const uint64_t frame = world.clock().frameCount;
  // The test is <= and not ==, so events whose frame was passed without a poll are still delivered
  // at the next one. With events at frames 3, 3 and 7, a poll at frame 3 hands out the first two
  // and leaves the cursor on the third.
  for (; nextInput_ < events_.size() && events_[nextInput_].frame <= frame; ++nextInput_) {
    const ScriptEvent& e = events_[nextInput_];
    switch (e.verb) {
      case Verb::Down:
        out.push_back({PointerEvent::Type::Down, e.point});
        break;
      case Verb::Move:
        out.push_back({PointerEvent::Type::Move, e.point});
        break;
      case Verb::Up:
        out.push_back({PointerEvent::Type::Up, e.point});
        break;
      case Verb::WorldDown:
      case Verb::WorldMove:
      case Verb::WorldUp: {
        // The camera is looked up and the point converted at the moment of delivery, so a world
        // position lands where it appears under the camera's state at that frame. Without a camera
        // the event is dropped with a warning and the script goes on.
        Camera* cam = Camera::FindWithTag("Camera_Static");
        if (!cam) {
          Log::Warning(Where(e) + ": no active camera tagged Camera_Static; pointer event dropped");
          break;
        }
        Vec2 canvas = cam->WorldToScreenPoint(e.point);
        auto type = e.verb == Verb::WorldDown ? PointerEvent::Type::Down
                    : e.verb == Verb::WorldUp ? PointerEvent::Type::Up
                                              : PointerEvent::Type::Move;
        out.push_back({type, canvas});
        break;
      }
      case Verb::Press:
        // A control that cannot be pressed gives a warning only, so a script keeps running when
        // the interface is not in the state it expected.
        if (!world.ui().Press(e.text))
          Log::Warning(Where(e) + ": press: no active, interactable control named '" + e.text + "'");
        break;
      case Verb::Background:
        world.NotifyPause(true);
        break;
      case Verb::Foreground:
        world.NotifyPause(false);
        break;
      case Verb::Quit:
        world.RequestQuit();
        break;
      case Verb::Ad:
        if (adHandler)
          adHandler(e.text);
        else
          Log::Warning(Where(e) + ": ad " + e.text + ": no advert service in this build yet");
        break;
      case Verb::Key:
        world.input().PushKey(e.key);
        break;
      case Verb::Score:
      case Verb::Spawn:
        // The handler gets the complete event, since score carries its value in number and spawn
        // uses text and point.
        if (gameVerbHandler)
          gameVerbHandler(e, Where(e));
        else
          Log::Warning(Where(e) + ": " + (e.verb == Verb::Score ? "score" : "spawn") + ": no game verbs in this build");
        break;
      case Verb::Screenshot:
      case Verb::Dump:
        break;  // handed out after the frame
    }
  }
}

// Works like Poll with its own cursor, to be called once a frame's work is done. Events of other
// verbs are stepped over without effect, because Poll deals with them.
std::vector<ScriptEvent> ScriptPlayer::TakeFrameEndActions(uint64_t frame) {
  std::vector<ScriptEvent> out;
  for (; nextFrameEnd_ < events_.size() && events_[nextFrameEnd_].frame <= frame; ++nextFrameEnd_) {
    const ScriptEvent& e = events_[nextFrameEnd_];
    if (e.verb == Verb::Screenshot || e.verb == Verb::Dump) out.push_back(e);
  }
  return out;
}

// Lists ahead of time the frames that need a picture, without moving either cursor. Comparing with
// the last entry is enough to remove duplicates because events are in frame order: screenshots at
// 5, 5 and 9 give 5 and 9.
std::vector<uint64_t> ScriptPlayer::ScreenshotFrames() const {
  std::vector<uint64_t> out;
  for (const auto& e : events_)
    if (e.verb == Verb::Screenshot && (out.empty() || out.back() != e.frame)) out.push_back(e.frame);
  return out;
}

}  // namespace platform
