#pragma once
// One built-in level: its grid of wall masks, start and exit cells and solution path.
// initLevel makes an empty level object; init fills it from the level's constant data.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace corridors {

struct LevelData;

class Level {
 public:
  virtual ~Level() = default;

  // Null when the mode is not in the mode table or the level not one of its levels
  // (1..20 for each of the first three; the mode is tested first).
  // The returned level is empty until init() runs.
  static std::unique_ptr<Level> initLevel(int mode, int level);

  // Fills every field with new copies of the level's constant data; calling it again refills.
  virtual void init() = 0;

  int WIDTH = 0;                          // columns, the length of each array2D row
  int HEIGHT = 0;                         // rows, the number of array2D rows
  std::vector<std::vector<int>> array2D;  // [row][column] wall masks: 1 N, 2 E, 4 S, 8 W, set = wall
  std::vector<int> HintArray;             // (row, column) pairs, sorted by row then column
  glm::vec2 POS_BEGIN{0.0f, 0.0f};        // x = column, y = row
  glm::vec2 POS_END{0.0f, 0.0f};

 protected:
  void fillFrom(const LevelData& data);
  // From a grid of masks made at run time (the daily maze, a given maze); the hint path
  // is the way from start to exit.
  void fillFromGrid(std::vector<std::vector<int>> masks, int beginX, int beginY, int endX, int endY);
  // From the constant level table; left empty when the table lacks that level.
  void fillFromCatalogue(int mode, int number);
};

}  // namespace corridors
