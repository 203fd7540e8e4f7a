#pragma once
// libcurl's multi interface behind eng::HttpClient: transfers advance in poll(),
// once per frame on the main thread, with no threads or blocking waits of ours.
#include <map>
#include <memory>

#include <curl/curl.h>

#include "engine/http.h"

namespace platform {

class CurlHttpClient : public eng::HttpClient {
 public:
  CurlHttpClient();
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

  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
  bool performFailed_ = false;  // logged once
};

}  // namespace platform
