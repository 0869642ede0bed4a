/*
 * Keeps a list of delayed calls and runs those that have come due on the world's scaled clock. Add
 * appends an entry, Cancel only flags it, and RunDue makes the calls and then erases what is
 * flagged. Each entry holds its owner's life token, so a call whose owner is gone is dropped
 * without touching the owner.
 */
#include "platform/time/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

void InvokeScheduler::Add(Component* owner, const std::string& name, float seconds, float period, bool repeating,
                          std::function<void()> fn) {
  if (repeating && period > 0.0f && period <= 0.00001f) {
    Log::Error("InvokeRepeating: period " + std::to_string(period) + " of " + name + " is too small");
    return;
  }
  auto e = std::make_shared<Entry>();
  e->owner = owner;
  e->ownerLife = owner->lifeToken();
  e->name = name;
  e->due = world_.clock().time + std::max(0.0f, seconds);
  e->period = period;
  e->repeating = repeating && period > 0.0f;
  e->fn = std::move(fn);
  entries_.push_back(std::move(e));
}

void InvokeScheduler::Cancel(const Component* owner) {
  // Only a flag is set, because a callback may cancel while RunDue walks its copy of the list;
  // RunDue tests the flag before each call.
  for (auto& e : entries_)
    if (e->owner == owner) e->cancelled = true;
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& name) {
  for (auto& e : entries_)
    if (e->owner == owner && e->name == name) e->cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
    return !e->cancelled && e->ownerLife->alive && e->owner == owner && e->name == name;
  });
}

void InvokeScheduler::RunDue() {
  const Clock& c = world_.clock();
  if (c.frameTimeScale <= 0.0f) return;
  // Calls scheduled while running wait for a later frame.
  std::vector<std::shared_ptr<Entry>> snapshot = entries_;
  for (auto& e : snapshot) {
    if (e->cancelled || !e->ownerLife->alive) continue;
    if (c.time + 1e-9 < e->due) continue;
    if (e->repeating) {
      // At most one run per frame: missed periods are skipped, the phase is kept.
      do {
        // With due 1.0, period 0.5 and time 2.2 this steps through 1.5 and 2.0 to 2.5.
        e->due += e->period;
      } while (e->due <= c.time);
    } else {
      e->cancelled = true;
    }
    auto fn = e->fn;
    fn();
  }
  std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->cancelled || !e->ownerLife->alive; });
}

}  // namespace platform
