// The running attempt: its clock from the first move, its slide count, and what the
// play scene does to it (pause, blocked inputs, turn-backs, the win, a restart).
#include "game/attempt.h"

#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "player/play_fixture.h"

using namespace corridors;

namespace {

// Part seconds are cut off, not rounded (59999 ms is 0:59), minutes run on past 60 (3661 s is
// 61:01), and a negative time shows as zero.
TEST(AttemptTime, FormatsMinutesAndSeconds) {
  const struct {
    int ms;
    const char* text;
  } cases[] = {{0, "0:00"},     {999, "0:00"},     {1000, "0:01"},     {59999, "0:59"},
               {60000, "1:00"}, {605000, "10:05"}, {3661000, "61:01"}, {-5, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(formatAttemptTime(c.ms), c.text) << c.ms;
}

// Ticks count only between the first slide and finish, and slides after finish are ignored too.
// begin must clear the finished state as well as both counts, or a second attempt would stay
// frozen.
TEST(AttemptClock, RunsFromTheFirstSlideUntilTheWin) {
  Attempt a;
  a.begin();
  a.tick(5.0);  // standing at the start costs nothing
  EXPECT_EQ(a.timeMs(), 0);
  EXPECT_FALSE(a.started());
  a.countSlide();
  // 90 frames of 1/60 s make 1.5 s; the rounding error of the floats must not cost a millisecond.
  for (int i = 0; i < 90; ++i) a.tick(1.0f / 60.0f);  // frame times are floats
  EXPECT_EQ(a.timeMs(), 1500);
  a.countSlide();
  a.finish();
  a.tick(3.0);
  a.countSlide();
  EXPECT_EQ(a.timeMs(), 1500);
  EXPECT_EQ(a.slides(), 2);
  a.begin();
  EXPECT_EQ(a.timeMs(), 0);
  EXPECT_EQ(a.slides(), 0);
  EXPECT_FALSE(a.finished());
}

// Both readers need an open play scene: outside it the state is null, and at() throws on null.
class AttemptPlayTest : public PlayFixture {
 protected:
  int timeMs() const { return attemptState(GameManager::instance).at("timeMs").get<int>(); }
  int slides() const { return attemptState(GameManager::instance).at("slides").get<int>(); }
};

TEST_F(AttemptPlayTest, CountsWalksToOtherCellsAndTheirTime) {
  EXPECT_TRUE(attemptState(GameManager::instance).is_null()) << "no attempt outside the play scene";
  openPlayable(0, 1);
  EXPECT_EQ(attemptState(GameManager::instance), nlohmann::json({{"timeMs", 0}, {"slides", 0}}));
  run(1.0f);
  EXPECT_EQ(timeMs(), 0) << "the clock starts with the first move";

  // A blocked move must neither count as a slide nor start the clock.
  slide(eng::Key::A);  // out of the entrance: a walk of length zero
  EXPECT_EQ(slides(), 0);
  EXPECT_EQ(timeMs(), 0);

  slide(eng::Key::D);  // (0, 9) -> (2, 9): 0.8 s
  EXPECT_EQ(cell(), IntVector2(2, 9));
  EXPECT_EQ(slides(), 1);
  EXPECT_NEAR(timeMs(), 800, 40);

  // The time is read after the pause, so the two seconds run while paused must add nothing and the
  // second after resuming must add about 1000 ms.
  press("ButtonPause");
  const int before = timeMs();
  run(2.0f);
  EXPECT_EQ(timeMs(), before) << "paused";
  press("ButtonReSume");
  run(1.0f);
  EXPECT_NEAR(timeMs(), before + 1000, 40);
}

// The second D must arrive while the walk west is still under way; pressed after it had ended, it
// would be an ordinary slide and not a turn-back.
TEST_F(AttemptPlayTest, ATurnBackCountsAsASlide) {
  openPlayable(0, 1);
  slide(eng::Key::D);
  const IntVector2 from = cell();
  key(eng::Key::A);  // back west: towards the entrance...
  step(6);
  key(eng::Key::D);  // ...and turned back halfway
  ASSERT_TRUE(until([this] { return idle(); }));
  EXPECT_EQ(cell(), from) << "(2, 9) is a bend: the buffered east that follows the turn-back stays put";
  EXPECT_EQ(slides(), 3) << "slide, slide, turn-back";
}

TEST_F(AttemptPlayTest, TheWinStopsTheClockAndARestartBeginsAnew) {
  openPlayable(0, 1);
  slide(eng::Key::D);
  Maze* maze = Maze::instance;
  MazeCell* exit = maze->GetCell({static_cast<int>(maze->coordinateEnd.x), static_cast<int>(maze->coordinateEnd.y)});
  ASSERT_FALSE(exit->value & 1) << "Easy 1's exit opens north";
  // Put straight onto the cell north of the exit, so that one slide south wins. The placing is no
  // slide: the 2 expected below are the D and the S.
  Player::instance->SetLocationDirect(maze->GetCell(exit->coordinates + IntVector2(0, -1)));
  slide(eng::Key::S);
  ASSERT_TRUE(Player::instance->hasWon());
  const nlohmann::json won = attemptState(GameManager::instance);
  EXPECT_EQ(won["slides"], 2);
  run(3.0f);
  EXPECT_EQ(attemptState(GameManager::instance), won) << "frozen after the win";

  key(eng::Key::Space);
  // The player can be null while the scene is replaced, so it is tested before use.
  ASSERT_TRUE(until([] { return Player::instance && Player::instance->inStartSequence(); }));
  untilPlayable();
  EXPECT_EQ(attemptState(GameManager::instance), nlohmann::json({{"timeMs", 0}, {"slides", 0}}));
}

}  // namespace
