#pragma once
// The way back for undo, and the trail's cells, of one level.
//
// The stack holds the cells the walks since the start came from: the player stands at
// the end of a straight, open corridor from the top cell, so an undo is one straight
// walk to it. A walk from A to B ends in one of two ways: when B is the top cell it went
// back the way it came and takes the top off; otherwise it puts A on. An undo is then
// only a walk to the top cell, and a turn-back (cut at the cell where it happened,
// then walked back) keeps the stack true as well.
//
// Every cell the player is on is tinted. The cells a walk tints belong to its entry;
// walking back by undo takes them off the floor, walking back any other way hands them
// to the entry below (the player did try that corridor). Cells tinted before any walk
// (the start cell) stay until the level is left.
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "maze/int_vector2.h"

namespace corridors {

class SlideHistory {
 public:
  // Shows or hides the tint of a cell (the live trail, or nothing in tests).
  using Tint = void (*)(IntVector2 cell, bool on, void* user);
  void setTint(Tint tint, void* user) {
    tint_ = tint;
    tintUser_ = user;
  }

  // The player is on `cell`: tint it for the running walk (or for good, outside one).
  void mark(IntVector2 cell);
  // A walk from `from` towards another cell begins; `undo` when it is an undo's walk.
  void walkStarted(IntVector2 from, bool undo);
  // The running walk ends at `at` (its end, or the cell where a turn-back cut it).
  void walkEnded(IntVector2 at);
  bool walking() const { return walkFrom_.has_value(); }

  // Where an undo walks: the top cell; none at the start.
  std::optional<IntVector2> undoTarget() const;
  std::size_t depth() const { return entries_.size(); }
  // Tinted cells.
  int tintedCount() const { return static_cast<int>(owners_.size()); }
  bool tinted(IntVector2 cell) const { return owners_.count({cell.x, cell.z}) != 0; }

 private:
  using Key = std::pair<int, int>;
  struct Entry {
    IntVector2 from;
    std::vector<IntVector2> cells;  // tinted by the walk that left `from`
  };
  void own(std::vector<IntVector2>& list, IntVector2 cell);
  void release(IntVector2 cell);
  void recycle(std::vector<IntVector2>& list);

  std::vector<Entry> entries_;
  std::vector<IntVector2> base_;     // tinted outside any walk
  std::vector<IntVector2> running_;  // tinted by the running walk
  // Lists of walks that are over, kept with their room for the next walks: a slide's
  // first frame then allocates nothing for its cells.
  std::vector<std::vector<IntVector2>> spare_;
  std::optional<IntVector2> walkFrom_;
  bool undoWalk_ = false;
  std::map<Key, int> owners_;  // cell -> how many lists hold it
  Tint tint_ = nullptr;
  void* tintUser_ = nullptr;
};

}  // namespace corridors
