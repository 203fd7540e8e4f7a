#pragma once
// Scripted HTTP for tests of game code: responses keyed by URL, each finishing
// on the Nth poll after its request (the next poll by default). A URL without a
// script fails on the next poll with "HTTP 404". Limits and image decoding
// apply exactly as with a real backend.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/http.h"
#include "engine/image.h"

namespace eng {

class FakeHttpClient : public HttpClient {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::string error;  // when set, the request fails with it (a transport error such as "timed out")
    int polls = 1;      // finishes on this poll after get(); a very large number keeps it pending
  };

  // Every request for `url` gets this response (scripts may be changed between requests).
  void script(const std::string& url, Response response) { scripts_[url] = std::move(response); }
  void respond(const std::string& url, std::string body, int status = 200, int polls = 1);
  void respondImage(const std::string& url, const Image& image, int polls = 1);  // sent as PNG
  void failWith(const std::string& url, std::string error, int polls = 1);

  void poll() override;
  std::size_t pending() const override { return inFlight_.size(); }

  // URLs that reached the backend, in order (rejected schemes never do).
  const std::vector<std::string>& requested() const { return requested_; }

 protected:
  void start(std::shared_ptr<HttpRequest> request) override;

 private:
  struct InFlight {
    std::shared_ptr<HttpRequest> request;
    Response response;
    int pollsLeft;
  };
  std::map<std::string, Response> scripts_;
  std::vector<InFlight> inFlight_;
  std::vector<std::string> requested_;
};

}  // namespace eng
