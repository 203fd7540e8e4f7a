#include "platform/web/fetch_http_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// emscripten_fetch_close does not stop a transfer in flight: its XMLHttpRequest would
// still call back into the freed fetch. Aborting first silences it.
// clang-format off
EM_JS(void, corridors_fetch_abort, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr && xhr.readyState !== 0 && xhr.readyState !== 4) xhr.abort();
});
// clang-format on

constexpr unsigned short kHeadersReceived = 2;  // XMLHttpRequest.HEADERS_RECEIVED

}  // namespace

namespace eng::web {

struct FetchHttpClient::Transfer {
  enum class State { Running, Succeeded, Failed, TooLarge };
  std::shared_ptr<HttpRequest> request;
  emscripten_fetch_t* fetch = nullptr;
  double startedMs = 0;
  State state = State::Running;
  int status = 0;
  std::string body;
};

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
  auto transfers = std::move(transfers_);
  transfers_.clear();
  for (auto& t : transfers) {
    close(*t);
    t->request->fail("cancelled");
  }
}

void FetchHttpClient::close(Transfer& t) {
  if (!t.fetch) return;
  emscripten_fetch_t* f = t.fetch;
  t.fetch = nullptr;
  corridors_fetch_abort(f->id);
  f->userData = nullptr;  // a close of a fetch still in flight calls onError: ignored
  emscripten_fetch_close(f);
}

void FetchHttpClient::start(std::shared_ptr<HttpRequest> request) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->startedMs = emscripten_get_now();
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = 0;  // our own time-outs, in poll()
  attr.userData = t.get();
  attr.onsuccess = &FetchHttpClient::onSuccess;
  attr.onerror = &FetchHttpClient::onError;
  attr.onprogress = &FetchHttpClient::onProgress;
  Transfer* raw = t.get();
  transfers_.push_back(std::move(t));
  // May call onError before it returns (a URL the browser rejects).
  raw->fetch = emscripten_fetch(&attr, raw->request->url().c_str());
  if (!raw->fetch && raw->state == Transfer::State::Running) raw->state = Transfer::State::Failed;
}

void FetchHttpClient::onSuccess(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (!t || t->state != Transfer::State::Running) return;
  t->status = fetch->status;
  if (fetch->numBytes > t->request->options().maxBytes) {
    t->state = Transfer::State::TooLarge;
    return;
  }
  t->body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  t->state = Transfer::State::Succeeded;
}

void FetchHttpClient::onError(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (!t || t->state != Transfer::State::Running) return;
  t->status = fetch->status == 0xffff ? 0 : fetch->status;
  t->state = Transfer::State::Failed;
}

// Stops as soon as the body passes the limit (announced or received) rather than
// buffering an endless one.
void FetchHttpClient::onProgress(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (!t || t->state != Transfer::State::Running) return;
  const auto limit = static_cast<unsigned long long>(t->request->options().maxBytes);
  if (fetch->totalBytes > limit || fetch->dataOffset + fetch->numBytes > limit) {
    t->status = fetch->status;
    t->state = Transfer::State::TooLarge;
    corridors_fetch_abort(fetch->id);
  }
}

void FetchHttpClient::poll() {
  if (transfers_.empty()) return;
  const double now = emscripten_get_now();
  // Requests finished below may start new ones (a routine resumes later, but be safe).
  std::vector<std::unique_ptr<Transfer>> done;
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& t = **it;
    if (t.state == Transfer::State::Running) {
      const HttpOptions& o = t.request->options();
      const double elapsed = (now - t.startedMs) / 1000.0;
      const bool noHeaders = !t.fetch || t.fetch->readyState < kHeadersReceived;
      if (elapsed < o.timeoutSeconds && !(noHeaders && elapsed >= o.connectTimeoutSeconds)) {
        ++it;
        continue;
      }
    }
    done.push_back(std::move(*it));
    it = transfers_.erase(it);
  }
  for (auto& t : done) {
    const Transfer::State state = t->state;
    close(*t);
    HttpRequest& r = *t->request;
    switch (state) {
      case Transfer::State::Running: r.fail("timed out", t->status); break;
      case Transfer::State::Succeeded: r.complete(t->status, std::move(t->body)); break;
      case Transfer::State::TooLarge: r.fail("too large", t->status); break;
      case Transfer::State::Failed:
        // Status 0: no answer (offline, refused, a cross-origin address without CORS).
        if (t->status >= 300)
          r.fail("HTTP " + std::to_string(t->status), t->status);
        else
          r.fail("network error", t->status);
        break;
    }
  }
}

}  // namespace eng::web
