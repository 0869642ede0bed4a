/*
 * Runs the menu's panels as a stack: Open pushes one and CloseTop pops the last. Both first prune
 * entries that were switched off or destroyed elsewhere, and after a change they recompute whether
 * the menu's own controls respond. The play gate and the back key count active panels directly, so
 * they do not depend on pruning.
 */
#include "flow/MenuScreens.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::GameObject;
using platform::Ref;

void MenuScreens::Awake() {
  Ref<MenuScreens> self(this);
  // A gate left behind by a destroyed component answers true, so it cannot block play input.
  world().input().SetPlayGate([self] { return !self || (self->OpenCount() == 0 && !self->leaving_); });
}

void MenuScreens::Update() {
  if (leaving_ || !world().input().backPressedThisFrame()) return;
  if (OpenCount() > 0)
    CloseTop();
  else
    AskToQuit();
}

void MenuScreens::Open(GameObject* panel) {
  Prune();
  if (!panel || leaving_) return;
  // Stale entries are already pruned, so a match means the panel is really open; one that closed
  // itself can be opened again.
  for (const Ref<GameObject>& open : stack_)
    if (open.get() == panel) return;
  panel->SetActive(true);
  stack_.emplace_back(panel);
  if (auto* group = panel->GetComponent<platform::PanelGroup>(); group && fadeIn > 0.0f) {
    group->SetAlpha(0.0f);
    platform::Tweens::Fade(group, 1.0f, fadeIn)->SetUpdate(true);
  }
  Refresh();
}

void MenuScreens::CloseTop() {
  Prune();
  if (stack_.empty()) return;
  Ref<GameObject> top = stack_.back();
  stack_.pop_back();
  if (auto* group = top->GetComponent<platform::PanelGroup>()) {
    // A fade still running would keep writing alpha. Resetting to 1 also keeps a panel closed
    // halfway from reopening translucent when fadeIn is 0.
    world().tweens().Kill(group);
    group->SetAlpha(1.0f);
  }
  top->SetActive(false);
  Refresh();
}

GameObject* MenuScreens::Top() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (*it && (*it)->activeSelf()) return it->get();
  return nullptr;
}

std::size_t MenuScreens::OpenCount() const {
  return static_cast<std::size_t>(
      std::count_if(stack_.begin(), stack_.end(), [](const Ref<GameObject>& p) { return p && p->activeSelf(); }));
}

void MenuScreens::AskToQuit() { Open(quitPanel.get()); }

void MenuScreens::Quit() { world().RequestQuit(); }

void MenuScreens::Leave() {
  leaving_ = true;
  Refresh();
}

// A screen switched off by its own code (or removed) is no longer open.
void MenuScreens::Prune() {
  std::erase_if(stack_, [](const Ref<GameObject>& p) { return !p || !p->activeSelf(); });
}

void MenuScreens::Refresh() {
  if (menu) menu->interactable = OpenCount() == 0 && !leaving_;
}

}  // namespace game
