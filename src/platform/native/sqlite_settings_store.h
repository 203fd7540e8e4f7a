#pragma once
// The settings store on a desktop or phone: settings.db in the data directory,
// table settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL).
//
// Values are loaded once when the store opens and served from memory. A write
// that changes nothing is skipped; any other setInt is one autocommitted
// statement, on disk when setInt returns, or, inside a batch, part of one
// transaction committed when the batch ends (a kill keeps all or none of it).
// Journal: rollback journal (DELETE) with synchronous=FULL. A kill at any
// moment leaves either the old or the new value (a hot journal is rolled back
// by the next open); FULL also keeps the last commit across a power cut. Writes
// are a handful per level, so the extra fsyncs cost nothing a player notices,
// and a cleanly closed store is one file with no -wal/-shm beside it, which a
// read-only directory can still serve.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/settings_store.h"

namespace platform {

class SqliteDb;  // a shared connection; the table stores of one file share it

class SqliteSettingsStore : public eng::SettingsStore {
 public:
  ~SqliteSettingsStore() override;

  int getInt(const std::string& key, int defaultValue) override;
  bool hasKey(const std::string& key) override;
  void setInt(const std::string& key, int value) override;
  std::map<std::string, int> all() override { return values_; }
  void beginBatch() override;
  void endBatch() override;
  // Another table in the same file. The name is checked (eng::isValidTableName);
  // a bad name or a table that cannot be made gives a store in memory.
  std::unique_ptr<eng::SettingsStore> openTable(const std::string& name) override;

  bool readOnly() const { return readOnly_; }
  const std::string& readOnlyReason() const { return readOnlyReason_; }

  enum class OpenStatus { Ok, Corrupt, WrongShape, Failed };
  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;  // set when status is Ok
    OpenStatus status = OpenStatus::Failed;
    int code = 0;  // SQLite's primary result code of the failure
    std::string reason;
  };
  // Opens (or creates) the database at `path` with the table "settings"; WrongShape
  // (reason says how) when the file holds a "settings" of another shape.
  // With readOnly the file is never written: setInt keeps values in memory.
  // A read-write open falls back to read-only when no commit could succeed
  // (read-only file or directory, full disk); readOnlyReason says why.
  static OpenResult open(const std::string& path, bool readOnly);

 private:
  SqliteSettingsStore(std::shared_ptr<SqliteDb> db, std::string table, bool readOnly);
  int load(std::string& reason);  // SQLite result code
  bool write(const std::string& key, int value);
  bool writeWaiting();
  void abandonBatch(const std::string& why);
  void logWaiting(const std::string& why);
  std::string failureReason() const;
  void rememberFile(const std::string& path);

  std::shared_ptr<SqliteDb> db_;
  std::string table_;
  std::map<std::string, int> values_;
  bool readOnly_ = false;
  std::string readOnlyReason_;
  struct Statement;
  std::unique_ptr<Statement> upsert_;
  // In memory but not on disk: never skipped as unchanged, and written with the
  // next transaction that succeeds.
  std::set<std::string> unsaved_;
  std::string path_;  // the file as opened, to tell a moved data directory from other failures
  unsigned long long inode_ = 0, device_ = 0;
  int batchDepth_ = 0;
  bool inTransaction_ = false;
  bool batchFailed_ = false;            // the rest of the batch stays in memory
  std::string failure_;                 // why the open batch failed, said when it ends
  std::vector<std::string> batchKeys_;  // written in the open transaction
};

// The game's store for `dataDir`. Never fails: whatever goes wrong is logged
// as an error and the game goes on with what can be kept.
// - dataDir missing and cannot be created: a memory store.
// - settings.db not a regular file (a named pipe, a directory): named, left alone, a memory store.
// - settings.db corrupt, not a database or unreadable, or a settings table of the wrong
//   shape (column types, primary key, other columns, a view, triggers, other indexes,
//   CHECK constraints): every value still readable goes into a fresh file built as
//   settings.db.new, the old one is moved aside as settings.db.corrupt-YYYYMMDDTHHMMSSZ
//   (with any -journal/-wal/-shm) and the fresh one renamed into its place. A
//   settings.db.new left by a run killed on the way is finished or dropped.
// - directory or file read-only, disk full: the file's values are served,
//   changes last for the run.
// - a save that fails later: its keys wait in memory and go with the next save that succeeds.
// - a value that is not a 32-bit integer: logged, read as missing.
std::unique_ptr<eng::SettingsStore> openSettingsStore(const std::string& dataDir);

}  // namespace platform
