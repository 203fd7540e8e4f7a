// Mipmap levels made on the CPU: sizes, every texel counted, colour weighted by alpha.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mip_chain.h"

namespace {

using Px = std::vector<std::uint8_t>;

Px image(int w, int h, std::initializer_list<std::uint32_t> rgbaPixels) {
  Px out;
  for (std::uint32_t v : rgbaPixels)
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
  EXPECT_EQ(out.size(), static_cast<std::size_t>(w * h * 4));
  return out;
}

TEST(MipChain, SizesHalveDownToOneTexel) {
  struct Case {
    int w, h;
    std::vector<std::pair<int, int>> levels;
  };
  const Case cases[] = {
      {160, 160, {{80, 80}, {40, 40}, {20, 20}, {10, 10}, {5, 5}, {2, 2}, {1, 1}}},
      {4, 1, {{2, 1}, {1, 1}}},
      {3, 5, {{1, 2}, {1, 1}}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    Px px(static_cast<std::size_t>(c.w * c.h * 4), 200);
    auto chain = eng::mipChain(px.data(), c.w, c.h);
    ASSERT_EQ(chain.size(), c.levels.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
      EXPECT_EQ(chain[i].width, c.levels[i].first);
      EXPECT_EQ(chain[i].height, c.levels[i].second);
      ASSERT_EQ(chain[i].rgba.size(), static_cast<std::size_t>(chain[i].width * chain[i].height * 4));
      for (std::uint8_t v : chain[i].rgba) EXPECT_EQ(v, 200);  // a flat image stays flat
    }
  }
  EXPECT_TRUE(eng::mipChain(nullptr, 4, 4).empty());
}

TEST(MipChain, ColourIsWeightedByAlphaAndOddEdgesCount) {
  // An opaque red texel among clear black ones stays red; only the alpha drops.
  auto edge = eng::halveImage(image(2, 2, {0xFF0000FF, 0x00000000, 0x00000000, 0x00000000}).data(), 2, 2);
  EXPECT_EQ(edge.rgba, (Px{255, 0, 0, 64}));
  // Wholly clear texels keep their (plain average) colour, so filtering can blend them.
  auto clear = eng::halveImage(image(2, 2, {0xFFFFFF00, 0xFFFFFF00, 0x00000000, 0x00000000}).data(), 2, 2);
  EXPECT_EQ(clear.rgba, (Px{128, 128, 128, 0}));
  // 3 x 1: the last column folds into the one texel, all three count.
  auto odd = eng::halveImage(image(3, 1, {0x000000FF, 0x000000FF, 0xFFFFFFFF}).data(), 3, 1);
  EXPECT_EQ(odd.rgba, (Px{85, 85, 85, 255}));
}

}  // namespace
