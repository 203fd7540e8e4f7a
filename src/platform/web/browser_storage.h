#pragma once
// The page's localStorage, for the settings store and the device id. Every call is
// synchronous; a browser without usable storage (disabled, a sandboxed frame) answers
// "not available" and every write fails. A full storage is available: it reads, and
// writes that need more room fail.
#include <map>
#include <string>

namespace eng::web {

struct BrowserStorage {
  static bool available();
  // False when the key is absent or storage is unusable.
  static bool get(const std::string& key, std::string& value);
  // False when the browser refused (storage full or unusable); `error` says why.
  static bool set(const std::string& key, const std::string& value, std::string& error);
  static bool remove(const std::string& key);
  // Every entry whose key starts with `prefix`, the prefix taken off.
  static std::map<std::string, std::string> entries(const std::string& prefix);
};

}  // namespace eng::web
