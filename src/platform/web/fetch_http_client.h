#pragma once
// emscripten_fetch behind eng::HttpClient. The browser runs the transfers; its callbacks
// only record what happened, and poll() (once per frame) finishes the requests, so the
// game sees results at the same point of a frame as with the native client.
//
// The same limits as natively: a connect time-out (no response headers yet), a time-out
// for the whole request and a body limit, checked while the body arrives. The browser
// follows redirects itself and fetches only http(s); cross-origin addresses need CORS.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/http.h"

struct emscripten_fetch_t;

namespace eng::web {

class FetchHttpClient : public HttpClient {
 public:
  FetchHttpClient();
  ~FetchHttpClient() override;  // unfinished requests fail with "cancelled"
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  void poll() override;
  std::size_t pending() const override { return transfers_.size(); }

 protected:
  void start(std::shared_ptr<HttpRequest> request) override;

 private:
  struct Transfer;
  static void onSuccess(emscripten_fetch_t* fetch);
  static void onError(emscripten_fetch_t* fetch);
  static void onProgress(emscripten_fetch_t* fetch);
  static void close(Transfer& t);

  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace eng::web
