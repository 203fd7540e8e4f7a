/*
 * Keeps settings in a map in memory and gives access to the engine's current store, which is
 * created on first use. The free functions forward to the Engine singleton, and SettingsBatch
 * brackets writes with beginBatch and endBatch on that store.
 */
#include "engine/settings_store.h"

#include "engine/engine.h"

#include "engine/log.h"

namespace eng {

// A bad name only adds a log line. Each call returns a new, empty store, so callers must hold on
// to the one they got.
std::unique_ptr<SettingsStore> SettingsStore::openTable(const std::string& name) {
  if (!isValidTableName(name)) logError("settings: bad table name '" + name + "'; using memory");
  return std::make_unique<MemorySettingsStore>();
}

int MemorySettingsStore::getInt(const std::string& key, int defaultValue) {
  // find, unlike operator[], does not insert a missing key, so hasKey stays false after a read.
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool MemorySettingsStore::hasKey(const std::string& key) { return values_.count(key) != 0; }

void MemorySettingsStore::setInt(const std::string& key, int value) { values_[key] = value; }

bool isValidTableName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  // SQLite reserves names starting with "sqlite_".
  if (name.size() >= 7) {
    // Compared in lower case, so "SQLite_x" is refused as well.
    std::string head = name.substr(0, 7);
    for (char& c : head)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (head == "sqlite_") return false;
  }
  return true;
}

// The store is held by pointer: the batch ends on the store it began on.
SettingsBatch::SettingsBatch() : store_(&settings()) { store_->beginBatch(); }
// The store must still exist here, so it must not be replaced through setSettings while a batch is
// open.
SettingsBatch::~SettingsBatch() { store_->endBatch(); }

SettingsStore& Engine::settings() {
  if (!settings_) settings_ = std::make_unique<MemorySettingsStore>();
  return *settings_;
}

void Engine::setSettings(std::unique_ptr<SettingsStore> store) {
  settings_ = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

std::unique_ptr<SettingsStore> Engine::takeSettings() {
  // Creates a store if there is none, so the result is never null. The next settings() call then
  // starts a fresh one in memory.
  settings();
  return std::move(settings_);
}

SettingsStore& settings() { return Engine::get().settings(); }

void setSettings(std::unique_ptr<SettingsStore> store) { Engine::get().setSettings(std::move(store)); }

}  // namespace eng
