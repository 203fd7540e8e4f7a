#pragma once
// A cpp-httplib server on 127.0.0.1 at a port of its own, listening on a thread: the far
// end for tests of the HTTP client and of the promotion feed.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LocalHttpServer {
 public:
  httplib::Server routes;  // handlers go here before start()

  LocalHttpServer() = default;
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;
  ~LocalHttpServer() { stop(); }

  // Binds and listens; false when either has not happened within five seconds.
  bool start() {
    port_ = routes.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { routes.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!routes.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return routes.is_running();
  }

  // Slow handlers see stopping() and give up, so this never waits out a long reply.
  void stop() {
    stopping_ = true;
    routes.stop();
    if (thread_.joinable()) thread_.join();
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  bool stopping() const { return stopping_; }

  // For a handler: waits `total`, or less once the server is stopping.
  void sleepUnlessStopping(std::chrono::milliseconds total) const {
    const auto until = std::chrono::steady_clock::now() + total;
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

 private:
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
};
