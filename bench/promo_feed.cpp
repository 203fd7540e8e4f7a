// The longest rendered frame of the menu while a promotion feed with three 2048 x 2048
// pictures (within the download limits) arrives, all in the same frame: their decode,
// fitting and upload must leave every frame within 16.7 ms. Prints
//   promo_feed_longest_frame MS
//   promo_feed_median_frame MS     (the same frames' median: what the machine gives any frame)
// bench/promo_figures turns them into figure lines. Needs a display (Xvfb).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/my_ads.h"
#include "app/drivers.h"
#include "assets/bundled_font.h"
#include "bench_game.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/fake_http_client.h"
#include "engine/image.h"
#include "engine/image_decode_job.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/ui/font.h"
#include "game/config_schema.h"
#include "game/score_control.h"
#include "scenes/scene_registry.h"

using namespace corridors;

namespace {

// Never "pending": a scripted window frame would otherwise sleep while downloads run.
class InstantHttp : public eng::FakeHttpClient {
 public:
  std::size_t pending() const override { return 0; }
};

eng::Image picture(int k) {
  eng::Image img;
  img.width = img.height = 2048;
  img.rgba.resize(2048u * 2048u * 4u);
  for (int y = 0; y < 2048; ++y)
    for (int x = 0; x < 2048; ++x) {
      unsigned char* p = &img.rgba[(static_cast<std::size_t>(y) * 2048 + x) * 4];
      p[0] = static_cast<unsigned char>((x * (k + 1)) >> 3);
      p[1] = static_cast<unsigned char>((y + 40 * k) >> 3);
      p[2] = static_cast<unsigned char>(((x ^ y) * (k + 2)) >> 4);
      p[3] = 255;
    }
  return img;
}

}  // namespace

int main() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("bench_promo_feed: skipped, it needs a DISPLAY (xvfb-run -a -s '-screen 0 720x1280x24' ...)\n");
    return 0;
  }
  setUpBenchGame({"ads.enabled=false", "promo.link=http://promo.bench/MyAdsControl/index.php?GAME=&PLATFORM="});
  eng::setBackgroundImageDecoding(std::getenv("CORRIDORS_INLINE_DECODE") == nullptr);
  if (std::getenv("CORRIDORS_FULL_SIZE")) MyAds::imageOptions.get().fitImageSide = 0;

  auto http = std::make_unique<InstantHttp>();
  std::string feed;
  for (int k = 1; k <= 3; ++k) {
    const std::string url = "http://promo.bench/img/" + std::to_string(k) + ".png";
    const std::string png = eng::encodePng(picture(k));
    if (png.size() > MyAds::imageOptions.get().maxBytes) {
      std::fprintf(stderr, "bench_promo_feed: picture %d is %zu bytes, over the limit\n", k, png.size());
      return 1;
    }
    http->respond(url, png, 200, 30);  // all three arrive in the same frame, half a second in
    feed += (k > 1 ? "|" : "") + std::string("Game ") + std::to_string(k) + "|https://game" + std::to_string(k) +
            ".example/|" + url;
  }
  http->respond(promoLinkFromConfig() + "ANDROID", feed);
  eng::setHttp(std::move(http));

  registerGameScenes();
  corridors::WindowDriver window;
  std::string error;
  if (!window.open(720, 1280, "", true, error)) {
    std::fprintf(stderr, "bench_promo_feed: %s\n", error.c_str());
    return 1;
  }
  eng::Engine::get().loadSceneNow("Menu");
  for (int i = 0; i < 10; ++i) window.frame();  // shaders and the menu's own uploads

  // Until every picture is in and each has been shown once (2.5 s apiece), then a little more.
  double longest = 0;
  std::vector<double> times;
  // Bounded by wall time, not frames: still frames are skipped and take next to nothing.
  int afterAll = -1;
  const auto begin = std::chrono::steady_clock::now();
  auto allIn = begin;
  for (int frame = 0; std::chrono::steady_clock::now() - begin < std::chrono::seconds(60); ++frame) {
    const auto t0 = std::chrono::steady_clock::now();
    window.frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (std::getenv("CORRIDORS_BENCH_TRACE") && ms > 10) std::fprintf(stderr, "frame %d: %.1f ms\n", frame, ms);
    longest = std::max(longest, ms);
    times.push_back(ms);
    if (afterAll < 0 && MyAds::isLoad[0] && MyAds::isLoad[1] && MyAds::isLoad[2]) {
      afterAll = frame;
      allIn = std::chrono::steady_clock::now();
    }
    if (afterAll >= 0 && std::chrono::steady_clock::now() - allIn > std::chrono::seconds(8)) break;
  }
  if (afterAll < 0) {
    std::fprintf(stderr, "bench_promo_feed: the pictures never loaded\n");
    return 1;
  }
  std::sort(times.begin(), times.end());
  std::printf("promo_feed_longest_frame %.1f\npromo_feed_median_frame %.1f\n", longest, times[times.size() / 2]);
  eng::Engine::destroy();
  return 0;
}
