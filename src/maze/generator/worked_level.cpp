/*
 * Holds one fixed maze as constant text rows plus the columns its path crosses in each row, and
 * joins both into a single WorkedLevel. The accessor builds that object on its first call and
 * hands out the same one by reference afterwards.
 */
#include "maze/generator/worked_level.h"

#include <cstddef>

namespace corridors {

namespace {

const char* const kRows[] = {
    "B915795553D3953D5393", "AAC556D13C3AABC5546A", "AC53D13AC3C28697953E", "C53C3EAAB87AA9456BC3",
    "9147C3C2C296AC3D3A92", "AC395692BAC5456906AA", "C7AAD16C6C553D12E96E", "956C3E955555456E9693",
    "AD53C3C5179553D3A96C", "45387C5543C39696C693", "B92817913C3AA945556E", "C2C6E96A87C6C4555393",
    "94555692C57939553C6A", "C3D3956A9796C293C53A", "BC52C53C69453AAE93C2", "853A93C396D56AC56C3A",
    "A96C6C3AC5393AB9396A", "EC55556C556EC6C6C456",
};

// Path cells of each row, by column.
const std::vector<std::vector<int>> kPathColumns = {
    {1, 2, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 9, 10},
    {1, 2, 3, 10, 11, 16, 17, 18},
    {3, 4, 11, 13, 14, 15, 16, 18, 19},
    {4, 5, 10, 11, 13, 14, 18, 19},
    {3, 4, 5, 10, 11, 12, 13, 14, 18},
    {3, 17, 18},
    {3, 4, 16, 17, 18, 19},
    {4, 5, 10, 11, 12, 13, 16, 17, 18, 19},
    {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17},
    {1, 2, 6, 7, 9, 10, 11, 12},
    {1, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
    {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19},
    {4, 5, 6, 10, 11, 12, 13, 16, 17, 18, 19},
    {4, 5, 6, 9, 10, 18, 19},
    {6, 7, 8, 9},
    {7, 8, 9, 10},
    {7, 8, 9, 10},
};

// The rows pointer refers to the static kRows array, so copies of the level share that text;
// rowCount is taken from the array's own size.
WorkedLevel build() {
  WorkedLevel level{kRows, static_cast<int>(sizeof(kRows) / sizeof(kRows[0])), {}};
  // Going through rows in order, with columns ascending inside each, gives sorted pairs without a
  // sort. Row 0 begins 0, 1, 0, 2, 0, 5.
  for (std::size_t row = 0; row < kPathColumns.size(); ++row) {
    for (int column : kPathColumns[row]) {
      level.hintArray.push_back(static_cast<int>(row));
      level.hintArray.push_back(column);
    }
  }
  return level;
}

}  // namespace

const WorkedLevel& workedLevelEasy1() {
  static const WorkedLevel level = build();
  return level;
}

}  // namespace corridors
