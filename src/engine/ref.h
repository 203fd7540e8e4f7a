#pragma once
// A reference to an object or component that reads as null once it has been swept
// (destroyed objects are freed at the end of the frame, so stale references never dangle).
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* raw) {
    if (raw) weak_ = std::static_pointer_cast<T>(raw->shared_from_this());
  }
  Ref(const std::shared_ptr<T>& s) : weak_(s) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : weak_(other.weak()) {}

  T* get() const { return weak_.lock().get(); }
  T* operator->() const {
    T* p = get();
    assert(p && "null Ref dereferenced");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { weak_.reset(); }
  const std::weak_ptr<T>& weak() const { return weak_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<T> weak_;
};

// A reference through an interface that a component implements (its own type may sit in
// a folder the holder cannot include); like Ref, it reads as null once that component is swept.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  template <class C>
  InterfaceRef(C* component) : face_(component) {
    if (component) alive_ = component->weak_from_this();
  }

  I* get() const { return alive_.expired() ? nullptr : face_; }
  I* operator->() const {
    I* p = get();
    assert(p && "null InterfaceRef dereferenced");
    return p;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<const void> alive_;
  I* face_ = nullptr;
};

}  // namespace eng
