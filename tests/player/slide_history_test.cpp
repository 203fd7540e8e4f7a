// The undo stack and the trail's cells: undo retraces every walk, turn-backs keep the
// stack true, and the trail loses exactly what an undo takes back.
#include "player/slide_history.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace corridors;

namespace {

class SlideHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.setTint(
        [](IntVector2 c, bool on, void* user) {
          auto& shown = *static_cast<std::set<std::pair<int, int>>*>(user);
          if (on) {
            EXPECT_TRUE(shown.insert({c.x, c.z}).second) << "tinted twice";
          } else {
            EXPECT_EQ(shown.erase({c.x, c.z}), 1u) << "cleared an untinted cell";
          }
        },
        &shown);
    h.mark(start);  // standing on the start cell after the walk-in
  }
  // A walk from `from` over the cells in between to `to` (one row or column).
  void walk(IntVector2 from, IntVector2 to, bool undo = false) {
    h.walkStarted(from, undo);
    passOver(from, to);
    h.walkEnded(to);
  }
  void passOver(IntVector2 from, IntVector2 to) {
    const int dx = (to.x > from.x) - (to.x < from.x), dz = (to.z > from.z) - (to.z < from.z);
    for (IntVector2 c = from;; c = c + IntVector2(dx, dz)) {
      h.mark(c);
      if (c == to) break;
    }
  }
  int shownCount() const { return static_cast<int>(shown.size()); }

  const IntVector2 start{0, 5};
  SlideHistory h;
  std::set<std::pair<int, int>> shown;
};

TEST_F(SlideHistoryTest, UndoRetracesEverySlideBackToTheStart) {
  EXPECT_FALSE(h.undoTarget());
  EXPECT_EQ(shownCount(), 1);
  walk(start, {3, 5});
  walk({3, 5}, {3, 2});
  walk({3, 2}, {5, 2});
  EXPECT_EQ(shownCount(), 9);
  EXPECT_EQ(h.depth(), 3u);

  const struct {
    IntVector2 from, to;
    int tinted;
  } undos[] = {{{5, 2}, {3, 2}, 7}, {{3, 2}, {3, 5}, 4}, {{3, 5}, start, 1}};
  for (const auto& u : undos) {
    ASSERT_TRUE(h.undoTarget());
    EXPECT_EQ(*h.undoTarget(), u.to);
    walk(u.from, u.to, true);
    EXPECT_EQ(shownCount(), u.tinted);
    EXPECT_EQ(h.tintedCount(), u.tinted);
  }
  EXPECT_FALSE(h.undoTarget()) << "at the start nothing is left to undo";
  EXPECT_TRUE(h.tinted(start));
}

TEST_F(SlideHistoryTest, CellsTintedByEarlierSlidesOutliveTheUndoOfALaterOne) {
  walk(start, {4, 5});
  walk({4, 5}, {4, 3});
  walk({4, 3}, {2, 3});
  walk({2, 3}, {2, 5});  // ends on (2, 5), which the first slide already tinted
  walk({2, 5}, {2, 3}, true);
  EXPECT_TRUE(h.tinted({2, 5})) << "passed by the first slide";
  EXPECT_FALSE(h.tinted({2, 4}));
  EXPECT_EQ(shownCount(), 5 + 2 + 2);
}

TEST_F(SlideHistoryTest, ATurnBackLeavesTheStackTrueAndItsCellsTinted) {
  walk(start, {3, 5});
  // East from (3, 5) towards (7, 5), turned back on (5, 5), walked back to (3, 5).
  h.walkStarted({3, 5}, false);
  passOver({3, 5}, {5, 5});
  h.walkEnded({5, 5});
  h.walkStarted({5, 5}, false);
  passOver({5, 5}, {3, 5});
  h.walkEnded({3, 5});
  EXPECT_EQ(h.depth(), 1u);
  EXPECT_EQ(*h.undoTarget(), start);
  EXPECT_TRUE(h.tinted({5, 5})) << "the tried part of the corridor stays";
  EXPECT_EQ(shownCount(), 6);
  // Undoing the slide that led there takes the tried part with it.
  walk({3, 5}, start, true);
  EXPECT_EQ(shownCount(), 1);
}

TEST_F(SlideHistoryTest, WalkingBackByHandShortensTheWayBackButKeepsTheTrail) {
  walk(start, {3, 5});
  walk({3, 5}, {3, 1});
  walk({3, 1}, {3, 5});  // the same corridor back, not by undo
  EXPECT_EQ(h.depth(), 1u);
  EXPECT_EQ(*h.undoTarget(), start);
  EXPECT_EQ(shownCount(), 8);
}

TEST_F(SlideHistoryTest, AnUndoTurnedBackPutsTheUndoneSlideBack) {
  walk(start, {3, 5});
  walk({3, 5}, {3, 1});
  // Undo from (3, 1) towards (3, 5), turned back on (3, 3), walked back to (3, 1).
  h.walkStarted({3, 1}, true);
  passOver({3, 1}, {3, 3});
  h.walkEnded({3, 3});
  h.walkStarted({3, 3}, false);
  passOver({3, 3}, {3, 1});
  h.walkEnded({3, 1});
  EXPECT_EQ(h.depth(), 2u);
  EXPECT_EQ(*h.undoTarget(), IntVector2(3, 5));
  walk({3, 1}, {3, 5}, true);
  walk({3, 5}, start, true);
  EXPECT_EQ(shownCount(), 1);
  EXPECT_FALSE(h.undoTarget());
}

TEST_F(SlideHistoryTest, AWalkTurnedBackWhereItBeganChangesNothing) {
  walk(start, {3, 5});
  h.walkStarted({3, 5}, false);
  h.mark({3, 5});
  h.walkEnded({3, 5});
  EXPECT_EQ(h.depth(), 1u);
  EXPECT_EQ(shownCount(), 4);
  EXPECT_FALSE(h.walking());
}

}  // namespace
