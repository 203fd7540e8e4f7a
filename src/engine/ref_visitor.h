#pragma once
// What a component's refs(RefVisitor&) is handed: it names each reference field once,
//   void Player::refs(eng::RefVisitor& v) { v("anim", anim); v("cells", cells); }
// and the engine remaps them on cloning and lists them for a dump from that one list.
// A field is a Ref, a vector or array of fields (nested too), or a struct with its own
// refs(RefVisitor&). Define refs where the referred types are complete (the .cpp).
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace eng {

class RefVisitor {
 public:
  virtual ~RefVisitor() = default;

  template <class T>
  void operator()(const char* name, Ref<T>& r) {
    visit(name, Slot{&r, &use<T>});
  }
  template <class T>
  void operator()(const char* name, std::vector<T>& v) {
    for (auto& e : v) (*this)(name, e);
  }
  template <class T, std::size_t N>
  void operator()(const char* name, std::array<T, N>& a) {
    for (auto& e : a) (*this)(name, e);
  }
  template <class S, class = decltype(std::declval<S&>().refs(std::declval<RefVisitor&>()))>
  void operator()(const char*, S& s) {
    s.refs(*this);
  }

  // One field, its type erased. One function per referred type does both things the
  // engine's walks need (the page counts its bytes): with a map it remaps the field,
  // without one it answers the object referred to.
  struct Slot {
    void* ref;
    const GameObject* (*use)(void* ref, const CloneMap* remapBy);
  };

 protected:
  virtual void visit(const char* name, const Slot& slot) = 0;

 private:
  static const GameObject* objectOf(const GameObject* o) { return o; }
  static const GameObject* objectOf(const Component* c) { return c->gameObject(); }
  template <class T>
  static const GameObject* use(void* ref, const CloneMap* remapBy) {
    Ref<T>& r = *static_cast<Ref<T>*>(ref);
    if (remapBy) {
      remapBy->remap(r);
      return nullptr;
    }
    T* p = r.get();
    return p ? objectOf(p) : nullptr;
  }
};

}  // namespace eng
