/*
 * Turns an argument list into an AppSettings, or into one error line that names the offending
 * option. Parse walks the list once and fills a local AppSettings. Each value is checked by the
 * small number parsers, which accept a text only when all of it is the number. The first error
 * ends the walk and drops what was gathered, so a result holds either complete settings or a
 * message. Checks that depend on more than one option run after the walk, which makes the order of
 * options irrelevant to them. Parse does not write to AppSettings::Current(); storing the result
 * there is left to the caller.
 */
#include "platform/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/FromChars.h"

namespace platform {

// The object is built on the first call and shared by reference from then on, so a change made
// through one caller's reference is seen by the others.
AppSettings& AppSettings::Current() {
  static AppSettings settings;
  return settings;
}

namespace {

// Both limits fit in an int, so the casts in Parse cannot lose digits once a value has passed its
// range check.
constexpr int kMaxFrames = 100000000;
constexpr int kMaxWindowSide = 16384;

// from_chars takes neither leading white space nor a plus sign, and p == end refuses trailing
// text: "12" passes, while "12px", " 12" and "+12" fail. Minus signs do pass, so callers check the
// range themselves. A number too large for long long also returns false.
bool ParseWhole(const std::string& text, long long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Kept apart from ParseWhole so that a seed can use the full 64-bit range. For an unsigned target
// from_chars accepts no minus sign, so "-1" is refused here and does not wrap round.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// The finite check matters to the caller: NaN compares false with everything, so it would slip
// through a test such as d <= 0.0 || d > 1.0.
bool ParseReal(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = FromChars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

}  // namespace

std::string CommandLine::Usage() {
  return "Usage:\n"
         "  silkloop [--scene NAME] [--window WxH] [--fullscreen]\n"
         "  silkloop --headless [--frames N] [--dt SECONDS] [--seed N] [--input FILE] [--autoplay]\n"
         "           [--chaos] [--report-memory] [--save-dir DIR] [--screenshot FILE] [--dump-state FILE]\n"
         "           [--list-controls]\n"
         "\n"
         "  --scene NAME        open this scene first\n"
         "  --window WxH        window size in pixels (also the size of headless screenshots)\n"
         "  --fullscreen        fill the screen\n"
         "  --headless          no window, no sound, fixed frame time\n"
         "  --frames N          frames to run (headless default 600)\n"
         "  --dt SECONDS        fixed real frame time (headless default 1/60)\n"
         "  --seed N            seed of the shared random source (default 1)\n"
         "  --input FILE        play a script of input events, one 'FRAME VERB ARGS' a line\n"
         "  --autoplay          let the built-in bot play\n"
         "  --chaos             with --autoplay: the bot also presses, taps and holds at random,\n"
         "                      pauses and resumes, and sends the game to the background and back\n"
         "  --report-memory     print resident and peak resident size after each minute of frames\n"
         "  --save-dir DIR      folder of the save files (also SILKLOOP_SAVE_DIR)\n"
         "  --screenshot FILE   write a PNG of the last frame\n"
         "  --dump-state FILE   write the game state as JSON at the end\n"
         "  --list-controls     print the names of the scene's UI controls and exit\n"
         "  --help              print this text\n";
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args, const std::vector<std::string>& sceneNames,
                                     const std::string& envSaveDir) {
  AppSettings s;
  bool saveDirGiven = false;
  auto fail = [](const std::string& message) {
    CommandLineResult r;
    r.error = message;
    return r;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Stays unset for "--name" but holds an empty string for "--name=", so the two cases get
    // different error messages.
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      // Splits at the first '=' only, so a value may contain more of them: "--input=a=b.txt" gives
      // the name "--input" and the value "a=b.txt".
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    } else {
      return fail("unexpected argument " + Quote(arg) + " (options start with --)");
    }

    // Sets a switch. An inline value is an error even if it looks sensible, so "--headless=1" is
    // refused and not read as true.
    auto flag = [&](bool& target) -> std::optional<std::string> {
      if (inlineValue) return arg + ": takes no value";
      target = true;
      return std::nullopt;
    };
    // The value of an option, or an error naming the option.
    std::string value;
    auto takeValue = [&](const char* what) -> std::optional<std::string> {
      if (inlineValue) {
        // The inline form is taken as it is, so this is the way to pass a value that itself starts
        // with "--"; as a separate argument that would count as a missing value.
        value = *inlineValue;
      } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        // Advances the index of the outer loop, which the lambda holds by reference. Without this
        // the value would be read again as the next option and refused for not starting with "--".
        value = args[++i];
      } else {
        return arg + ": missing value (expected " + what + ")";
      }
      if (value.empty()) return arg + ": empty value (expected " + what + ")";
      return std::nullopt;
    };

    std::optional<std::string> err;
    if (arg == "--help") {
      err = flag(s.help);
    } else if (arg == "--fullscreen") {
      err = flag(s.fullscreen);
    } else if (arg == "--headless") {
      err = flag(s.headless);
    } else if (arg == "--autoplay") {
      err = flag(s.autoplay);
    } else if (arg == "--chaos") {
      err = flag(s.chaos);
    } else if (arg == "--report-memory") {
      err = flag(s.reportMemory);
    } else if (arg == "--list-controls") {
      err = flag(s.listControls);
    } else if (arg == "--scene") {
      // The assignment inside the condition is intended: takeValue returns nullopt on success, so
      // the block runs only when there is a value, and err otherwise keeps the message for the
      // check after the chain. The other options that take a value use the same form.
      if (!(err = takeValue("a scene name"))) {
        if (std::find(sceneNames.begin(), sceneNames.end(), value) == sceneNames.end()) {
          std::string known;
          for (const auto& n : sceneNames) known += (known.empty() ? "" : ", ") + n;
          err = arg + ": no scene named " + Quote(value) + " (known: " + (known.empty() ? "none" : known) + ")";
        } else {
          s.scene = value;
        }
      }
    } else if (arg == "--window") {
      if (!(err = takeValue("WIDTHxHEIGHT such as 540x960"))) {
        // Splits at the first x of either case: "540x960" gives 540 and 960. In "540x960x2" the
        // second part is "960x2", which ParseWhole refuses because text is left over.
        auto x = value.find_first_of("xX");
        long long w = 0, h = 0;
        if (x == std::string::npos || !ParseWhole(value.substr(0, x), w) || !ParseWhole(value.substr(x + 1), h)) {
          // Text that does not parse and numbers out of range are reported apart: "axb" ends here,
          // while "0x960" parses and fails the range check below.
          err = arg + ": expected WIDTHxHEIGHT such as 540x960, got " + Quote(value);
        } else if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) {
          err = arg + ": each side must be 1 to " + std::to_string(kMaxWindowSide) + " pixels, got " + Quote(value);
        } else {
          s.windowWidth = static_cast<int>(w);
          s.windowHeight = static_cast<int>(h);
        }
      }
    } else if (arg == "--frames") {
      if (!(err = takeValue("a whole number of frames above 0"))) {
        long long n = 0;
        if (!ParseWhole(value, n))
          err = arg + ": expected a whole number of frames, got " + Quote(value);
        else if (n < 1 || n > kMaxFrames)
          err = arg + ": must be 1 to " + std::to_string(kMaxFrames) + ", got " + Quote(value);
        else
          s.frames = static_cast<int>(n);
      }
    } else if (arg == "--dt") {
      if (!(err = takeValue("seconds above 0"))) {
        double d = 0;
        if (!ParseReal(value, d))
          err = arg + ": expected a number of seconds, got " + Quote(value);
        else if (d <= 0.0 || d > 1.0)
          err = arg + ": must be above 0 and at most 1 second, got " + Quote(value);
        else
          s.dt = static_cast<float>(d);
      }
    } else if (arg == "--seed") {
      if (!(err = takeValue("a whole number of 0 or more"))) {
        uint64_t n = 0;
        if (!ParseUnsigned(value, n))
          err = arg + ": expected a whole number of 0 or more, got " + Quote(value);
        else
          s.seed = n;
      }
    } else if (arg == "--input") {
      if (!(err = takeValue("a script file"))) s.inputFile = value;
    } else if (arg == "--save-dir") {
      if (!(err = takeValue("a folder"))) {
        s.saveDir = value;
        saveDirGiven = true;
      }
    } else if (arg == "--screenshot") {
      if (!(err = takeValue("a PNG file"))) s.screenshotFile = value;
    } else if (arg == "--dump-state") {
      if (!(err = takeValue("a JSON file"))) s.dumpStateFile = value;
    } else {
      err = "unknown option " + Quote(arg);
    }
    // Errors from the whole chain leave here. A --help earlier in the list does not prevent that:
    // "--help --nope" is still an error.
    if (err) return fail(*err);
  }
  // The environment's folder is only a fallback, and a flag records whether the option was seen,
  // so the option wins wherever it stands in the list.
  if (!saveDirGiven) s.saveDir = envSaveDir;
  // Tested after the loop so that "--chaos --autoplay" is accepted as well as the reverse order.
  if (s.chaos && !s.autoplay) return fail("--chaos: needs --autoplay (the bot is what makes the chaos)");

  CommandLineResult r;
  r.settings = s;
  return r;
}

}  // namespace platform
