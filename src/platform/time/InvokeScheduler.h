#pragma once
// Delayed and repeated calls by name, in scaled time; none run while the time scale is 0.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Component;
class World;

class InvokeScheduler {
 public:
  explicit InvokeScheduler(World& world) : world_(world) {}

  /// `period` 0 = once. Errors (logged, nothing scheduled) for 0 < period <= 0.00001.
  void Add(Component* owner, const std::string& name, float seconds, float period, bool repeating,
           std::function<void()> fn);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, const std::string& name);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  /// Step 7, after the routines: run every call whose time has come (at most once each).
  void RunDue();
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    Component* owner;
    std::shared_ptr<LifeToken> ownerLife;
    std::string name;
    double due;
    double period;
    bool repeating;
    std::function<void()> fn;
    bool cancelled = false;
  };
  World& world_;
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform
