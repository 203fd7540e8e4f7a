#pragma once
// The settings store: integers under text keys. Each write is committed
// before setInt returns, unless a batch is open: then the writes of the batch
// are committed together when the outermost batch ends (before endBatch
// returns), so a kill keeps all of them or none. How is the backend's
// business (SQLite file, browser storage, memory).
#include <map>
#include <memory>
#include <string>

namespace eng {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int getInt(const std::string& key, int defaultValue) = 0;
  virtual bool hasKey(const std::string& key) = 0;
  virtual void setInt(const std::string& key, int value) = 0;  // committed before it returns
  virtual std::map<std::string, int> all() = 0;                // every stored key
  // One event's writes (a win, a hint spent, a reward) as one commit. Batches
  // nest; the outermost end commits. Use SettingsBatch rather than these.
  virtual void beginBatch() {}
  virtual void endBatch() {}
  // A separate set of keys kept beside this one (e.g. the consent decision),
  // so the progress keys stay exactly the game's. `name` is a fixed name from
  // code, never from outside input: letters, digits and '_', starting with a
  // letter, at most 64 characters. Backends without tables (and a bad name)
  // give a store in memory that lasts for the run.
  virtual std::unique_ptr<SettingsStore> openTable(const std::string& name);
};

class MemorySettingsStore : public SettingsStore {
 public:
  int getInt(const std::string& key, int defaultValue) override;
  bool hasKey(const std::string& key) override;
  void setInt(const std::string& key, int value) override;
  std::map<std::string, int> all() override { return values_; }

 private:
  std::map<std::string, int> values_;
};

bool isValidTableName(const std::string& name);

// Opens a batch on the game's store for its lifetime: `SettingsBatch batch;`
// around the writes of one event.
class SettingsBatch {
 public:
  SettingsBatch();
  ~SettingsBatch();
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;

 private:
  SettingsStore* store_;
};

// The context's store (Engine::settings): a MemorySettingsStore until the platform sets one.
SettingsStore& settings();
// Null puts a fresh MemorySettingsStore in place.
void setSettings(std::unique_ptr<SettingsStore> store);

}  // namespace eng
