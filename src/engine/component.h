#pragma once
// Behaviour attached to a GameObject. Hooks, in frame order:
//   awake()     once, when the component first becomes live (on a scene load all awakes
//               run before any start; on instantiate, at once)
//   start()     once, before its first update (in the frame's start phase)
//   update()    every frame while the object is active and the component enabled
//   onDestroy() when the object is swept (end of frame) or destroyed immediately
#include <memory>
#include <string>
#include <type_traits>

#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {

class GameObject;
class Transform;
class CloneMap;
class RefVisitor;

// A reference field as a dump shows it.
struct RefField {
  const char* name;
  const GameObject* target;  // the object referred to (a component's own); null: none
};

// The engine's own kinds that the frame looks for, so it need not ask each component's type.
enum class ComponentRole : unsigned char {
  Other,
  Camera,
  MeshRenderer,
  Light,
  Canvas,
  RectTransform,
  Image,
  Text,
  Button,
  PointerArea,
  PointerCapture,
  Group,
  Slider
};

// One address per component type: getComponent finds a type by it, so the game needs no
// run-time type information (the page is built without it).
using ComponentKey = const void*;
template <class T>
struct ComponentKeyOf {
  static constexpr char key = 0;
};
template <class T>
constexpr ComponentKey componentKey() {
  return &ComponentKeyOf<T>::key;
}

class Component : public std::enable_shared_from_this<Component> {
 public:
  using ComponentType = Component;  // the type a key finds (ComponentT names its Derived)

  Component() = default;
  Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled(o.enabled), role_(o.role_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  bool isActiveAndEnabled() const;

  bool enabled = true;

  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDestroy() {}

  // Cloning: a copy of this component; then remapReferences points fields that refer
  // into the cloned tree at the clones (by default the fields visitRefs walks).
  virtual std::shared_ptr<Component> cloneComponent() const = 0;
  virtual void remapReferences(const CloneMap& m);

  // A type's reference fields, named once in its refs(RefVisitor&) (engine/ref_visitor.h);
  // ComponentT walks them (a base's first) for the remapping and for refFields. None by default.
  void refs(RefVisitor&) {}
  virtual void visitRefs(RefVisitor&) {}
  std::vector<RefField> refFields() const;

  RoutineHandle startRoutine(Routine routine);
  void stopAllRoutines();

  ComponentRole role() const { return role_; }

  // Whether this type has its own start() and update(): the frame visits only those that
  // do (a component of a type without them is not looked at again once awake).
  virtual bool hasStart() const { return true; }
  virtual bool hasUpdate() const { return true; }

  // This component as the type of `key` (its own type or one it derives from), else null.
  virtual void* castTo(ComponentKey key) { return key == componentKey<Component>() ? this : nullptr; }

 protected:
  ComponentRole role_ = ComponentRole::Other;  // set by the engine's own kinds

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool starts_ = true;   // hasStart(), noted when the component joins its object
  bool updates_ = true;  // hasUpdate(), likewise
};

// Gives a component type its clone operation (copy-construct) and, where it lists its
// reference fields, their remapping and listing.
template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  using ComponentType = Derived;
  std::shared_ptr<Component> cloneComponent() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
  // &Derived::update names Component's own unless Derived or a base below it declares one.
  bool hasStart() const override { return !std::is_same_v<decltype(&Derived::start), void (Component::*)()>; }
  bool hasUpdate() const override { return !std::is_same_v<decltype(&Derived::update), void (Component::*)()>; }
  void* castTo(ComponentKey key) override {
    return key == componentKey<Derived>() ? static_cast<Derived*>(this) : Base::castTo(key);
  }

  // A refs() of Derived's own (one inherited from a base is the base's to walk).
  static constexpr bool kListsOwnRefs = std::is_same_v<decltype(&Derived::refs), void (Derived::*)(RefVisitor&)>;
  void visitRefs(RefVisitor& v) override {
    Base::visitRefs(v);
    if constexpr (kListsOwnRefs) static_cast<Derived*>(this)->refs(v);
  }
};

// dynamic_cast<T*>(c) for components. T must be a ComponentT's Derived (or Component): a
// class derived from one without ComponentT has no key of its own.
template <class T>
T* componentCast(Component* c) {
  static_assert(std::is_same_v<typename T::ComponentType, T>, "T must derive from ComponentT<T, ...>");
  return c ? static_cast<T*>(c->castTo(componentKey<T>())) : nullptr;
}

}  // namespace eng
