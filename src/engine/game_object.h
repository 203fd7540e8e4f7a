#pragma once
// Named scene objects with a transform, an active flag and components.
// Scene objects live in the World; templates are inactive trees outside the scene
// that instantiate() deep-clones.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

namespace eng {

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // A new object in the current scene (or, for createTemplate, outside it).
  static GameObject* create(const std::string& name, GameObject* parent = nullptr);
  static GameObject* createTemplate(const std::string& name, GameObject* parent = nullptr);
  // A child in the same space as this object (scene or template).
  GameObject* createChild(const std::string& name);

  GameObject(const std::string& name, bool isTemplate);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  // False for templates and destroyed objects. Asked for every object each frame: the
  // cached answer stays inline.
  bool activeInHierarchy() const {
    return activeCacheVersion_ == hierarchyVersion_ ? activeCache_ : computeActiveInHierarchy();
  }
  void setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    hierarchyChanged();
  }
  // Any change to an active flag, a parent link or a destroyed mark: cached answers of
  // activeInHierarchy() are recomputed on their next use.
  static void hierarchyChanged() { ++hierarchyVersion_; }

  bool isTemplate() const { return template_; }
  bool isDestroyed() const { return destroyed_; }
  bool keptAcrossLoads() const;
  void dontDestroyOnLoad();  // on the root of its tree

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* p = componentCast<T>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const {  // this object first, then depth-first
    if (auto* p = getComponent<T>()) return p;
    for (Transform* t : transform_.children())
      if (auto* p = t->gameObject()->getComponentInChildren<T>()) return p;
    return nullptr;
  }
  // The first component of one of the engine's own kinds (T is the class of that role).
  template <class T>
  T* componentWithRole(ComponentRole role) const {
    for (auto& c : components_)
      if (c->role() == role) return static_cast<T*>(c.get());
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  GameObject* parent() const { return transform_.parent() ? transform_.parent()->gameObject() : nullptr; }
  GameObject* findChild(const std::string& name) const;  // depth-first, by name
  GameObject* root();

 private:
  friend class World;
  void attach(std::shared_ptr<Component> c);
  bool computeActiveInHierarchy() const;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_;
  bool active_ = true;
  bool template_ = false;
  bool destroyed_ = false;
  bool keep_ = false;
  bool pendingStarts_ = false;  // in the world's list of objects with components to start
  bool gone_ = false;           // destroyed at once; leaves the lists when no loop runs over them
  bool updating_ = false;       // in the world's list of objects with components to update
  std::uint64_t serial_ = 0;    // creation order
  mutable bool activeCache_ = false;
  mutable std::uint64_t activeCacheVersion_ = 0;
  inline static std::uint64_t hierarchyVersion_ = 1;
};

// Deep-clones a template (or any object) with its components; references inside the
// tree are remapped to the clones. The clone lives in the scene, under parent if given.
GameObject* instantiate(const GameObject* original, GameObject* parent = nullptr);
// The component of the clone that corresponds to `component` of the original.
template <class T>
T* instantiate(const T* component, GameObject* parent = nullptr);

// Takes effect at the end of the frame (children, routines and tweens go with it).
void destroy(GameObject* object);
// At once.
void destroyImmediate(GameObject* object);

}  // namespace eng

#include "engine/world.h"

namespace eng {
template <class T>
T* instantiate(const T* component, GameObject* parent) {
  if (!component) return nullptr;
  return static_cast<T*>(world().instantiateFor(component, parent));
}
}  // namespace eng
