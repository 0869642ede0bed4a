#pragma once
// The survival run's hoops and score labels, and the "hoops" section of the state dump.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {
class AnimationPlayer;
class Label;
}  // namespace platform

namespace game {
class BestScore;
class DiamondsCounter;
class RubinsCounter;
}  // namespace game

namespace game::hoop_setup {

/// Template name of the burst a hoop leaves where it is collected.
inline constexpr const char* kHoopBurst = "PSHoopDisolve";
/// The "+N" that rises and fades where a hoop was collected.
inline constexpr const char* kScorePopup = "ScorePopup";

/// Registers the hoop burst template. Call once before building the survival scene.
void RegisterHoopTemplates();

/// The HUD labels of the run, built under the HUD canvas object (canvas pixels, 1080 x 1920).
struct ScoreLabels {
  platform::Label* score = nullptr;     // the run's score; the hoops write it
  BestScore* bestScore = nullptr;       // shows the best score at the start and when told
  DiamondsCounter* diamonds = nullptr;  // the hoops wired to it refresh it
  RubinsCounter* rubies = nullptr;
};
/// Score (large, centred under the combo label), best score (top centre, under the caption
/// "BEST"), diamonds and rubies (top left, each beside its own symbol). Every number is a
/// plain integer, at least 44 px high; the counters pulse ("CounterUpdated", real time) at
/// every refresh.
ScoreLabels BuildScoreLabels(platform::GameObject* hudCanvas);
/// Adds to `obj` an animation player of the counters' pulse ("CounterUpdated", real time, not
/// played on its own).
platform::AnimationPlayer* AddCounterPulse(platform::GameObject* obj);

/// Five hoops under an object "Hoops" (the first on, the other four joining at scores 100,
/// 300, 900 and 2700 through the HoopsSpawner on that object). The first and fourth hoops are
/// wired to `diamonds` (they carry a cyan diamond in their ring). Every hoop writes the score
/// into `scoreText`. Either may be null (no label written, no diamonds paid). Returns the
/// "Hoops" object.
platform::GameObject* BuildHoops(platform::Label* scoreText, DiamondsCounter* diamonds);

/// The active hoops, in creation order: [{"name": .., "x": .., "y": .., "diamonds": bool}, ...].
nlohmann::ordered_json DumpHoops();

/// Adds the "enemies" and "hoops" sections to the state dump.
void RegisterArenaDumpSections();

}  // namespace game::hoop_setup
