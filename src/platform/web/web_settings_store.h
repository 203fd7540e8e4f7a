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
// One event's keys (a batch) are stored all or none: when the browser refuses one of
// them (a full storage), those already written go back to what they were, and every
// unsaved key waits for the next write that succeeds. The player is told once when the
// storage is full; the values go on in memory for the visit. Storage that cannot even be
// read (disabled, a sandboxed frame) gives a store in memory, with one error line.
#include <map>
#include <memory>
#include <set>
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
  void beginBatch() override { ++batchDepth_; }
  void endBatch() override;
  // Another set of keys beside "settings" (a checked name; a bad one gives memory).
  std::unique_ptr<SettingsStore> openTable(const std::string& name) override;

 private:
  explicit WebSettingsStore(std::string table);
  void load();
  // Writes every unsaved key, all or none.
  void commit();

  std::string table_;
  std::string prefix_;  // "corridors/<table>/"
  std::map<std::string, int> values_;
  std::map<std::string, std::string> stored_;  // what the browser holds, as text
  std::set<std::string> unsaved_;
  int batchDepth_ = 0;
  bool persistent_ = false;
};

// Reads the text of a stored value: an optional '-' and decimal digits that fit in 32 bits.
bool parseStoredInt(const std::string& text, int& out);

}  // namespace eng::web
