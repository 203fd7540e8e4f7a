#pragma once
// The shape settings.db must have: a table settings(key TEXT PRIMARY KEY, value INTEGER).
// A table of another shape (value TEXT, key INTEGER PRIMARY KEY, a view, other
// columns) would turn every write into text, or refuse it, for good: the store treats
// it like a damaged file, and carries over what it can still read.
#include <map>
#include <string>

struct sqlite3;

namespace platform {

// Empty when `table` is absent or of the right shape; otherwise what is wrong with
// it, in a few words ("column value is TEXT, not INTEGER"). `table` is a checked name.
std::string settingsTableShapeProblem(sqlite3* db, const std::string& table);

// The rows of `table` in the file at `path` (opened read-only) whose key is text and
// whose value is a 32-bit integer, text holding exactly one, or a whole REAL. Read past
// damaged indexes and, from both ends, around a damaged page. Empty when none can be read.
std::map<std::string, int> readableIntegerRows(const std::string& path, const std::string& table);

// Every table of the file read as readableIntegerRows does: `main` always (perhaps
// empty), the others (checked names only) when they hold a readable row.
std::map<std::string, std::map<std::string, int>> readableTables(const std::string& path, const std::string& main);

}  // namespace platform
