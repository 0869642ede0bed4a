#pragma once
// Runs the timed routines of a world (see Routine.h for the waits).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace platform {

class Component;
class World;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  /// Start `routine` owned by `owner`; runs it up to its first wait.
  RoutineHandle Start(Component* owner, Routine routine, const std::string& name);
  bool Running(uint64_t id) const;
  /// True when the routine behind `h` was stopped (it is destroyed once it suspends).
  bool Stopped(Routine::Handle h) const;
  void Stop(uint64_t id);
  /// End `owner`'s routines started with `name` (an empty name matches none).
  void StopNamed(const Component* owner, const std::string& name);
  /// End every routine owned by `owner` (removal or deactivation).
  void StopAll(const Component* owner);

  /// Step 7: next-frame, seconds, real seconds, condition and routine waits.
  void RunFramePass();
  /// Step 14.
  void RunEndOfFramePass();
  /// After each fixed step's collision step.
  void RunFixedPass();

  size_t CountRunning() const;

  // Used by the waits.
  void Suspend(Routine::Handle h, WaitSpec spec);
  uint64_t StartNested(Routine::Handle parent, Routine child);

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    std::string name;
    bool running = false;
    bool finished = false;  // ended, naturally or stopped
    bool killed = false;
  };
  Entry* Find(uint64_t id) const;
  Entry* FindByHandle(Routine::Handle h) const;
  void Resume(Entry* e);
  void Finish(Entry* e);
  void Kill(Entry* e);
  void RunPass(bool (*due)(const Entry&, const WaitSpec&, RoutineScheduler&));
  void Compact();

  World& world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  uint64_t pass_ = 1;
  int depth_ = 0;
  friend struct RoutineDue;
};

}  // namespace platform
