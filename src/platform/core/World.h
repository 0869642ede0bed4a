#pragma once
// The world: owns every object, runs the frame, holds the host's subsystems.
//
// One frame (Step), in this order:
//  1. time (unscaled delta capped at 1/3 s; scaled = that x the time scale latched now)
//  2. input latched; UI controls get their presses and taps
//  3. pending first-frame hooks
//  4. fixed loop: k steps of 0.02 s of scaled time (k = 0 at time scale 0), each: fixed hooks,
//     collision step with contact callbacks, routines waiting for a fixed step
//  5. pending first-frame hooks again
//  6. per-frame hooks
//  7. routines (next frame, scaled and real seconds, conditions); delayed and repeated calls
//  8. tweens (scaled by deltaTime, unscaled by unscaledDeltaTime)
//  9. animation states
// 10. late per-frame hooks, then late tweens
// 11. cameras choose the live virtual camera, blend and follow
// 12. deferred removals execute, then a requested scene load
// 13. render (the app's render callback)
// 14. end-of-frame routines
// 15. application pause / quit notifications
// Within a phase, components are visited in creation order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class RoutineScheduler;
class InvokeScheduler;
class PhysicsWorld;
class TweenManager;
class AnimationSystem;
class CameraSystem;
class Input;
class UiSystem;
class AudioSystem;

/// Frame clock values; read them through Time.
struct Clock {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  float timeScale = 1.0f;       // as last set
  float frameTimeScale = 1.0f;  // latched at the start of this frame
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = 60;
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
};

/// A load started in the background: builds when activation is allowed.
struct SceneLoad {
  std::string sceneName;
  /// While false the load waits at 0.9 progress.
  bool allowSceneActivation = true;
  bool isDone = false;
  float progress() const { return isDone ? 1.0f : 0.9f; }
};

/// Opt-in timing of a frame's parts, for benchmarks and profiling: while World::profile points
/// at one, Step adds to it the steady_clock time of each collision step and of the render
/// callback. Null (the default) times nothing; timing never changes what a frame does.
struct StepProfile {
  double collisionSeconds = 0.0;
  int collisionSteps = 0;
  double renderSeconds = 0.0;
};

using SceneBuilder = std::function<void()>;
using TemplateBuilder = std::function<void(GameObject& root)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the static helpers (GameObject::Create, Time, …) talk to: the newest live one.
  static World& Current();
  static World* CurrentOrNull();

  /// Run one frame with `realDeltaSeconds` of real time.
  void Step(float realDeltaSeconds);

  // Objects
  GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  void Destroy(GameObject* obj, float seconds = 0.0f);
  void Destroy(Component* component, float seconds = 0.0f);
  /// Every live object, in creation order.
  std::vector<GameObject*> Objects() const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  GameObject* FindByName(const std::string& name) const;
  /// The first live T in creation order (active objects only unless asked).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const TypedComponent& e : ComponentsOfType(typeid(T), &CastTo<T>))
      if ((includeInactive || e.component->gameObject()->activeInHierarchy()) && !e.component->removalQueued_)
        return static_cast<T*>(e.cast);
    return nullptr;
  }
  /// Every live T in creation order (active objects only unless asked).
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const TypedComponent& e : ComponentsOfType(typeid(T), &CastTo<T>))
      if ((includeInactive || e.component->gameObject()->activeInHierarchy()) && !e.component->removalQueued_)
        out.push_back(static_cast<T*>(e.cast));
    return out;
  }

  // Templates: named builders. Instantiate builds a fresh hierarchy with hooks held back,
  // places it, then activates it (creation and enable hooks run then).
  static void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  static bool HasTemplate(const std::string& name);
  GameObject* Instantiate(const std::string& templateName, Vec2 position, float rotation = 0.0f,
                          Transform* parent = nullptr);
  /// Build with a builder function (not registered) under the same rules.
  GameObject* Instantiate(const TemplateBuilder& builder, const std::string& name, Vec2 position, float rotation = 0.0f,
                          Transform* parent = nullptr);

  // Scenes
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  static std::vector<std::string> SceneNames();
  /// Replace the scene at this frame's removal step (step 12).
  void LoadScene(const std::string& name);
  /// Build at once (used at start-up and by tests).
  void LoadSceneNow(const std::string& name);
  /// Load in the background; the swap waits while `allowSceneActivation` is false.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }

  // Application lifecycle
  /// Deliver the pause hook (true = background) at the end of this frame.
  void NotifyPause(bool paused);
  /// Deliver the quit hook at the end of this frame; `quitRequested` turns true.
  void RequestQuit();
  bool quitRequested() const { return quitRequested_; }
  /// Quit hook now, then disable and destroy hooks of everything.
  void Shutdown();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  void SetTimeScale(float scale);

  RoutineScheduler& routines() { return *routines_; }
  InvokeScheduler& invokes() { return *invokes_; }
  PhysicsWorld& physics() { return *physics_; }
  TweenManager& tweens() { return *tweens_; }
  AnimationSystem& animations() { return *animations_; }
  CameraSystem& cameras() { return *cameras_; }
  Input& input() { return *input_; }
  UiSystem& ui() { return *ui_; }
  AudioSystem& audio() { return *audio_; }

  /// Called at step 13 of every frame.
  std::function<void()> renderCallback;
  /// Called after each frame's pause / quit step (the app uses it for script verbs).
  std::function<void()> endOfFrameCallback;
  /// When set, Step adds its collision and render times here (see StepProfile).
  StepProfile* profile = nullptr;

  // Used by GameObject and Component.
  void ActivationChanged(GameObject* obj, bool nowActive);
  void ComponentAttached(Component* c);
  void ComponentEnabledChanged(Component* c);
  bool building() const { return buildDepth_ > 0; }

 private:
  struct TypedComponent {
    Component* component;
    void* cast;  // the component as the asked type (a T* held as void*)
  };
  struct TypeCache {
    uint64_t generation = 0;
    std::vector<TypedComponent> entries;
  };
  template <class T>
  static void* CastTo(Component* c) {
    return ComponentCast<T>(c);
  }
  /// The components whose type casts to the asked one, in creation order. The cast of a
  /// component never changes, so the list is kept per type and made again only after the
  /// component list changed (a component attached or removed).
  const std::vector<TypedComponent>& ComponentsOfType(const std::type_info& type, void* (*cast)(Component*)) const;
  void RunPendingStarts();
  /// Calls `fn` on every started, enabled component of an active object, in creation order
  /// (components created meanwhile wait for the next pass). A template so the hooks' loop
  /// makes no indirect call per component beyond the hook itself; defined in World.cpp.
  template <class Fn>
  void ForEachLive(Fn&& fn);
  void ExecuteRemovals();
  void RemoveObjectNow(GameObject* obj);
  void RemoveComponentNow(Component* c);
  void SetActiveInHierarchy(GameObject* obj, bool active);
  void ActivateTrees(const std::vector<GameObject*>& tops);
  void RunActivationHooks(GameObject* obj);
  void UnloadSceneObjects();
  /// Remove every root object (but those marked to survive, with `keepSurvivors`) and run removals.
  void RemoveRoots(bool keepSurvivors);
  void BuildScene(const std::string& name);
  void FinishBuild(GameObject* root);
  void CompactLists();
  /// Debug builds: every live object's transform must hold finite values after `phase` (see
  /// Transform::CheckFinite). Release builds: nothing.
#ifdef NDEBUG
  void CheckTransforms(const char*) const {}
#else
  void CheckTransforms(const char* phase) const;
#endif

  Clock clock_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null = removed
  std::vector<Component*> components_;                // creation order; null = removed
  uint64_t componentsGeneration_ = 1;                 // bumped whenever components_ gains or loses one
  mutable std::unordered_map<std::type_index, TypeCache> typeCaches_;
  std::vector<Ref<Component>> pendingStarts_;
  struct TimedRemoval {
    Ref<GameObject> obj;
    Ref<Component> comp;
    double due;
  };
  std::vector<TimedRemoval> timedRemovals_;
  std::vector<Ref<GameObject>> removeObjects_;
  std::vector<Ref<Component>> removeComponents_;
  std::vector<GameObject*> builtRoots_;  // roots created while building a scene
  int buildDepth_ = 0;
  uint64_t nextSequence_ = 1;
  bool needsCompaction_ = false;
  std::string activeScene_;
  std::string requestedScene_;
  std::shared_ptr<SceneLoad> asyncLoad_;
  std::vector<bool> pendingPause_;
  bool quitRequested_ = false;
  bool quitPending_ = false;
  bool shutDown_ = false;

  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<InvokeScheduler> invokes_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<AnimationSystem> animations_;
  std::unique_ptr<CameraSystem> cameras_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
};

}  // namespace platform
