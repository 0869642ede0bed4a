#pragma once
// Timed routines on C++20 coroutines. A routine is a function returning `Routine` that uses
// `co_await` on one of the waits below. It belongs to the component it was started on
// (`Component::StartCoroutine`) and ends for good when that component is removed or its object
// is deactivated; disabling the component does not stop it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Routine;

enum class WaitKind {
  None,        // just started or running
  NextFrame,   // resumes at the routine step of the next frame
  Seconds,     // scaled seconds, counted from the end of the current frame
  Realtime,    // real seconds
  EndOfFrame,  // after rendering, this frame
  FixedStep,   // after the next fixed step's collision step
  Condition,   // checked at the routine step of each later frame
  Routine,     // until another routine has ended
};

struct WaitSpec {
  WaitSpec(WaitKind k = WaitKind::None) : kind(k) {}  // NOLINT(google-explicit-constructor)
  WaitKind kind;
  double target = 0.0;  // for Seconds / Realtime: the clock value to reach
  uint64_t frame = 0;   // frame in which the wait began
  uint64_t pass = 0;    // scheduler pass in which the wait began
  std::function<bool()> condition;
  uint64_t routineId = 0;
};

/// A handle to a started routine: tells whether it is still running; can be awaited.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  /// True while the routine has neither finished nor been stopped.
  bool Running() const;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct NestedAwaiter;

  struct promise_type {
    WaitSpec wait;
    uint64_t id = 0;
    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    template <class A>
    A&& await_transform(A&& a) {
      return std::forward<A>(a);
    }
    /// `co_await Other()` starts Other on the same owner and waits for it to end.
    NestedAwaiter await_transform(Routine&& nested);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
void SuspendOn(Routine::Handle h, WaitSpec spec);
uint64_t StartNested(Routine::Handle parent, Routine&& child);
bool RoutineRunning(uint64_t id);
/// True when the routine `h` was stopped while it was running.
bool RoutineStopped(Routine::Handle h);

/// Waits for routine `id` to end. A routine that was stopped while running (its object was
/// switched off by its own body, say) stays suspended here for good, even when `id` has already
/// ended: a stopped routine never runs past its next wait.
inline bool AwaitRoutineEnd(Routine::Handle h, uint64_t id) {
  if (RoutineRunning(id)) {
    WaitSpec s;
    s.kind = WaitKind::Routine;
    s.routineId = id;
    SuspendOn(h, std::move(s));
    return true;
  }
  return RoutineStopped(h);
}
}  // namespace detail

struct Routine::NestedAwaiter {
  uint64_t child = 0;
  bool await_ready() const { return false; }
  bool await_suspend(Routine::Handle h) const { return detail::AwaitRoutineEnd(h, child); }
  void await_resume() const {}
};

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
  return NestedAwaiter{detail::StartNested(Handle::from_promise(*this), std::move(nested))};
}

/// Base of the simple waits: fills in a WaitSpec when the routine suspends.
template <class Derived>
struct WaitBase {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, static_cast<const Derived*>(this)->Spec()); }
  void await_resume() const {}
};

/// Resume at the routine step of the next frame.
struct WaitForNextFrame : WaitBase<WaitForNextFrame> {
  WaitSpec Spec() const { return {WaitKind::NextFrame}; }
};
/// Resume after `seconds` of scaled time (never while the time scale is 0).
struct WaitForSeconds : WaitBase<WaitForSeconds> {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  WaitSpec Spec() const {
    WaitSpec w{WaitKind::Seconds};
    w.target = seconds;
    return w;
  }
};
/// Resume after `seconds` of real (unscaled) time.
struct WaitForSecondsRealtime : WaitBase<WaitForSecondsRealtime> {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  WaitSpec Spec() const {
    WaitSpec w{WaitKind::Realtime};
    w.target = seconds;
    return w;
  }
};
/// Resume after this frame has been rendered.
struct WaitForEndOfFrame : WaitBase<WaitForEndOfFrame> {
  WaitSpec Spec() const { return {WaitKind::EndOfFrame}; }
};
/// Resume after the next fixed step (its fixed hooks and collision step).
struct WaitForFixedUpdate : WaitBase<WaitForFixedUpdate> {
  WaitSpec Spec() const { return {WaitKind::FixedStep}; }
};
/// Resume at the first later frame's routine step at which `condition` holds.
/// With g++ 12, await a named WaitUntil (`WaitUntil until(...); co_await until;`): a temporary
/// one holding a capturing lambda is destroyed twice by that compiler's coroutine lowering.
struct WaitUntil : WaitBase<WaitUntil> {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  WaitSpec Spec() const {
    WaitSpec w{WaitKind::Condition};
    w.condition = condition;
    return w;
  }
};
/// Resume once another routine has ended (finished or stopped).
struct WaitForRoutine {
  explicit WaitForRoutine(RoutineHandle h) : handle(h) {}
  RoutineHandle handle;
  bool await_ready() const { return false; }
  bool await_suspend(Routine::Handle h) const { return detail::AwaitRoutineEnd(h, handle.id()); }
  void await_resume() const {}
};

}  // namespace platform
