/*
 * Loads libcurl at run time and fills the function table, stopping at the first failure. The
 * outcome, good or bad, is kept in a static, so later calls repeat it without trying again.
 */
#include "platform/native/curl_api.h"

#include "platform/native/shared_library.h"

namespace platform {

namespace {

struct LoadedCurl {
  CurlApi api;
  std::string error;
  bool ok = false;
};

LoadedCurl load() {
  LoadedCurl l;
  SharedLibrary lib;
  if (!lib.open("libcurl.so.4", l.error)) return l;
// For easy_init this looks up the symbol "curl_easy_init"; one missing symbol fails the whole
// load.
#define CORRIDORS_CURL_BIND(name) \
  if (!lib.bind(l.api.name, "curl_" #name, l.error)) return l;
  CORRIDORS_CURL_FUNCTIONS(CORRIDORS_CURL_BIND)
#undef CORRIDORS_CURL_BIND
  const CURLcode init = l.api.global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) {
    l.error = std::string("libcurl did not start: ") + l.api.easy_strerror(init);
    return l;
  }
  l.ok = true;
  return l;
}

}  // namespace

const CurlApi* curlApi(std::string& error) {
  static const LoadedCurl loaded = load();  // once, even with several clients on threads
  if (!loaded.ok) error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace platform
