/*
 * Checks URLs, hands good ones to the backend and turns what comes back into a finished request.
 * get() fails a bad URL itself and otherwise calls start(); the backend later ends the request
 * with complete() or fail(). A text is finished there and then, while an image first goes through
 * an ImageDecodeJob, whose result takeDecoded() collects at once or on a later done() call. The
 * engine's client is kept here too, with an offline one as the fallback.
 */
#include "engine/http.h"

#include <cctype>
#include <utility>

#include "engine/engine.h"

namespace eng {

namespace {

std::string lowerScheme(const std::string& url) {
  std::string scheme;
  for (char c : url) {
    if (c == ':') return scheme;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // No colon means no scheme, which get() reports as unsupported.
  return {};
}

}  // namespace

HttpOptions HttpOptions::forImage() {
  HttpOptions o;
  o.maxBytes = 4 * 1024 * 1024;
  o.maxImageWidth = 2048;
  o.maxImageHeight = 2048;
  return o;
}

HttpRequest::HttpRequest(std::string url, HttpKind kind, const HttpOptions& options)
    : url_(std::move(url)), kind_(kind), options_(options) {}

void HttpRequest::complete(int status, std::string body) {
  // A set decoding_ also counts as completed: a second completion must not replace the picture
  // being decoded.
  if (done_ || decoding_) return;
  if (status < 200 || status > 299) return fail("HTTP " + std::to_string(status), status);
  if (body.size() > options_.maxBytes) return fail("too large", status);
  status_ = status;
  if (kind_ == HttpKind::Image) {
    decoding_ =
        ImageDecodeJob::start(std::move(body), options_.maxImageWidth, options_.maxImageHeight, options_.fitImageSide);
    // Without the worker the job has already run, so the request is done before this returns.
    takeDecoded();
    return;
  }
  text_ = std::move(body);
  ok_ = true;
  done_ = true;
}

bool HttpRequest::done() const {
  // Requests are only ever made as shared, non-const objects; done() stays const for waiters.
  if (decoding_) const_cast<HttpRequest*>(this)->takeDecoded();
  return done_;
}

void HttpRequest::takeDecoded() {
  if (!decoding_ || !decoding_->ready()) return;
  // decoding_ has to be emptied before fail() is called: fail() returns early while it is set, and
  // a corrupt picture would leave the request unfinished.
  std::shared_ptr<ImageDecodeJob> job = std::move(decoding_);
  if (!job->ok()) return fail(job->error(), status_);
  image_ = std::move(job->image());
  ok_ = true;
  done_ = true;
}

void HttpRequest::fail(const std::string& error, int status) {
  if (done_ || decoding_) return;
  status_ = status;
  error_ = error.empty() ? "failed" : error;
  text_.clear();
  image_ = Image{};
  ok_ = false;
  done_ = true;
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, HttpKind kind) {
  return get(url, kind, HttpOptions::forKind(kind));
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, HttpKind kind, const HttpOptions& options) {
  auto request = std::make_shared<HttpRequest>(url, kind, options);
  if (!isHttpUrl(url)) {
    const std::string scheme = lowerScheme(url);
    request->fail(scheme == "http" || scheme == "https" ? "bad url" : "unsupported scheme");
    return request;
  }
  start(request);
  return request;
}

void OfflineHttpClient::start(std::shared_ptr<HttpRequest> request) { request->fail("no network"); }

bool isHttpUrl(const std::string& url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  const std::string scheme = lowerScheme(url);
  if (scheme != "http" && scheme != "https") return false;
  const std::size_t afterScheme = scheme.size() + 1;
  if (url.compare(afterScheme, 2, "//") != 0) return false;
  const std::size_t begin = afterScheme + 2;
  std::size_t end = url.find_first_of("/?#", begin);
  if (end == std::string::npos) end = url.size();
  std::string authority = url.substr(begin, end - begin);
  const std::size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  std::string host;
  if (!authority.empty() && authority[0] == '[') {  // IPv6 literal
    // The brackets are handled first because the address has colons of its own: "[::1]:80" gives
    // the host "::1" and leaves ":80".
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(1, close - 1);
    authority.erase(0, close + 1);
    if (!authority.empty() && authority[0] != ':') return false;
  } else {
    const std::size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    authority.erase(0, colon == std::string::npos ? authority.size() : colon);
  }
  if (host.empty()) return false;
  if (!authority.empty()) {  // ":port"
    for (std::size_t i = 1; i < authority.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(authority[i]))) return false;
  }
  return true;
}

HttpClient& Engine::http() {
  if (!http_) http_ = std::make_unique<OfflineHttpClient>();
  return *http_;
}

void Engine::setHttp(std::unique_ptr<HttpClient> client) {
  // Move the old client out first so requests it cancels see the new one in place.
  std::unique_ptr<HttpClient> old = std::move(http_);
  http_ = client ? std::move(client) : std::make_unique<OfflineHttpClient>();
}

HttpClient& http() { return Engine::get().http(); }

void setHttp(std::unique_ptr<HttpClient> client) { Engine::get().setHttp(std::move(client)); }

}  // namespace eng
