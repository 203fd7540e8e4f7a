#pragma once
// A Ref to an interface that is no component itself (implemented by a component above the
// folder that holds it), alive as long as `owner` (that component or its object): it reads
// as null once the owner is swept. Not remapped on cloning: it points outside the tree.
#include <memory>

#include "engine/ref.h"

namespace eng {

template <class Interface, class Owner>
Ref<Interface> interfaceRef(Owner* owner, Interface* implementation) {
  if (!owner || !implementation) return {};
  return Ref<Interface>(std::shared_ptr<Interface>(owner->shared_from_this(), implementation));
}

}  // namespace eng
