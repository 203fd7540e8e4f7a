// The libcurl backend against a real local HTTP server.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/http.h"
#include "engine/image.h"
#include "platform/native/curl_http_client.h"
#include "support/local_http_server.h"

namespace {

using namespace std::chrono_literals;

// Six pixels with red running 0, 40, ... 200, so swapped or shifted pixels are noticed. PNG is
// lossless, which lets the download be compared byte for byte with a second call of this function.
eng::Image testImage() {
  eng::Image img;
  img.width = 3;
  img.height = 2;
  for (int i = 0; i < 6; ++i) img.rgba.insert(img.rgba.end(), {static_cast<unsigned char>(40 * i), 100, 200, 255});
  return img;
}

// One server is shared by the suite, while client_ is a plain member and so new for each test;
// pending requests can't leak from one test into the next.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<LocalHttpServer>();
    auto& s = server_->routes;
    s.Get("/text",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("hello corridors", "text/plain"); });
    s.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(eng::encodePng(testImage()), "image/png");
    });
    s.Get("/not-image.png", [](const httplib::Request&, httplib::Response& res) {
      // The header claims a PNG, so this can be found out only by trying to decode the body.
      res.set_content("<html>this is no picture</html>", "image/png");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Far longer than the 0.5 s limit used against it, and cut short when the server stops so
      // that teardown doesn't wait for it.
      sleepUnlessStopping(5s);
      res.set_content("late", "text/plain");
    });
    s.Get(R"(/after/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The number in the path is the delay in milliseconds, which lets a test choose the order in
      // which answers arrive.
      sleepUnlessStopping(std::chrono::milliseconds(std::stoi(req.matches[1])));
      res.set_content("after " + std::string(req.matches[1]), "text/plain");
    });
    // Chunked, no Content-Length, never ends: only a limit enforced while receiving stops it.
    s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        static const std::string chunk(16 * 1024, 'x');
        // Returning false ends the response; without this the handler would keep sending while the
        // server tries to stop.
        if (server_->stopping()) return false;
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // Announces 100 MB, sends a little, then stalls: only a Content-Length check fails it quickly.
    s.Get("/announced-huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100u * 1024 * 1024, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        static const std::string chunk(1024, 'y');
        sink.write(chunk.data(), chunk.size());
        // The stall keeps the announced size out of reach: only 1 KiB arrives, so counting
        // received bytes would not trip a limit here.
        sleepUnlessStopping(10s);
        return false;
      });
    });
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    // The first address is plain HTTP, so the scheme has to be checked again for the redirect's
    // target.
    s.Get("/redirect-to-file",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });

    // Started after the routes are registered, so no request can meet a half-filled table.
    ASSERT_TRUE(server_->start());
  }

  static void TearDownTestSuite() { server_.reset(); }

  static void sleepUnlessStopping(std::chrono::milliseconds total) { server_->sleepUnlessStopping(total); }
  static std::string url(const std::string& path) { return server_->url(path); }

  // Polls as a frame loop would until every request is done; false if the deadline passes.
  bool pollUntilDone(const std::vector<std::shared_ptr<eng::HttpRequest>>& requests) {
    // The steady clock is not moved by changes to the system time. The deadline turns a request
    // that doesn't finish into a failed test instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      // Transfers are driven from here: the caller has to keep polling for its requests to reach
      // done().
      client_.poll();
      bool all = true;
      for (const auto& r : requests) all = all && r->done();
      if (all) return true;
      // Gives the server's threads time to run instead of spinning on poll().
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // Returns the request even when the wait failed, so the caller can still report its state and
  // error.
  std::shared_ptr<eng::HttpRequest> fetch(const std::string& path, eng::HttpKind kind, const eng::HttpOptions& o) {
    auto req = client_.get(url(path), kind, o);
    EXPECT_TRUE(pollUntilDone({req})) << path;
    return req;
  }

  static inline std::unique_ptr<LocalHttpServer> server_;
  platform::CurlHttpClient client_;
};

TEST_F(CurlHttpClientTest, DownloadsTextAndFollowsRedirects) {
  for (const char* path : {"/text", "/redirect"}) {
    auto req = fetch(path, eng::HttpKind::Text, {});
    ASSERT_TRUE(req->ok()) << path << ": " << req->error();
    // The status is that of the final answer, so the redirected request reports 200 as well and
    // not the redirect's own code.
    EXPECT_EQ(req->status(), 200);
    EXPECT_EQ(req->text(), "hello corridors");
  }
  EXPECT_EQ(client_.pending(), 0u);
}

TEST_F(CurlHttpClientTest, DownloadsAndDecodesAnImage) {
  auto req = fetch("/image.png", eng::HttpKind::Image, eng::HttpOptions::forImage());
  ASSERT_TRUE(req->ok()) << req->error();
  EXPECT_EQ(req->image().width, 3);
  EXPECT_EQ(req->image().height, 2);
  EXPECT_EQ(req->image().rgba, testImage().rgba);
}

TEST_F(CurlHttpClientTest, ReportsFailuresClearly) {
  eng::HttpOptions quick;
  // Well below the 5 s for which /slow sleeps, and well within the 10 s that pollUntilDone()
  // allows.
  quick.timeoutSeconds = 0.5;
  struct Case {
    const char* path;
    eng::HttpKind kind;
    eng::HttpOptions options;
    const char* error;
  };
  const Case cases[] = {
      {"/missing", eng::HttpKind::Text, {}, "HTTP 404"},
      {"/slow", eng::HttpKind::Text, quick, "timed out"},
      {"/endless", eng::HttpKind::Text, {}, "too large"},
      {"/announced-huge", eng::HttpKind::Text, {}, "too large"},
      {"/not-image.png", eng::HttpKind::Image, eng::HttpOptions::forImage(), "not an image"},
      {"/redirect-to-file", eng::HttpKind::Text, {}, "unsupported scheme"},
      {"/loop", eng::HttpKind::Text, {}, "too many redirects"},
  };
  for (const Case& c : cases) {
    auto req = fetch(c.path, c.kind, c.options);
    EXPECT_TRUE(req->done()) << c.path;
    EXPECT_FALSE(req->ok()) << c.path;
    // The exact text is compared, so rewording an error message in the client means changing this
    // table too.
    EXPECT_EQ(req->error(), c.error) << c.path;
    // A failed request offers no partial text: the body sent with the 404 and the chunks received
    // from /endless before the limit are not handed out.
    EXPECT_TRUE(req->text().empty()) << c.path;
  }
}

TEST_F(CurlHttpClientTest, ImageOverItsByteLimitFails) {
  eng::HttpOptions tiny = eng::HttpOptions::forImage();
  // The PNG signature alone takes 8 bytes, so no complete image fits into 10.
  tiny.maxBytes = 10;
  auto req = fetch("/image.png", eng::HttpKind::Image, tiny);
  EXPECT_EQ(req->error(), "too large");
}

TEST_F(CurlHttpClientTest, OtherSchemesFailWithoutStartingATransfer) {
  // The ftp address points at the port where the test server is listening, so a refusal can't be
  // put down to nothing being there.
  const std::string port = std::to_string(server_->port());
  // Schemes are case-insensitive, so the upper-case spelling has to be refused like the lower-case
  // one.
  const std::vector<std::string> urls = {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1:" + port + "/",
                                         "FILE:///etc/passwd"};
  for (const std::string& u : urls) {
    auto req = client_.get(u, eng::HttpKind::Text);
    // Already done without a single poll(): the refusal happens inside get(), and nothing is left
    // pending.
    EXPECT_TRUE(req->done()) << u;
    EXPECT_EQ(req->error(), "unsupported scheme") << u;
    EXPECT_EQ(client_.pending(), 0u) << u;
  }
}

TEST_F(CurlHttpClientTest, RequestsSideBySideFinishInAnyOrder) {
  std::vector<std::shared_ptr<eng::HttpRequest>> reqs;
  // Started as 300, 0, 150 but answered as 0, 150, 300, so results matched up by order of arrival
  // would land in the wrong requests.
  for (const char* ms : {"300", "0", "150"})
    reqs.push_back(client_.get(url(std::string("/after/") + ms), eng::HttpKind::Text));
  reqs.push_back(client_.get(url("/image.png"), eng::HttpKind::Image));
  reqs.push_back(client_.get(url("/missing"), eng::HttpKind::Text));
  // Counted before the first poll(): a request is pending from the moment get() returns.
  EXPECT_EQ(client_.pending(), 5u);
  ASSERT_TRUE(pollUntilDone(reqs));
  EXPECT_EQ(reqs[0]->text(), "after 300");
  EXPECT_EQ(reqs[1]->text(), "after 0");
  EXPECT_EQ(reqs[2]->text(), "after 150");
  EXPECT_EQ(reqs[3]->image().width, 3);
  // The failing request sits among good ones and must not disturb their results.
  EXPECT_EQ(reqs[4]->error(), "HTTP 404");
  EXPECT_EQ(client_.pending(), 0u);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientCancelsWhatIsPending) {
  // A client of its own, since the fixture's member can't be destroyed in the middle of a test.
  auto client = std::make_unique<platform::CurlHttpClient>();
  auto req = client->get(url("/slow"), eng::HttpKind::Text);
  // About 10 ms of polling gets the transfer under way; /slow answers after 5 s, so the request is
  // still open when the client goes.
  for (int i = 0; i < 5; ++i) {
    client->poll();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_FALSE(req->done());
  client.reset();
  // The request is shared and outlives its client. Destruction must mark it done, or a holder
  // waiting for done() would wait forever.
  EXPECT_TRUE(req->done());
  EXPECT_EQ(req->error(), "cancelled");
}

}  // namespace
