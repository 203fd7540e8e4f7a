// The app icon: sizes and shapes as the manifest and the hicolor theme name them, clear or
// filled corners by shape, the emblem inside a launcher's safe circle, the same pixels on
// every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "assets/app_icon.h"

using namespace corridors;

namespace {

const unsigned char* at(const eng::Image& img, int x, int y) {
  return &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
}

// The emblem's white walls and orange way out, against a sky whose red stays below 60.
bool emblemPixel(const unsigned char* p) { return p[3] == 255 && p[0] > 120; }

TEST(AppIcon, EachSizeAndShapeIsSquareWithItsCorners) {
  struct Case {
    int size;
    AppIconShape shape;
  };
  for (Case c :
       {Case{32, AppIconShape::Rounded}, Case{48, AppIconShape::Rounded}, Case{192, AppIconShape::Rounded},
        Case{512, AppIconShape::Rounded}, Case{180, AppIconShape::Maskable}, Case{512, AppIconShape::Maskable}}) {
    SCOPED_TRACE(std::to_string(c.size) + (c.shape == AppIconShape::Maskable ? " maskable" : " rounded"));
    const eng::Image img = paintAppIcon(c.size, c.shape);
    ASSERT_EQ(img.width, c.size);
    ASSERT_EQ(img.height, c.size);
    ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(c.size) * c.size * 4);
    const int e = c.size - 1;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{e, 0}, std::pair{0, e}, std::pair{e, e}})
      EXPECT_EQ(at(img, x, y)[3], c.shape == AppIconShape::Maskable ? 255 : 0) << x << "," << y;
    // The emblem shows at every size.
    int shown = 0;
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x) shown += emblemPixel(at(img, x, y));
    EXPECT_GT(shown, c.size * c.size / 20);
  }
}

TEST(AppIcon, MaskableEmblemStaysInsideTheSafeCircle) {
  const int size = 512;
  const eng::Image img = paintAppIcon(size, AppIconShape::Maskable);
  int outside = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) > 0.4 * size && emblemPixel(at(img, x, y))) ++outside;
  EXPECT_EQ(outside, 0);
}

TEST(AppIcon, SamePixelsEveryTimeAndSizesClamped) {
  EXPECT_EQ(paintAppIcon(64, AppIconShape::Rounded).rgba, paintAppIcon(64, AppIconShape::Rounded).rgba);
  EXPECT_EQ(paintAppIcon(2, AppIconShape::Rounded).width, 16);
  EXPECT_EQ(paintAppIcon(5000, AppIconShape::Maskable).width, 1024);
}

TEST(AppIcon, ShapeNamesAreTheManifestsWords) {
  AppIconShape s{};
  EXPECT_TRUE(appIconShapeFromName("any", s));
  EXPECT_EQ(s, AppIconShape::Rounded);
  EXPECT_TRUE(appIconShapeFromName("maskable", s));
  EXPECT_EQ(s, AppIconShape::Maskable);
  for (const char* bad : {"", "Any", "monochrome", "maskable "}) EXPECT_FALSE(appIconShapeFromName(bad, s)) << bad;
}

}  // namespace
