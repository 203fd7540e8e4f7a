#include "platform/web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace {

// Strings handed back to C++ are malloc'ed here and freed by the caller.
// clang-format off
// Readable, never written: a full storage still gives back all it holds.
EM_JS(int, corridors_storage_available, (), {
  try {
    window.localStorage.getItem('corridors/.probe');
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(char*, corridors_storage_get, (const char* key), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    // Null is kept for a missing key: a stored empty text still gets a one-byte buffer, so the two
    // stay apart.
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// Null on success, else the browser's reason ("stopped": the game moved to another tab,
// which owns the storage now). A null value removes the key.
// clang-format off
EM_JS(char*, corridors_storage_set, (const char* key, const char* value), {
  try {
    if (window.corridorsPage && window.corridorsPage.stopped) throw 'stopped';
    if (value) window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    else window.localStorage.removeItem(UTF8ToString(key));
    return 0;
  } catch (e) {
    var s = String((e && e.name) || e);
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  }
});
// clang-format on

// A JSON object of the matching entries.
// clang-format off
EM_JS(char*, corridors_storage_entries, (const char* prefix), {
  var out = {};
  try {
    var pre = UTF8ToString(prefix);
    var ls = window.localStorage;
    for (var i = 0; i < ls.length; ++i) {
      var k = ls.key(i);
      // Searching backwards from index 0 can match only at the start, so this tests the prefix:
      // with "a/", the key "a/b" becomes "b" and "x/a/b" is passed over.
      if (k !== null && k.lastIndexOf(pre, 0) === 0) out[k.substring(pre.length)] = ls.getItem(k);
    }
  } catch (e) {
  }
  var s = JSON.stringify(out);
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// clang-format on

std::string take(char* p) {
  // Null gives an empty string, and free() accepts null. The pointer is dead afterwards, so each
  // buffer is taken once.
  std::string s = p ? p : "";
  std::free(p);
  return s;
}

}  // namespace

namespace eng::web {

bool BrowserStorage::available() { return corridors_storage_available() != 0; }

bool BrowserStorage::get(const std::string& key, std::string& value) {
  char* p = corridors_storage_get(key.c_str());
  if (!p) return false;
  value = take(p);
  return true;
}

bool BrowserStorage::set(const std::string& key, const std::string& value, std::string& error) {
  char* p = corridors_storage_set(key.c_str(), value.c_str());
  if (!p) return true;
  error = take(p);
  // Keeps a failed write from reporting an empty reason.
  if (error.empty()) error = "refused";
  return false;
}

bool BrowserStorage::remove(const std::string& key) {
  char* p = corridors_storage_set(key.c_str(), nullptr);
  std::free(p);
  return !p;
}

std::map<std::string, std::string> BrowserStorage::entries(const std::string& prefix) {
  std::map<std::string, std::string> out;
  // The false turns off parse exceptions; unreadable text gives a discarded value, which fails the
  // object test below and yields an empty map.
  nlohmann::json j = nlohmann::json::parse(take(corridors_storage_entries(prefix.c_str())), nullptr, false);
  if (!j.is_object()) return out;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
  return out;
}

}  // namespace eng::web
