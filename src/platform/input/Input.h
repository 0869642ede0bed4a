#pragma once
// Pointer input: the primary pointer (mouse button 0 or the first finger), latched once per
// frame at step 2. Positions are in logical canvas pixels (1080 x 1920, origin top left).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class World;

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Move;
  Vec2 canvas;  // logical canvas pixels
};

/// A key press the game or the host acts on. Only these keys are passed on.
enum class Key { Escape, Back, F11, Return };

struct KeyPress {
  Key key = Key::Escape;
  bool alt = false;  // an Alt key was held
  /// The names the script verb `key` takes.
  static constexpr const char* kNames = "escape, back, f11, return, alt+return";
  /// "escape", "back", "f11", "return", "alt+return" (nullopt for anything else).
  static std::optional<KeyPress> FromName(const std::string& name);
  /// Escape or Back: leave the top layer (pause a run, close a panel).
  bool IsBack() const { return key == Key::Escape || key == Key::Back; }
  /// F11 or Alt+Return: toggle fullscreen.
  bool IsFullscreenToggle() const { return key == Key::F11 || (key == Key::Return && alt); }
};

/// Something that produces pointer events each frame (the script player, the autoplay bot).
class PointerSource {
 public:
  virtual ~PointerSource() = default;
  /// Called at the start of the input step; append this frame's events.
  virtual void Poll(World& world, std::vector<PointerEvent>& out) = 0;
};

class Input {
 public:
  static constexpr float kCanvasWidth = 1080.0f;
  static constexpr float kCanvasHeight = 1920.0f;
  /// Pointer positions are clamped to +-kMaxReach canvas pixels on each axis; events whose
  /// position is not a number are dropped (pushed and polled events alike).
  static constexpr float kMaxReach = 100000.0f;

  explicit Input(World& world) : world_(world) {}

  /// Queue an event for the next latch (SDL back-end, script player, tests).
  void Push(PointerEvent e);
  void Push(PointerEvent::Type type, Vec2 canvas) { Push(PointerEvent{type, canvas}); }
  /// Sources polled at every latch, in the order added; not owned.
  void AddSource(PointerSource* source);
  void RemoveSource(PointerSource* source);
  /// Queue a key press for the next latch (SDL back-end, script player, tests).
  void PushKey(KeyPress k) { keyQueue_.push_back(k); }
  /// Step 2: turn the queued events into this frame's state.
  void Latch();
  /// The key presses latched this frame, in order.
  const std::vector<KeyPress>& keysThisFrame() const { return keys_; }
  /// A press of Escape or Back this frame.
  bool backPressedThisFrame() const;

  /// The raw pointer, as latched (the UI reads this).
  bool pressedThisFrame() const { return pressed_; }
  bool releasedThisFrame() const { return released_; }
  bool held() const { return held_; }
  Vec2 position() const { return position_; }

  /// Play input: the pointer as play code sees it (GetMouseButtonDown / GetMouseButton /
  /// GetMouseButtonUp). A press belongs to play only when it starts on no UI control and while
  /// the play gate is open. A press the UI took (ClaimPress) or that met a shut gate is not
  /// play's for the rest of it: play sees no press, no hold and no release of it, even when
  /// the gate opens again before it ends. A gate that shuts in the middle of a play press takes
  /// the rest of that press too (play then sees the hold end without a release). The claim ends
  /// with the press: the next press is judged afresh.
  bool playPressed();
  bool playHeld();
  bool playReleased();
  /// The UI took this press (called at the press).
  void ClaimPress() { claimed_ = true; }
  /// True while the current (or this frame's released) press is not play's.
  bool pressClaimed() const { return claimed_; }
  /// Whether play input is on, asked at each play read; empty = always on. The game sets it
  /// (paused, panels, adverts, transitions shut it).
  void SetPlayGate(std::function<bool()> gate) { gate_ = std::move(gate); }
  /// The play gate is open now (true when there is none).
  bool playInputOn() const { return !gate_ || gate_(); }
  /// The events latched this frame, in order (UI uses them).
  const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }

  /// Play input (see playPressed) of the current world, button 0 only.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Position in canvas pixels.
  static Vec2 mousePosition();

 private:
  World& world_;
  std::vector<PointerEvent> queue_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<PointerSource*> sources_;
  std::vector<KeyPress> keyQueue_;
  std::vector<KeyPress> keys_;
  /// True when play may see the pointer's press this frame (claims it otherwise).
  bool PlayOwnsPress();

  std::function<bool()> gate_;
  bool claimed_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  Vec2 position_{kCanvasWidth / 2, kCanvasHeight / 2};
};

}  // namespace platform
