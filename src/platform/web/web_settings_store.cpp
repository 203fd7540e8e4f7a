/*
 * Keeps integer settings in memory and mirrors them to the browser's storage as decimal text.
 * Opening a table loads its entries once, and reads are then answered from values_ alone. A write
 * changes values_ and marks the key in unsaved_; commit pushes the marked keys out, at once or
 * when the outermost batch ends. stored_ holds the text last known to be in storage, which lets
 * commit skip unchanged keys and undo a half-finished write.
 */
#include "platform/web/web_settings_store.h"

#include <emscripten.h>

#include <climits>
#include <string>

#include "engine/log.h"
#include "platform/web/browser_storage.h"
#include "platform/web/web_page_state.h"

namespace eng::web {

bool parseStoredInt(const std::string& text, int& out) {
  // Eleven characters are the most an int needs, as in -2147483648, and the cap keeps the long
  // long sum from overflowing. On failure out is left untouched.
  if (text.empty() || text.size() > 11) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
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

namespace {

// clang-format off
EM_JS(void, corridors_page_notice, (const char* text), {
  if (window.corridorsPage && window.corridorsPage.notice) window.corridorsPage.notice(UTF8ToString(text));
});
// clang-format on

// Once a visit, whichever table met it.
void tellRefused(const std::string& key, const std::string& error) {
  bool& told = webPageState().storageRefusalTold;
  if (told) return;
  told = true;
  const bool full = error.find("Quota") != std::string::npos || error.find("QUOTA") != std::string::npos;
  logError("settings: the browser refused to store " + key + " (" + error + "); changes last for this visit");
  if (full) corridors_page_notice("Your browser's storage is full: progress from now on is not kept");
}

}  // namespace

void WebSettingsStore::load() {
  persistent_ = BrowserStorage::available();
  if (!persistent_) {
    bool& logged = webPageState().storageMissingLogged;  // once, not once per table
    if (!logged) logError("settings: the browser's storage is not available; progress lasts for this visit only");
    logged = true;
    return;
  }
  // Text that fails to parse stays in stored_ but not in values_, so the key reads as unset until
  // setInt replaces it.
  stored_ = BrowserStorage::entries(prefix_);
  for (auto& [key, text] : stored_) {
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
  values_[key] = value;
  unsaved_.insert(key);
  if (batchDepth_ == 0) commit();
}

void WebSettingsStore::endBatch() {
  // An end without a begin is ignored, and of nested batches only the one taking the depth from 1
  // to 0 writes.
  if (batchDepth_ > 0 && --batchDepth_ == 0) commit();
}

void WebSettingsStore::commit() {
  if (!persistent_ || unsaved_.empty()) return;
  std::map<std::string, const std::string*> written;  // key -> the text it replaced, null when new
  for (const std::string& key : unsaved_) {
    const std::string text = std::to_string(values_[key]);
    auto old = stored_.find(key);
    // A value that went 5, 6, 5 within a batch matches the stored text again and costs no write.
    if (old != stored_.end() && old->second == text) continue;
    std::string error;
    if (!BrowserStorage::set(prefix_ + key, text, error)) {
      std::string ignored;
      // Undo this pass: replaced keys get their old text back and new ones are removed. unsaved_
      // stays as it is, so the next commit tries them all again.
      for (auto& [k, before] : written) {
        if (before)
          BrowserStorage::set(prefix_ + k, *before, ignored);
        else
          BrowserStorage::remove(prefix_ + k);
      }
      if (error != "stopped") tellRefused(key, error);
      return;
    }
    written[key] = old == stored_.end() ? nullptr : &old->second;
  }
  // Done only after every write succeeded: the pointers in written refer to strings inside
  // stored_, which must not change during the loop.
  for (const std::string& key : unsaved_) stored_[key] = std::to_string(values_[key]);
  unsaved_.clear();
}

std::unique_ptr<SettingsStore> WebSettingsStore::openTable(const std::string& name) {
  // The store's own table is refused too, since a second store on the same prefix would hold its
  // own diverging copy.
  if (!isValidTableName(name) || name == table_) {
    logError("settings: bad table name '" + name + "'; using memory");
    return std::make_unique<MemorySettingsStore>();
  }
  std::unique_ptr<WebSettingsStore> store(new WebSettingsStore(name));
  store->load();
  return store;
}

}  // namespace eng::web
