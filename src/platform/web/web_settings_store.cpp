/*
 * Keeps integer settings in a map and writes each change through to the browser's storage. Opening
 * a table loads its entries once; reads then touch only the map, and a failed write still leaves
 * the new value there for the visit. Each table has its own key prefix, so tables do not see each
 * other's keys.
 */
#include "platform/web/web_settings_store.h"

#include <climits>
#include <string>

#include "engine/log.h"
#include "platform/web/browser_storage.h"

namespace eng::web {

bool parseStoredInt(const std::string& text, int& out) {
  // Eleven characters hold the longest valid value, -2147483648, and keep the sum below far from
  // overflowing a long long.
  if (text.empty() || text.size() > 11) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  // A lone minus sign has no digits to read.
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (text[0] == '-') v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

WebSettingsStore::WebSettingsStore(std::string table)
    : table_(std::move(table)), prefix_("corridors/" + table_ + "/") {}

std::unique_ptr<WebSettingsStore> WebSettingsStore::open() {
  std::unique_ptr<WebSettingsStore> store(new WebSettingsStore("settings"));
  store->load();
  return store;
}

void WebSettingsStore::load() {
  persistent_ = BrowserStorage::available();
  if (!persistent_) {
    static bool logged = false;  // once, not once per table
    if (!logged) logError("settings: the browser's storage is not available; progress lasts for this visit only");
    logged = true;
    return;
  }
  for (auto& [key, text] : BrowserStorage::entries(prefix_)) {
    int v = 0;
    if (parseStoredInt(text, v))
      values_[key] = v;
    else
      logError("settings: stored value of " + key + " is not an integer; ignored");
  }
}

int WebSettingsStore::getInt(const std::string& key, int defaultValue) {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool WebSettingsStore::hasKey(const std::string& key) { return values_.count(key) != 0; }

void WebSettingsStore::setInt(const std::string& key, int value) {
  auto it = values_.find(key);
  // After a failed write the map may hold values the storage lacks, so from then on even an equal
  // value is written again.
  const bool unchanged = it != values_.end() && it->second == value && !writeFailed_;
  values_[key] = value;
  if (!persistent_ || unchanged) return;
  std::string error;
  if (BrowserStorage::set(prefix_ + key, std::to_string(value), error)) return;
  if (!writeFailed_)
    logError("settings: the browser refused to store " + key + " (" + error + "); changes last for this visit");
  writeFailed_ = true;
}

std::unique_ptr<SettingsStore> WebSettingsStore::openTable(const std::string& name) {
  // Opening the same table twice would give two maps over one set of entries, each blind to the
  // other's changes.
  if (!isValidTableName(name) || name == table_) {
    logError("settings: bad table name '" + name + "'; using memory");
    return std::make_unique<MemorySettingsStore>();
  }
  std::unique_ptr<WebSettingsStore> store(new WebSettingsStore(name));
  store->load();
  return store;
}

}  // namespace eng::web
