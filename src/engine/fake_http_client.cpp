/*
 * Plays scripted answers back through the ordinary HttpClient path. A started request takes a copy
 * of its URL's script, so changing the script later leaves it alone, and waits in inFlight_ until
 * poll() has counted it down. It then ends through the same complete() or fail() that a real
 * backend calls.
 */
#include "engine/fake_http_client.h"

#include <utility>

namespace eng {

void FakeHttpClient::respond(const std::string& url, std::string body, int status, int polls) {
  Response r;
  r.status = status;
  r.body = std::move(body);
  r.polls = polls;
  script(url, std::move(r));
}

void FakeHttpClient::respondImage(const std::string& url, const Image& image, int polls) {
  respond(url, encodePng(image), 200, polls);
}

void FakeHttpClient::failWith(const std::string& url, std::string error, int polls) {
  Response r;
  r.status = 0;
  r.error = std::move(error);
  r.polls = polls;
  script(url, std::move(r));
}

void FakeHttpClient::start(std::shared_ptr<HttpRequest> request) {
  requested_.push_back(request->url());
  Response response;
  auto it = scripts_.find(request->url());
  if (it != scripts_.end()) {
    response = it->second;
  } else {
    response.status = 404;
  }
  const int polls = response.polls < 1 ? 1 : response.polls;
  inFlight_.push_back(InFlight{std::move(request), std::move(response), polls});
}

void FakeHttpClient::poll() {
  std::vector<InFlight> still;
  for (auto& f : inFlight_) {
    // With 3 polls the count goes 2, 1, 0 and the third call finishes the request.
    if (--f.pollsLeft > 0) {
      still.push_back(std::move(f));
    } else if (!f.response.error.empty()) {
      f.request->fail(f.response.error, f.response.status);
    } else {
      f.request->complete(f.response.status, std::move(f.response.body));
    }
  }
  inFlight_ = std::move(still);
}

}  // namespace eng
