// Level walls kept as two sides a cell come back as the full masks.
#include <gtest/gtest.h>

#include <vector>

#include "maze/levels/wall_bits.h"

using namespace corridors;

namespace {

TEST(WallBits, EastAndSouthSidesGiveBackEveryMaskWithEntranceAndExit) {
  // 3 x 2: entrance west of (0, 1), exit east of (2, 0); one inner wall between (0, 0) and (1, 0).
  const std::vector<std::vector<int>> masks = {
      {1 | 2 | 8, 1 | 8 | 4, 1},
      {4, 1 | 4, 2 | 4},
  };
  const WallGrid grid{3, 2, 0, 1, 2, 0};
  const std::vector<std::uint8_t> bits = packWalls(masks);
  ASSERT_EQ(static_cast<int>(bits.size()), wallBytes(3, 2));
  EXPECT_EQ(bits.size(), 2u);  // 12 bits
  std::vector<std::vector<int>> withEntrance = masks;
  withEntrance[1][0] &= ~8;
  withEntrance[0][2] &= ~2;
  EXPECT_EQ(unpackWalls(bits.data(), grid), withEntrance);
  // Cells at the grid's edge are walled there unless they are the entrance or the exit.
  const WallGrid elsewhere{3, 2, 1, 1, 0, 0};
  const auto m = unpackWalls(bits.data(), elsewhere);
  EXPECT_EQ(m[1][0] & 8, 8);
  EXPECT_EQ(m[0][2] & 2, 0);  // stored open
  EXPECT_EQ(m[1][1] & 8, 0);  // the entrance's west side, opened
}

}  // namespace
