/*
 * Stores a callable behind a table of four function pointers, one static table per callable type,
 * so no virtual class is needed. emplace() builds the callable in storage_ or on the heap, then
 * ops_ records how to call, copy, move and destroy it. A null ops_ means empty, with nothing live
 * in storage_; copying, moving and reset() keep the two in step.
 */
#pragma once
// A void() callable that keeps small captures (a few pointers or references) inside
// itself, so handing one over on a frame path allocates nothing; larger ones go to the
// heap, as with std::function.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  // Without the exclusion of Callback itself, copying a non-const Callback would match this
  // template better than the copy constructor and wrap one Callback in another.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                              std::is_invocable_v<std::decay_t<F>&>>>
  Callback(F&& f) {
    emplace<std::decay_t<F>>(std::forward<F>(f));
  }
  Callback(const Callback& o) {
    if (o.ops_) o.ops_->copy(o.storage_, storage_);
    ops_ = o.ops_;
  }
  Callback(Callback&& o) noexcept {
    if (o.ops_) o.ops_->move(o.storage_, storage_);
    ops_ = o.ops_;
    // The table's move has already destroyed or handed over the source's callable, so clearing
    // ops_ keeps the source's destructor from destroying it again.
    o.ops_ = nullptr;
  }
  Callback& operator=(const Callback& o) {
    if (this != &o) {
      // Copying comes before the old callable is destroyed: if it throws, this object keeps what
      // it had.
      Callback copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  Callback& operator=(Callback&& o) noexcept {
    if (this != &o) {
      reset();
      if (o.ops_) o.ops_->move(o.storage_, storage_);
      ops_ = o.ops_;
      o.ops_ = nullptr;
    }
    return *this;
  }
  Callback& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  ~Callback() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() const {
    // Calling an empty Callback does nothing. The const_cast lets a lambda with mutable state run
    // through a const Callback.
    if (ops_) ops_->call(const_cast<unsigned char*>(storage_));
  }

 private:
  // With 8-byte pointers this is 32 bytes: a lambda holding four pointers fits, one holding five
  // goes to the heap.
  static constexpr std::size_t kInline = 4 * sizeof(void*);
  struct Ops {
    void (*call)(void*);
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to);  // leaves `from` destroyed
    void (*destroy)(void*);
  };
  // Callback's own moves are noexcept, so a type whose move may throw goes to the heap, where
  // moving copies just the pointer.
  template <class F>
  static constexpr bool fitsInline = sizeof(F) <= kInline &&
                                     alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

  template <class F, class A>
  void emplace(A&& f) {
    if constexpr (fitsInline<F>) {
      static const Ops ops{
          [](void* s) { (*static_cast<F*>(s))(); },
          [](const void* from, void* to) { new (to) F(*static_cast<const F*>(from)); },
          [](void* from, void* to) {
            new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
          },
          [](void* s) { static_cast<F*>(s)->~F(); },
      };
      new (storage_) F(std::forward<A>(f));
      ops_ = &ops;
    } else {
      static const Ops ops{
          [](void* s) { (**static_cast<F**>(s))(); },
          [](const void* from, void* to) { *static_cast<F**>(to) = new F(**static_cast<F* const*>(from)); },
          [](void* from, void* to) { *static_cast<F**>(to) = *static_cast<F**>(from); },
          [](void* s) { delete *static_cast<F**>(s); },
      };
      *reinterpret_cast<F**>(storage_) = new F(std::forward<A>(f));
      ops_ = &ops;
    }
  }
  void reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage_[kInline] = {};
  const Ops* ops_ = nullptr;
};

}  // namespace eng
