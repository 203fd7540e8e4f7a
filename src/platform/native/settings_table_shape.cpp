/*
 * Checks that a settings table has the expected key and value columns, and salvages integer rows
 * from a database file. The two entry points are independent: the first inspects the schema over a
 * connection the caller owns and describes the first mismatch, the second opens the file itself,
 * read-only, and skips rows it cannot use. Both read text columns through one helper.
 */
#include "platform/native/settings_table_shape.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string upper(std::string s) {
  // The unsigned char cast matters: toupper is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool sameName(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

// SQLite's column affinity from a declared type.
std::string affinity(const std::string& declared) {
  const std::string t = upper(declared);
  // The order of these tests decides mixed names: "FLOATING POINT" contains INT and so yields
  // INTEGER, not REAL.
  if (t.find("INT") != std::string::npos) return "INTEGER";
  if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos || t.find("TEXT") != std::string::npos)
    return "TEXT";
  if (t.empty() || t.find("BLOB") != std::string::npos) return "BLOB";
  if (t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos || t.find("DOUB") != std::string::npos)
    return "REAL";
  return "NUMERIC";
}

std::string text(sqlite3_stmt* st, int col) {
  // Fetched before the byte count, so that the count describes this UTF-8 text. Using the count
  // keeps embedded zero bytes, and NULL becomes an empty string.
  const unsigned char* t = sqlite3_column_text(st, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(st, col)))
           : std::string();
}

bool integerText(const std::string& s, int& out) {
  // Eleven characters fit "-2147483648", the longest int, and keep strtoll far from overflow. Only
  // digits after an optional minus pass: "007" gives 7, while "+5" and "5.0" are refused and leave
  // `out` untouched.
  if (s.empty() || s.size() > 11) return false;
  std::size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (std::size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// `pk` is the column's place in the primary key counted from 1, or 0 when it is not part of it.
struct Column {
  std::string name, type;
  int pk = 0;
};

}  // namespace

// An empty result means no mismatch was found, which includes a table that does not exist and a
// query that could not be prepared.
std::string settingsTableShapeProblem(sqlite3* db, const std::string& table) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &st, nullptr) !=
      SQLITE_OK)
    return "";  // the open itself reports an unreadable schema
  sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  std::string type;
  if (sqlite3_step(st) == SQLITE_ROW) type = text(st, 0);
  sqlite3_finalize(st);
  if (type.empty()) return "";
  if (type != "table") return "'" + table + "' is a " + type + ", not a table";

  std::vector<Column> columns;
  const std::string sql = "PRAGMA table_info(\"" + table + "\")";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return "";
  while (sqlite3_step(st) == SQLITE_ROW) columns.push_back({text(st, 1), text(st, 2), sqlite3_column_int(st, 5)});
  sqlite3_finalize(st);

  std::string names;
  for (const Column& c : columns) names += (names.empty() ? "" : ", ") + c.name;
  if (columns.size() != 2 || !sameName(columns[0].name, "key") || !sameName(columns[1].name, "value"))
    return "its columns are (" + names + "), not (key, value)";
  const Column& key = columns[0];
  const Column& value = columns[1];
  if (affinity(key.type) != "TEXT")
    return "column key is " + (key.type.empty() ? std::string("untyped") : key.type) + ", not TEXT";
  if (affinity(value.type) != "INTEGER")
    return "column value is " + (value.type.empty() ? std::string("untyped") : value.type) + ", not INTEGER";
  // A key over both columns is refused too, since value would then have a non-zero `pk`.
  if (key.pk != 1 || value.pk != 0) return "its primary key is not the column key";
  return "";
}

std::map<std::string, int> readableIntegerRows(const std::string& path, const std::string& table) {
  std::map<std::string, int> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed.
    sqlite3_close_v2(db);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  const std::string sql = "SELECT key, value FROM \"" + table + "\"";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (sqlite3_column_type(st, 0) != SQLITE_TEXT) continue;
      int v = 0;
      const int type = sqlite3_column_type(st, 1);
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(st, 1);
        // Out-of-range numbers are dropped, as the cast would otherwise change their value.
        if (n < INT_MIN || n > INT_MAX) continue;
        v = static_cast<int>(n);
      } else if (type != SQLITE_TEXT || !integerText(text(st, 1), v)) {
        continue;
      }
      // If a key occurs twice, the row read later wins.
      rows[text(st, 0)] = v;
    }
  }
  // Also reached when the prepare failed: the statement is then null, which finalize accepts.
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  return rows;
}

}  // namespace platform
