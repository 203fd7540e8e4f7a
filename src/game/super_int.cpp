/*
 * Keeps one integer in memory and in the settings store. Construction loads it, Plus changes
 * memory only, and Save writes it back.
 */
#include "game/super_int.h"

#include <climits>
#include <utility>

#include "engine/log.h"
#include "engine/settings_store.h"

namespace corridors {

int saturatingAdd(int a, int b, const std::string& what) {
  // Widening a before the addition keeps the sum exact: 2147483647 + 1 gives 2147483648, which is
  // then clamped to 2147483647.
  long long sum = static_cast<long long>(a) + b;
  if (sum > INT_MAX || sum < INT_MIN) {
    eng::logError(what + ": " + std::to_string(a) + " + " + std::to_string(b) + " is out of range; clamped");
    return sum > INT_MAX ? INT_MAX : INT_MIN;
  }
  return static_cast<int>(sum);
}

SuperInt::SuperInt(int initv, std::string key) : NUM_DEFAULT(initv), KEY(std::move(key)) { Load(); }

void SuperInt::Load() { NUM = eng::settings().getInt(KEY, NUM_DEFAULT); }

void SuperInt::SetAndSave(int x) {
  NUM = x;
  Save();
}

void SuperInt::Plus(int x) { NUM = saturatingAdd(NUM, x, KEY); }

void SuperInt::PlusAndSave(int x) {
  Plus(x);
  Save();
}

void SuperInt::Save() { eng::settings().setInt(KEY, NUM); }

}  // namespace corridors
