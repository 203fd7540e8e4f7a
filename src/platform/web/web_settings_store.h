#pragma once
// The settings store in a browser: the page's localStorage, one entry per key,
// "corridors/<table>/<key>" -> decimal text.
//
// Why localStorage rather than a file on IDBFS: setItem is synchronous, so a value is
// in the browser's storage when setInt returns and a tab closed right after a win keeps
// it. IDBFS writes reach IndexedDB only through an asynchronous FS.syncfs, which a
// closing tab may never finish. Values are loaded once when the store opens and served
// from memory.
//
// When storage is unusable (disabled, a sandboxed frame, full) the store logs one error
// and keeps values in memory for the visit.
#include <map>
#include <memory>
#include <string>

#include "engine/settings_store.h"

namespace eng::web {

class WebSettingsStore : public SettingsStore {
 public:
  // The game's table "settings". Never fails: without storage the values live in memory.
  static std::unique_ptr<WebSettingsStore> open();

  int getInt(const std::string& key, int defaultValue) override;
  bool hasKey(const std::string& key) override;
  void setInt(const std::string& key, int value) override;
  std::map<std::string, int> all() override { return values_; }
  // Another set of keys beside "settings" (a checked name; a bad one gives memory).
  std::unique_ptr<SettingsStore> openTable(const std::string& name) override;

  bool persistent() const { return persistent_; }

 private:
  explicit WebSettingsStore(std::string table);
  void load();

  std::string table_;
  std::string prefix_;  // "corridors/<table>/"
  std::map<std::string, int> values_;
  bool persistent_ = false;
  bool writeFailed_ = false;  // logged once
};

// Reads the text of a stored value: an optional '-' and decimal digits that fit in 32 bits.
bool parseStoredInt(const std::string& text, int& out);

}  // namespace eng::web
