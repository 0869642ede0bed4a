/*
 * Keeps one process-wide set of play counters and formats it as text for the app's summary line.
 */
#include "state/RunTally.h"

#include <cstdio>

#include "platform/app/App.h"

namespace game {

RunTally& RunTally::Get() {
  static RunTally tally;
  return tally;
}

// Assigns over the existing object, so references obtained from Get() stay valid.
void RunTally::Reset() { Get() = RunTally{}; }

std::string RunTally::FirstDeath() const {
  // Negative means no death yet, while 0.0 is a real time; 12.5 gives ", first death at 12.50 s".
  if (firstDeathAt < 0.0) return "";
  char text[48];
  std::snprintf(text, sizeof text, ", first death at %.2f s", firstDeathAt);
  return text;
}

std::string RunTally::Text() const {
  auto n = [](int64_t v) { return std::to_string(v); };
  return "best score " + std::to_string(bestScore) + ", shots " + n(shots) + ", kills " + n(kills) + ", hoops " +
         n(hoops) + ", deaths " + n(deaths) + ", continues " + n(continues) + ", retries " + n(retries) + ", menus " +
         n(menus) + ", pauses " + n(pauses) + ", resumes " + n(resumes) + ", backgrounds " + n(backgrounds) +
         ", stray presses " + n(strayPresses) + " (taps " + n(taps) + ", holds " + n(holds) + "), stray releases " +
         n(strayReleases) + FirstDeath();
}

void RegisterRunSummary() {
  // The hook reads the tally when it is called, not at registration, so later counts are included.
  platform::App::SetSummaryHook([] { return RunTally::Get().Text(); });
}

}  // namespace game
