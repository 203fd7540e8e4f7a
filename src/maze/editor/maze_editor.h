#pragma once
// The maze editor's model: a grid whose inner walls are drawn and erased, the start and
// exit markers, undo and redo of every edit, and a live check by sliding (the game's own
// movement). The grid's border is always walled; hand-made mazes have no entrance gap.
#include <cstdint>
#include <optional>
#include <vector>

#include "maze/rating/maze_rating.h"

namespace corridors {

struct EditorEdge {
  int x = 0, z = 0;  // a cell (column, row; row 0 north)
  int dir = 0;       // one of its sides: 0 North, 1 East, 2 South, 3 West
};

class MazeEditor {
 public:
  // A grid of the size (clamped to the lab's 6..30) without inner walls, the start on the
  // west edge's middle row and the exit on the east edge, as a lab maze has them.
  MazeEditor(int width, int height);

  // Takes a stored or shared maze: rows of wall masks (1 N, 2 E, 4 S, 8 W) whose border
  // is closed and whose neighbours agree, the start and exit on the grid and apart. The
  // history starts again. False (nothing changed) otherwise.
  bool load(const std::vector<std::vector<int>>& rows, int beginX, int beginY, int endX, int endY);

  int width() const { return width_; }
  int height() const { return height_; }
  int beginX() const { return begin_ % width_; }
  int beginY() const { return begin_ / width_; }
  int endX() const { return end_ % width_; }
  int endY() const { return end_ / width_; }

  // True where the side is walled; the border (and anything off the grid) always is.
  bool wall(const EditorEdge& e) const;
  // An inner side between two cells; false for the border or off the grid.
  bool editable(const EditorEdge& e) const;

  // One edit each (one undo step), false when nothing changed.
  bool toggleWall(const EditorEdge& e);
  bool moveStart(int x, int z);  // not off the grid, not onto the exit
  bool moveExit(int x, int z);
  bool clear();  // every inner wall gone; the markers stay

  // A drag: the first edge toggles and sets what the drag does (draw when it became a
  // wall, erase otherwise); each edge passed gets the same. The whole drag is one edit.
  bool beginDrag(const EditorEdge& first);
  void dragOver(const EditorEdge& e);
  void endDrag();
  bool dragging() const { return dragging_; }

  bool undo();
  bool redo();
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

  // The side nearest a point in cell units (x east from the west border, z south from the
  // north border) that lies within `reach` cells of it; none off the grid.
  std::optional<EditorEdge> edgeAt(float x, float z, float reach = 0.35f) const;

  std::vector<std::vector<int>> masks() const;
  SlideGrid grid() const;
  // Solvable by sliding, par, decisions and rating of the maze as it stands.
  const MazeRating& check() const;
  // Inner sides that differ from the fresh grid (no inner walls).
  int wallsChanged() const;

 private:
  struct Snapshot {
    std::vector<std::uint8_t> walls;
    int begin, end;
  };
  // The canonical index of an inner side (east sides first, then south sides); -1 otherwise.
  int edgeIndex(const EditorEdge& e) const;
  Snapshot snapshot() const { return {walls_, begin_, end_}; }
  void restore(const Snapshot& s);
  void record();  // before an edit
  void changed();

  int width_, height_;
  std::vector<std::uint8_t> walls_;  // per inner side, 1 = wall
  int begin_ = 0, end_ = 0;          // cells, z * width + x
  std::vector<Snapshot> undo_, redo_;
  bool dragging_ = false;
  bool dragDraws_ = false;
  mutable bool checked_ = false;
  mutable MazeRating check_;
};

}  // namespace corridors
