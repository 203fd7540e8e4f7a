// The two seconds after the exit: the burst (or the calm glow), the cheer, and the win
// panel's stars filling in one after another.
#include <gtest/gtest.h>

#include "play_fixture.h"
#include "player/exit_celebration.h"

using namespace corridors;

namespace {

// Plays Easy 1 to its exit and checks what is shown between the arrival and the win panel, then
// how the panel's stars appear. Each test opens the level, calls reachExit() to start the two
// seconds, and steps frames from there, so the run() lengths add up from the arrival. The reduced
// motion setting is made before the scene opens.
class CelebrationTest : public PlayFixture {
 protected:
  glm::vec3 exitPosition() {
    Maze* maze = Maze::instance;
    return maze->GetCell({static_cast<int>(maze->coordinateEnd.x), static_cast<int>(maze->coordinateEnd.y)})
        ->transform()
        .position();
  }
  // Easy 1: the exit's north neighbour is open; one slide south reaches it.
  void reachExit() {
    Maze* maze = Maze::instance;
    MazeCell* exit = maze->GetCell({static_cast<int>(maze->coordinateEnd.x), static_cast<int>(maze->coordinateEnd.y)});
    Player::instance->SetLocationDirect(maze->GetCell(exit->coordinates + IntVector2(0, -1)));
    key(eng::Key::S);
    // The walk is one cell, 0.4 s or 24 frames, so 60 leave room. Stopping at the win clip hands
    // control back at the arrival.
    ASSERT_TRUE(until([this] { return played("win") == 1; }, 60));
  }
  // Searches the world afresh on each call, so null means the celebration is gone.
  ExitCelebration* celebration() {
    eng::GameObject* o = eng::world().findAny("ExitCelebration");
    return o ? o->getComponent<ExitCelebration>() : nullptr;
  }
  float highestPiece() {
    // With no live piece this stays far below any height, so a greater-than check fails instead of
    // passing by accident.
    float y = -1e9f;
    for (const auto& o : eng::world().objects())
      if (!o->isDestroyed() && o->name == "Piece") y = std::max(y, o->transform().position().y);
    return y;
  }
};

TEST_F(CelebrationTest, ABurstOverTheExitAndACheerFillTheTwoSeconds) {
  openPlayable(0, 1);
  reachExit();
  ExitCelebration* c = celebration();
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->calm());
  EXPECT_EQ(c->pieces(), ExitCelebration::kPieces);
  const float rest = Player::instance->HandleCharacter->transform().localPosition.y;
  run(0.25f);
  EXPECT_GT(highestPiece(), exitPosition().y + 0.8f) << "flying up over the exit";
  EXPECT_GT(Player::instance->HandleCharacter->transform().localPosition.y, rest + 0.1f) << "a cheer's hop";
  // 0.25 s and 1.5 s make 105 frames, 1.75 s after the arrival; the 0.3 s below brings it to 2.05
  // s, just past the change to the panel.
  run(1.5f);
  EXPECT_TRUE(celebration()) << "still under way before the panel";
  EXPECT_FALSE(panel("win"));
  run(0.3f);
  EXPECT_TRUE(panel("win"));
  EXPECT_EQ(celebration(), nullptr) << "gone with the two seconds";
  EXPECT_NEAR(Player::instance->HandleCharacter->transform().localPosition.y, rest, 1e-4f);
}

TEST_F(CelebrationTest, UnderReducedMotionACalmGlowWithNoPieces) {
  PlayerSettings::setReducedMotion(true);
  openPlayable(0, 1);
  // Taken before the walk, so a hop beginning at the arrival could not slip into the reference
  // height.
  const float rest = Player::instance->HandleCharacter->transform().localPosition.y;
  reachExit();
  ExitCelebration* c = celebration();
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->calm());
  EXPECT_EQ(c->pieces(), 0);
  run(0.5f);
  EXPECT_FLOAT_EQ(Player::instance->HandleCharacter->transform().localPosition.y, rest) << "no hop";
  run(1.6f);
  EXPECT_EQ(celebration(), nullptr);
}

// Three stars: the pictures of one, two and three stars follow each other on the panel;
// under reduced motion the full picture at once.
TEST_F(CelebrationTest, TheWinPanelsStarsFillInOneAfterAnother) {
  for (bool still : {false, true}) {
    SCOPED_TRACE(still ? "reduced motion" : "motion");
    // The second pass needs a fresh game and an emptied clip log: reachExit() waits for a win
    // count of exactly one.
    SetUp();
    PlayerSettings::setReducedMotion(still);
    openPlayable(0, 1);  // three hints: three stars
    reachExit();
    ASSERT_TRUE(until([this] { return panel("win"); }, 200));
    GameManager* gm = GameManager::instance;
    auto shownPicture = [gm] {
      for (std::size_t k = 0; k < gm->sprBigStart.size(); ++k)
        if (gm->starGameOver->sprite == gm->sprBigStart[k]) return static_cast<int>(k);
      return -1;
    };
    std::vector<int> seen{shownPicture()};
    // Only changes are recorded over this second, so a picture skipped or shown again would alter
    // the sequence. Index 0 is one star, 2 is three.
    for (int i = 0; i < 60; ++i) {
      step();
      if (shownPicture() != seen.back()) seen.push_back(shownPicture());
    }
    EXPECT_EQ(seen, still ? std::vector<int>{2} : (std::vector<int>{0, 1, 2}));
  }
}

}  // namespace
