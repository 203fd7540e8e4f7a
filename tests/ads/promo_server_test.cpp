// The promotion feed and button against a real local promotion server, over libcurl.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/state_report.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/config_schema.h"
#include "platform/native/curl_http_client.h"
#include "support/fresh_game_test.h"
#include "support/local_http_server.h"

using namespace corridors;

namespace {

using namespace std::chrono_literals;
// Runs the promotion loader and button over real HTTP, with libcurl talking to a server in the
// same process. A test stores a Script, opens the menu part and steps frames until the MyAds flags
// show that the answers have come in. The server's handlers read that Script on another thread, so
// it is copied in and out under a mutex and the image counter is atomic. Two clocks are in play:
// transfers need real time, while the rotation counts frame time. stepUntil advances both, and
// settle lets real time pass alone until the transfers are done.
constexpr float kDt = 1.0f / 60;
const std::string kDefaultPage = "https://corridors-game.example/more-games";

// Picture k: k + 1 pixels wide, 2 high, the top row light and the bottom row dark.
eng::Image picture(int k) {
  eng::Image img;
  img.width = k + 1;
  img.height = 2;
  // The width tells the pictures apart and the red value tells the rows apart, so a later check
  // can see both which picture arrived and which way up it is.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < img.width; ++x)
      img.rgba.insert(img.rgba.end(),
                      {static_cast<unsigned char>(y ? 10 : 250), static_cast<unsigned char>(k), 0, 255});
  return img;
}

// What the server answers; changed by each test while the server thread reads it.
struct Script {
  int feedStatus = 200;
  std::string feed;
  std::chrono::milliseconds feedDelay{0};
  std::map<int, std::string> image;  // picture number -> "ok", "missing" or "garbage"
  std::map<int, std::chrono::milliseconds> imageDelay;
};

class PromoServerTest : public FreshGameTest {
 protected:
  // One server serves the whole suite, and only the Script changes between tests. The handlers
  // therefore hold no state of their own and ask for the current Script on each request.
  static void SetUpTestSuite() {
    server_ = std::make_unique<LocalHttpServer>();
    server_->routes.Get("/MyAdsControl/index.php", [](const httplib::Request& req, httplib::Response& res) {
      Script s = script();
      // A wrong query is answered with 400, so a test that gets its feed has also shown that the
      // loader filled in the game and platform.
      if (req.get_param_value("GAME") != "corridors" || req.get_param_value("PLATFORM") != "ANDROID") {
        res.status = 400;
        return;
      }
      // The wait ends early when the server is stopping, so a slow answer does not hold up the end
      // of the suite.
      sleepUnlessStopping(s.feedDelay);
      res.status = s.feedStatus;
      res.set_content(s.feed, "text/plain");
    });
    server_->routes.Get(R"(/img/(\d)\.png)", [](const httplib::Request& req, httplib::Response& res) {
      // Counted before the delay and the choice of answer, so requests for missing pictures count
      // too.
      ++imageHits_;
      int k = std::stoi(req.matches[1]);
      Script s = script();
      // Indexing a number that has no delay adds a zero to this local copy, which means no wait.
      sleepUnlessStopping(s.imageDelay[k]);
      const std::string kind = s.image.count(k) ? s.image[k] : "missing";
      if (kind == "ok")
        res.set_content(eng::encodePng(picture(k)), "image/png");
      else if (kind == "garbage")
        res.set_content("<html>no picture here</html>", "image/png");
      else
        res.status = 404;
    });
    ASSERT_TRUE(server_->start());
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    FreshGameTest::SetUp();
    // The address is only known once the server runs, so it is set here for each test. GAME and
    // PLATFORM are left empty for the loader to fill.
    ASSERT_TRUE(eng::config().set("promo.link=" + url("/MyAdsControl/index.php?GAME=&PLATFORM=")));
    eng::setHttp(std::make_unique<platform::CurlHttpClient>());
    setScript(Script{});
    imageHits_ = 0;
    log_.reset();  // a capture restores its predecessor's sink when it goes
    log_ = std::make_unique<eng::LogCapture>();
  }
  // The capture goes last, so that whatever the base class logs while closing down still lands in
  // it.
  void TearDown() override {
    FreshGameTest::TearDown();
    log_.reset();
  }

  static std::string url(const std::string& path) { return server_->url(path); }
  static std::string feedUrl() { return url("/MyAdsControl/index.php?GAME=corridors&PLATFORM=ANDROID"); }
  static std::string entry(int k, const std::string& link) {
    // One feed entry has three fields, name, link and image address. Callers join entries with a
    // line feed or a bar, and both separate fields.
    return "Game " + std::to_string(k) + "|" + link + "|" + url("/img/" + std::to_string(k) + ".png");
  }
  static Script script() {
    // Returning a copy under the lock gives a handler one consistent Script, even if the test
    // stores a new one while the answer is being prepared.
    std::lock_guard<std::mutex> lock(mutex_);
    return script_;
  }
  static void setScript(Script s) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = std::move(s);
  }
  static void sleepUnlessStopping(std::chrono::milliseconds total) { server_->sleepUnlessStopping(total); }

  // The menu's promotion part: the button on a canvas and the loader.
  static void openMenu() {
    auto* canvas = eng::GameObject::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    buildPromoButton(canvas);
    ensureMyAds();
  }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Engine::get().step(kDt);
  }
  // Adding 0.5 rounds to the nearest whole frame, so 2.6 seconds are 156 frames and a product just
  // below a whole number does not lose one.
  static void stepSeconds(float s) { step(static_cast<int>(s / kDt + 0.5f)); }
  // Frames, with a little real time for the server, until `done` holds.
  static bool stepUntil(const std::function<bool()>& done) {
    // The limit is 10 seconds of real time. On reaching it the function returns false, so callers
    // assert on the result instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Lets every transfer finish without frame time passing, then one frame for the routines.
  static bool settle() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (eng::http().pending() > 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Polling the client directly moves transfers on without a game frame, so the rotation timer
      // stands still. The step after the loop lets waiting routines pick up the results.
      eng::http().poll();
      std::this_thread::sleep_for(1ms);
    }
    step();
    return true;
  }
  static const std::vector<std::string>& opened() {
    return static_cast<eng::RecordingServices&>(eng::services()).openedUrls;
  }
  static std::shared_ptr<eng::Sprite> shown() {
    return eng::world().find("ButtonAds")->getComponent<eng::UIImage>()->sprite;
  }
  // As a scripted `press ButtonAds`; returns the address it opened.
  static std::string pressButtonAds() {
    nlohmann::json r = eng::shownButtons().at("ButtonAds");
    glm::vec2 p(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
    // The count before the press shows whether it opened exactly one address. None or several give
    // the marker text, which matches no expected link.
    const std::size_t before = opened().size();
    eng::input().pointerDown(1, p);
    step();
    eng::input().pointerUp(1, p);
    step();
    return opened().size() == before + 1 ? opened().back() : "(nothing opened)";
  }
  int count(const std::string& line) const {
    int n = 0;
    // Whole lines are compared, so count("1") does not match an address that contains a 1.
    for (const std::string& t : log_->texts()) n += t == line;
    return n;
  }

  static inline std::unique_ptr<LocalHttpServer> server_;
  static inline std::atomic<int> imageHits_{0};
  static inline std::mutex mutex_;
  static inline Script script_;
  std::unique_ptr<eng::LogCapture> log_;
};

TEST_F(PromoServerTest, ThreePicturesRotateInOrderAndPressesOpenTheShownLink) {
  // The first string is a filler, so that links[k] belongs to entry k and can be indexed by
  // ButtonAds::index, which starts at 1 for a shown entry.
  const std::string links[] = {"", "https://one.example/game", "https://two.example/game", "http://three.example/"};
  Script s;
  s.feed = entry(1, links[1]) + "\n" + entry(2, links[2]) + "\n" + entry(3, links[3]) + "\n";
  s.image = {{1, "ok"}, {2, "ok"}, {3, "ok"}};
  s.imageDelay = {{1, 400ms}, {2, 400ms}};  // 3 arrives first
  setScript(s);
  openMenu();

  ASSERT_TRUE(stepUntil([] { return MyAds::isLoad[2]; }));
  // The start of the 2.5 second intervals measured below: the time at which picture 3 was first
  // shown.
  std::vector<double> at = {eng::time().time};
  EXPECT_EQ(ButtonAds::index, 3);  // shown at once
  EXPECT_EQ(shown(), MyAds::sprite3);
  EXPECT_EQ(pressButtonAds(), links[3]);
  // Brings in the two delayed pictures without using up frame time, so the first interval is not
  // stretched by the wait.
  ASSERT_TRUE(settle());
  ASSERT_TRUE(MyAds::isLoad[0] && MyAds::isLoad[1]);

  // Whole pictures, rows turned for the texture: its first row is the picture's bottom.
  ASSERT_TRUE(MyAds::sprite1 && MyAds::sprite1->texture);
  EXPECT_EQ(MyAds::sprite1->w, 2);
  EXPECT_EQ(MyAds::sprite1->h, 2);
  // Picture 1 is 2 pixels wide, so a row takes 8 bytes and byte 8 starts the second row. The dark
  // 10 coming first shows that the rows were turned.
  EXPECT_EQ(MyAds::sprite1->texture->rgba[0], 10);
  EXPECT_EQ(MyAds::sprite1->texture->rgba[8], 250);

  std::vector<int> order;
  int last = ButtonAds::index;
  for (int frame = 0; frame < 2000 && order.size() < 4; ++frame) {
    step();
    if (ButtonAds::index == last) continue;
    last = ButtonAds::index;
    order.push_back(last);
    // Taken before the press, whose two frames would otherwise add to the interval.
    at.push_back(eng::time().time);
    // Index 0 means that no entry is shown, so the sprite slot must not be looked up with it.
    ASSERT_GE(last, 1);
    EXPECT_EQ(shown(), *MyAds::spriteSlot(last));
    EXPECT_EQ(pressButtonAds(), links[last]);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1}));
  // Game time moves in frames of 1/60 s, so a turn can land slightly off 2.5 seconds. One and a
  // half frames, 0.025 s, are allowed.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 2.5, 1.5 * kDt);

  std::vector<std::string> lines = log_->texts();
  ASSERT_GE(lines.size(), 6u);
  // The loader logs the address, "OK", the raw feed text and then the number of each picture as it
  // arrives. Picture 3 was the only one without a delay.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{feedUrl(), "OK", s.feed, "3"}));
  // Pictures 1 and 2 share the same delay and may finish in either order, so they are counted and
  // not placed.
  EXPECT_EQ(count("1") + count("2"), 2);
  EXPECT_EQ(eng::collectState()["promo"]["entries"][0]["loaded"], true);
}

TEST_F(PromoServerTest, OnlyEntryTwoLoadsThenTheRotationStaysReset) {
  Script s;
  s.feed = entry(1, "https://one.example/") + "|" + entry(2, "https://two.example/") + "|" +
           entry(3, "https://three.example/");
  // Two different failures: picture 1 is a 404, while picture 3 arrives with status 200 and an
  // image type but does not decode.
  s.image = {{1, "missing"}, {2, "ok"}, {3, "garbage"}};
  setScript(s);
  openMenu();
  ASSERT_TRUE(stepUntil([] { return MyAds::isLoad[1]; }));
  ASSERT_TRUE(settle());
  EXPECT_EQ(ButtonAds::index, 2);
  EXPECT_EQ(shown(), MyAds::sprite2);
  // Both failures log this same general line, and a second line for each gives its own cause.
  EXPECT_EQ(count("LoadImage hinh bi loi"), 2);
  EXPECT_EQ(count("promotion image " + url("/img/1.png") + " failed: HTTP 404"), 1);
  EXPECT_EQ(count("promotion image " + url("/img/3.png") + " failed: not an image"), 1);
  EXPECT_FALSE(MyAds::isLoad[0] || MyAds::isLoad[2]);

  // Just past the 2.5 second turn. Entry 3 did not load, so the index falls back to 0, which makes
  // a press open the default page.
  stepSeconds(2.6f);
  EXPECT_EQ(ButtonAds::index, 0);
  EXPECT_EQ(shown(), MyAds::sprite2);  // keeps the picture
  EXPECT_EQ(pressButtonAds(), kDefaultPage);
  // 600 frames are 10 seconds, or four more turns. The index stays at 0 throughout, although entry
  // 2 is still loaded.
  for (int frame = 0; frame < 600; ++frame) {
    step();
    ASSERT_EQ(ButtonAds::index, 0) << "frame " << frame;
  }
  EXPECT_EQ(pressButtonAds(), kDefaultPage);
}

TEST_F(PromoServerTest, AFailedFeedLeavesNoEntriesAndTheDefaultPage) {
  // The standing limits are read before the loop below shortens the text time-out for its own use.
  EXPECT_EQ(MyAds::textOptions.get().connectTimeoutSeconds, 5);
  EXPECT_EQ(MyAds::textOptions.get().timeoutSeconds, 15);
  EXPECT_EQ(MyAds::textOptions.get().maxBytes, 64u * 1024);
  EXPECT_EQ(MyAds::imageOptions.get().maxBytes, 4u * 1024 * 1024);
  EXPECT_EQ(MyAds::imageOptions.get().maxImageWidth, 2048);
  EXPECT_EQ(MyAds::imageOptions.get().maxImageHeight, 2048);

  struct Case {
    const char* what;
    int status;
    std::size_t bytes;  // 0: one entry; else that many bytes of repeated entries
    std::chrono::milliseconds delay;
    const char* why;  // logged beside the described lines
  };
  const Case cases[] = {
      {"server error", 500, 0, 0ms, "HTTP 500"},
      {"slower than the time-out", 200, 0, 1500ms, "timed out"},
      {"over 64 KiB", 200, 64 * 1024 + 1, 0ms, "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set up and torn down by hand so that each case begins with a new log, image count and loader
    // state. The shortened time-out has to be set after this call.
    SetUp();
    MyAds::textOptions.get().timeoutSeconds = 0.3;  // the same path as the 15 s limit, quicker
    Script s;
    s.feedStatus = c.status;
    s.feed = entry(1, "https://one.example/");
    // Entries are repeated until the text is long enough, then cut to 65,537 bytes, one more than
    // the 64 KiB allowed.
    if (c.bytes > 0) {
      while (s.feed.size() < c.bytes) s.feed += "|" + entry(1, "https://one.example/");
      s.feed.resize(c.bytes);
    }
    s.feedDelay = c.delay;
    s.image = {{1, "ok"}};
    setScript(s);
    openMenu();
    // This flag turns true once the feed request has ended, whether it failed or not, so it is not
    // a sign of success.
    ASSERT_TRUE(stepUntil([] { return MyAds::isLoadText.get(); }));
    // Three further seconds give a picture request or a turn of the rotation time to happen, so
    // the zero counts below mean something.
    stepSeconds(3);
    // The full log of a failed feed: the address, "error", one line with the cause, and "null"
    // where the feed text would be.
    EXPECT_EQ(log_->texts(), (std::vector<std::string>{feedUrl(), "error",
                                                       "promotion feed " + feedUrl() + " failed: " + c.why, "null"}));
    EXPECT_EQ(MyAds::MAX_ADS, 0);
    EXPECT_EQ(imageHits_, 0);
    EXPECT_EQ(eng::collectState()["promo"], nlohmann::json::parse(R"({"index": 0, "loaded": true, "entries": []})"));
    EXPECT_EQ(pressButtonAds(), kDefaultPage);
    TearDown();
  }
}

TEST_F(PromoServerTest, LinksThatAreNoWebAddressOpenTheDefaultPage) {
  // The filler at index 0 again lines up links[k] with entry k. The other three use a script, a
  // file and a custom scheme instead of http or https.
  const std::string links[] = {"", "javascript:alert(1)", "file:///etc/passwd", "corridors-shop://buy && rm -rf ~"};
  Script s;
  s.feed = entry(1, links[1]) + "|" + entry(2, links[2]) + "|" + entry(3, links[3]);
  s.image = {{1, "ok"}, {2, "ok"}, {3, "ok"}};
  setScript(s);
  openMenu();
  // All three pictures must be in first, since a missing one would send the rotation back to 0 and
  // its link would not be tried.
  ASSERT_TRUE(stepUntil([] { return MyAds::isLoad[0] && MyAds::isLoad[1] && MyAds::isLoad[2]; }));
  std::vector<int> seen;
  for (int frame = 0; frame < 1000 && seen.size() < 3; ++frame) {
    // Index 0 opens the default page too, so pressing there would prove nothing about a link. An
    // entry is pressed once, when it first comes up.
    if (ButtonAds::index != 0 && (seen.empty() || seen.back() != ButtonAds::index)) {
      seen.push_back(ButtonAds::index);
      EXPECT_EQ(pressButtonAds(), kDefaultPage) << links[ButtonAds::index];
      // The expected link is taken from the stored index, because the press has run two frames
      // since and the button may have turned.
      EXPECT_TRUE(log_->containsError("promotion link is not a web address, opening the default page instead: " +
                                      links[seen.back()]));
    }
    step();
  }
  EXPECT_EQ(seen.size(), 3u);
  // Exactly three addresses were opened, one a press, so none of the feed's links was opened
  // beside the default page.
  EXPECT_EQ(opened(), std::vector<std::string>(3, kDefaultPage));
}

}  // namespace
