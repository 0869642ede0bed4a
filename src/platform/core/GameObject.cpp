/*
 * Objects and components keep their own flags and component list, and hand work that reaches
 * further to the World. Switching an object or component stores its flag first and then notifies
 * the World, for an object only if its effective state changes. Routines and delayed calls go to
 * the World's two schedulers. Static creation and look-ups use the current World, while removal
 * uses the world of the thing removed.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"
#include "platform/time/InvokeScheduler.h"
#include "platform/time/RoutineScheduler.h"

namespace platform {

GameObject::GameObject(World* world, std::string objectName) : name(std::move(objectName)), world_(world) {}
GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and list entry are set before the World is told, so code run from ComponentAttached can
  // already reach the object and find this component.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  world_->ComponentAttached(raw);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy();
  // With an inactive parent, SetActive(true) stores the flag but `now` stays false, equal to
  // activeInHierarchy_, so the World is not called.
  bool now = value && parentActive && !building_;
  if (now != activeInHierarchy_) world_->ActivationChanged(this, now);
}

// Compares against the state the caller passes in, not against activeInHierarchy_ as SetActive
// does.
void GameObject::OnParentChanged(bool wasActive) {
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy();
  bool now = activeSelf_ && parentActive && !building_;
  if (now != wasActive) world_->ActivationChanged(this, now);
}

std::string GameObject::Path() const {
  std::string p = name;
  // Prepends each ancestor on the way up: "C", then "B/C", then "A/B/C".
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
  return p;
}

GameObject* GameObject::Create(const std::string& n, Transform* parent) {
  return World::Current().CreateObject(n, parent);
}
GameObject* GameObject::FindWithTag(const std::string& t) { return World::Current().FindWithTag(t); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
  return World::Current().FindAllWithTag(t);
}
GameObject* GameObject::Find(const std::string& n) { return World::Current().FindByName(n); }
void GameObject::Destroy(GameObject* obj, float seconds) {
  if (obj) obj->world_->Destroy(obj, seconds);
}
void GameObject::Destroy(Component* c, float seconds) {
  // world() goes through the component's object, so the component must already be attached.
  if (c) c->world().Destroy(c, seconds);
}
void GameObject::DontDestroyOnLoad(GameObject* obj) {
  // The flag is set on the topmost ancestor, so passing a child marks its whole tree.
  if (obj) obj->transform().root()->gameObject()->dontDestroyOnLoad = true;
}

// Component

Transform* Component::transform() const { return &gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  gameObject_->world().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

RoutineHandle Component::StartCoroutine(Routine routine, const std::string& name) {
  return world().routines().Start(this, std::move(routine), name);
}
// Stops by id alone, whereas the named form below is limited to this component's routines.
void Component::StopCoroutine(RoutineHandle handle) { world().routines().Stop(handle.id()); }
void Component::StopCoroutine(const std::string& name) { world().routines().StopNamed(this, name); }
void Component::StopAllCoroutines() { world().routines().StopAll(this); }

void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
  world().invokes().Add(this, name, seconds, 0.0f, false, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float seconds, float period, std::function<void()> fn) {
  // Passes true even when `period` is 0, which sets this apart from a plain Invoke.
  world().invokes().Add(this, name, seconds, period, true, std::move(fn));
}
void Component::CancelInvoke() { world().invokes().Cancel(this); }
void Component::CancelInvoke(const std::string& name) { world().invokes().Cancel(this, name); }
bool Component::IsInvoking(const std::string& name) const { return world().invokes().IsInvoking(this, name); }

}  // namespace platform
