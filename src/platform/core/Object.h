#pragma once
// Base of everything the scene owns (objects and components), and the handle type that knows
// when its target is gone.
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace platform {

/// Shared between a scene thing and every handle to it; `alive` turns false when the removal
/// of the thing executes (not when it is only marked).
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The token shared with handles to this thing.
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  /// False once the removal has executed.
  bool IsAlive() const { return life_->alive; }

 protected:
  void MarkGone() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

[[noreturn]] inline void DeadHandleAccess() {
  std::fputs("fatal: access through a handle whose target is gone\n", stderr);
  std::abort();
}

/// A handle to an object or component. Tests false once its target has been removed; never keep
/// a raw pointer across frames, keep one of these.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.Unchecked()), life_(other.Token()) {}  // NOLINT

  explicit operator bool() const { return ptr_ != nullptr && life_ && life_->alive; }
  /// The target, or nullptr when there is none or it is gone.
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const {
    if (!*this) DeadHandleAccess();
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  T* Unchecked() const { return ptr_; }
  const std::shared_ptr<LifeToken>& Token() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace platform
