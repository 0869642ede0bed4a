#pragma once
// A list of listeners that UI widgets call (button clicks, slider changes, page changes).
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UiEvent {
 public:
  /// Add a listener; listeners run in the order added. Empty functions are ignored.
  void AddListener(std::function<void(Args...)> fn) {
    if (fn) listeners.push_back(std::move(fn));
  }
  void RemoveAllListeners() { listeners.clear(); }
  /// Call every listener. Runs over a copy, so a listener may add or remove listeners (the
  /// change applies from the next call).
  void Invoke(Args... args) const {
    auto copy = listeners;
    for (auto& fn : copy) fn(args...);
  }
  size_t ListenerCount() const { return listeners.size(); }

  std::vector<std::function<void(Args...)>> listeners;
};

}  // namespace platform
