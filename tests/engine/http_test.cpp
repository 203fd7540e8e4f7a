#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/fake_http_client.h"
#include "engine/http.h"
#include "engine/image.h"

namespace {

eng::Image solid(int w, int h, unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255) {
  eng::Image img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, a});
  return img;
}

TEST(HttpUrl, AcceptsOnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/MyAdsControl/index.php?GAME=x&PLATFORM=ANDROID", true},
      {"HTTP://Example.COM/", true},
      {"hTTpS://h:8080/p#frag", true},
      {"http://user:pw@h/x", true},
      {"http://[::1]:8080/", true},
      {"http://127.0.0.1?q", true},
      {"", false},
      {"http", false},
      {"http:", false},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"http://:80/", false},
      {"http://user@/x", false},
      {"http://h:8o/", false},
      {"http://[::1/", false},
      {"http:/h/x", false},
      {"http:h", false},
      {"//h/x", false},
      {"httpx://h/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://h/file", false},
      {"data:text/plain,hi", false},
      {" http://h/", false},
      {"http://h/a b", false},
      {"http://h/\r\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::isHttpUrl(c.url), c.ok) << c.url;
}

TEST(DecodeImage, RoundTripsPixelsTopRowFirst) {
  eng::Image src = solid(3, 2, 10, 20, 30, 40);
  src.rgba[0] = 200;  // first pixel of the top row
  const std::string png = eng::encodePng(src);
  ASSERT_FALSE(png.empty());
  eng::Image out;
  std::string error;
  ASSERT_TRUE(eng::decodeImage(png, out, error)) << error;
  EXPECT_EQ(out.width, 3);
  EXPECT_EQ(out.height, 2);
  EXPECT_EQ(out.rgba, src.rgba);
}

TEST(DecodeImage, RejectsImagesOverTheLimitsBeforeDecoding) {
  eng::Image out;
  std::string error;
  EXPECT_TRUE(eng::decodeImage(eng::encodePng(solid(2048, 1, 1, 2, 3)), out, error)) << error;
  EXPECT_FALSE(eng::decodeImage(eng::encodePng(solid(2049, 1, 1, 2, 3)), out, error));
  EXPECT_EQ(error, "image too large (2049x1)");
  EXPECT_TRUE(out.rgba.empty());
  EXPECT_FALSE(eng::decodeImage(eng::encodePng(solid(4, 5, 1, 2, 3)), out, error, 4, 4));
  EXPECT_TRUE(eng::decodeImage(eng::encodePng(solid(4, 5, 1, 2, 3)), out, error, 4, 5)) << error;
}

TEST(DecodeImage, FailsClearlyOnBytesThatAreNotAnImage) {
  const std::string png = eng::encodePng(solid(16, 16, 9, 9, 9));
  eng::Image out;
  std::string error;
  EXPECT_FALSE(eng::decodeImage("", out, error));
  EXPECT_EQ(error, "not an image");
  EXPECT_FALSE(eng::decodeImage("<html>not found</html>", out, error));
  EXPECT_EQ(error, "not an image");
  // A valid header with the pixel data cut off.
  EXPECT_FALSE(eng::decodeImage(png.substr(0, 40), out, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(out.rgba.empty());
}

// Only 8-bit PNG and JPEG are pictures: other formats stb could read (tiny headers that
// claim 2048 x 2048 and cost a long decode) are refused before any pixel is made.
TEST(DecodeImage, AcceptsOnlyEightBitPngAndJpeg) {
  std::string png16 = eng::encodePng(solid(2, 2, 1, 2, 3));
  ASSERT_GT(png16.size(), 25u);
  png16[24] = 16;  // IHDR bit depth
  auto bytes = [](std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"PSD", bytes({'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 8, 0, 0, 0, 8, 0, 0, 8, 0, 3}),
       "not a PNG or JPEG picture"},
      {"HDR", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2048 +X 2048\n", "not a PNG or JPEG picture"},
      {"GIF", bytes({'G', 'I', 'F', '8', '9', 'a', 0, 8, 0, 8, 0x80, 0, 0}), "not a PNG or JPEG picture"},
      {"BMP",
       bytes({'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 1, 0, 24, 0}),
       "not a PNG or JPEG picture"},
      {"16-bit PNG", png16, "16-bit pictures are not accepted"},
      {"PNG signature only", bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}), "not an image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Image out;
    std::string error;
    EXPECT_FALSE(eng::decodeImage(c.bytes, out, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(out.rgba.empty());
  }
  eng::Image out;
  std::string error;
  EXPECT_TRUE(eng::decodeImage(eng::encodePng(solid(2, 2, 1, 2, 3)), out, error)) << error;
}

TEST(HttpRequest, CompletionChecksStatusSizeAndImageAndFinishesOnce) {
  eng::HttpOptions small;
  small.maxBytes = 4;
  eng::HttpRequest text("http://h/", eng::HttpKind::Text, small);
  text.complete(200, "abcd");
  EXPECT_TRUE(text.ok());
  EXPECT_EQ(text.text(), "abcd");
  text.fail("late");  // the first completion wins
  EXPECT_TRUE(text.ok());

  eng::HttpRequest big("http://h/", eng::HttpKind::Text, small);
  big.complete(200, "abcde");
  EXPECT_TRUE(big.done());
  EXPECT_FALSE(big.ok());
  EXPECT_EQ(big.error(), "too large");
  EXPECT_TRUE(big.text().empty());

  eng::HttpRequest missing("http://h/", eng::HttpKind::Text, {});
  missing.complete(404, "gone");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "HTTP 404");
  EXPECT_EQ(missing.status(), 404);

  eng::HttpRequest notImage("http://h/", eng::HttpKind::Image, eng::HttpOptions::forImage());
  notImage.complete(200, "hello");
  EXPECT_FALSE(notImage.ok());
  EXPECT_EQ(notImage.error(), "not an image");
}

TEST(HttpClient, ImageRequestsWithoutOptionsGetImageLimits) {
  EXPECT_EQ(eng::HttpOptions::forImage().maxBytes, 4u * 1024 * 1024);
  eng::FakeHttpClient fake;
  auto image = fake.get("http://h/i.png", eng::HttpKind::Image);
  auto text = fake.get("http://h/t", eng::HttpKind::Text);
  EXPECT_EQ(image->options().maxBytes, 4u * 1024 * 1024);
  EXPECT_EQ(text->options().maxBytes, 64u * 1024);
}

TEST(HttpClient, DefaultClientFailsEveryRequestWithNoNetwork) {
  eng::setHttp(nullptr);
  auto req = eng::http().get("http://example.com/", eng::HttpKind::Text);
  EXPECT_TRUE(req->done());
  EXPECT_FALSE(req->ok());
  EXPECT_EQ(req->error(), "no network");
  EXPECT_EQ(eng::http().pending(), 0u);
}

TEST(FakeHttpClient, AnswersScriptsAfterTheirPollsAndRejectsOtherSchemes) {
  eng::FakeHttpClient fake;
  fake.respond("http://h/feed", "A|B|C");
  fake.respondImage("http://h/1.png", solid(2, 2, 1, 2, 3), 3);
  fake.failWith("http://h/slow", "timed out", 2);

  auto feed = fake.get("http://h/feed", eng::HttpKind::Text);
  auto image = fake.get("http://h/1.png", eng::HttpKind::Image);
  auto slow = fake.get("http://h/slow", eng::HttpKind::Text);
  auto unknown = fake.get("http://h/other", eng::HttpKind::Text);
  auto file = fake.get("file:///etc/passwd", eng::HttpKind::Text);
  auto script = fake.get("javascript:alert(1)", eng::HttpKind::Text);
  auto hostless = fake.get("https:///x", eng::HttpKind::Text);

  EXPECT_EQ(file->error(), "unsupported scheme");
  EXPECT_EQ(script->error(), "unsupported scheme");
  EXPECT_EQ(hostless->error(), "bad url");
  EXPECT_EQ(fake.requested(),
            (std::vector<std::string>{"http://h/feed", "http://h/1.png", "http://h/slow", "http://h/other"}));
  EXPECT_EQ(fake.pending(), 4u);
  EXPECT_FALSE(feed->done());

  fake.poll();
  EXPECT_TRUE(feed->ok());
  EXPECT_EQ(feed->text(), "A|B|C");
  EXPECT_EQ(unknown->error(), "HTTP 404");
  EXPECT_FALSE(slow->done());
  fake.poll();
  EXPECT_EQ(slow->error(), "timed out");
  EXPECT_FALSE(image->done());
  fake.poll();
  ASSERT_TRUE(image->ok()) << image->error();
  EXPECT_EQ(image->image().width, 2);
  EXPECT_EQ(image->image().rgba, solid(2, 2, 1, 2, 3).rgba);
  EXPECT_EQ(fake.pending(), 0u);
}

}  // namespace
