#pragma once
// The built-in player behind --autoplay: a pointer source that plays the survival arena like a
// decent player. It reads the scene only through tags and host components:
//  - the spider: the first active object tagged "Spider" (its position);
//  - the web: the first active object tagged "Web" that has a LineRenderer (its points);
//  - walls: colliders on the layer "Walls" (a shot flies from the spider along press point
//    minus release point to the first of them whose tag contains "Wall");
//  - dangers: walls tagged "Wall_Enemy" and objects tagged "Enemy"; goals: objects tagged
//    "Hoop";
//  - the fixed camera tagged "Camera_Static" for canvas <-> world;
//  - the UI: the buttons "ContinueButton", "DeclineButton", "RetryButton" and the menu's
//    "PlayButton" when listed; while the advert service (platform::AdService) shows an advert,
//    none of them (the card covers them), only the advert's "CloseAdButton" once offered.
//
// Each shot: wait until the spider has stood still for a few frames (now and then it shoots
// during a flight instead), choose a direction, press at the spider's canvas point (shifted so
// that the whole drag stays on the canvas), drag over a few frames and release. A press and a
// release never fall in the same frame. Every choice draws from platform::Random, so a run
// with the same seed is repeated exactly.
//
// Chaos (settings.chaos, --chaos): in the survival run (in play or on its panels) the bot
// also, now and then, presses where it likes (on the canvas and a little outside it):
// zero-length taps (press and release in one frame), presses held and dragged about for a
// while, and releases with nothing of its own held (which cut its own drag short when one is
// going on); at any time it sends the game to the background (letting go of its pointer, as
// the app does) and brings it back some frames later (none at times), and it presses
// "PauseButton". On the pause panel it mostly resumes ("ResumeButton"), else retries; on the
// pause and dead panels it now and then goes to the menu ("MenuButton"), from where
// "PlayButton" brings it back; now and then it presses a panel's button almost at once. Chaos
// draws from platform::Random only when it is on, so runs without it are unchanged.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {
class Camera;
}

namespace game {

class AutoplayBot : public platform::PointerSource {
 public:
  /// Tunables (set before the first Poll; tests switch the random parts off).
  struct Settings {
    /// Chance that a shot goes in a random safe direction instead of the best one.
    float randomShotChance = 0.12f;
    /// Chance that a shot heads for the nearest hoop when it can do so safely.
    float hoopShotChance = 0.2f;
    /// Chance that the bot does not wait for the spider to land before its next shot.
    float flyingShotChance = 0.12f;
    /// Drag length on the canvas (pixels), drawn in [min, max] per shot.
    float minDragPixels = 120.0f;
    float maxDragPixels = 400.0f;
    /// Directions tried around the spider per shot (plus one towards each hoop).
    int candidateCount = 32;
    /// Frames the spider must stand still before a shot, drawn in [min, max).
    int minStillFrames = 3;
    int maxStillFrames = 12;
    /// Real seconds the bot looks at a continue / retry panel before pressing, in [min, max].
    float minPanelSeconds = 0.8f;
    float maxPanelSeconds = 2.5f;

    /// Chaos on or off, and its chances per frame (rolled in this order, one thing a frame).
    bool chaos = false;
    float backgroundChance = 0.0005f;
    float pauseChance = 0.0008f;
    float strayPressChance = 0.006f;
    float strayReleaseChance = 0.003f;
    /// Of stray presses: the share that are zero-length taps (the rest are held).
    float tapShare = 0.4f;
    /// Frames a stray press is held, in [1, max]; frames spent in the background, in [0, max].
    int maxHoldFrames = 90;
    int maxBackgroundFrames = 240;
    /// On the pause panel: chance of resuming (else retry); on the pause and dead panels: chance
    /// of the menu instead.
    float resumeChance = 0.85f;
    float menuChance = 0.05f;
    /// Chance that the bot looks at a panel for at most 0.1 s (so it may press again while the
    /// panel fades out, or a fresh panel before it has faded in).
    float hastyPanelChance = 0.2f;
  };

  /// What the bot decided for its latest shot (world units; canvas pixels for the pointer).
  struct Shot {
    platform::Vec2 origin;
    platform::Vec2 direction;  // unit
    platform::Vec2 end;        // predicted landing point
    std::string wallTag;       // tag of the wall it ends at
    bool crossesWeb = false;   // the new segment crosses the web laid before
    int enclosedEnemies = 0;   // enemies inside the loop it would close
    float score = 0.0f;
    platform::Vec2 pressCanvas;
    platform::Vec2 releaseCanvas;
  };

  Settings settings;

  /// Start of every input latch: this frame's pointer events (at most one of press / release)
  /// and, while a continue or retry panel is up, a press of one of its buttons every few real
  /// seconds (accept or decline at random).
  void Poll(platform::World& world, std::vector<platform::PointerEvent>& out) override;

  /// The latest shot chosen (default before the first).
  const Shot& lastShot() const { return lastShot_; }
  /// Shots started so far.
  int shotCount() const { return shotCount_; }

  /// Choose the next shot from where the spider stands (also used by tests). False when no
  /// direction ends at a wall or there is no fixed camera.
  bool ChooseShot(platform::World& world, platform::Vec2 spider, Shot* out);

 private:
  enum class Phase { Waiting, Dragging, Cooldown };
  void BeginWaiting();
  bool HandlePanels(platform::World& world, std::vector<platform::PointerEvent>& out);
  void ReleaseIfHeld(std::vector<platform::PointerEvent>& out);
  const std::string& PickPanelButton(const std::vector<std::string>& present) const;
  /// Chaos for this frame; true when it used the frame (the normal play waits).
  bool Chaos(platform::World& world, std::vector<platform::PointerEvent>& out);

  Phase phase_ = Phase::Waiting;
  bool waitingInitialised_ = false;
  bool haveLastSpider_ = false;
  platform::Vec2 lastSpider_;
  int stillFrames_ = 0;
  int stillFramesNeeded_ = 3;
  int flyingShotFrames_ = 0;  // > 0: shoot after this many frames, landed or not
  int waitedFrames_ = 0;
  int cooldownFrames_ = 0;
  int dragFrame_ = 0;
  int dragMoveFrames_ = 0;
  uint64_t downFrame_ = 0;
  bool downSent_ = false;
  double panelSeconds_ = 0.0;
  double panelWait_ = -1.0;
  Shot lastShot_;
  int shotCount_ = 0;
  // Chaos state.
  int backgroundFrames_ = -1;  // >= 0: in the background, back when it runs out
  int holdFrames_ = 0;         // > 0: a stray press is held for this many more frames
  platform::Vec2 holdAt_;
};

/// Make --autoplay use the AutoplayBot (call once before platform::App::Run).
void RegisterAutoplay();

}  // namespace game
