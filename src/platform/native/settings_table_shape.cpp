#include "platform/native/settings_table_shape.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/settings_store.h"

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

// Whether `sql` holds `word` as a keyword (outside quotes and names).
bool hasKeyword(const std::string& sql, const std::string& word) {
  const std::string u = upper(sql);
  char quote = 0;
  for (std::size_t i = 0; i < u.size(); ++i) {
    const char c = u[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == '[') {
      quote = ']';
    } else if (u.compare(i, word.size(), word) == 0) {
      auto ident = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
      if ((i == 0 || !ident(u[i - 1])) && (i + word.size() == u.size() || !ident(u[i + word.size()]))) return true;
    }
  }
  return false;
}

// Rules beyond the columns change what a write does: a trigger may delete rows or
// silently drop the write (RAISE(IGNORE)), a unique index on value deletes other keys
// under INSERT OR REPLACE, a CHECK refuses values. Any of them makes the store unsafe.
std::string extraRulesProblem(sqlite3* db, const std::string& table) {
  sqlite3_stmt* st = nullptr;
  std::string problem;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'trigger' LIMIT 1", -1, &st, nullptr) ==
      SQLITE_OK) {
    if (sqlite3_step(st) == SQLITE_ROW) problem = "it holds a trigger '" + text(st, 0) + "'";
    sqlite3_finalize(st);
  }
  if (!problem.empty()) return problem;
  // Indexes of the table other than its primary key's (origin "pk").
  const std::string list = "PRAGMA index_list(\"" + table + "\")";
  if (sqlite3_prepare_v2(db, list.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (problem.empty() && sqlite3_step(st) == SQLITE_ROW)
      if (text(st, 3) != "pk") problem = "it has an index '" + text(st, 1) + "' besides its primary key";
    sqlite3_finalize(st);
  }
  if (!problem.empty()) return problem;
  const std::string fks = "PRAGMA foreign_key_list(\"" + table + "\")";
  if (sqlite3_prepare_v2(db, fks.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    if (sqlite3_step(st) == SQLITE_ROW) problem = "it has a foreign key";
    sqlite3_finalize(st);
  }
  if (!problem.empty()) return problem;
  if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1, &st,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW && hasKeyword(text(st, 0), "CHECK")) problem = "it has a CHECK constraint";
    sqlite3_finalize(st);
  }
  return problem;
}

// `pk` is the column's place in the primary key counted from 1, or 0 when it is not part of it.
struct Column {
  std::string name, type;
  int pk = 0;
};

}  // namespace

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
  if (key.pk != 1 || value.pk != 0) return "its primary key is not the column key";
  return extraRulesProblem(db, table);
}

namespace {

// A stored value as a 32-bit integer: an integer, text holding exactly one, or a
// whole number stored as REAL (2.0, as a `value REAL` column keeps it).
bool integerValue(sqlite3_stmt* st, int col, int& v) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 n = sqlite3_column_int64(st, col);
      if (n < INT_MIN || n > INT_MAX) return false;
      v = static_cast<int>(n);
      return true;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(st, col);
      if (!(d >= INT_MIN && d <= INT_MAX) || d != static_cast<double>(static_cast<long long>(d))) return false;
      v = static_cast<int>(d);
      return true;
    }
    case SQLITE_TEXT: return integerText(text(st, col), v);
    default: return false;
  }
}

// Reads rows until the end or the first damaged page; SQLITE_DONE when all were read.
// A later row of a key wins, unless `keep` (a backward scan) keeps what was read.
int readRows(sqlite3* db, const std::string& sql, std::map<std::string, int>& rows, bool keep = false) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    int v = 0;
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT || !integerValue(st, 1, v)) continue;
    if (keep)
      rows.emplace(text(st, 0), v);
    else
      rows[text(st, 0)] = v;
  }
  sqlite3_finalize(st);
  return rc;
}

std::map<std::string, int> readTable(sqlite3* db, const std::string& table) {
  std::map<std::string, int> rows;
  // NOT INDEXED: the table's own pages, so a damaged index costs nothing. A damaged
  // page of the table ends the scan; reading from the other end gets the rows after it.
  const std::string from = "SELECT key, value FROM \"" + table + "\" NOT INDEXED";
  int rc = readRows(db, from, rows);
  if (rc != SQLITE_DONE && rc != SQLITE_ERROR) readRows(db, from + " ORDER BY rowid DESC", rows, true);
  if (rc == SQLITE_ERROR && rows.empty()) readRows(db, "SELECT key, value FROM \"" + table + "\"", rows);  // a view
  return rows;
}

}  // namespace

std::map<std::string, int> readableIntegerRows(const std::string& path, const std::string& table) {
  return readableTables(path, table)[table];
}

std::map<std::string, std::map<std::string, int>> readableTables(const std::string& path, const std::string& main) {
  std::map<std::string, std::map<std::string, int>> tables;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return tables;
  }
  std::vector<std::string> names = {main};
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string name = text(st, 0);
      if (!sameName(name, main) && eng::isValidTableName(name)) names.push_back(name);
    }
    sqlite3_finalize(st);
  }
  for (const std::string& name : names) {
    auto rows = readTable(db, name);
    if (!rows.empty() || name == main) tables[name] = std::move(rows);
  }
  sqlite3_close_v2(db);
  return tables;
}

}  // namespace platform
