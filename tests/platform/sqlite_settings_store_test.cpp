/*
 * Runs the SQLite settings store on real files in a temporary directory and checks what reaches
 * the disk, what stays in memory and what is logged. Tests write through one store and read
 * through a new one, or through a second read-only connection while the first is open. The
 * obstacles are real as well: a directory in the journal's place, damaged pages, a reader holding
 * a lock, children killed partway. Throughout, the running store answers with its latest values
 * while the file holds whole commits. Each LogCapture is made after the set-up, so it sees just
 * the step under test.
 */
#include "platform/native/sqlite_settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using Map = std::map<std::string, int>;

// Lines below or above the Error level do not match, so tests that expect silence look at lines()
// itself.
bool hasError(const eng::LogCapture& log, const std::string& part) {
  for (const auto& line : log.lines())
    if (line.level == eng::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
  return false;
}

// The whole file as bytes, so that comparing two readings shows even a write that left the
// settings the same. A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Raw SQL on the file, for setting up what another program might have left.
void sql(const fs::path& db, const std::string& statements) {
  sqlite3* h = nullptr;
  // A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(h, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(h);
}

// Gives each test a directory of its own and the path of the store in it. Tests with a table of
// cases call TearDown() and SetUp() between cases, so no file of one case is seen by the next.
class SqliteStore : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "corridors-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    db = dir / "settings.db";
  }
  void TearDown() override {
    // The read-only directory test takes write permission away; without it back, the files inside
    // could not be removed.
    chmod(dir.c_str(), 0755);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Takes the full way in, with moving aside and falling back to memory. Tests call
  // SqliteSettingsStore::open directly when they want to see what the file itself holds.
  std::unique_ptr<eng::SettingsStore> open() { return platform::openSettingsStore(dir.string()); }
  std::vector<fs::path> corruptFiles() const {
    std::vector<fs::path> out;
    // rfind with position 0 can match at the start of the name alone, which makes it a prefix
    // test.
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) out.push_back(e.path());
    return out;
  }

  fs::path dir;
  fs::path db;
};

TEST_F(SqliteStore, ValuesPersistAcrossReopen) {
  eng::LogCapture log;
  {
    auto s = open();
    // The default is returned but not stored: the key is still missing afterwards.
    EXPECT_EQ(s->getInt("LEVEL_EASY", 7), 7);
    EXPECT_FALSE(s->hasKey("LEVEL_EASY"));
    s->setInt("LEVEL_EASY", 1);
    s->setInt("Hint_Count", 3);
    s->setInt("LEVEL_EASY", 2);  // overwrite
    s->setInt("neg", INT_MIN);
  }
  auto s = open();
  EXPECT_EQ(s->all(), (Map{{"Hint_Count", 3}, {"LEVEL_EASY", 2}, {"neg", INT_MIN}}));
  EXPECT_TRUE(s->hasKey("Hint_Count"));
  EXPECT_EQ(s->getInt("missing", -4), -4);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(fs::exists(dir / "settings.db-journal"));  // nothing left over between commits
}

TEST_F(SqliteStore, KeysAreStoredLiterally) {
  // Keys that would break or change a statement built by joining strings, act as wildcards, or end
  // early as C strings. The explicit length 8 keeps the NUL byte and what follows it; the empty
  // string counts as a key too.
  const std::vector<std::string> nasty = {"it's", "say \"hi\"", "a'); DROP TABLE settings; --", "%_*?",
                                          "ключ", "",           std::string("nul\0byte", 8),    "a\nb"};
  {
    auto s = open();
    for (size_t i = 0; i < nasty.size(); ++i) s->setInt(nasty[i], static_cast<int>(i));
  }
  auto s = open();
  Map expected;
  for (size_t i = 0; i < nasty.size(); ++i) expected[nasty[i]] = static_cast<int>(i);
  EXPECT_EQ(s->all(), expected);

  // The rows are exactly these keys in the one table.
  sqlite3* h = nullptr;
  // Plain SQLite looks past the store's own reading: the table is still there, and its row count
  // shows no key lost or stored twice.
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT count(*) FROM settings", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), static_cast<int>(nasty.size()));
  sqlite3_finalize(st);
  sqlite3_close(h);
}

TEST_F(SqliteStore, UnreadableFileIsMovedAsideAndDefaultsUsed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(3000, '\x5a') << "not a database"; }},
      {"table of another shape",
       [](const fs::path& p) { sql(p, "CREATE TABLE settings(name TEXT); INSERT INTO settings VALUES('x');"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp() has already run for the test, so the first case replaces that directory too. Exactly
    // one file set aside can then be expected each time.
    TearDown();
    SetUp();
    c.make(db);
    // Taken before the store opens the file, to prove that moving aside keeps the damaged bytes
    // unchanged.
    std::string original = readBytes(db);

    eng::LogCapture log;
    {
      auto s = open();
      EXPECT_TRUE(hasError(log, "moved aside as settings.db.corrupt-"));
      EXPECT_TRUE(s->all().empty());
      EXPECT_EQ(s->getInt("LEVEL_EASY", 0), 0);
      s->setInt("LEVEL_EASY", 4);
    }
    auto aside = corruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), original);

    log.clear();
    // A second start finds a sound file and logs nothing, so the repair happens once and not at
    // every start.
    EXPECT_EQ(open()->getInt("LEVEL_EASY", 0), 4);  // the fresh file works
    EXPECT_TRUE(log.lines().empty());
  }
}

// A settings table of another shape is moved aside like a damaged file, with one
// error line naming what was wrong; what it held as integers goes on in the new store.
TEST_F(SqliteStore, TableOfTheWrongShapeIsMovedAsideKeepingItsIntegers) {
  struct Case {
    const char* make;
    const char* problem;
    // Values that are whole and fit an int are carried over: the text '3' becomes 3 and 2.0
    // becomes 2, while 'x1', 99999999999, 2.5 and 1e12 are dropped. Where 'a' has two rows, 1 and
    // then 2, the 2 is kept.
    Map carried;
  } cases[] = {
      {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
       "INSERT INTO settings VALUES('LEVEL_EASY', '3'), ('LEVEL_EASY0', 2), ('bad', 'x1'), ('big', '99999999999');",
       "column value is TEXT, not INTEGER", Map{{"LEVEL_EASY", 3}, {"LEVEL_EASY0", 2}}},
      {"CREATE TABLE settings(key INTEGER PRIMARY KEY, value INTEGER NOT NULL); INSERT INTO settings VALUES(1, 5);",
       "column key is INTEGER, not TEXT", Map{}},
      {"CREATE TABLE t(k TEXT, v INTEGER); INSERT INTO t VALUES('Hint_Count', 7);"
       "CREATE VIEW settings AS SELECT k AS key, v AS value FROM t;",
       "'settings' is a view, not a table", Map{{"Hint_Count", 7}}},
      {"CREATE TABLE settings(key TEXT NOT NULL, value INTEGER NOT NULL); INSERT INTO settings VALUES('a', 1), ('a', "
       "2);",
       "its primary key is not the column key", Map{{"a", 2}}},
      {"CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER, note TEXT); INSERT INTO settings VALUES('b', 4, "
       "'x');",
       "its columns are (key, value, note), not (key, value)", Map{{"b", 4}}},
      {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL);"
       "INSERT INTO settings VALUES('LEVEL_EASY', 2.0), ('Hint_Count', 0.0), ('half', 2.5), ('huge', 1e12);",
       "column value is REAL, not INTEGER", Map{{"LEVEL_EASY", 2}, {"Hint_Count", 0}}},
      // Rules that change what a write does are a wrong shape too.
      {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
       "INSERT INTO settings VALUES('LEVEL_EASY', 2);"
       "CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings WHERE key <> new.key; END;",
       "it holds a trigger 'wipe'", Map{{"LEVEL_EASY", 2}}},
      {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
       "INSERT INTO settings VALUES('LEVEL_EASY', 2);"
       "CREATE TRIGGER drop_all BEFORE INSERT ON settings BEGIN SELECT RAISE(IGNORE); END;",
       "it holds a trigger 'drop_all'", Map{{"LEVEL_EASY", 2}}},
      {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
       "INSERT INTO settings VALUES('LEVEL_EASY', 2);"
       "CREATE TABLE other(x); CREATE TRIGGER refuse BEFORE UPDATE ON other BEGIN SELECT RAISE(ABORT, ''); END;",
       "it holds a trigger 'refuse'", Map{{"LEVEL_EASY", 2}}},
      {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
       "INSERT INTO settings VALUES('LEVEL_EASY', 1), ('LEVEL_EASY0', 3); CREATE UNIQUE INDEX by_value ON "
       "settings(value);",
       "it has an index 'by_value' besides its primary key", Map{{"LEVEL_EASY", 1}, {"LEVEL_EASY0", 3}}},
      {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL UNIQUE);"
       "INSERT INTO settings VALUES('LEVEL_EASY', 1);",
       "it has an index 'sqlite_autoindex_settings_2' besides its primary key", Map{{"LEVEL_EASY", 1}}},
      {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL CHECK (value < 2));"
       "INSERT INTO settings VALUES('LEVEL_EASY', 1);",
       "it has a CHECK constraint", Map{{"LEVEL_EASY", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    TearDown();
    SetUp();
    sql(db, c.make);
    const std::string original = readBytes(db);
    eng::LogCapture log;
    {
      auto s = open();
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(hasError(log, c.problem)) << log.lines()[0].text;
      EXPECT_TRUE(hasError(log, "moved aside as settings.db.corrupt-"));
      EXPECT_EQ(s->all(), c.carried);
      // This write also proves that the old rules did not come along. The trigger 'wipe' would
      // delete the other keys, 'drop_all' would swallow the write, and a unique index on value
      // would refuse a second 1 beside LEVEL_EASY.
      s->setInt("LEVEL_HARD", 1);  // play goes on, and is stored
    }
    auto aside = corruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), original);
    log.clear();
    // What was carried over plus the new key must be found at the next start, so the integers
    // reached the new file and not just memory.
    Map after = c.carried;
    after["LEVEL_HARD"] = 1;
    EXPECT_EQ(open()->all(), after);
    EXPECT_TRUE(log.lines().empty());
  }
}

// Spellings of the right shape, as an older or hand-made file may have them, are kept.
TEST_F(SqliteStore, TableOfTheRightShapeSpelledOtherwiseIsKept) {
  // SQLite ignores case in table and column names, and gives VARCHAR(64) the affinity of TEXT and
  // INT that of INTEGER, so this table behaves like the store's own. The missing NOT NULL does not
  // count against it.
  sql(db,
      "CREATE TABLE Settings(Key VARCHAR(64) PRIMARY KEY, Value INT); INSERT INTO Settings VALUES('LEVEL_EASY', 2);");
  eng::LogCapture log;
  auto s = open();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s->all(), (Map{{"LEVEL_EASY", 2}}));
  EXPECT_TRUE(corruptFiles().empty());
}

TEST_F(SqliteStore, StoredValuesThatAreNotIntsReadAsMissing) {
  // An INTEGER column still holds text, fractions and blobs that do not convert. 'big' is 2^40 and
  // 'small' is one below INT_MIN, so both are integers but not ints, while 'edge' is INT_MAX and
  // must survive. Bad values are reported key by key and the file stays in place, as its shape is
  // right.
  sql(db,
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
      "INSERT INTO settings VALUES('big', 1099511627776), ('small', -2147483649), ('text', 'abc'),"
      " ('real', 1.5), ('blob', x'00'), ('edge', 2147483647), ('ok', 7);");
  eng::LogCapture log;
  auto s = open();
  EXPECT_EQ(s->all(), (Map{{"edge", INT_MAX}, {"ok", 7}}));
  EXPECT_EQ(s->getInt("big", -1), -1);
  for (const char* key : {"'big'", "'small'", "'text'", "'real'", "'blob'"}) EXPECT_TRUE(hasError(log, key)) << key;
  EXPECT_TRUE(corruptFiles().empty());
  s->setInt("big", 5);  // the game's next write replaces the bad value
  s.reset();
  EXPECT_EQ(open()->getInt("big", -1), 5);
}

TEST_F(SqliteStore, DataDirectoryThatCannotBeMadeKeepsValuesForTheRun) {
  // A plain file where a parent directory is needed stops the directory being made even for root,
  // which permissions would not.
  std::ofstream(dir / "file") << "x";
  eng::LogCapture log;
  auto s = platform::openSettingsStore((dir / "file" / "data").string());
  EXPECT_TRUE(hasError(log, "progress is kept for this run only"));
  s->setInt("LEVEL_EASY", 3);
  EXPECT_EQ(s->getInt("LEVEL_EASY", 0), 3);

  log.clear();
  platform::openSettingsStore("")->setInt("x", 1);
  EXPECT_TRUE(hasError(log, "no data directory"));
}

TEST_F(SqliteStore, ADataDirectoryPathTooLongForTheStoreSaysSo) {
  fs::path deep = dir;
  // Six names of 120 bytes: each is short enough for a file name, but together they pass 720
  // bytes, so it is the whole path that is too long.
  for (int i = 0; i < 6; ++i) deep /= std::string(120, 'a' + i);
  eng::LogCapture log;
  auto s = platform::openSettingsStore(deep.string());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(hasError(log, "is too long for the store")) << log.lines()[0].text;
  EXPECT_TRUE(hasError(log, "progress is kept for this run only"));
  s->setInt("LEVEL_EASY", 1);
  EXPECT_EQ(s->getInt("LEVEL_EASY", 0), 1);
}

// A directory entry where the journal must go makes every commit fail, even for root.
TEST_F(SqliteStore, FailedWriteIsLoggedAndKeptInMemory) {
  auto s = open();
  s->setInt("LEVEL_EASY", 1);
  fs::create_directory(dir / "settings.db-journal");
  eng::LogCapture log;
  s->setInt("LEVEL_EASY", 2);
  EXPECT_TRUE(hasError(log, "could not store 'LEVEL_EASY'"));
  EXPECT_EQ(s->getInt("LEVEL_EASY", 0), 2);
  EXPECT_EQ(s->all().at("LEVEL_EASY"), 2);
  // The store is closed while the journal's place is still taken, so it gets no chance to write
  // the 2 late. The reopened file must hold the 1.
  s.reset();
  fs::remove(dir / "settings.db-journal");
  EXPECT_EQ(open()->getInt("LEVEL_EASY", 0), 1);  // the committed value is intact
}

// As a read-only directory looks even to root: no journal can be created beside
// the file (here a dangling link into a missing folder), so it is served read-only.
TEST_F(SqliteStore, UnwritableStoreServesItsValuesAndIsNotMovedAside) {
  open()->setInt("LEVEL_HARD", 6);
  std::string before = readBytes(db);
  // The link's target lies in a folder that does not exist, so creating a journal through it
  // fails, while reading the store needs none.
  fs::create_symlink(dir / "missing" / "journal", dir / "settings.db-journal");
  eng::LogCapture log;
  {
    auto s = open();
    EXPECT_TRUE(hasError(log, "changes are kept for this run only"));
    EXPECT_EQ(s->getInt("LEVEL_HARD", 0), 6);
    log.clear();
    // Both an existing key and a new one must work from memory. The file is compared byte for byte
    // after the store is closed, so a write at closing would show too.
    s->setInt("LEVEL_HARD", 7);
    s->setInt("new", 1);
    EXPECT_EQ(s->getInt("LEVEL_HARD", 0), 7);
    EXPECT_EQ(s->getInt("new", 0), 1);
    EXPECT_TRUE(log.lines().empty());  // said once, at open
  }
  EXPECT_TRUE(corruptFiles().empty());
  EXPECT_EQ(readBytes(db), before);
}

TEST_F(SqliteStore, ReadOnlyOpenNeverWrites) {
  {
    auto s = open();
    s->setInt("a", 1);
    s->openTable("consent")->setInt("c", 2);
  }
  std::string before = readBytes(db);
  auto r = platform::SqliteSettingsStore::open(db.string(), true);
  ASSERT_EQ(r.status, platform::SqliteSettingsStore::OpenStatus::Ok) << r.reason;
  EXPECT_TRUE(r.store->readOnly());
  // A write on a read-only store is not an error: it changes what this store answers, and the file
  // stays as it was.
  r.store->setInt("a", 5);
  EXPECT_EQ(r.store->getInt("a", 0), 5);
  auto consent = r.store->openTable("consent");
  EXPECT_EQ(consent->getInt("c", 0), 2);
  // Asking for a table that does not exist gives an empty one and must not create it, as the
  // comparison below would notice.
  EXPECT_TRUE(r.store->openTable("never_made")->all().empty());
  // Both the store and the table opened from it are let go before the bytes are compared.
  r.store.reset();
  consent.reset();
  EXPECT_EQ(readBytes(db), before);
}

TEST_F(SqliteStore, ReadOnlyDirectory) {
  open()->setInt("LEVEL_NORMAL", 2);
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  // Root may write whatever the mode says, so the test first tries to create a file and skips if
  // that works.
  if (std::ofstream(dir / "probe")) GTEST_SKIP() << "permissions do not stop writes here (running as root)";
  eng::LogCapture log;
  auto s = open();
  EXPECT_TRUE(hasError(log, "changes are kept for this run only"));
  EXPECT_EQ(s->getInt("LEVEL_NORMAL", 0), 2);
  s->setInt("LEVEL_NORMAL", 3);
  EXPECT_EQ(s->getInt("LEVEL_NORMAL", 0), 3);
  s.reset();
  EXPECT_TRUE(corruptFiles().empty());
  // With writing allowed again the file still says 2: the 3 lived in memory and went with the
  // store.
  chmod(dir.c_str(), 0755);
  EXPECT_EQ(open()->getInt("LEVEL_NORMAL", 0), 2);
}

TEST_F(SqliteStore, TablesAreSeparateAndNamesChecked) {
  {
    auto s = open();
    s->setInt("LEVEL_EASY", 1);
    auto consent = s->openTable("consent");
    consent->setInt("LEVEL_EASY", 9);
    consent->setInt("decision", 2);
    // The same key with 1 here and 9 in consent shows that the tables do not share values.
    EXPECT_EQ(s->all(), (Map{{"LEVEL_EASY", 1}}));
    eng::LogCapture log;
    for (const char* bad : {"settings\"; DROP TABLE settings; --", "sqlite_master", "", "a b"}) {
      auto t = s->openTable(bad);
      t->setInt("x", 1);  // a store in memory, nothing written
    }
    // One line for each of the four refused names, and none for the writes that follow.
    EXPECT_EQ(log.lines().size(), 4u);
  }
  auto s = open();
  EXPECT_EQ(s->all(), (Map{{"LEVEL_EASY", 1}}));
  EXPECT_EQ(s->openTable("consent")->all(), (Map{{"LEVEL_EASY", 9}, {"decision", 2}}));
}

// Kill a writer at arbitrary moments: every reopen must find a sound file holding
// a committed value (the last acknowledged one, or the one in flight).
TEST_F(SqliteStore, KillDuringWritesLeavesOnlyCommittedValues) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      auto s = platform::openSettingsStore(dir.string());
      // The directory is kept from round to round, so each child counts on from what the killed
      // one before it left.
      int start = s->getInt("counter", 0);
      for (int i = start + 1; i < start + 100000; ++i) {
        // The order matters: counter first, then the other key, then the report to the parent. So
        // no stored value can be above counter, and a reported number is already committed.
        s->setInt("counter", i);
        s->setInt("k" + std::to_string(i % 7), i);
        if (write(fds[1], &i, sizeof i) != sizeof i) break;
      }
      _exit(0);
    }
    // The parent must drop its own copy of the write end, or the loop that drains the pipe after
    // the kill would never see its end.
    close(fds[1]);
    int acked = 0, v = 0;
    // Waits for 5, 18, 31 and so on up to 70 reports, so the rounds are killed at different
    // points.
    const int wanted = 5 + round * 13;
    for (int n = 0; n < wanted && read(fds[0], &v, sizeof v) == sizeof v; ++n) acked = v;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &v, sizeof v) == sizeof v) acked = v;
    close(fds[0]);

    eng::LogCapture log;
    auto s = open();
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    int counter = s->getInt("counter", -1);
    // With 17 as the last report, the file may hold 17, or 18 if the child was killed between that
    // commit and its report. Less would be a lost commit; more is impossible, as the pipe has been
    // drained.
    EXPECT_GE(counter, acked);
    EXPECT_LE(counter, acked + 1);
    for (const auto& [key, value] : s->all()) EXPECT_LE(value, counter) << key;
  }
  EXPECT_TRUE(corruptFiles().empty());
}

// A batch is one commit: killed inside it, the file holds none of its writes;
// ended, all of them. Writes that change nothing never touch the file.
TEST_F(SqliteStore, ABatchIsCommittedWholeOrNotAtAll) {
  open()->setInt("LEVEL_EASY", 4);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    auto s = platform::openSettingsStore(dir.string());
    s->beginBatch();
    s->setInt("LEVEL_EASY", 5);
    s->setInt("LEVEL_EASY4", 3);
    char c = 1;
    // Sent with the batch still open; pause() then keeps it open until the kill, so the child
    // never reaches an endBatch().
    if (write(fds[1], &c, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(fds[1]);
  char c = 0;
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  close(fds[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);

  eng::LogCapture log;
  {
    auto s = open();
    EXPECT_EQ(s->all(), (Map{{"LEVEL_EASY", 4}}));
    s->beginBatch();
    s->setInt("LEVEL_EASY", 5);
    s->beginBatch();  // nested: joins the outer batch
    s->setInt("LEVEL_EASY4", 3);
    s->endBatch();
    // A second connection sees what is committed: after the inner endBatch() still the old value,
    // after the outer one both new ones.
    EXPECT_EQ(platform::SqliteSettingsStore::open(db.string(), true).store->all(), (Map{{"LEVEL_EASY", 4}}));
    s->endBatch();
    EXPECT_EQ(platform::SqliteSettingsStore::open(db.string(), true).store->all(),
              (Map{{"LEVEL_EASY", 5}, {"LEVEL_EASY4", 3}}));

    const std::string before = readBytes(db);
    s->beginBatch();
    s->setInt("LEVEL_EASY", 5);
    s->setInt("LEVEL_EASY4", 3);
    s->endBatch();
    s->setInt("LEVEL_EASY", 5);
    EXPECT_EQ(readBytes(db), before);  // not even the change counter moved
  }
  EXPECT_TRUE(log.lines().empty());
}

// A batch that cannot be written is rolled back whole, said once, and kept in memory.
TEST_F(SqliteStore, AFailedBatchLeavesTheFileAsItWas) {
  auto s = open();
  s->setInt("LEVEL_EASY", 1);
  s->setInt("LEVEL_EASY0", 2);
  fs::create_directory(dir / "settings.db-journal");
  eng::LogCapture log;
  s->beginBatch();
  s->setInt("LEVEL_EASY", 2);
  s->setInt("LEVEL_EASY1", 3);
  s->endBatch();
  // One line for the whole batch, not one for each of its keys.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(hasError(log, "written with the next save that succeeds"));
  EXPECT_EQ(s->all(), (Map{{"LEVEL_EASY", 2}, {"LEVEL_EASY0", 2}, {"LEVEL_EASY1", 3}}));
  fs::remove(dir / "settings.db-journal");
  // The obstacle is gone, but nothing has been saved since, so the file still holds the state
  // before the batch. LEVEL_EASY1 is absent, which shows no part of it got through.
  EXPECT_EQ(platform::SqliteSettingsStore::open(db.string(), true).store->all(),
            (Map{{"LEVEL_EASY", 1}, {"LEVEL_EASY0", 2}}));
  // Values that never reached the file are written again, even when unchanged.
  s->setInt("LEVEL_EASY", 2);
  s->setInt("LEVEL_EASY1", 3);
  s.reset();
  EXPECT_EQ(open()->all(), (Map{{"LEVEL_EASY", 2}, {"LEVEL_EASY0", 2}, {"LEVEL_EASY1", 3}}));
}

// Saves that fail for a while (a full disk, another program reading the file past the
// busy wait) keep their keys, and the next save that succeeds writes all of them.
TEST_F(SqliteStore, KeysOfAFailedSaveGoWithTheNextSaveThatSucceeds) {
  struct Case {
    const char* name;
    bool reader;  // else the journal's place is taken
    bool nextIsBatch;
  } cases[] = {{"no room for the journal, then a win", false, true},
               {"no room for the journal, then one key", false, false},
               {"a reader past the busy wait, then a win", true, true}};
  // One batch of three keys: level 2 writes LEVEL_EASY, LEVEL_EASY1 and BEST_TIME_EASY1. That is
  // where the "3 keys wait" below comes from.
  auto win = [](eng::SettingsStore& s, int level, int ms) {
    s.beginBatch();
    s.setInt("LEVEL_EASY", level);
    s.setInt("LEVEL_EASY" + std::to_string(level - 1), 3);
    s.setInt("BEST_TIME_EASY" + std::to_string(level - 1), ms);
    s.endBatch();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto s = open();
    win(*s, 1, 5000);
    sqlite3* reader = nullptr;
    if (c.reader) {
      ASSERT_EQ(sqlite3_open(db.c_str(), &reader), SQLITE_OK);
      // The SELECT takes a shared lock, and the open transaction keeps it until COMMIT; a writer
      // can then not finish its commit.
      ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM settings;", nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
      fs::create_directory(dir / "settings.db-journal");
    }
    eng::LogCapture log;
    win(*s, 2, 6000);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(hasError(log, "3 keys wait")) << log.lines()[0].text;
    if (reader) {
      sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(reader);
    } else {
      fs::remove(dir / "settings.db-journal");
    }
    Map expected = s->all();
    if (c.nextIsBatch) {
      win(*s, 3, 7000);
    } else {
      s->setInt("Hint_Count", 2);
    }
    expected = s->all();
    // The first win leaves 3 keys and the second adds 2. A third win adds 2 more, making 7, and
    // the single key makes 6. The file must match memory in full, so the waiting keys went along.
    EXPECT_EQ(expected.size(), c.nextIsBatch ? 7u : 6u);
    EXPECT_EQ(platform::SqliteSettingsStore::open(db.string(), true).store->all(), expected);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

// Overwrites page `page` (1-based) of the file with bytes no page can hold.
void damagePage(const fs::path& file, int page) {
  // Opened for reading and writing, since opening for output alone would empty the file. Page 3
  // starts at byte 8192, which holds for pages of 4096 bytes.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
  const std::string junk(4096, '\xff');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Looks up the page where a table's or an index's b-tree starts, so damage can be aimed at it.
// Returns 0 when the name is not in the schema.
int rootPage(const fs::path& file, const std::string& name) {
  sqlite3* h = nullptr;
  sqlite3_open(file.c_str(), &h);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const int page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  sqlite3_close(h);
  return page;
}

// A damaged file still gives up every value it can read before it is moved aside:
// past a damaged index (the table's own pages read NOT INDEXED) and past another
// table's damaged page.
TEST_F(SqliteStore, ADamagedFileKeepsEveryValueItCanStillRead) {
  struct Case {
    const char* damaged;  // the page overwritten: the root of this b-tree
    // Damage to the index of settings leaves the rows of both tables readable. Damage to the root
    // of consent loses that table, while settings must come through whole.
    bool consentKept;
  } cases[] = {{"sqlite_autoindex_settings_1", true}, {"consent", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damaged);
    TearDown();
    SetUp();
    Map progress;
    {
      auto s = open();
      for (int i = 0; i < 20; ++i) progress["LEVEL_EASY" + std::to_string(i)] = i % 3 + 1;
      progress["LEVEL_EASY"] = 20;
      for (const auto& [k, v] : progress) s->setInt(k, v);
      s->openTable("consent")->setInt("decision", 2);
    }
    const int page = rootPage(db, c.damaged);
    // 0 means the name was not found, and page 1 holds the file header and the schema, so damage
    // there would be another case altogether.
    ASSERT_GT(page, 1);
    damagePage(db, page);
    eng::LogCapture log;
    {
      auto s = open();
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(hasError(log, "is unreadable")) << log.lines()[0].text;
      EXPECT_TRUE(hasError(log, "moved aside as settings.db.corrupt-")) << log.lines()[0].text;
      EXPECT_EQ(s->all(), progress);
      EXPECT_EQ(s->openTable("consent")->all(), c.consentKept ? (Map{{"decision", 2}}) : Map{});
    }
    log.clear();
    EXPECT_EQ(open()->all(), progress);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(corruptFiles().size(), 1u);
  }
}

// A fresh store replacing a wrong one is built under settings.db.new and renamed over
// it; what a run killed on the way leaves is finished or dropped at the next start.
TEST_F(SqliteStore, AReplacementCutShortIsFinishedOrDropped) {
  // The same two settings as text and, below, as integers, so one expected map serves for all
  // three cases.
  const std::string wrongShape =
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
      "INSERT INTO settings VALUES('LEVEL_EASY', '3'), ('Hint_Count', '1');";
  const std::string good =
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
      "INSERT INTO settings VALUES('LEVEL_EASY', 3), ('Hint_Count', 1);";
  // The cases capture this and the fixture's paths by reference, so they use the directory SetUp()
  // made just before make() runs.
  fs::path next;  // in the directory of each case
  struct Case {
    const char* name;
    std::function<void()> make;
    size_t errorLines;
  } cases[] = {
      {"killed after the old file was moved aside",
       [&] {
         // No settings.db exists here, just a complete replacement waiting to be renamed.
         // Finishing that is no fault, so no error is expected.
         sql(next, good);
         std::ofstream(dir / "settings.db.corrupt-20260101T000000Z") << "old";
       },
       0},
      {"killed while the replacement was built",
       [&] {
         // The old store is still in place and the replacement is junk with a junk journal. Both
         // must be dropped and the replacement built afresh from the old store, with its usual one
         // error.
         sql(db, wrongShape);
         std::ofstream(next, std::ios::binary) << std::string(1000, '\x01');
         std::ofstream(dir / "settings.db.new-journal", std::ios::binary) << std::string(600, '\x02');
       },
       1},
      {"a stray replacement beside a sound store",
       [&] {
         // The sound store wins: the 9 in the leftover must not replace its 3.
         sql(db, good);
         sql(next,
             "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
             "INSERT INTO settings VALUES('LEVEL_EASY', 9);");
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    next = dir / "settings.db.new";
    c.make();
    eng::LogCapture log;
    {
      auto s = open();
      size_t errors = 0;
      // Counts Error lines alone; lines of other levels are allowed here.
      for (const auto& line : log.lines()) errors += line.level == eng::LogLevel::Error;
      EXPECT_EQ(errors, c.errorLines);
      EXPECT_EQ(s->all(), (Map{{"Hint_Count", 1}, {"LEVEL_EASY", 3}}));
      s->setInt("LEVEL_EASY", 4);
    }
    // Leftovers must be gone after one start, or an old replacement could be picked up by a later
    // one.
    EXPECT_FALSE(fs::exists(next));
    EXPECT_FALSE(fs::exists(dir / "settings.db.new-journal"));
    EXPECT_EQ(open()->all(), (Map{{"Hint_Count", 1}, {"LEVEL_EASY", 4}}));
  }
}

// Killed at moments spread over the whole replacement of a wrong shape, the next
// start always finds every value.
TEST_F(SqliteStore, KilledWhileAWrongShapeIsReplacedNothingIsLost) {
  Map progress;
  std::string make = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
  for (int i = 0; i < 20; ++i) {
    progress["LEVEL_NORMAL" + std::to_string(i)] = i % 3 + 1;
    make +=
        "INSERT INTO settings VALUES('LEVEL_NORMAL" + std::to_string(i) + "', '" + std::to_string(i % 3 + 1) + "');";
  }
  // How long one replacement takes here sets the kill moments (the test asserts no time).
  sql(db, make);
  auto t0 = std::chrono::steady_clock::now();
  {
    eng::LogCapture quiet;
    open();
  }
  const auto span = std::chrono::steady_clock::now() - t0;
  for (int k = 0; k <= 15; ++k) {
    SCOPED_TRACE(k);
    TearDown();
    SetUp();
    sql(db, make);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      eng::LogCapture quiet;
      platform::openSettingsStore(dir.string());
      _exit(0);
    }
    // Steps of a twelfth of the measured time: k = 0 kills at once, 12 after one full span, and 15
    // after a quarter more, when the replacement has usually finished.
    std::this_thread::sleep_for(span * k / 12);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    eng::LogCapture log;
    // The log is not checked, since whether an error appears depends on how far the child got. The
    // values must be there whichever file the kill left them in.
    EXPECT_EQ(open()->all(), progress);
    EXPECT_FALSE(fs::exists(dir / "settings.db.new"));
  }
}

// settings.db must be a file: a named pipe would block the start for ever.
TEST_F(SqliteStore, ASettingsPathThatIsNotAFileIsNamedAndLeftAlone) {
  struct Case {
    const char* kind;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TearDown();
    SetUp();
    c.make(db);
    eng::LogCapture log;
    alarm(20);  // a blocked open ends the test run instead of hanging it
    auto s = open();
    // Cancels the alarm, which would otherwise end the process during a later case or test.
    alarm(0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(hasError(log, std::string("is ") + c.kind + ", not a file")) << log.lines()[0].text;
    s->setInt("LEVEL_EASY", 1);
    EXPECT_EQ(s->getInt("LEVEL_EASY", 0), 1);
    // symlink_status looks at the entry itself and not through the link, so this shows that the
    // link was left in place.
    EXPECT_TRUE(fs::exists(fs::symlink_status(db)));
    EXPECT_TRUE(corruptFiles().empty());
  }
}

// A data directory renamed under the running game: the error says so (SQLite alone
// would say "attempt to write a readonly database"), and the keys wait for its return.
TEST_F(SqliteStore, ADataDirectoryRenamedUnderTheGameSaysSo) {
  const fs::path data = dir / "data", moved = dir / "moved";
  // The directory does not exist yet, so the store has to make it. It lies one level below the
  // fixture's, which leaves room to rename it.
  auto s = platform::openSettingsStore(data.string());
  s->setInt("LEVEL_EASY", 1);
  fs::rename(data, moved);
  eng::LogCapture log;
  s->setInt("LEVEL_EASY", 2);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(hasError(log, "was renamed or removed while the game ran")) << log.lines()[0].text;
  EXPECT_FALSE(hasError(log, "readonly"));
  fs::rename(moved, data);
  // Writing another key must also bring the waiting LEVEL_EASY to the file, once the directory is
  // back under its old name.
  s->setInt("Hint_Count", 2);
  EXPECT_EQ(platform::SqliteSettingsStore::open((data / "settings.db").string(), true).store->all(),
            (Map{{"Hint_Count", 2}, {"LEVEL_EASY", 2}}));
}

}  // namespace
