#include "platform/native/curl_http_client.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log.h"

namespace platform {

namespace {

constexpr long kMaxRedirects = 5;

// curl takes 0 as "no time-out"; a caller asking for 0 wants the shortest one.
long toMillis(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

struct CurlHttpClient::Transfer {
  std::shared_ptr<eng::HttpRequest> request;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

CurlHttpClient::CurlHttpClient() = default;

bool CurlHttpClient::started() {
  if (multi_ || startFailed_) return multi_ != nullptr;
  std::string why;
  curl_ = curlApi(why);
  if (curl_) multi_ = curl_->multi_init();
  if (!multi_) {
    startFailed_ = true;
    eng::logError("http: could not start libcurl" + (why.empty() ? "" : " (" + why + ")") + "; downloads will fail");
  }
  return multi_ != nullptr;
}

CurlHttpClient::~CurlHttpClient() {
  auto transfers = std::move(transfers_);
  transfers_.clear();
  for (auto& [easy, transfer] : transfers) {
    curl_->multi_remove_handle(multi_, easy);
    curl_->easy_cleanup(easy);
    transfer->request->fail("cancelled");
  }
  if (multi_) curl_->multi_cleanup(multi_);
}

std::size_t CurlHttpClient::onBody(char* data, std::size_t size, std::size_t count, void* userdata) {
  auto* t = static_cast<Transfer*>(userdata);
  const std::size_t n = size * count;
  // Stop as soon as the limit is passed rather than buffering an endless body.
  if (n > t->maxBytes - std::min(t->maxBytes, t->body.size())) {
    t->tooLarge = true;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
  }
  t->body.append(data, n);
  return n;
}

void CurlHttpClient::start(std::shared_ptr<eng::HttpRequest> request) {
  CURL* easy = started() ? curl_->easy_init() : nullptr;
  if (!easy) {
    request->fail("no network");
    return;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  const eng::HttpOptions& o = transfer->request->options();
  transfer->maxBytes = o.maxBytes;

  curl_->easy_setopt(easy, CURLOPT_URL, transfer->request->url().c_str());
  // The library is the one found at run time, which may be older than these headers: a
  // transfer it cannot hold to http and https (a redirect to file://) does not start.
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: the string forms replace the bit masks
  const bool limited = curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
                       curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
  const bool limited =
      curl_->easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)) == CURLE_OK &&
      curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)) ==
          CURLE_OK;
#endif
  if (!limited) {
    curl_->easy_cleanup(easy);
    transfer->request->fail("libcurl is too old");
    return;
  }
  curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMillis(o.connectTimeoutSeconds));
  curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMillis(o.timeoutSeconds));
  curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_->easy_setopt(easy, CURLOPT_FAILONERROR, 1L);  // an error page is not worth downloading
  // A Content-Length over the limit fails before any of the body is read
  // (0 would mean "no limit" to curl; the body callback still holds the line then).
  if (o.maxBytes > 0) curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::onBody);
  curl_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_->easy_setopt(easy, CURLOPT_USERAGENT, "Corridors/" CORRIDORS_VERSION);

  if (curl_->multi_add_handle(multi_, easy) != CURLM_OK) {
    curl_->easy_cleanup(easy);
    transfer->request->fail("no network");
    return;
  }
  transfers_.emplace(easy, std::move(transfer));
}

void CurlHttpClient::poll() {
  if (!multi_ || transfers_.empty()) return;
  int running = 0;
  const CURLMcode code = curl_->multi_perform(multi_, &running);
  if (code != CURLM_OK && !performFailed_) {
    performFailed_ = true;
    eng::logError(std::string("http: ") + curl_->multi_strerror(code));
  }
  int left = 0;
  while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
    if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
  }
}

void CurlHttpClient::finish(CURL* easy, CURLcode result) {
  auto it = transfers_.find(easy);
  if (it == transfers_.end()) return;
  std::unique_ptr<Transfer> t = std::move(it->second);
  transfers_.erase(it);
  long status = 0;
  curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_->multi_remove_handle(multi_, easy);
  curl_->easy_cleanup(easy);

  eng::HttpRequest& request = *t->request;
  const int httpStatus = static_cast<int>(status);
  switch (result) {
    case CURLE_OK: request.complete(httpStatus, std::move(t->body)); return;
    case CURLE_HTTP_RETURNED_ERROR: request.fail("HTTP " + std::to_string(httpStatus), httpStatus); return;
    case CURLE_OPERATION_TIMEDOUT: request.fail("timed out", httpStatus); return;
    case CURLE_FILESIZE_EXCEEDED: request.fail("too large", httpStatus); return;
    case CURLE_WRITE_ERROR: request.fail(t->tooLarge ? "too large" : "write error", httpStatus); return;
    case CURLE_UNSUPPORTED_PROTOCOL:  // e.g. a redirect to file://
      request.fail("unsupported scheme", httpStatus);
      return;
    case CURLE_TOO_MANY_REDIRECTS: request.fail("too many redirects", httpStatus); return;
    default:
      request.fail(t->errorText[0] ? std::string(t->errorText) : std::string(curl_->easy_strerror(result)), httpStatus);
      return;
  }
}

}  // namespace platform
