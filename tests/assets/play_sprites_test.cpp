#include "assets/play_sprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <vector>

#include "assets/sprite_paint.h"
#include "player/play_fixture.h"

using namespace corridors;

namespace {

using Pixels = std::vector<std::vector<std::uint8_t>>;

Pixels pixelsOf(const std::vector<std::shared_ptr<eng::Sprite>>& sprites) {
  Pixels out;
  for (const auto& s : sprites) {
    EXPECT_TRUE(s && s->texture);
    out.push_back(s && s->texture ? s->texture->rgba : std::vector<std::uint8_t>());
  }
  return out;
}

}  // namespace

// The start-up worker fills the shared sprite cache; what the play scene then takes from it
// must be what the main thread would have painted, and a sprite asked for while the worker
// paints it is waited for, not painted twice.
TEST(PlaySprites, PaintedOnAWorkerTheyMatchTheMainThreadsAndArePaintedOnce) {
  paint::forgetPaintedSprites();
  const Pixels painted = pixelsOf(playSprites());
  ASSERT_FALSE(painted.empty());

  paint::forgetPaintedSprites();
  std::async(std::launch::async, paintPlaySprites).get();
  EXPECT_EQ(pixelsOf(playSprites()), painted) << "the worker's sprites differ";

  paint::forgetPaintedSprites();
  const int before = paint::spritesPainted();
  auto worker = std::async(std::launch::async, paintPlaySprites);
  const auto raced = playSprites();  // the same ones, at the same time
  worker.get();
  EXPECT_EQ(paint::spritesPainted() - before, static_cast<int>(raced.size())) << "one was painted twice";
  EXPECT_EQ(pixelsOf(raced), painted);
  const auto again = playSprites();
  for (std::size_t i = 0; i < raced.size(); ++i) EXPECT_EQ(again[i], raced[i]) << "sprite " << i << " was replaced";
}

class PlaySpritesInTheScene : public PlayFixture {};

// Whatever the play scene paints when it is first built is among them, so a level opened
// after the start-up worker is done paints nothing on its own frame.
TEST_F(PlaySpritesInTheScene, TheFirstBuildOfEachModePaintsNothingElse) {
  paintPlaySprites();
  for (int mode = 0; mode < 3; ++mode) {
    const int before = paint::spritesPainted();
    open(mode, 1);
    untilPlayable();
    EXPECT_EQ(paint::spritesPainted(), before) << "mode " << mode << " painted a sprite of its own";
  }
}
