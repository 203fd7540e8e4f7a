#pragma once
// The libcurl functions the HTTP client uses, as one table, filled from libcurl.so.4 when
// the first download starts: libcurl brings in the whole TLS stack (a few MiB of mapped
// libraries), which a run that never downloads should not carry.
#include <string>

#include <curl/curl.h>

namespace platform {

#define CORRIDORS_CURL_FUNCTIONS(X) \
  X(global_init)                    \
  X(easy_init)                      \
  X(easy_cleanup)                   \
  X(easy_setopt)                    \
  X(easy_getinfo)                   \
  X(easy_strerror)                  \
  X(multi_init)                     \
  X(multi_cleanup)                  \
  X(multi_add_handle)               \
  X(multi_remove_handle)            \
  X(multi_perform)                  \
  X(multi_info_read)                \
  X(multi_strerror)

struct CurlApi {
#define CORRIDORS_CURL_FIELD(name) decltype(&::curl_##name) name = nullptr;
  CORRIDORS_CURL_FUNCTIONS(CORRIDORS_CURL_FIELD)
#undef CORRIDORS_CURL_FIELD
};

// The table, opened and curl_global_init'ed on the first call and kept for the process;
// null with the reason in `error` when libcurl cannot be loaded (then on every call).
const CurlApi* curlApi(std::string& error);

}  // namespace platform
