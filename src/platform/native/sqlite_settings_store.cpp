// Sections: database helpers | opening and loading | reads and writes | batches | tables |
// replacing a damaged store
#include "platform/native/sqlite_settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "platform/native/settings_table_shape.h"

namespace platform {

namespace fs = std::filesystem;

class SqliteDb {
 public:
  explicit SqliteDb(sqlite3* db) : db_(db) {}
  ~SqliteDb() { sqlite3_close_v2(db_); }
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  sqlite3* get() const { return db_; }
  std::string message() const { return sqlite3_errmsg(db_); }

 private:
  sqlite3* db_;
};

struct SqliteSettingsStore::Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

namespace {

const char* const kMainTable = "settings";

bool isCorruptCode(int code) {
  code &= 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The table name has been checked by isValidTableName, so quoting is enough.
std::string quotedName(const std::string& table) { return "\"" + table + "\""; }

int exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

int createTable(sqlite3* db, const std::string& table) {
  return exec(db, "CREATE TABLE IF NOT EXISTS " + quotedName(table) +
                      " (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
}

// quick_check answers "ok" on a sound file; anything else names the damage.
int quickCheck(sqlite3* db, std::string& reason) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return rc;
  }
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    std::string answer = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(stmt);
    if (answer == "ok") return SQLITE_OK;
    reason = answer;
    return SQLITE_CORRUPT;
  }
  reason = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool cannotWrite(int code) {
  code &= 0xff;
  return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_PERM ||
         code == SQLITE_FULL;
}

// Whether a commit could succeed: writing a row needs the journal beside the
// file, which a read-only directory or a full disk refuses. Rolled back, so
// the file is never changed.
int probeWrite(sqlite3* db, std::string& reason) {
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_BUSY) return SQLITE_OK;  // someone else is writing, so the file is writable
  if (rc == SQLITE_OK) {
    // Appended, not chained with +: g++ 12 warns falsely on the chained form (array-bounds).
    std::string insert = "INSERT OR REPLACE INTO ";
    insert += kMainTable;
    insert += " (key, value) VALUES ('', 0)";
    rc = exec(db, insert);
    if ((rc & 0xff) == SQLITE_CANTOPEN)
      reason = "cannot create its journal beside it; is the directory read-only?";
    else if (rc != SQLITE_OK)
      reason = sqlite3_errmsg(db);
    exec(db, "ROLLBACK");
  } else {
    reason = sqlite3_errmsg(db);
  }
  return rc;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &parts);
  return buf;
}

// Renames the file and its side files; returns the new name of the file, or
// empty (with the reason) when the file itself could not be moved.
std::string moveAside(const std::string& path, std::string& reason) {
  std::string base = path + ".corrupt-" + timestamp();
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    reason = ec.message();
    return "";
  }
  // Side files keep their pairing with the moved file (SQLite finds NAME-journal etc.).
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::string side = path + suffix;
    if (!fs::exists(side, ec)) continue;
    fs::rename(side, aside + suffix, ec);
    if (ec) fs::remove(side, ec);  // never leave a stale journal beside the fresh file
  }
  return aside;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::shared_ptr<SqliteDb> db, std::string table, bool readOnly)
    : db_(std::move(db)), table_(std::move(table)), readOnly_(readOnly), upsert_(std::make_unique<Statement>()) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  // A last try for keys whose saves failed (the disk may have room again).
  if (!readOnly_ && !unsaved_.empty() && batchDepth_ == 0) {
    beginBatch();
    endBatch();
  }
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::open(const std::string& path, bool readOnly) {
  OpenResult result;
  sqlite3* raw = nullptr;
  int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  auto db = std::make_shared<SqliteDb>(raw);  // closes `raw` on every path, even a failed open
  auto fail = [&](int code, std::string reason) {
    result.status = isCorruptCode(code) ? OpenStatus::Corrupt : OpenStatus::Failed;
    result.code = code & 0xff;
    result.reason = std::move(reason);
    return std::move(result);
  };
  if (rc != SQLITE_OK) return fail(rc, raw ? db->message() : sqlite3_errstr(rc));
  sqlite3_busy_timeout(raw, 1000);

  // The OS may let us only read the file even when we asked to write.
  bool ro = readOnly || sqlite3_db_readonly(raw, "main") == 1;
  std::string roReason = ro && !readOnly ? "the file is read-only" : "";
  std::string reason;
  if ((rc = quickCheck(raw, reason)) != SQLITE_OK) return fail(rc, reason);
  if (std::string shape = settingsTableShapeProblem(raw, kMainTable); !shape.empty()) {
    result.status = OpenStatus::WrongShape;
    result.reason = std::move(shape);
    return result;
  }
  if (!ro) {
    if ((rc = exec(raw, "PRAGMA journal_mode=DELETE")) != SQLITE_OK) return fail(rc, db->message());
    if ((rc = exec(raw, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, db->message());
    rc = createTable(raw, kMainTable);
    if (rc != SQLITE_OK)
      reason = db->message();
    else
      rc = probeWrite(raw, reason);
    if (rc != SQLITE_OK && !cannotWrite(rc)) return fail(rc, reason);
    if (rc != SQLITE_OK) {
      // A read-only directory or a full disk: serve what is there, keep changes in memory.
      ro = true;
      roReason = reason;
    }
  }

  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db, kMainTable, ro));
  if ((rc = store->load(reason)) != SQLITE_OK) return fail(rc, reason);
  store->readOnlyReason_ = roReason;
  store->rememberFile(path);
  result.store = std::move(store);
  result.status = OpenStatus::Ok;
  return result;
}

void SqliteSettingsStore::rememberFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  path_ = path;
  inode_ = st.st_ino;
  device_ = st.st_dev;
}

int SqliteSettingsStore::load(std::string& reason) {
  sqlite3* db = db_->get();
  values_.clear();
  if (readOnly_) {
    // Nothing may be created here; a file without the table simply holds nothing yet.
    sqlite3_stmt* probe = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &probe, nullptr);
    if (rc != SQLITE_OK) {
      reason = db_->message();
      return rc;
    }
    sqlite3_bind_text(probe, 1, table_.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) {
      reason = db_->message();
      return rc;
    }
  }

  sqlite3_stmt* stmt = nullptr;
  std::string sql = "SELECT key, value FROM " + quotedName(table_);
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    // A table of another shape is as unusable as a damaged file.
    reason = db_->message();
    return rc == SQLITE_ERROR ? SQLITE_CORRUPT : rc;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(stmt, 0);
    if (!keyText) continue;
    std::string key(reinterpret_cast<const char*>(keyText), static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) {
      eng::logError("settings: stored value of '" + key + "' is not a 32-bit integer; using the default");
      continue;
    }
    values_[key] = static_cast<int>(v);
  }
  if (rc != SQLITE_DONE) reason = db_->message();
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return rc;

  if (!readOnly_) {
    sql = "INSERT OR REPLACE INTO " + quotedName(table_) + " (key, value) VALUES (?1, ?2)";
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &upsert_->stmt, nullptr);
    if (rc != SQLITE_OK) {
      reason = db_->message();
      return rc;
    }
  }
  return SQLITE_OK;
}

int SqliteSettingsStore::getInt(const std::string& key, int defaultValue) {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool SqliteSettingsStore::hasKey(const std::string& key) { return values_.count(key) != 0; }

void SqliteSettingsStore::setInt(const std::string& key, int value) {
  auto it = values_.find(key);
  const bool unchanged = it != values_.end() && it->second == value && !unsaved_.count(key);
  values_[key] = value;
  if (readOnly_ || unchanged) return;  // read-only was said once when the store opened
  if (batchFailed_) {
    unsaved_.insert(key);
    return;
  }
  if (!inTransaction_ && !unsaved_.empty()) {
    // Keys of an earlier failed save wait: this save takes them along, in one commit.
    unsaved_.insert(key);
    beginBatch();
    endBatch();
    return;
  }
  if (!write(key, value)) {
    unsaved_.insert(key);
    if (inTransaction_) {
      abandonBatch("could not store '" + key + "' (" + failureReason() + ")");
      return;
    }
    logWaiting("could not store '" + key + "' (" + failureReason() + ")");
    return;
  }
  unsaved_.erase(key);
  if (inTransaction_) batchKeys_.push_back(key);
}

// Writes every waiting key inside the open transaction; false (batch abandoned) on a failure.
bool SqliteSettingsStore::writeWaiting() {
  const std::set<std::string> waiting = unsaved_;
  for (const std::string& key : waiting) {
    auto it = values_.find(key);
    if (it == values_.end()) continue;
    if (!write(key, it->second)) {
      abandonBatch("could not store '" + key + "' (" + failureReason() + ")");
      return false;
    }
    unsaved_.erase(key);
    batchKeys_.push_back(key);
  }
  return true;
}

void SqliteSettingsStore::logWaiting(const std::string& why) {
  std::string names;
  int shown = 0;
  for (const std::string& k : unsaved_) {
    if (++shown > 6) {
      names += ", ...";
      break;
    }
    names += (names.empty() ? "'" : ", '") + k + "'";
  }
  const std::size_t n = unsaved_.size();
  eng::logError("settings: " + why + "; " + std::to_string(n) + (n == 1 ? " key waits" : " keys wait") + " (" + names +
                "), kept in memory and written with the next save that succeeds");
}

// SQLite's message, unless the file is no longer where it was opened: a data
// directory renamed or removed under the game makes SQLite say "readonly database".
std::string SqliteSettingsStore::failureReason() const {
  std::string message = db_->message();
  if (path_.empty()) return message;
  struct stat now {};
  if (::stat(path_.c_str(), &now) != 0 || now.st_ino != inode_ || now.st_dev != device_)
    return "the data directory of " + path_ + " was renamed or removed while the game ran";
  return message;
}

bool SqliteSettingsStore::write(const std::string& key, int value) {
  sqlite3_stmt* stmt = upsert_->stmt;
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(stmt, 2, value);
  int rc = sqlite3_step(stmt);  // autocommit: on disk once this returns DONE
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

void SqliteSettingsStore::beginBatch() {
  if (batchDepth_++ > 0 || readOnly_) return;
  batchFailed_ = false;
  batchKeys_.clear();
  // IMMEDIATE takes the write lock now, so the commit cannot meet another writer.
  if (exec(db_->get(), "BEGIN IMMEDIATE") == SQLITE_OK) {
    inTransaction_ = true;
    writeWaiting();
  } else {
    // Writing value by value would break all-or-none: the batch stays in memory.
    batchFailed_ = true;
    failure_ = "cannot start a transaction (" + failureReason() + ")";
  }
}

void SqliteSettingsStore::endBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  batchFailed_ = false;
  if (!failure_.empty()) {
    // Said once the batch is over, so the count includes every key it held.
    logWaiting(failure_);
    failure_.clear();
  }
  if (!inTransaction_) return;
  if (exec(db_->get(), "COMMIT") != SQLITE_OK) abandonBatch("could not commit (" + failureReason() + ")");
  inTransaction_ = false;
  batchFailed_ = false;
  batchKeys_.clear();
}

// Rolls the open transaction back: none of its writes reach the file, all stay in memory.
// The batch's keys and those still to come wait for the next save that succeeds.
void SqliteSettingsStore::abandonBatch(const std::string& why) {
  for (const std::string& k : batchKeys_) unsaved_.insert(k);
  if (!sqlite3_get_autocommit(db_->get())) exec(db_->get(), "ROLLBACK");
  inTransaction_ = false;
  batchFailed_ = batchDepth_ > 0;
  batchKeys_.clear();
  if (batchFailed_)
    failure_ = why;
  else
    logWaiting(why);
}

std::unique_ptr<eng::SettingsStore> SqliteSettingsStore::openTable(const std::string& name) {
  if (!eng::isValidTableName(name)) return eng::SettingsStore::openTable(name);
  sqlite3* db = db_->get();
  std::string reason;
  int rc = readOnly_ ? SQLITE_OK : createTable(db, name);
  if (rc != SQLITE_OK) reason = db_->message();
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db_, name, readOnly_));
  store->path_ = path_;
  store->inode_ = inode_;
  store->device_ = device_;
  if (rc == SQLITE_OK) rc = store->load(reason);
  if (rc != SQLITE_OK) {
    eng::logError("settings: cannot use table '" + name + "' (" + reason + "); kept for this run only");
    return std::make_unique<eng::MemorySettingsStore>();
  }
  return store;
}

namespace {

// Where a replacement store is built before it is renamed over settings.db: a kill
// during the build leaves settings.db as it was, a kill after it leaves a whole file.
std::string replacementPath(const std::string& path) { return path + ".new"; }

void syncDirectory(const std::string& path) {
  const int fd = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a directory that cannot be opened (mode 0333) still renames
  ::fsync(fd);
  ::close(fd);
}

void removeWithJournal(const std::string& file) {
  std::error_code ec;
  fs::remove(file, ec);
  fs::remove(file + "-journal", ec);
}

// A replacement left by a run that ended during it. Built whole before the old file
// moves aside, so with settings.db gone it is complete and finishes the move; with
// settings.db still there it may be half made and is dropped.
void finishInterruptedReplacement(const std::string& path) {
  const std::string next = replacementPath(path);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(next, ec))) return;
  if (!fs::exists(fs::symlink_status(path, ec)) && !fs::exists(next + "-journal", ec)) {
    fs::rename(next, path, ec);
    if (!ec) {
      syncDirectory(path);
      eng::logInfo("settings: finished replacing " + path + ", which the last run left half done");
      return;
    }
  }
  removeWithJournal(next);
}

// A fresh store at `file` holding `tables`, committed and closed. False, with the reason, when it cannot be made.
bool buildStore(const std::string& file, const std::map<std::string, std::map<std::string, int>>& tables,
                std::string& why) {
  removeWithJournal(file);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDb db(raw);
  auto failed = [&] {
    why = raw ? db.message() : sqlite3_errstr(rc);
    return false;
  };
  if (rc != SQLITE_OK) return failed();
  if (exec(raw, "PRAGMA journal_mode=DELETE") != SQLITE_OK || exec(raw, "PRAGMA synchronous=FULL") != SQLITE_OK ||
      exec(raw, "BEGIN IMMEDIATE") != SQLITE_OK || createTable(raw, kMainTable) != SQLITE_OK)
    return failed();
  for (const auto& [table, rows] : tables) {
    if (table != kMainTable && (!eng::isValidTableName(table) || createTable(raw, table) != SQLITE_OK)) continue;
    sqlite3_stmt* st = nullptr;
    const std::string insert = "INSERT OR REPLACE INTO " + quotedName(table) + " (key, value) VALUES (?1, ?2)";
    if (sqlite3_prepare_v2(raw, insert.c_str(), -1, &st, nullptr) != SQLITE_OK) return failed();
    for (const auto& [key, value] : rows) {
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 2, value);
      rc = sqlite3_step(st);
      sqlite3_reset(st);
      if (rc != SQLITE_DONE) {
        sqlite3_finalize(st);
        return failed();
      }
    }
    sqlite3_finalize(st);
  }
  if (exec(raw, "COMMIT") != SQLITE_OK) return failed();
  return true;
}

// Replaces a store that cannot be used as it is (damaged, or of the wrong shape) by a
// fresh one holding every value it still reads; the old file is kept aside. One error
// line says what was wrong and what became of it.
std::unique_ptr<eng::SettingsStore> replaceStore(const std::string& path, const std::string& what) {
  const auto tables = readableTables(path, kMainTable);
  const auto mainRows = tables.count(kMainTable) ? tables.at(kMainTable) : std::map<std::string, int>();
  std::size_t count = 0;
  for (const auto& entry : tables) count += entry.second.size();
  const std::string kept =
      count == 0 ? std::string() : std::to_string(count) + " integer value" + (count == 1 ? "" : "s");
  auto inMemory = [&](const std::string& line) {
    eng::logError(line + (kept.empty() ? "; progress is kept for this run only"
                                       : "; its " + kept + " are kept for this run only"));
    auto store = std::make_unique<eng::MemorySettingsStore>();
    for (const auto& [key, value] : mainRows) store->setInt(key, value);
    return store;
  };

  const std::string next = replacementPath(path);
  std::string why;
  if (!buildStore(next, tables, why)) {
    removeWithJournal(next);
    return inMemory(what + " and no fresh file can be made beside it (" + why + ")");
  }
  const std::string aside = moveAside(path, why);
  if (aside.empty()) {
    removeWithJournal(next);
    return inMemory(what + " and cannot be moved aside (" + why + ")");
  }
  std::error_code ec;
  fs::rename(next, path, ec);
  if (ec) {
    removeWithJournal(next);
    return inMemory(what + "; moved aside as " + fs::path(aside).filename().string() + ", but a fresh file cannot " +
                    "take its place (" + ec.message() + ")");
  }
  syncDirectory(path);
  auto r = SqliteSettingsStore::open(path, false);
  if (r.status != SqliteSettingsStore::OpenStatus::Ok)
    return inMemory(what + "; moved aside as " + fs::path(aside).filename().string() + ", but the fresh file " +
                    "cannot be opened (" + r.reason + ")");
  eng::logError(what + "; moved aside as " + fs::path(aside).filename().string() +
                (kept.empty() ? ", starting from defaults" : ", carrying over its " + kept));
  if (r.store->readOnly())
    eng::logError("settings: " + path + " cannot be written (" + r.store->readOnlyReason() +
                  "); changes are kept for this run only");
  return std::move(r.store);
}

// settings.db must be a regular file (or a link to one): opening a named pipe would
// block the start for ever, and a device or directory is no store. Empty when fine.
std::string notAFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a regular file";
}

}  // namespace

std::unique_ptr<eng::SettingsStore> openSettingsStore(const std::string& dataDir) {
  const std::string forRun = "; progress is kept for this run only";
  if (dataDir.empty()) {
    eng::logError("settings: no data directory" + forRun);
    return std::make_unique<eng::MemorySettingsStore>();
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  std::error_code isDirEc;
  if (!fs::is_directory(dataDir, isDirEc)) {
    std::string why = ec ? ec.message() : "not a directory";
    eng::logError("settings: cannot use data directory '" + dataDir + "' (" + why + ")" + forRun);
    return std::make_unique<eng::MemorySettingsStore>();
  }

  const std::string path = (fs::path(dataDir) / "settings.db").string();
  // SQLite opens no file whose full path passes its own limit, far below the system's;
  // its bare "unable to open database file" would not say why.
  const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  const std::size_t full = fs::absolute(path, ec).string().size();
  if (vfs && full >= static_cast<std::size_t>(vfs->mxPathname)) {
    eng::logError("settings: the path " + path + " is too long for the store (" + std::to_string(full) +
                  " characters with the working directory, at most " + std::to_string(vfs->mxPathname - 1) + ")" +
                  forRun);
    return std::make_unique<eng::MemorySettingsStore>();
  }
  finishInterruptedReplacement(path);
  if (const std::string kind = notAFile(path); !kind.empty()) {
    eng::logError("settings: " + path + " is " + kind + ", not a file; it is left alone" + forRun);
    return std::make_unique<eng::MemorySettingsStore>();
  }
  auto r = SqliteSettingsStore::open(path, false);
  if (r.status == SqliteSettingsStore::OpenStatus::Failed && fs::exists(path, ec)) {
    // A directory we cannot write to may still hold a file we can read.
    auto ro = SqliteSettingsStore::open(path, true);
    if (ro.status != SqliteSettingsStore::OpenStatus::Failed) {
      r = std::move(ro);
    } else if (ro.code == SQLITE_CANTOPEN || ro.code == SQLITE_PERM) {
      r.status = SqliteSettingsStore::OpenStatus::Corrupt;  // there but unreadable
      r.reason = ro.reason;
    }
  }

  if (r.status == SqliteSettingsStore::OpenStatus::WrongShape)
    return replaceStore(path, "settings: " + path + " has a settings table of the wrong shape (" + r.reason + ")");
  if (r.status == SqliteSettingsStore::OpenStatus::Corrupt)
    return replaceStore(path, "settings: " + path + " is unreadable (" + r.reason + ")");

  if (r.status != SqliteSettingsStore::OpenStatus::Ok) {
    eng::logError("settings: cannot open " + path + " (" + r.reason + ")" + forRun);
    return std::make_unique<eng::MemorySettingsStore>();
  }
  if (r.store->readOnly())
    eng::logError("settings: " + path + " cannot be written (" + r.store->readOnlyReason() +
                  "); changes are kept for this run only");
  return std::move(r.store);
}

}  // namespace platform
