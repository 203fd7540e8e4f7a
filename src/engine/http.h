#pragma once
// HTTP downloads of texts and images. A backend (libcurl natively, fetch in a
// browser, a fake in tests) starts transfers; the game polls it once per frame
// on the main thread and routines wait on the returned request:
//
//   auto req = eng::http().get(url, eng::HttpKind::Image, eng::HttpOptions::forImage());
//   auto finished = [req] { return req->done(); };  // named: see WaitUntil in routine.h
//   co_await eng::WaitUntil(finished);
//   if (req->ok()) use(req->image()); else eng::logError(req->error());
//
// Only http and https are ever fetched; anything else fails inside get().
#include <cstddef>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/image_decode_job.h"

namespace eng {

enum class HttpKind { Text, Image };

struct HttpOptions {
  double connectTimeoutSeconds = 5;  // connect
  double timeoutSeconds = 15;        // whole request
  std::size_t maxBytes = 64 * 1024;  // body size limit; larger = failure
  int maxImageWidth = 2048, maxImageHeight = 2048;
  // > 0: a decoded picture is halved until neither side exceeds this (a picture shown
  // small need not cost its full size in memory and in upload time).
  int fitImageSide = 0;

  // Limits meant for image downloads (4 MiB, 2048 x 2048). Image requests made
  // without options get these; the plain defaults suit short texts.
  static HttpOptions forImage();
  static HttpOptions forKind(HttpKind kind) { return kind == HttpKind::Image ? forImage() : HttpOptions{}; }
};

// One download, shared by the client and whoever waits on it. Finished once.
class HttpRequest {
 public:
  HttpRequest(std::string url, HttpKind kind, const HttpOptions& options);

  const std::string& url() const { return url_; }
  HttpKind kind() const { return kind_; }
  const HttpOptions& options() const { return options_; }

  // An image request is done once its picture is decoded, which may happen off the
  // frame (see image_decode_job.h): the result is taken over here, on the caller's thread.
  bool done() const;
  bool ok() const { return done() && ok_; }  // finished, HTTP 2xx, within limits, (image) decoded
  // Why it failed: "HTTP 404", "timed out", "too large", "unsupported scheme", "not an image", ...
  const std::string& error() const { return done(), error_; }
  const std::string& text() const { return text_; }      // the body of a text request
  const Image& image() const { return done(), image_; }  // the picture of an image request
  int status() const { return status_; }                 // HTTP status; 0 when none arrived

  // For backends. The first completion wins; later calls are ignored.
  // complete() checks the status and the size limit and decodes images.
  void complete(int status, std::string body);
  void fail(const std::string& error, int status = 0);

 private:
  std::string url_;
  HttpKind kind_;
  HttpOptions options_;
  bool done_ = false;
  bool ok_ = false;
  int status_ = 0;
  std::string error_;
  std::string text_;
  Image image_;
  std::shared_ptr<ImageDecodeJob> decoding_;  // set from the body's arrival until decoded
  void takeDecoded();
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Starts a download. A URL that is not http(s) with a host fails at once
  // ("unsupported scheme" / "bad url") and never reaches the backend.
  std::shared_ptr<HttpRequest> get(const std::string& url, HttpKind kind);  // options for the kind
  std::shared_ptr<HttpRequest> get(const std::string& url, HttpKind kind, const HttpOptions& options);

  // Advances transfers and finishes the requests that ended. Called once per
  // frame on the main thread; never blocks.
  virtual void poll() = 0;
  virtual std::size_t pending() const = 0;  // requests started and not finished

 protected:
  // Backends take over a checked request here and finish it later, in poll().
  virtual void start(std::shared_ptr<HttpRequest> request) = 0;
};

// A client with no network: every request fails with "no network".
class OfflineHttpClient : public HttpClient {
 public:
  void poll() override {}
  std::size_t pending() const override { return 0; }

 protected:
  void start(std::shared_ptr<HttpRequest> request) override;
};

// http:// or https:// (scheme in any case) followed by a host; no blanks or control characters.
bool isHttpUrl(const std::string& url);

// The context's client (Engine::http). Until a platform installs one, requests fail with
// "no network"; setHttp(nullptr) goes back to that. Replacing a client cancels its requests.
HttpClient& http();
void setHttp(std::unique_ptr<HttpClient> client);

}  // namespace eng
