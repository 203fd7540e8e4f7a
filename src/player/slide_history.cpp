/*
 * Counts how many lists hold each cell and switches its tint when that count leaves zero or
 * returns to it. Between walkStarted and walkEnded the cells gather in running_; walkEnded then
 * pushes them as a new entry, or settles them against the entry below. Since the tint callback
 * hears changes only, it has to be set before the first mark.
 */
#include "player/slide_history.h"

#include <algorithm>

namespace corridors {

namespace {
bool holds(const std::vector<IntVector2>& list, IntVector2 cell) {
  return std::find(list.begin(), list.end(), cell) != list.end();
}
}  // namespace

void SlideHistory::own(std::vector<IntVector2>& list, IntVector2 cell) {
  // A list holds a cell once at most, so passing it twice in a walk still needs just one release.
  if (holds(list, cell)) return;
  list.push_back(cell);
  if (++owners_[{cell.x, cell.z}] == 1 && tint_) tint_(cell, true, tintUser_);
}

void SlideHistory::release(IntVector2 cell) {
  auto it = owners_.find({cell.x, cell.z});
  if (it == owners_.end()) return;
  if (--it->second > 0) return;
  owners_.erase(it);
  if (tint_) tint_(cell, false, tintUser_);
}

void SlideHistory::recycle(std::vector<IntVector2>& list) {
  constexpr std::size_t kMaxSpare = 8;
  if (list.capacity() == 0 || spare_.size() >= kMaxSpare) return;
  list.clear();
  spare_.push_back(std::move(list));
}

void SlideHistory::mark(IntVector2 cell) {
  if (walkFrom_) {
    own(running_, cell);
  } else if (!tinted(cell)) {
    own(base_, cell);
  }
}

void SlideHistory::walkStarted(IntVector2 from, bool undo) {
  walkFrom_ = from;
  undoWalk_ = undo;
  running_.clear();
  // walkEnded swaps running_ away and leaves it without room, so a spare list takes its place.
  if (running_.capacity() == 0 && !spare_.empty()) {
    running_.swap(spare_.back());
    spare_.pop_back();
  }
  // Room for a long corridor now, so the frames of the walk itself allocate nothing.
  running_.reserve(64);
  own(running_, from);
}

void SlideHistory::walkEnded(IntVector2 at) {
  if (!walkFrom_) return;
  const IntVector2 from = *walkFrom_;
  walkFrom_.reset();
  own(running_, at);
  std::vector<IntVector2> cells;
  cells.swap(running_);
  if (from == at) {
    std::vector<IntVector2>& below = entries_.empty() ? base_ : entries_.back().cells;
    // Nowhere after all (turned back where it began): what it passed stays tinted.
    for (IntVector2 c : cells) {
      // Owning before releasing keeps the count above zero, so the tint does not flicker.
      own(below, c);
      release(c);
    }
    recycle(cells);
    return;
  }
  if (!entries_.empty() && entries_.back().from == at) {
    Entry top = std::move(entries_.back());
    entries_.pop_back();
    std::vector<IntVector2>& under = entries_.empty() ? base_ : entries_.back().cells;
    // The cell walked back to ends the walk below: it stays tinted whatever happens.
    own(under, at);
    for (const std::vector<IntVector2>* list : {&top.cells, &cells})
      for (IntVector2 c : *list) {
        // Example: S is in base_, a walk runs S, M, A, and an undo walks back. M and A are held by
        // both lists and drop from 2 to 0, losing their tint; S drops from 3 to 1 and keeps it.
        if (!undoWalk_) own(under, c);
        release(c);
      }
    recycle(top.cells);
    recycle(cells);
    return;
  }
  entries_.push_back(Entry{from, std::move(cells)});
}

std::optional<IntVector2> SlideHistory::undoTarget() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.back().from;
}

}  // namespace corridors
