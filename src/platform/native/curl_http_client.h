#pragma once
// libcurl's multi interface behind eng::HttpClient: transfers advance in poll(),
// once per frame on the main thread, with no threads or blocking waits of ours. libcurl
// is loaded by the first request (curl_api.h); without it every download fails.
#include <map>
#include <memory>

#include "engine/http.h"
#include "platform/native/curl_api.h"

namespace platform {

class CurlHttpClient : public eng::HttpClient {
 public:
  CurlHttpClient();            // libcurl is loaded by the first request, not here
  ~CurlHttpClient() override;  // unfinished requests fail with "cancelled"
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void poll() override;
  std::size_t pending() const override { return transfers_.size(); }

 protected:
  void start(std::shared_ptr<eng::HttpRequest> request) override;

 private:
  struct Transfer;
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* transfer);
  void finish(CURL* easy, CURLcode result);
  bool started();  // libcurl loaded and the multi handle made (tried once)

  const CurlApi* curl_ = nullptr;
  CURLM* multi_ = nullptr;
  bool startFailed_ = false;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
  bool performFailed_ = false;  // logged once
};

}  // namespace platform
