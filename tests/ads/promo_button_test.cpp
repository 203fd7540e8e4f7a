// The promotion loader and button over scripted HTTP: settings, scene loads, the cap
// on entries, and the `promo` state key.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "assets/promo_sprites.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/fake_http_client.h"
#include "engine/game_object.h"
#include "engine/image_decode_job.h"
#include "engine/log.h"
#include "engine/state_report.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/config_schema.h"
#include "support/fresh_game_test.h"

using namespace corridors;

namespace {

// Runs the promotion loader and its button against scripted HTTP answers, one fixed frame at a
// time. The Menu scene builds the button and ensures a loader. The loader fetches the feed, then
// the pictures, and publishes entries, sprites and load flags as MyAds statics that the button
// reads to choose what to show. The loader outlives a scene change while the button does not,
// which is why the tests move between Menu and an empty Scene. Answers must be scripted before the
// menu is loaded.
constexpr float kDt = 1.0f / 60;
const std::string kBase = "http://promo.test/MyAdsControl/index.php?GAME=&PLATFORM=";
// The request the loader really makes: the empty GAME value of kBase is filled with the game's
// name and ANDROID follows PLATFORM=. Answers are scripted under this exact address.
const std::string kFeedUrl = "http://promo.test/MyAdsControl/index.php?GAME=corridors&PLATFORM=ANDROID";
const std::string kDefaultPage = "https://corridors-game.example/more-games";

eng::Image picture(unsigned char shade) {
  eng::Image img;
  img.width = 2;
  img.height = 2;
  // Four opaque pixels for a 2 by 2 picture, 16 bytes in all. The shade goes into the red channel.
  for (int i = 0; i < 4; ++i) img.rgba.insert(img.rgba.end(), {shade, 10, 20, 255});
  return img;
}

class PromoButtonTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    auto client = std::make_unique<eng::FakeHttpClient>();
    // The engine takes ownership of the client, so this plain pointer is kept to script answers
    // and read requests. It is valid only while that client stays installed.
    http = client.get();
    eng::setHttp(std::move(client));
    // The menu as far as promotion goes: a canvas with the button, and the loader.
    eng::Engine::get().registerScene("Menu", [] {
      auto* canvas = eng::GameObject::create("Canvas");
      canvas->addComponent<eng::Canvas>();
      buildPromoButton(canvas);
      ensureMyAds();
    });
    // An empty scene, used to leave the menu so that no button exists.
    eng::Engine::get().registerScene("Scene", [] {});
  }
  void TearDown() override { FreshGameTest::TearDown(); }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Engine::get().step(kDt);
  }
  static const std::vector<std::string>& opened() {
    // The cast holds only while the installed services are the recording ones.
    return static_cast<eng::RecordingServices&>(eng::services()).openedUrls;
  }
  static eng::UIImage* buttonImage() {
    // Returns null when the current scene has no button, so callers check it before reading the
    // sprite.
    eng::GameObject* o = eng::world().find("ButtonAds");
    return o ? o->getComponent<eng::UIImage>() : nullptr;
  }
  // As a scripted `press ButtonAds`: down and up at the centre of the shown button.
  static void pressButtonAds() {
    nlohmann::json r = eng::shownButtons().at("ButtonAds");
    // The array holds x, y, width and height, so the centre is x + width / 2 and y + height / 2.
    // The lookup with at() throws if the button is not shown.
    glm::vec2 p(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
    eng::input().pointerDown(1, p);
    // Down and up each get a frame of their own, so a press moves game time on by two frames.
    step();
    eng::input().pointerUp(1, p);
    step();
  }
  eng::FakeHttpClient* http = nullptr;
  eng::LogCapture log;
};

TEST_F(PromoButtonTest, WithoutALinkNoFeedIsAskedForAndPressesOpenTheDefaultPage) {
  ASSERT_TRUE(eng::config().set("promo.link="));
  eng::Engine::get().loadSceneNow("Menu");
  // 400 frames at 1/60 s are about 6.7 seconds, ample time for a request to appear if one were
  // going to be made.
  step(400);
  EXPECT_TRUE(http->requested().empty());
  EXPECT_FALSE(MyAds::isLoadText);
  ASSERT_NE(buttonImage(), nullptr);
  EXPECT_EQ(buttonImage()->sprite, makePromoPlaceholderSprite());
  pressButtonAds();
  EXPECT_EQ(opened(), std::vector<std::string>{kDefaultPage});
  EXPECT_EQ(eng::collectState()["promo"], nlohmann::json::parse(R"({"index": 0, "loaded": false, "entries": []})"));
  EXPECT_TRUE(log.texts().empty());
}

// Pictures decode on the worker thread and arrive halved to at most 512 a side; the
// frames go on meanwhile.
TEST_F(PromoButtonTest, LargePicturesDecodeInTheBackgroundFittedToTheButton) {
  ASSERT_TRUE(eng::config().set("promo.link=" + kBase));
  eng::Image big;
  big.width = 2048;
  big.height = 1024;
  // Four bytes a pixel make this 8 MiB of raw picture, large enough to need fitting.
  big.rgba.assign(2048u * 1024u * 4u, 200);
  http->respond(kFeedUrl, "Big|https://big.example/|http://promo.test/big.png", 200, 1);
  http->respondImage("http://promo.test/big.png", big, 1);
  eng::setBackgroundImageDecoding(true);
  eng::Engine::get().loadSceneNow("Menu");
  // The frames alone take almost no real time, so a millisecond's sleep each turn gives the worker
  // thread a chance to finish. The limit of 2000 turns keeps a lost picture from hanging the test.
  for (int i = 0; i < 2000 && !MyAds::isLoad[0]; ++i) {
    step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Switched off before the assertions, since a failed ASSERT returns at once and would leave the
  // setting on for later tests.
  eng::setBackgroundImageDecoding(false);
  ASSERT_TRUE(MyAds::isLoad[0]);
  ASSERT_TRUE(MyAds::sprite1);
  // Halving runs until both sides fit: 2048 x 1024 becomes 1024 x 512, still too wide, then 512 x
  // 256.
  EXPECT_EQ(MyAds::sprite1->w, 512);
  EXPECT_EQ(MyAds::sprite1->h, 256);
  EXPECT_EQ(buttonImage()->sprite, MyAds::sprite1);
}

// One loader for the run: the feed and each picture are fetched once, the copy a
// reloaded menu brings destroys itself, and the rotation goes on where it stopped.
TEST_F(PromoButtonTest, OneLoaderAndOneDownloadPerRunAcrossSceneLoads) {
  ASSERT_TRUE(eng::config().set("promo.link=" + kBase));
  http->respond(kFeedUrl,
                "First|https://one.example/|http://promo.test/1.png\n"
                "Second|https://two.example/|http://promo.test/2.png",
                200, 3);
  http->respondImage("http://promo.test/1.png", picture(200), 2);
  http->respondImage("http://promo.test/2.png", picture(100), 6);
  eng::Engine::get().loadSceneNow("Menu");
  step(12);
  MyAds* kept = MyAds::instance;
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->gameObject()->keptAcrossLoads());
  ASSERT_TRUE(MyAds::isLoad[0] && MyAds::isLoad[1]);
  // Twelve frames are 0.2 seconds, so both pictures are in but the button has not yet moved past
  // the first entry.
  EXPECT_EQ(ButtonAds::index, 1);
  EXPECT_EQ(buttonImage()->sprite, MyAds::sprite1);

  eng::loadScene("Scene");
  step(300);  // no button: the rotation waits
  EXPECT_EQ(ButtonAds::index, 1);
  eng::loadScene("Menu");
  step(2);
  EXPECT_EQ(MyAds::instance, kept);
  int loaders = 0;
  // Adds one for each object that has a loader, destroyed or not, so the copy must already be gone
  // from the world's list after the two steps.
  for (auto& o : eng::world().objects()) loaders += o->getComponent<MyAds>() != nullptr;
  EXPECT_EQ(loaders, 1);
  EXPECT_EQ(ButtonAds::index, 2);  // the new button's start moved on one entry
  EXPECT_EQ(buttonImage()->sprite, MyAds::sprite2);
  // The list covers both menu loads. The second added nothing, because the kept loader already
  // holds the feed and the pictures.
  EXPECT_EQ(http->requested(),
            (std::vector<std::string>{kFeedUrl, "http://promo.test/1.png", "http://promo.test/2.png"}));

  nlohmann::json promo = eng::collectState()["promo"];
  EXPECT_EQ(promo["index"], 2);
  EXPECT_EQ(promo["loaded"], true);
  ASSERT_EQ(promo["entries"].size(), 2u);
  EXPECT_EQ(promo["entries"][1], nlohmann::json::parse(R"({"name": "Second", "link": "https://two.example/",
                                                           "image": "http://promo.test/2.png", "loaded": true})"));
}

TEST_F(PromoButtonTest, EntriesPastTheThirdAreIgnored) {
  ASSERT_TRUE(eng::config().set("promo.link=" + kBase));
  std::string feed;
  // Each entry is written with a closing separator, so the five run on as one unbroken row of
  // fields.
  for (int k = 1; k <= 5; ++k)
    feed += "n" + std::to_string(k) + "|https://l" + std::to_string(k) + ".example/|http://promo.test/" +
            std::to_string(k) + ".png|";
  http->respond(kFeedUrl, feed);
  eng::Engine::get().loadSceneNow("Menu");
  step(5);
  // MAX_ADS holds the number of entries taken from the feed, here cut from five to three. It is
  // not a fixed limit, and a shorter feed leaves it lower.
  EXPECT_EQ(MyAds::MAX_ADS, 3);
  EXPECT_EQ(MyAds::AdsInfoArray[2][0], "n3");
  EXPECT_EQ(http->requested().size(), 4u);  // the feed and three pictures
  EXPECT_EQ(eng::collectState()["promo"]["entries"].size(), 3u);
}

}  // namespace
