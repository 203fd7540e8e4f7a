/*
 * Holds a maze as one flat array with a single entry per inner side, so the two cells sharing a
 * wall cannot disagree. An edit finds its entry through edgeIndex, saves a snapshot with record()
 * before touching anything, and calls changed() so that the next check() rates the maze afresh.
 * Masks, slide grid and rating are derived from that array and the two marker cells. While a drag
 * is open, single edits, undo and redo are refused until endDrag().
 */
#include "maze/editor/maze_editor.h"

#include <algorithm>
#include <cmath>

#include "maze/generator/lab_settings.h"

namespace corridors {

namespace {

// Past this many edits the oldest cannot be undone (each step holds the whole grid).
constexpr std::size_t kUndoSteps = 1000;

constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDz[4] = {-1, 0, 1, 0};

}  // namespace

MazeEditor::MazeEditor(int width, int height)
    : width_(std::clamp(width, kLabMinSize, kLabMaxSize)), height_(std::clamp(height, kLabMinSize, kLabMaxSize)) {
  // East sides take width - 1 entries per row, south sides width entries for each row but the
  // last: 30 + 30 = 60 at 6 x 6.
  walls_.assign(static_cast<std::size_t>((width_ - 1) * height_ + width_ * (height_ - 1)), 0);
  begin_ = (height_ / 2) * width_;
  end_ = (height_ / 2 - 1) * width_ + width_ - 1;
}

int MazeEditor::edgeIndex(const EditorEdge& e) const {
  if (e.x < 0 || e.z < 0 || e.x >= width_ || e.z >= height_ || e.dir < 0 || e.dir > 3) return -1;
  int x = e.x, z = e.z, dir = e.dir;
  // North and west sides are renamed as the neighbour's south or east side, so both names of a
  // wall reach one entry. On a 6 x 6 grid the north side of (2, 3) becomes the south side of (2,
  // 2): 30 + 2 * 6 + 2 = 44.
  if (dir == 0 || dir == 3) {  // the neighbour's south or east side
    x += kDx[dir];
    z += kDz[dir];
    dir = (dir + 2) % 4;
  }
  // Stepping north from row 0 or west from column 0 leaves the grid, so that side is border.
  if (x < 0 || z < 0) return -1;
  if (dir == 1) return x < width_ - 1 ? z * (width_ - 1) + x : -1;
  return z < height_ - 1 ? (width_ - 1) * height_ + z * width_ + x : -1;
}

bool MazeEditor::editable(const EditorEdge& e) const { return edgeIndex(e) >= 0; }

bool MazeEditor::wall(const EditorEdge& e) const {
  const int i = edgeIndex(e);
  return i < 0 || walls_[static_cast<std::size_t>(i)] != 0;
}

// Call only once the edit is certain to happen: a refused edit would otherwise leave an empty undo
// step and lose the redo history.
void MazeEditor::record() {
  undo_.push_back(snapshot());
  if (undo_.size() > kUndoSteps) undo_.erase(undo_.begin());
  redo_.clear();
}

void MazeEditor::changed() { checked_ = false; }

void MazeEditor::restore(const Snapshot& s) {
  walls_ = s.walls;
  begin_ = s.begin;
  end_ = s.end;
  changed();
}

bool MazeEditor::toggleWall(const EditorEdge& e) {
  const int i = edgeIndex(e);
  if (i < 0 || dragging_) return false;
  record();
  walls_[static_cast<std::size_t>(i)] ^= 1;
  changed();
  return true;
}

bool MazeEditor::moveStart(int x, int z) {
  if (x < 0 || z < 0 || x >= width_ || z >= height_ || dragging_) return false;
  const int c = z * width_ + x;
  if (c == begin_ || c == end_) return false;
  record();
  begin_ = c;
  changed();
  return true;
}

bool MazeEditor::moveExit(int x, int z) {
  if (x < 0 || z < 0 || x >= width_ || z >= height_ || dragging_) return false;
  const int c = z * width_ + x;
  if (c == end_ || c == begin_) return false;
  record();
  end_ = c;
  changed();
  return true;
}

bool MazeEditor::clear() {
  // A grid without inner walls returns here, before record(), so clearing twice adds one undo
  // step.
  if (dragging_ || std::find(walls_.begin(), walls_.end(), 1) == walls_.end()) return false;
  record();
  std::fill(walls_.begin(), walls_.end(), 0);
  changed();
  return true;
}

bool MazeEditor::beginDrag(const EditorEdge& first) {
  const int i = edgeIndex(first);
  if (i < 0 || dragging_) return false;
  // The only snapshot of the drag; dragOver takes none, so one undo goes back to before the first
  // edge.
  record();
  dragging_ = true;
  walls_[static_cast<std::size_t>(i)] ^= 1;
  dragDraws_ = walls_[static_cast<std::size_t>(i)] != 0;
  changed();
  return true;
}

void MazeEditor::dragOver(const EditorEdge& e) {
  const int i = edgeIndex(e);
  if (!dragging_ || i < 0) return;
  const std::uint8_t want = dragDraws_ ? 1 : 0;
  // An edge that already matches keeps the cached rating, however often the pointer crosses it.
  if (walls_[static_cast<std::size_t>(i)] == want) return;
  walls_[static_cast<std::size_t>(i)] = want;
  changed();
}

void MazeEditor::endDrag() { dragging_ = false; }

bool MazeEditor::undo() {
  if (undo_.empty() || dragging_) return false;
  redo_.push_back(snapshot());
  // restore() copies from a reference into undo_, so the pop has to come after it.
  restore(undo_.back());
  undo_.pop_back();
  return true;
}

bool MazeEditor::redo() {
  if (redo_.empty() || dragging_) return false;
  // Pushed directly because record() would clear redo_. The limit still holds: undo and redo only
  // move entries between the two stacks.
  undo_.push_back(snapshot());
  restore(redo_.back());
  redo_.pop_back();
  return true;
}

std::optional<EditorEdge> MazeEditor::edgeAt(float x, float z, float reach) const {
  // Written as a negated test so that a NaN coordinate, which fails every comparison, also gives
  // none.
  if (!(x >= 0 && z >= 0 && x <= static_cast<float>(width_) && z <= static_cast<float>(height_))) return std::nullopt;
  // A point exactly on the east or south border belongs to the last cell.
  const int cx = std::min(static_cast<int>(x), width_ - 1), cz = std::min(static_cast<int>(z), height_ - 1);
  const float fx = x - static_cast<float>(cx), fz = z - static_cast<float>(cz);
  // Distances to the cell's four sides: north, east, south, west.
  const float d[4] = {fz, 1 - fx, 1 - fz, fx};
  // Point (2.9, 3.5) lies in cell (2, 3) at distances 0.5, 0.1, 0.5, 0.9, so east wins. Ties go to
  // the earlier side. The result may be a border side, which the edit methods refuse.
  const int best = static_cast<int>(std::min_element(d, d + 4) - d);
  if (d[best] > reach) return std::nullopt;
  return EditorEdge{cx, cz, best};
}

std::vector<std::vector<int>> MazeEditor::masks() const {
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(height_),
                                     std::vector<int>(static_cast<std::size_t>(width_)));
  for (int z = 0; z < height_; ++z)
    for (int x = 0; x < width_; ++x) {
      int v = 0;
      for (int d = 0; d < 4; ++d)
        if (wall({x, z, d})) v |= 1 << d;
      rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = v;
    }
  return rows;
}

SlideGrid MazeEditor::grid() const { return SlideGrid::fromRows(masks(), beginX(), beginY(), endX(), endY()); }

const MazeRating& MazeEditor::check() const {
  if (!checked_) {
    check_ = rateMaze(grid());
    checked_ = true;
  }
  return check_;
}

int MazeEditor::wallsChanged() const { return static_cast<int>(std::count(walls_.begin(), walls_.end(), 1)); }

// Everything is checked before a fresh editor is filled and moved over this one, so a refusal
// leaves the maze, history and any drag as they were.
bool MazeEditor::load(const std::vector<std::vector<int>>& rows, int beginX, int beginY, int endX, int endY) {
  const int h = static_cast<int>(rows.size());
  const int w = h > 0 ? static_cast<int>(rows[0].size()) : 0;
  if (w < kLabMinSize || w > kLabMaxSize || h < kLabMinSize || h > kLabMaxSize) return false;
  for (const auto& row : rows)
    if (static_cast<int>(row.size()) != w) return false;
  auto inside = [&](int x, int z) { return x >= 0 && z >= 0 && x < w && z < h; };
  if (!inside(beginX, beginY) || !inside(endX, endY) || (beginX == endX && beginY == endY)) return false;
  auto at = [&](int x, int z) { return rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)]; };
  for (int z = 0; z < h; ++z)
    for (int x = 0; x < w; ++x) {
      const int v = at(x, z);
      if (v < 0 || v > 15) return false;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + kDx[d], nz = z + kDz[d];
        const bool walled = (v >> d) & 1;
        if (!inside(nx, nz)) {
          if (!walled) return false;  // the border must be closed
        } else if (walled != (((at(nx, nz) >> ((d + 2) % 4)) & 1) != 0)) {
          return false;  // the two sides of one wall disagree
        }
      }
    }
  // The sides are known to agree, so copying east and south bits covers every inner wall; border
  // sides have index -1 and are skipped.
  MazeEditor fresh(w, h);
  for (int z = 0; z < h; ++z)
    for (int x = 0; x < w; ++x)
      for (int d = 1; d <= 2; ++d) {
        const int i = fresh.edgeIndex({x, z, d});
        if (i >= 0) fresh.walls_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((at(x, z) >> d) & 1);
      }
  fresh.begin_ = beginY * w + beginX;
  fresh.end_ = endY * w + endX;
  *this = std::move(fresh);
  return true;
}

}  // namespace corridors
