#pragma once
// Counts of what happened in this process's play, for the summary line of headless runs (so a
// long bot run can show that it shot, killed, died, continued, retried and paused). Counted
// where each thing happens; nothing in the game reads them back.
#include <cstdint>
#include <string>

namespace game {

struct RunTally {
  int64_t shots = 0;           // shots the bot started
  int64_t strayPresses = 0;    // bot chaos: presses that are not shots (taps and holds included)
  int64_t taps = 0;            // bot chaos: press and release in one frame
  int64_t holds = 0;           // bot chaos: presses held for a while
  int64_t strayReleases = 0;   // bot chaos: releases with nothing pressed by the bot
  int64_t backgrounds = 0;     // the game was sent to the background (saves written)
  int64_t kills = 0;           // survival enemies killed
  int64_t hoops = 0;           // hoops collected
  int64_t deaths = 0;          // the spider died in survival
  int64_t continues = 0;       // runs continued after the rewarded advert
  int64_t pauses = 0;          // the pause control
  int64_t resumes = 0;         // the resume control
  int64_t retries = 0;         // the retry control
  int64_t menus = 0;           // the menu control
  int bestScore = 0;           // highest survival score reached
  double firstDeathAt = -1.0;  // real seconds since start when the spider was first hit in survival (-1: none)

  /// The one tally of this process.
  static RunTally& Get();
  /// Back to zero (the bot's factory calls it at the start of a run).
  static void Reset();
  /// "best score B, shots S, kills K, ..." for the summary line (ending in ", first death at
  /// T s" once the spider has died).
  std::string Text() const;

 private:
  std::string FirstDeath() const;
};

/// Make the app's headless summary carry the tally (call once before platform::App::Run).
void RegisterRunSummary();

}  // namespace game
