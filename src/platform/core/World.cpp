/*
 * Owns the objects and components and drives them through one fixed sequence per Step: time,
 * input, first-frame hooks, fixed steps, updates, tweens, animation, cameras, removals and scene
 * changes, rendering, end-of-frame work. Objects made inside a template or scene build wake
 * together when the outermost build ends; a removal asked for through Destroy waits for
 * ExecuteRemovals. Components sit in a flat list with holes, and componentsGeneration_ tells the
 * type caches when its contents have changed. gCurrent names the world at work; Step, Instantiate
 * and the scene calls set it and put the former one back.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraSystem.h"
#include "platform/time/InvokeScheduler.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {
World* gCurrent = nullptr;

// Lists keep their slots (null = removed) until the end-of-frame compaction, so that passes in
// progress keep their indexes; a removal empties the thing's slot.
void ClearSlot(std::vector<Component*>& list, const Component* c) {
  auto it = std::find(list.begin(), list.end(), c);
  if (it != list.end()) *it = nullptr;
}
void ClearSlot(std::vector<std::unique_ptr<GameObject>>& list, const GameObject* o) {
  auto it = std::find_if(list.begin(), list.end(), [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
  if (it != list.end()) it->reset();
}

// Every world not yet destroyed, oldest first: when the current one goes, the newest of the
// rest becomes current.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

std::map<std::string, TemplateBuilder>& TemplateRegistry() {
  static std::map<std::string, TemplateBuilder> r;
  return r;
}
std::map<std::string, SceneBuilder>& SceneRegistry() {
  static std::map<std::string, SceneBuilder> r;
  return r;
}

}  // namespace

World::World() {
  LiveWorlds().push_back(this);
  // Made current before the subsystems are built, so code in their constructors already finds this
  // world. The destructor takes them down in the opposite order.
  gCurrent = this;
  routines_ = std::make_unique<RoutineScheduler>(*this);
  invokes_ = std::make_unique<InvokeScheduler>(*this);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  tweens_ = std::make_unique<TweenManager>(*this);
  animations_ = std::make_unique<AnimationSystem>(*this);
  cameras_ = std::make_unique<CameraSystem>(*this);
  input_ = std::make_unique<Input>(*this);
  ui_ = std::make_unique<UiSystem>(*this);
  audio_ = std::make_unique<AudioSystem>(*this);
}

World::~World() {
  // Disable and destroy hooks for whatever is left; no quit hook here (see Shutdown).
  World* saved = gCurrent;
  gCurrent = this;
  // Objects created by the hooks of the last removals are dropped below without hooks.
  RemoveRoots(false);
  objects_.clear();
  components_.clear();
  ++componentsGeneration_;
  audio_.reset();
  ui_.reset();
  input_.reset();
  cameras_.reset();
  animations_.reset();
  tweens_.reset();
  physics_.reset();
  invokes_.reset();
  routines_.reset();
  std::erase(LiveWorlds(), this);
  // If this world was current, the newest remaining one takes over: with A, B and C alive and C
  // current, destroying C makes B current. Otherwise the former current world stays.
  if (saved == this || !saved) saved = LiveWorlds().empty() ? nullptr : LiveWorlds().back();
  gCurrent = saved;
}

World& World::Current() {
  if (!gCurrent) {
    std::fputs("fatal: no world\n", stderr);
    std::abort();
  }
  return *gCurrent;
}
World* World::CurrentOrNull() { return gCurrent; }

void World::SetTimeScale(float scale) {
  // The negated comparison also catches NaN, for which scale >= 0 is false. A refused value leaves
  // the old scale in force.
  if (!(scale >= 0.0f) || !std::isfinite(scale)) {
    Log::Error("Time scale " + std::to_string(scale) + " refused: it must be a finite value of 0 or more");
    return;
  }
  clock_.timeScale = scale;
}

// ---------------------------------------------------------------------------------------------
// The frame

template <class Fn>
void World::ForEachLive(Fn&& fn) {
  // The count is fixed at the start, so components attached during the pass wait for the next one.
  // The second bound covers a list that shrank meanwhile. The state is tested right before each
  // call, so a hook can still switch off a component further along.
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* comp = components_[i];
    if (!comp || !comp->started_ || !comp->enabled_ || !comp->gameObject_->activeInHierarchy_) continue;
    fn(comp);
  }
}

// Runs one frame. A negative, NaN or infinite realDelta counts as 0, so the hooks still run but
// the clocks stand still. The CheckTransforms calls between phases narrow down where a bad value
// came from.
void World::Step(float realDelta) {
  World* saved = gCurrent;
  gCurrent = this;
  Clock& c = clock_;
  // 1. time
  if (!(realDelta >= 0.0f) || !std::isfinite(realDelta)) realDelta = 0.0f;
  c.frameCount++;
  // A copy for the whole frame: a SetTimeScale call from a hook takes effect on the next frame.
  c.frameTimeScale = c.timeScale;
  c.unscaledDeltaTime = std::min(realDelta, Clock::kMaxDeltaTime);
  c.deltaTime = c.unscaledDeltaTime * c.frameTimeScale;
  c.unscaledTime += c.unscaledDeltaTime;
  c.time += c.deltaTime;
  // 2. input and UI
  input_->Latch();
  ui_->ProcessPointer();
  CheckTransforms("input and UI step");
  // 3.
  RunPendingStarts();
  CheckTransforms("first-frame hooks");
  // 4. fixed loop
  constexpr int kMaxSteps = static_cast<int>(Clock::kMaxDeltaTime / Clock::kFixedDeltaTime);
  c.fixedAccumulator += c.deltaTime;
  // Caps the backlog so that a long frame cannot demand more than kMaxSteps fixed steps. The 1e-9
  // absorbs rounding, so a backlog a hair below a full step still counts as one.
  c.fixedAccumulator = std::min(c.fixedAccumulator, kMaxSteps * static_cast<double>(Clock::kFixedDeltaTime) + 1e-9);
  // The remainder carries over: with a step of 0.02, an accumulator of 0.05 gives two steps and
  // leaves 0.01 for the next frame.
  while (c.fixedAccumulator + 1e-9 >= Clock::kFixedDeltaTime && c.frameTimeScale > 0.0f) {
    c.fixedAccumulator -= Clock::kFixedDeltaTime;
    c.inFixedStep = true;
    c.fixedTime += Clock::kFixedDeltaTime;
    ForEachLive([](Component* comp) { comp->FixedUpdate(); });
    if (profile) {
      auto start = std::chrono::steady_clock::now();
      physics_->Step();
      profile->collisionSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      profile->collisionSteps += 1;
    } else {
      physics_->Step();
    }
    routines_->RunFixedPass();
    c.inFixedStep = false;
    CheckTransforms("fixed step");
  }
  // A frame at scale 0 discards the remainder, so play resumes with an empty accumulator.
  if (c.frameTimeScale <= 0.0f) c.fixedAccumulator = 0.0;
  // 5. / 6.
  RunPendingStarts();
  // RunPendingStarts has just run a second time, so components created in the fixed steps get
  // Start before their first Update.
  ForEachLive([](Component* comp) { comp->Update(); });
  CheckTransforms("per-frame hooks");
  // 7.
  routines_->RunFramePass();
  invokes_->RunDue();
  CheckTransforms("routines and delayed calls");
  // 8. / 9. / 10.
  tweens_->Advance(false);
  CheckTransforms("tweens");
  animations_->Advance();
  CheckTransforms("animation states");
  ForEachLive([](Component* comp) { comp->LateUpdate(); });
  tweens_->Advance(true);
  CheckTransforms("late hooks and late tweens");
  // 11.
  cameras_->Advance();
  CheckTransforms("cameras");
  // 12.
  ExecuteRemovals();
  // A LoadScene request goes ahead of a ready async load. If it names another scene, asyncLoad_
  // stays for a later frame; if it names the same one, this build completes both.
  bool asyncReady = asyncLoad_ && asyncLoad_->allowSceneActivation;
  if (!requestedScene_.empty() || asyncReady) {
    std::string name = requestedScene_;
    if (name.empty()) name = asyncLoad_->sceneName;  // asyncReady: there is one
    // Cleared before the unload, so that a hook calling LoadScene during the change queues a
    // request for the next frame instead of having it wiped.
    requestedScene_.clear();
    UnloadSceneObjects();
    BuildScene(name);
    if (asyncLoad_ && asyncLoad_->sceneName == name) {
      asyncLoad_->isDone = true;
      asyncLoad_.reset();
    }
  }
  CompactLists();
  CheckTransforms("removals and scene load");
  // 13.
  if (renderCallback) {
    if (profile) {
      auto start = std::chrono::steady_clock::now();
      renderCallback();
      profile->renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
      renderCallback();
    }
  }
  // 14.
  routines_->RunEndOfFramePass();
  // 15.
  std::vector<bool> pauses;
  // Swapped out first, so a pause notice sent by one of these hooks waits for the next frame.
  // Notices are delivered in the order they came, none merged.
  pauses.swap(pendingPause_);
  for (bool p : pauses) ForEachLive([p](Component* comp) { comp->OnApplicationPause(p); });
  if (quitPending_ && !quitRequested_) {
    quitPending_ = false;
    ForEachLive([](Component* comp) { comp->OnApplicationQuit(); });
    quitRequested_ = true;
  }
  if (endOfFrameCallback) endOfFrameCallback();
  CheckTransforms("end of frame");
  gCurrent = saved;
}

#ifndef NDEBUG
void World::CheckTransforms(const char* phase) const {
  for (const auto& o : objects_)
    if (o && !o->transform().LocalValuesFinite()) o->transform().CheckFinite(phase);
}
#endif

// Rebuilds a type's list only when a component was attached or removed since it was last filled.
// Disabled and inactive components are included. The reference points into the cache, so a later
// call for the same type can change the list under a caller still iterating.
const std::vector<World::TypedComponent>& World::ComponentsOfType(const std::type_info& type,
                                                                  void* (*cast)(Component*)) const {
  TypeCache& cache = typeCaches_[std::type_index(type)];
  if (cache.generation != componentsGeneration_) {
    cache.entries.clear();
    for (Component* c : components_)
      if (c)
        if (void* t = cast(c)) cache.entries.push_back({c, t});
    cache.generation = componentsGeneration_;
  }
  return cache.entries;
}

// Repeats until the queue is empty, so a component attached and enabled by a Start gets its own
// Start in the same call. The Ref handles skip those removed in between.
void World::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& r : batch) {
      Component* comp = r.get();
      if (!comp) continue;
      // Cleared even when Start is put off: a component that is inactive by now is queued again
      // the next time its enable hook runs.
      comp->startQueued_ = false;
      if (comp->started_ || !comp->isActiveAndEnabled()) continue;
      comp->started_ = true;
      comp->Start();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Objects and hooks

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(this, name);
  GameObject* obj = owned.get();
  obj->sequence_ = nextSequence_++;
  objects_.push_back(std::move(owned));
  if (parent) {
    obj->transform_.parent_ = parent;
    parent->children_.push_back(&obj->transform_);
  }
  if (buildDepth_ > 0) {
    obj->building_ = true;
    // Takes each object made during the build, not just the tops; FinishBuild sorts them out.
    // Until then the object is inactive and its hooks wait.
    builtRoots_.push_back(obj);
  } else {
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    obj->activeInHierarchy_ = parentActive;
    obj->wasEverActive_ = parentActive;
  }
  return obj;
}

void World::ComponentAttached(Component* comp) {
  comp->sequence_ = nextSequence_++;
  components_.push_back(comp);
  ++componentsGeneration_;
  GameObject* obj = comp->gameObject_;
  if (!obj->activeInHierarchy_) return;
  comp->awoken_ = true;
  comp->Awake();
  // Awake may have disabled the component, switched off its object or already triggered OnEnable
  // through ComponentEnabledChanged, so everything is tested again.
  if (comp->enabled_ && obj->activeInHierarchy_ && comp->IsAlive() && !comp->enableHookOn_) {
    comp->enableHookOn_ = true;
    comp->OnEnable();
    if (!comp->started_ && !comp->startQueued_) {
      comp->startQueued_ = true;
      pendingStarts_.emplace_back(comp);
    }
  }
}

// enableHookOn_ makes OnEnable and OnDisable alternate: it flips before the hook runs, so a nested
// call already sees the new state. A component that has not had Awake is skipped here; activation
// runs both hooks for it later.
void World::ComponentEnabledChanged(Component* comp) {
  GameObject* obj = comp->gameObject_;
  if (comp->enabled_) {
    if (obj->activeInHierarchy_ && comp->awoken_ && !comp->enableHookOn_) {
      comp->enableHookOn_ = true;
      comp->OnEnable();
      if (!comp->started_ && !comp->startQueued_) {
        comp->startQueued_ = true;
        pendingStarts_.emplace_back(comp);
      }
    }
  } else if (comp->enableHookOn_) {
    comp->enableHookOn_ = false;
    comp->OnDisable();
  }
}

void World::ActivationChanged(GameObject* obj, bool nowActive) { SetActiveInHierarchy(obj, nowActive); }

// Activation marks every object of the trees active first and runs the hooks afterwards, so a
// creation or enable hook already sees the rest of the scene or template (look-ups by name,
// tag, type or below itself find objects whose hooks have not run yet).
void World::ActivateTrees(const std::vector<GameObject*>& tops) {
  std::vector<Ref<GameObject>> woken;
  std::vector<GameObject*> stack;
  // Pushed in reverse, so the stack yields parents before children and siblings in order: tops A
  // and B, where A has a1 and a2, wake as A, a1, a2, B. An object whose own activeSelf_ is off
  // stops the walk, leaving its whole subtree asleep.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf_ || o->building_ || o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = true;
    o->wasEverActive_ = true;
    woken.emplace_back(o);
    auto& kids = o->transform_.children();
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back((*k)->gameObject());
  }
  // An earlier hook may have removed or deactivated a later object, hence the handle and the
  // second test.
  for (auto& r : woken)
    if (GameObject* o = r.get(); o && o->activeInHierarchy_) RunActivationHooks(o);
}

void World::RunActivationHooks(GameObject* obj) {
  Ref<GameObject> self(obj);
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* comp = obj->components_[i].get();
    if (comp->removalQueued_ && !comp->IsAlive()) continue;
    if (!comp->awoken_) {
      comp->awoken_ = true;
      comp->Awake();
    }
    if (!self || !obj->activeInHierarchy_) return;  // a hook switched it off again
    if (comp->enabled_ && !comp->enableHookOn_) {
      comp->enableHookOn_ = true;
      comp->OnEnable();
      if (!comp->started_ && !comp->startQueued_) {
        comp->startQueued_ = true;
        pendingStarts_.emplace_back(comp);
      }
    }
    if (!self || !obj->activeInHierarchy_) return;
  }
}

void World::SetActiveInHierarchy(GameObject* obj, bool active) {
  if (active) {
    ActivateTrees({obj});
  } else {
    // Cleared before the hooks, so they see the object as inactive. Routines stop even on disabled
    // components, while delayed calls are not cancelled here, only on removal.
    obj->activeInHierarchy_ = false;
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      Component* comp = obj->components_[i].get();
      routines_->StopAll(comp);
      if (comp->enableHookOn_) {
        comp->enableHookOn_ = false;
        comp->OnDisable();
      }
    }
    // A copy, because OnDisable may re-parent or remove children. Each is tested again, and one
    // that has moved elsewhere is left to its new parent.
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : obj->transform_.children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids) {
      GameObject* child = k.get();
      if (child && child->activeInHierarchy_ && child->transform_.parent() == &obj->transform_)
        SetActiveInHierarchy(child, false);
    }
  }
}

// Only queues the removal; the object lives on until ExecuteRemovals. A delay counts scaled time,
// so 2.5 seconds asked for at time 10 falls due at 12.5, and the wait stands still at time scale
// 0. markedForRemoval_ keeps a repeated call from queueing twice.
void World::Destroy(GameObject* obj, float seconds) {
  if (!obj || !obj->IsAlive()) return;
  if (seconds > 0.0f) {
    timedRemovals_.push_back({Ref<GameObject>(obj), {}, clock_.time + seconds});
    return;
  }
  if (obj->markedForRemoval_) return;
  obj->markedForRemoval_ = true;
  removeObjects_.emplace_back(obj);
}

void World::Destroy(Component* comp, float seconds) {
  if (!comp || !comp->IsAlive()) return;
  if (seconds > 0.0f) {
    timedRemovals_.push_back({{}, Ref<Component>(comp), clock_.time + seconds});
    return;
  }
  if (comp->removalQueued_) return;
  comp->removalQueued_ = true;
  removeComponents_.emplace_back(comp);
}

void World::ExecuteRemovals() {
  for (auto& t : timedRemovals_) {
    if (clock_.time + 1e-9 < t.due) continue;
    if (t.obj) Destroy(t.obj.get());
    if (t.comp) Destroy(t.comp.get());
    t.due = -1;  // consumed
    t.obj.reset();
    t.comp.reset();
  }
  std::erase_if(timedRemovals_, [](const TimedRemoval& t) { return !t.obj && !t.comp; });
  // Hooks may ask for more removals, so rounds repeat until both queues stay empty. In each round
  // components go before objects.
  while (!removeComponents_.empty() || !removeObjects_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(removeComponents_);
    for (auto& r : comps)
      if (Component* comp = r.get()) RemoveComponentNow(comp);
    std::vector<Ref<GameObject>> objs;
    objs.swap(removeObjects_);
    for (auto& r : objs)
      if (GameObject* obj = r.get()) RemoveObjectNow(obj);
  }
}

// Hooks run while the component is still registered. Routines and delayed calls are stopped after
// them, so any started by the hooks go too. OnDestroy is reserved for components that had Awake.
void World::RemoveComponentNow(Component* comp) {
  if (!comp->IsAlive()) return;
  if (comp->enableHookOn_) {
    comp->enableHookOn_ = false;
    comp->OnDisable();
  }
  if (comp->awoken_) comp->OnDestroy();
  routines_->StopAll(comp);
  invokes_->Cancel(comp);
  ClearSlot(components_, comp);
  ++componentsGeneration_;
  needsCompaction_ = true;
  auto& list = comp->gameObject_->components_;
  auto own = std::find_if(list.begin(), list.end(), [comp](auto& p) { return p.get() == comp; });
  if (own != list.end()) list.erase(own);  // destroys it; handles now test false
}

// OnDisable runs through the active part of the tree before the first OnDestroy, and OnDestroy
// goes from parents to children. Memory is freed only at the end, so destroy hooks can still reach
// the rest of the subtree.
void World::RemoveObjectNow(GameObject* obj) {
  if (!obj->IsAlive()) return;
  Ref<GameObject> self(obj);
  if (obj->activeInHierarchy_) SetActiveInHierarchy(obj, false);
  if (!self) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    auto& kids = o->transform_.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* comp = o->components_[i].get();
      if (comp->awoken_ && o->wasEverActive_) comp->OnDestroy();
    }
  }
  if (Transform* p = obj->transform_.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &obj->transform_), sib.end());
    obj->transform_.parent_ = nullptr;
  }
  // Children created by destroy hooks belong to the subtree as well.
  subtree.clear();
  stack = {obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (Transform* t : o->transform_.children()) stack.push_back(t->gameObject());
  }
  // The whole subtree is taken out of the schedulers and components_ first, so that they hold no
  // pointer to a component once the next loop frees it.
  for (GameObject* o : subtree) {
    for (auto& comp : o->components_) {
      routines_->StopAll(comp.get());
      invokes_->Cancel(comp.get());
      ClearSlot(components_, comp.get());
      ++componentsGeneration_;
    }
  }
  for (GameObject* o : subtree) {
    ClearSlot(objects_, o);  // destroys the object and its components
  }
  needsCompaction_ = true;
}

// Closes the holes and so shifts later indexes. The type caches hold pointers, not indexes, and
// need no new generation.
void World::CompactLists() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  std::erase(components_, nullptr);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
}

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

GameObject* World::FindByName(const std::string& name) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Templates and scenes

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  TemplateRegistry()[name] = std::move(builder);
}
bool World::HasTemplate(const std::string& name) { return TemplateRegistry().count(name) > 0; }

GameObject* World::Instantiate(const std::string& templateName, Vec2 position, float rotation, Transform* parent) {
  auto it = TemplateRegistry().find(templateName);
  if (it == TemplateRegistry().end()) {
    Log::Error("Instantiate: no template named " + templateName);
    return nullptr;
  }
  TemplateBuilder builder = it->second;  // a builder may register templates itself
  return Instantiate(builder, templateName, position, rotation, parent);
}

// The builder runs with hooks held back, so the world position and rotation given here replace
// what it set on the root before its Awake runs. Within another build the returned object stays
// inactive until the outermost build finishes.
GameObject* World::Instantiate(const TemplateBuilder& builder, const std::string& name, Vec2 position, float rotation,
                               Transform* parent) {
  World* saved = gCurrent;
  gCurrent = this;
  ++buildDepth_;
  GameObject* root = CreateObject(name, parent);
  builder(*root);
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  --buildDepth_;
  // Activation hooks may remove the new object at once; the handle then gives null instead of a
  // dangling pointer.
  Ref<GameObject> handle(root);
  if (buildDepth_ == 0) FinishBuild(nullptr);
  gCurrent = saved;
  return handle.get();
}

void World::FinishBuild(GameObject*) {
  std::vector<GameObject*> built;
  // Swapped out so that builds started by the hooks collect into a fresh list. building_ has to be
  // cleared before ActivateTrees, which skips objects that still carry it.
  built.swap(builtRoots_);
  for (GameObject* o : built) o->building_ = false;
  // The tops of the built trees whose surroundings are active; all wake up together.
  std::vector<GameObject*> tops;
  for (GameObject* o : built) {
    Transform* p = o->transform_.parent();
    // A root R and its child C are both in built; C is dropped here, since activating R reaches
    // it. Objects under an inactive parent are left to wake with that parent.
    if (p && std::find(built.begin(), built.end(), p->gameObject()) != built.end()) continue;
    if (p && !p->gameObject()->activeInHierarchy_) continue;
    tops.push_back(o);
  }
  ActivateTrees(tops);
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { SceneRegistry()[name] = std::move(builder); }
bool World::HasScene(const std::string& name) { return SceneRegistry().count(name) > 0; }
std::vector<std::string> World::SceneNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : SceneRegistry()) out.push_back(k);
  return out;
}

// Only notes the name; Step makes the change after its removals. The last valid request before
// that point wins.
void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene named " + name);
    return;
  }
  requestedScene_ = name;
}

// Nothing loads in the background: the handle waits until Step finds allowSceneActivation set, and
// the scene is built within that frame. For an unknown name the handle is returned but not kept,
// so Step never completes it.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = name;
  if (!HasScene(name)) {
    Log::Error("LoadSceneAsync: no scene named " + name);
    load->allowSceneActivation = false;
    return load;
  }
  asyncLoad_ = load;
  return load;
}

void World::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene named " + name);
    return;
  }
  World* saved = gCurrent;
  gCurrent = this;
  UnloadSceneObjects();
  BuildScene(name);
  CompactLists();
  CheckTransforms("scene build");
  gCurrent = saved;
}

void World::UnloadSceneObjects() { RemoveRoots(true); }

// Only the flag on a root counts: dontDestroyOnLoad on a child does not save it from its root's
// removal. The closing ExecuteRemovals carries out what the hooks asked to destroy.
void World::RemoveRoots(bool keepSurvivors) {
  // Hooks may create objects while the roots go (objects_ grows): work on a copy.
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_)
    if (o && !o->transform().parent() && !(keepSurvivors && o->dontDestroyOnLoad)) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (GameObject* o = r.get()) RemoveObjectNow(o);
  ExecuteRemovals();
}

void World::BuildScene(const std::string& name) {
  // Copied, so the builder may register scenes itself. Callers check HasScene first, as the
  // subscript would otherwise add an empty entry.
  SceneBuilder builder = SceneRegistry()[name];
  activeScene_ = name;
  ++buildDepth_;
  builder();
  --buildDepth_;
  if (buildDepth_ == 0) FinishBuild(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Application lifecycle

void World::NotifyPause(bool paused) { pendingPause_.push_back(paused); }
void World::RequestQuit() { quitPending_ = true; }

// A second call does nothing. The quit hooks run here unless Step has already sent them, which
// quitRequested_ records; then all roots go, including those that survive scene changes.
void World::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  World* saved = gCurrent;
  gCurrent = this;
  if (!quitRequested_) {
    ForEachLive([](Component* comp) { comp->OnApplicationQuit(); });
    quitRequested_ = true;
  }
  RemoveRoots(false);
  CompactLists();
  gCurrent = saved;
}

}  // namespace platform
