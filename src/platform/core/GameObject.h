#pragma once
// Scene objects: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"

namespace platform {

class World;

class GameObject final : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and all its ancestors (and not still being built).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Switch the object on or off; fires creation / enable / disable hooks below it and ends
  /// the routines of every component below it when it goes off.
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }
  void SetLayer(const std::string& layerName) { layer = Layers::NameToLayer(layerName); }
  /// Kept when a scene is replaced (with its children).
  bool dontDestroyOnLoad = false;
  /// Marked for removal (still alive until the removal executes).
  bool markedForRemoval() const { return markedForRemoval_; }
  /// Ever active in the hierarchy (its creation hooks have run).
  bool wasEverActive() const { return wasEverActive_; }
  uint64_t sequence() const { return sequence_; }

  /// Add a component. If the object is active its creation and enable hooks run at once;
  /// `init` (if any) runs before them, so it can set the component's fields, switch it off
  /// (`SetEnabled(false)`: then only the creation hook runs) and reach its object.
  template <class T, class Init>
  requires std::is_invocable_v<Init, T&> T* AddComponent(Init&& init) {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    raw->gameObject_ = this;  // so that init may use gameObject(), transform() and SetEnabled
    init(*raw);
    Attach(std::move(owned));
    return raw;
  }
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  /// First component of type T on this object (nullptr if none).
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->removalQueued_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->removalQueued_) out.push_back(t);
    return out;
  }
  /// First T on this object or below it, depth first (active objects only unless asked).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// First T on this object or above it.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// A path of names from the root, such as "Web/PS".
  std::string Path() const;

  /// Create an empty active object in the current world.
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  /// First active object with the tag, or nullptr.
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  /// First active object with the name, or nullptr.
  static GameObject* Find(const std::string& name);
  /// Mark for removal after this frame's late pass (or after `seconds` of scaled time).
  static void Destroy(GameObject* obj, float seconds = 0.0f);
  static void Destroy(Component* component, float seconds = 0.0f);
  static void DontDestroyOnLoad(GameObject* obj);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged(bool wasActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->removalQueued_) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren(out, includeInactive);
  }

  World* world_;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool building_ = false;  // being built by a template or scene builder: hooks wait
  bool wasEverActive_ = false;
  bool markedForRemoval_ = false;
  uint64_t sequence_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace platform
