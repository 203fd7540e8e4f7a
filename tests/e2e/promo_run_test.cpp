// A scripted run against a local promotion server: the entries rotate in `state` and
// pressing the promotion button opens the shown entry's link.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/image.h"
#include "run_game.h"
#include "support/local_http_server.h"

namespace {

// The server hands out three entries, so the run can see the index wrap and can tell from the
// opened address which entry a press belonged to.
TEST(PromoRun, EntriesRotateAndPressesOpenTheShownLink) {
  LocalHttpServer server;
  eng::Image img;
  img.width = img.height = 8;
  img.rgba.assign(8 * 8 * 4, 200);
  std::string png = eng::encodePng(img);
  // The address is built when a handler runs, so only once the server is already answering
  // requests.
  auto at = [&](const std::string& path) { return server.url(path); };
  // The reply is a flat list of name, link and image address joined by bars, three fields to an
  // entry. The link given to the run ends in "PLATFORM=", so the ANDROID checked here was added by
  // the game.
  server.routes.Get("/MyAdsControl/index.php", [&](const httplib::Request& req, httplib::Response& res) {
    EXPECT_EQ(req.get_param_value("PLATFORM"), "ANDROID");
    res.set_content("A|https://example.org/a|" + at("/1.png") + "|B|https://example.org/b|" + at("/2.png") + "|C|" +
                        "https://example.org/c|" + at("/3.png"),
                    "text/plain");
  });
  server.routes.Get(R"(/(\d)\.png)",
                    [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
  ASSERT_TRUE(server.start());

  std::string dir = freshDir("promo-run");
  // Each 2.6 s wait has to span exactly one change of entry. A state is printed just before each
  // press, so it records the entry that press acts on.
  std::string script = writeFile(dir, "s.txt",
                                 "wait 1\npress ConsentDecline\nwait 1\nstate\nwait 2.6\nstate\npress ButtonAds\n"
                                 "wait 2.6\nstate\npress ButtonAds\n");
  // The single quotes keep the shell from taking the & in the address as its background operator.
  GameRun r = runGame("--headless --data-dir " + dir + "/data --set 'promo.link=" +
                      at("/MyAdsControl/index.php?GAME=corridors&PLATFORM=") + "' --script " + script);
  // Stop before the first ASSERT that can return early: the handlers refer to png and at, which
  // are declared after the server and so are destroyed before it.
  server.stop();
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

  std::vector<int> indices;
  std::vector<std::string> opened;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("state: ", 0) == 0) indices.push_back(nlohmann::json::parse(line.substr(7))["promo"]["index"]);
    if (line.rfind("open-url: ", 0) == 0) opened.push_back(line.substr(10));
  }
  ASSERT_EQ(indices.size(), 3u) << r.out;
  // Indices run from 1 to 3 and wrap: 1 % 3 + 1 is 2, and 3 % 3 + 1 is 1. The starting entry is
  // left open.
  EXPECT_EQ(indices[1], indices[0] % 3 + 1) << r.out;
  EXPECT_EQ(indices[2], indices[1] % 3 + 1) << r.out;
  // The empty slot 0 lets the 1-based index pick its link directly.
  const char* links[] = {"", "https://example.org/a", "https://example.org/b", "https://example.org/c"};
  ASSERT_EQ(opened.size(), 2u) << r.out;
  // The first press follows the second state, hence indices[1].
  EXPECT_EQ(opened[0], links[indices[1]]);
  EXPECT_EQ(opened[1], links[indices[2]]);
}

}  // namespace
