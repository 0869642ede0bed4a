#pragma once
// The menu as a hub: the screens opened over it (achievements, settings, the "Quit?" question)
// are kept on a stack. The top screen alone takes presses: while any is open, the menu's own
// controls (under `menu`) are switched off and play input is shut. Escape and Back close the
// top screen; on the bare menu they ask before quitting ("Quit?": yes quits, no, Escape or Back
// close the question). Once a control has started leaving the scene (`Leave`), nothing opens
// and the keys do nothing.
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PanelGroup.h"

namespace game {

class MenuScreens : public platform::Component {
 public:
  /// The group over the menu's own controls: interactable only while no screen is open.
  platform::Ref<platform::PanelGroup> menu;
  /// The inactive "Quit?" panel shown by AskToQuit.
  platform::Ref<platform::GameObject> quitPanel;
  /// Real seconds an opened screen takes to fade in (its PanelGroup's alpha from 0), 0 = at once.
  float fadeIn = 0.0f;

  /// Creation hook: shuts play input while a screen is open or the scene is being left.
  void Awake() override;
  /// Per-frame hook: Escape or Back closes the top screen, or asks to quit when none is open.
  void Update() override;

  /// Switches `panel` on and puts it on top; a panel already open, or none, changes nothing.
  void Open(platform::GameObject* panel);
  /// Switches the top screen off and takes it off the stack (nothing when none is open).
  void CloseTop();
  /// The top screen, or nullptr.
  platform::GameObject* Top() const;
  /// Open screens, the "Quit?" question included (closed or removed panels are not counted).
  std::size_t OpenCount() const;
  /// Opens the "Quit?" question.
  void AskToQuit();
  /// The application quits at the end of this frame.
  void Quit();
  /// A control is leaving the scene: the menu's controls and the keys stop.
  void Leave();
  bool leaving() const { return leaving_; }

 private:
  void Prune();
  void Refresh();
  std::vector<platform::Ref<platform::GameObject>> stack_;
  bool leaving_ = false;
};

}  // namespace game
