#pragma once
// The built maze of the current level: cells, walls, start and end markers and the
// hidden solution-path markers, plus the corridor queries movement needs.
//
// Sections: build (maze.cpp), navigation and player placement (maze_navigation.cpp),
// hint display (maze.cpp).
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/routine.h"
#include "maze/int_vector2.h"
#include "maze/maze_direction.h"

namespace corridors {

class MazeCell;
class MazeWall;
class HintList;
class Target;
class PlayerPlacement;

class Maze : public eng::ComponentT<Maze> {
 public:
  // The live maze; the play controller sets it after the build. Cleared when this maze goes.
  struct Statics {  // on the context
    Maze* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  IntVector2 size;  // x = columns, z = rows
  eng::Ref<MazeCell> cellProto;
  eng::Ref<MazeWall> wallProto;
  std::vector<std::vector<eng::Ref<MazeCell>>> cells;  // [x][z]
  eng::Ref<HintList> hintListProto;
  eng::Ref<HintList> hintListInstance;
  eng::Ref<Target> targetProto;
  eng::Ref<Target> targetInstance;  // end marker
  eng::Ref<Target> BeginInstance;   // start marker
  glm::vec2 coordinateBegin{0.0f};  // x = column, y = row
  glm::vec2 coordinateEnd{0.0f};

  // --- build ---
  // Builds the level of the current selection within the frame it starts in, then waits
  // one frame and ends.
  eng::Routine Generate2();
  // Markers, the maze with its cells and walls, and the hint-marker set (end of frame).
  void destroyAll();
  IntVector2 RandomCoordinates() const;
  MazeCell* CreateCell(IntVector2 coordinates);
  // The wall build rule for the cell at (x, z) with wall mask `value`.
  void DoNextGenerationStep2(int x, int z, int value);
  void CreateWall(MazeCell* cell, MazeCell* otherCell, MazeDirection direction);
  // Of walls standing in the same place, only the first keeps its renderer on.
  void drawSharedWallsOnce();
  // The maze never changes once built, so it draws as two meshes under the maze object:
  // "Maze Floor" (the tiles joined) and "Maze Walls" (every drawn wall). The cells and
  // walls keep their renderers, switched off.
  void drawFloorAsOne();
  void drawWallsAsOne();

  // --- navigation ---
  // Null (and an error line) outside the grid.
  MazeCell* GetCell(IntVector2 coordinates) const;
  bool ContainsCoordinates(IntVector2 coordinate) const;
  // The column and row under a world position (truncated towards zero), not checked
  // against the grid: test them with ContainsCoordinates before calling findCell.
  IntVector2 findCellCoordinates(const glm::vec3& position) const;
  // The cell under a world position; null (and an error line) outside the grid.
  MazeCell* findCell(const glm::vec3& position) const;
  // True when the cell's side in that direction is open; false for None.
  bool checkMoveDirection(const MazeCell* cell, MazeDirection direction) const;
  // Where a slide from the cell in the direction stops; the cell itself when no step is
  // possible; null for no cell.
  MazeCell* getLongNextMazeCell(MazeCell* _currentCell, MazeDirection direction) const;
  // Start cell as current cell, player at the stage's begin point facing a half turn,
  // camera detached, walk-in started after 1 second.
  void setPlayerBegin(PlayerPlacement* player, const glm::vec3& stageBeginPosition);

  // --- hints ---
  // Shows every marker for 4 seconds from the latest call (an earlier call's timer no
  // longer hides).
  void showHintList();
  eng::Routine stopShowHintList(float waitTime);
  unsigned hintShowCount_ = 0;  // the latest hide timer's number

  // Swept: stop being the instance.
  void onDestroy() override;
  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
