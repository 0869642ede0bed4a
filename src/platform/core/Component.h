#pragma once
// Behaviours attached to objects. The host calls the hooks at the moments of the frame
// described in World.h; a component's settings are its public fields.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  World& world() const;

  /// Enabled flag. Switching it fires the enable / disable hooks when the object is active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Creation hook: once, when the object first becomes active (even if this is disabled).
  virtual void Awake() {}
  /// When it becomes enabled-and-active.
  virtual void OnEnable() {}
  /// First-frame hook: once, before the first fixed, per-frame or late hook.
  virtual void Start() {}
  /// Per-frame hook (scaled or not, it runs every frame; read Time for the delta).
  virtual void Update() {}
  /// Late per-frame hook, after tweens and animation states.
  virtual void LateUpdate() {}
  /// Fixed hook, once per fixed step of 0.02 s of scaled time.
  virtual void FixedUpdate() {}
  /// Contact hooks, inside each collision step, also for disabled components. `other` is the
  /// collider of the other object.
  virtual void OnContactBegin(Collider2D* other) {}
  virtual void OnContactStay(Collider2D* other) {}
  virtual void OnContactEnd(Collider2D* other) {}
  /// When it stops being enabled-and-active, and before the destroy hook.
  virtual void OnDisable() {}
  /// When its removal executes (only if it was ever created).
  virtual void OnDestroy() {}
  /// The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) {}
  /// Before the process ends.
  virtual void OnApplicationQuit() {}

  /// Start a timed routine owned by this component; runs its body up to its first wait.
  /// On an inactive object it logs an error and does nothing.
  RoutineHandle StartCoroutine(Routine routine, const std::string& name = "");
  /// End one routine (nothing if it already ended).
  void StopCoroutine(RoutineHandle handle);
  /// End this component's routines started with `name` (an empty name matches none).
  void StopCoroutine(const std::string& name);
  /// End every routine this component owns.
  void StopAllCoroutines();

  /// Call `fn` once after `seconds` of scaled time (negative counts as 0).
  void Invoke(const std::string& name, float seconds, std::function<void()> fn);
  /// Call `fn` after `seconds`, then every `period` seconds (0 = once).
  void InvokeRepeating(const std::string& name, float seconds, float period, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  template <class T>
  T* GetComponent() const;
  bool CompareTag(const std::string& tag) const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableHookOn_ = false;  // the enable hook ran and the disable hook has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool removalQueued_ = false;
  uint64_t sequence_ = 0;  // creation order
};

}  // namespace platform
