#pragma once
// Maps originals to their clones while a template is instantiated, so references
// inside the cloned tree point at the clones (references outside stay as they are).
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace eng {

class CloneMap {
 public:
  void add(const GameObject* from, GameObject* to) { objects_[from] = to; }
  void add(const Component* from, Component* to) { components_[from] = to; }

  GameObject* map(const GameObject* o) const {
    auto it = objects_.find(o);
    return it == objects_.end() ? const_cast<GameObject*>(o) : it->second;
  }
  template <class T>
  T* map(const T* c) const {
    if constexpr (std::is_base_of_v<Component, T>) {
      auto it = components_.find(static_cast<const Component*>(c));
      return it == components_.end() ? const_cast<T*>(c) : static_cast<T*>(it->second);
    } else {
      return map(static_cast<const GameObject*>(c));
    }
  }
  template <class T>
  void remap(Ref<T>& ref) const {
    if (T* p = ref.get()) ref = Ref<T>(map(p));
  }
  template <class T>
  void remap(std::vector<Ref<T>>& refs) const {
    for (auto& r : refs) remap(r);
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace eng
