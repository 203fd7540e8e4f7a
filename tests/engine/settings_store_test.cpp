/*
 * Checks the in-memory settings store, the replaceable global store and the rule for table names.
 * Values are integers looked up by string key, with the caller's default returned for a missing
 * key. A table opened from a store is a store of its own, used through the same calls.
 */
#include "engine/settings_store.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

TEST(SettingsStore, MemoryStoreReadsDefaultsAndKeepsWrites) {
  eng::MemorySettingsStore store;
  EXPECT_EQ(store.getInt("a", 42), 42);
  EXPECT_FALSE(store.hasKey("a"));
  store.setInt("a", 1);
  store.setInt("a", -5);
  // A stored 0 still counts as a present key.
  store.setInt("b", 0);
  EXPECT_EQ(store.getInt("a", 42), -5);
  EXPECT_TRUE(store.hasKey("b"));
  EXPECT_EQ(store.all(), (std::map<std::string, int>{{"a", -5}, {"b", 0}}));
}

TEST(SettingsStore, GlobalStoreCanBeReplacedAndReset) {
  auto owned = std::make_unique<eng::MemorySettingsStore>();
  // Ownership moves into the global below, so the plain pointer is kept to compare identity.
  eng::SettingsStore* raw = owned.get();
  eng::setSettings(std::move(owned));
  eng::settings().setInt("x", 3);
  EXPECT_EQ(&eng::settings(), raw);
  eng::setSettings(nullptr);  // a fresh, empty memory store
  EXPECT_FALSE(eng::settings().hasKey("x"));
}

TEST(SettingsStore, TablesOfAMemoryStoreAreSeparate) {
  eng::MemorySettingsStore store;
  auto table = store.openTable("consent");
  table->setInt("decision", 2);
  EXPECT_FALSE(store.hasKey("decision"));
  EXPECT_EQ(table->getInt("decision", 0), 2);
}

TEST(SettingsStore, TableNamesAreChecked) {
  struct Case {
    const char* name;
    bool valid;
  };
  // A name starts with a letter. The prefix sqlite_ is refused in either case, while sqlitex
  // passes because it lacks the underscore.
  const Case cases[] = {
      {"consent", true},    {"Ads_2", true},     {"", false},         {"2ads", false},   {"_x", false},  {"a b", false},
      {"a\"; DROP", false}, {"sqlite_x", false}, {"SQLite_x", false}, {"sqlitex", true}, {"ünï", false},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::isValidTableName(c.name), c.valid) << c.name;
  // The longest accepted name has 64 characters.
  EXPECT_TRUE(eng::isValidTableName(std::string(64, 'a')));
  EXPECT_FALSE(eng::isValidTableName(std::string(65, 'a')));

  eng::LogCapture log;
  eng::MemorySettingsStore store;
  // A refused name still yields a store, so callers need no null check, and the refusal shows up
  // as one log line.
  EXPECT_NE(store.openTable("bad name"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
