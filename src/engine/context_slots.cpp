/*
 * Keeps type-erased slots in creation order, finds them by linear scan, and unlists each before
 * destroying it, so destructors may add slots.
 */
#include "engine/context_slots.h"

namespace eng {

void* SlotRegistry::find(const void* key) const {
  for (const Entry& e : slots_)
    if (e.key == key) return e.value;
  return nullptr;
}

void SlotRegistry::add(const void* key, void* value, void (*destroy)(void*)) {
  slots_.push_back({key, value, destroy});
}

void SlotRegistry::clear() {
  while (!slots_.empty()) {
    const Entry last = slots_.back();
    slots_.pop_back();
    last.destroy(last.value);
  }
}

}  // namespace eng
