#include "engine/image_decode_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/http.h"

namespace {

// Both sides must be at least 2, because the red and green ramps divide by w - 1 and h - 1.
eng::Image gradient(int w, int h) {
  eng::Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<unsigned char>(x * 255 / (w - 1));
      p[1] = static_cast<unsigned char>(y * 255 / (h - 1));
      p[2] = 77;
      p[3] = 255;
    }
  return img;
}

TEST(ImageDecodeJob, FitHalvesUntilNeitherSideExceedsTheLimit) {
  // Both sides halve together, rounding down: 2048 x 100 goes through 1024 x 50 to 512 x 25, and
  // 1025 x 3 needs one halving to reach 512 x 1. A limit of 0 leaves the size alone.
  struct Case {
    int w, h, side, wantW, wantH;
  } cases[] = {
      {2048, 2048, 512, 512, 512}, {2048, 100, 512, 512, 25}, {300, 300, 512, 300, 300},
      {1025, 3, 512, 512, 1},      {600, 600, 0, 600, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " to " << c.side);
    eng::Image img = gradient(c.w, c.h);
    eng::fitImage(img, c.side);
    EXPECT_EQ(img.width, c.wantW);
    EXPECT_EQ(img.height, c.wantH);
    EXPECT_EQ(img.rgba.size(), static_cast<std::size_t>(c.wantW) * c.wantH * 4);
  }
}

// With background decoding a large picture's body arrives without the caller waiting
// for its decode; the request is done once the worker has finished, fitted as asked.
TEST(ImageDecodeJob, BackgroundDecodingLeavesTheCallerFree) {
  const std::string png = eng::encodePng(gradient(2048, 2048));
  ASSERT_FALSE(png.empty());
  eng::setBackgroundImageDecoding(true);
  eng::HttpOptions options = eng::HttpOptions::forImage();
  options.fitImageSide = 512;
  eng::HttpRequest big("http://h/big.png", eng::HttpKind::Image, options);
  big.complete(200, png);
  EXPECT_FALSE(big.done()) << "decoded while the caller waited";
  eng::HttpRequest bad("http://h/bad.png", eng::HttpKind::Image, options);
  bad.complete(200, "no picture");
  // Polls for about ten seconds at most, so a stuck worker fails the checks below instead of
  // hanging the run.
  for (int i = 0; i < 1000 && !(big.done() && bad.done()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Switched back before the next ASSERT, which could otherwise leave the test with background
  // mode still on.
  eng::setBackgroundImageDecoding(false);
  ASSERT_TRUE(big.ok()) << big.error();
  EXPECT_EQ(big.image().width, 512);
  EXPECT_EQ(big.image().height, 512);
  EXPECT_EQ(big.status(), 200);
  // Blue is 77 in the whole source, so averaging pixels while shrinking must not change it.
  EXPECT_EQ(big.image().rgba[2], 77);
  EXPECT_TRUE(bad.done());
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), "not an image");
  // Inline again: done as complete() returns.
  eng::HttpRequest small("http://h/s.png", eng::HttpKind::Image, options);
  small.complete(200, eng::encodePng(gradient(4, 4)));
  EXPECT_TRUE(small.ok());
}

}  // namespace

namespace {

std::vector<std::shared_ptr<eng::ImageDecodeJob>> handedOver;
void recordingDecoder(std::shared_ptr<eng::ImageDecodeJob> job) { handedOver.push_back(std::move(job)); }

// A platform's own decoder gets only checked PNG or JPEG bytes with the fitted size, and
// the request is done when the platform finishes the job.
TEST(ImageDecodeJob, APlatformDecoderGetsCheckedPicturesAndFinishesThem) {
  handedOver.clear();
  eng::Engine::get().setImageDecoder(&recordingDecoder);
  eng::HttpOptions options = eng::HttpOptions::forImage();
  options.fitImageSide = 512;
  eng::HttpRequest big("http://h/big.png", eng::HttpKind::Image, options);
  big.complete(200, eng::encodePng(gradient(2048, 1024)));
  eng::HttpRequest gif("http://h/a.gif", eng::HttpKind::Image, options);
  gif.complete(200, std::string("GIF89a\x00\x08\x00\x08\x80\x00\x00", 13));
  eng::HttpRequest broken("http://h/b.png", eng::HttpKind::Image, options);
  broken.complete(200, eng::encodePng(gradient(64, 64)));
  eng::Engine::get().setImageDecoder(nullptr);

  EXPECT_TRUE(gif.done()) << "refused before the platform saw it";
  EXPECT_EQ(gif.error(), "not a PNG or JPEG picture");
  ASSERT_EQ(handedOver.size(), 2u);
  EXPECT_EQ(handedOver[0]->fittedWidth(), 512);
  EXPECT_EQ(handedOver[0]->fittedHeight(), 256);
  EXPECT_EQ(handedOver[1]->fittedWidth(), 64);
  EXPECT_FALSE(big.done());
  handedOver[0]->finish(gradient(512, 256));
  handedOver[1]->fail("corrupt image");
  ASSERT_TRUE(big.ok());
  EXPECT_EQ(big.image().width, 512);
  EXPECT_TRUE(broken.done());
  EXPECT_EQ(broken.error(), "corrupt image");
  handedOver.clear();
}

}  // namespace
