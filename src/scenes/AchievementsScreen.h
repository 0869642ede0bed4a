#pragma once
// The achievements screen (a panel of the menu) and the completion pop-up of the play scenes.
// Layout, texts and timings: assets/meta/achievements.json.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

/// Builds the achievements screen under the menu's canvas root and returns its root object,
/// INACTIVE: a full-screen panel "AchievementsScreen" that catches every press, with the
/// direct child button "BackButton" (the menu wires it to close the screen), the title, the
/// reward bar ("RewardPanel": the bar, its points, the rubies and the payment presentation
/// "AchievementsRewardPanelCompleted") and one row per achievement ("Achievement0" ..
/// "Achievement4", each with its claim control "ClaimButton0" .. "ClaimButton4" on its
/// "CompletedPanel" and the unclaimed-count badge). Each activation rebuilds the rows and the
/// bar from the records.
platform::GameObject* BuildAchievementsScreen(platform::Transform* canvasRoot);

/// The unclaimed completions of all achievements together (the badge on the menu's
/// Achievements control); 0 before the game manager exists.
int UnclaimedCompletions();

/// Where the pop-up sits: each play scene keeps it clear of its score and pause control.
enum class PopUpPlace { Survival, Level };

/// The completion pop-up on its own canvas "AchievementPopUp" (above the HUD and the run
/// panels, below the scene transitions), with the scene's AchievementDisplayer. It never
/// catches the pointer. Call inside a play scene's builder.
platform::GameObject* BuildAchievementPopUp(PopUpPlace place);

/// The state dump's "achievementsScreen" and "achievementPopUps" sections (README).
void RegisterAchievementDumpSections();

}  // namespace game
