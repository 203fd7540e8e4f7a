#pragma once
// Typed slots on the engine context: run-wide state of code the engine does not know
// (the game's selection, progress objects, joystick read-out, advert set-up, ...).
//
//   struct Selection { int mode = 0; };
//   eng::Engine::get().slot<Selection>().mode = 2;   // made on first use
//
// A slot is default-constructed the first time it is asked for and lives until the
// context is torn down; slots go in reverse order of creation, so a slot made while
// another one was being set up (and so may use it) goes first.
//
// SlotField keeps an older, static-looking name working over a slot field:
//
//   struct ScoreState { int mcurrentMode = 0; };
//   class ScoreCOntrol { public: static constexpr eng::SlotField<&ScoreState::mcurrentMode> mcurrentMode{}; };
//   ScoreCOntrol::mcurrentMode = 1;  // writes the current context's ScoreState
//
// A SlotField cannot be copied (`auto x = field;` would keep following the context);
// read it into a variable of the field's type instead.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class SlotRegistry {
 public:
  SlotRegistry() = default;
  ~SlotRegistry() { clear(); }
  SlotRegistry(const SlotRegistry&) = delete;
  SlotRegistry& operator=(const SlotRegistry&) = delete;

  template <class T>
  T& get() {
    if (void* found = find(key<T>())) return *static_cast<T*>(found);
    // Made before it is listed: a slot its constructor makes is older, so outlives it.
    std::unique_ptr<T> made(new T{});
    add(key<T>(), made.get(), &destroy<T>);
    return *made.release();
  }
  template <class T>
  T* find() const {
    return static_cast<T*>(find(key<T>()));
  }
  // Newest first. A destructor that reaches a slot already gone makes it again; that one
  // is cleared too before this returns.
  void clear();
  std::size_t size() const { return slots_.size(); }

 private:
  struct Entry {
    const void* key;
    void* value;
    void (*destroy)(void*);
  };
  template <class T>
  static void destroy(void* value) {
    delete static_cast<T*>(value);
  }
  // The part every slot type shares, out of line (context_slots.cpp): the page's code
  // stays small however many slot types there are.
  void* find(const void* key) const;
  void add(const void* key, void* value, void (*destroy)(void*));
  // One address per type, the same in every translation unit (no RTTI needed).
  template <class T>
  struct Key {
    static constexpr char id = 0;
  };
  template <class T>
  static const void* key() {
    return &Key<T>::id;
  }
  std::vector<Entry> slots_;
};

// The current context's slots (Engine::get().slots()).
SlotRegistry& contextSlots();

template <class M>
struct MemberOf;
template <class S, class T>
struct MemberOf<T S::*> {
  using State = S;
  using Type = T;
};

template <auto Member>
class SlotField {
 public:
  using State = typename MemberOf<decltype(Member)>::State;
  using T = typename MemberOf<decltype(Member)>::Type;

  constexpr SlotField() = default;
  SlotField(const SlotField&) = delete;
  SlotField& operator=(const SlotField&) = delete;

  T& get() const { return contextSlots().get<State>().*Member; }
  operator T&() const { return get(); }

  const SlotField& operator=(T v) const {
    get() = std::move(v);
    return *this;
  }
  template <class V>
  const SlotField& operator+=(const V& v) const {
    get() += v;
    return *this;
  }
  template <class V>
  const SlotField& operator-=(const V& v) const {
    get() -= v;
    return *this;
  }
  template <class I>
  decltype(auto) operator[](const I& i) const {
    return get()[i];
  }
  // Pointers and smart pointers: the pointee; other class types: the value itself.
  template <class U = T, class = std::enable_if_t<std::is_pointer_v<U> || std::is_class_v<U>>>
  auto operator->() const {
    if constexpr (std::is_pointer_v<U>) {
      return get();
    } else if constexpr (requires(U & t) { t.operator->(); }) {
      return get().operator->();
    } else {
      return &get();
    }
  }
  template <class... A>
  auto operator()(A&&... a) const -> decltype(std::declval<T&>()(std::forward<A>(a)...)) {
    return get()(std::forward<A>(a)...);
  }
  template <class U = T>
  auto operator*() const -> decltype(*std::declval<U&>()) {
    return *get();
  }
  template <class U = T, class = std::enable_if_t<std::is_constructible_v<bool, const U&>>>
  explicit operator bool() const {
    return static_cast<bool>(get());
  }
  // Compares the value (also with another field); != and the reversed forms follow.
  template <class U>
  friend auto operator==(const SlotField& a, const U& b) -> decltype(std::declval<const T&>() == b) {
    return a.get() == b;
  }
  // For the `state` JSON: the field's value.
  template <class Json>
  friend void to_json(Json& j, const SlotField& f) {
    j = f.get();
  }
};

}  // namespace eng
