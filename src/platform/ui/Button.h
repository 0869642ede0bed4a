#pragma once
// A pressable control. Its object's name is the control name (scripts press it by name). The
// pointer hits the object's rect; an Image on the same object is its graphic and is tinted by
// the button's state.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Component {
 public:
  bool interactable = true;
  /// Runs on every click (pointer release over the button that was pressed, or Press(name)),
  /// at step 2 (or when Press is called), in real time.
  UiEvent<> onClick;
  /// Multiplies the colour of an Image on the same object.
  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

  void AddListener(std::function<void()> fn) { onClick.AddListener(std::move(fn)); }
  /// Interactable, enabled, active, and no enclosing PanelGroup switched off.
  bool IsInteractable() const;
  /// True while the pointer that pressed it is held over it.
  bool IsPressed() const { return pressed_; }
  /// The tint for the current state.
  Color CurrentTint() const;
  /// Run the click listeners now (no checks; UiSystem checks before calling), after the
  /// shared click hook.
  void Click() {
    if (ClickHook()) ClickHook()();
    onClick.Invoke();
  }
  /// Runs before the listeners of every button's click, in every world (a shared press sound);
  /// empty by default.
  static std::function<void()>& ClickHook() {
    static std::function<void()> hook;
    return hook;
  }

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace platform
