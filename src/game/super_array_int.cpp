/*
 * Mirrors a row of integers between memory and the settings store, one key per element. The
 * constructor loads at once; after that the plain setters touch memory only, and Save or the
 * AndSave methods write back. Indexed access passes through inRange, so a bad index is logged and
 * has no effect.
 */
#include "game/super_array_int.h"

#include <utility>

#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/super_int.h"

namespace corridors {

SuperArrayInt::SuperArrayInt(int n, int initv, std::string key) : NUM_DEFAULT(initv), KEY(std::move(key)) {
  if (n < 0) {
    eng::logError("SuperArrayInt " + KEY + ": negative size " + std::to_string(n) + "; using 0");
    n = 0;
  }
  N = n;
  NUM.assign(static_cast<size_t>(N), 0);
  Load();
}

bool SuperArrayInt::inRange(int index, const char* op) const {
  // N and NUM are both public and can drift apart, so an index has to fit both.
  if (index >= 0 && index < N && static_cast<size_t>(index) < NUM.size()) return true;
  eng::logError("SuperArrayInt " + KEY + ": " + op + " index " + std::to_string(index) + " outside 0.." +
                std::to_string(N - 1) + "; ignored");
  return false;
}

void SuperArrayInt::Load() {
  NUM.resize(static_cast<size_t>(N < 0 ? 0 : N));
  // Replaces unsaved values in memory; an element without a stored value gets NUM_DEFAULT.
  for (int i = 0; i < N; ++i) NUM[static_cast<size_t>(i)] = eng::settings().getInt(keyOf(i), NUM_DEFAULT);
}

int SuperArrayInt::Get(int index) const {
  return inRange(index, "Get") ? NUM[static_cast<size_t>(index)] : NUM_DEFAULT;
}

void SuperArrayInt::Set(int index, int x) {
  if (inRange(index, "Set")) NUM[static_cast<size_t>(index)] = x;
}

void SuperArrayInt::SetAll(int x) {
  for (int& v : NUM) v = x;
}

void SuperArrayInt::SetAndSave(int index, int x) {
  if (!inRange(index, "SetAndSave")) return;
  NUM[static_cast<size_t>(index)] = x;
  Save(index);
}

void SuperArrayInt::Plus(int index, int x) {
  if (!inRange(index, "Plus")) return;
  int& v = NUM[static_cast<size_t>(index)];
  v = saturatingAdd(v, x, keyOf(index));
}

void SuperArrayInt::PlusAndSave(int index, int x) {
  // Checked before the two calls so that a bad index is logged once, under this method's name.
  if (!inRange(index, "PlusAndSave")) return;
  Plus(index, x);
  Save(index);
}

void SuperArrayInt::Save(int index) {
  // Must come before the range check, which would reject -1.
  if (index == -1) {
    for (int i = 0; i < N; ++i) eng::settings().setInt(keyOf(i), NUM[static_cast<size_t>(i)]);
    return;
  }
  if (inRange(index, "Save")) eng::settings().setInt(keyOf(index), NUM[static_cast<size_t>(index)]);
}

void SuperArrayInt::AddItem(int value) {
  NUM.push_back(value);
  // N has to grow before Save, whose range check uses it. N itself is not stored: the
  // constructor's n decides how many elements are read back.
  N = static_cast<int>(NUM.size());
  Save(N - 1);
}

}  // namespace corridors
