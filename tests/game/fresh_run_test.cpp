// The game's run-wide statics live on the context: a new run starts every one of them
// from its start value, whatever the last run left.
#include <gtest/gtest.h>

#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "controls/t_joy_stick.h"
#include "game/attempt.h"
#include "game/calendar_date.h"
#include "game/daily_maze.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "support/fresh_game_test.h"
#include "ui/sound_engine.h"

using namespace corridors;

namespace {

class FreshRun : public FreshGameTest {};

// Each static is first given a value other than its start value, then freshGame() runs and the
// start values are expected back. A static added to the context needs a line in both halves:
// without the first, its check would pass even if nothing were reset.
TEST_F(FreshRun, StartsEveryStaticFromItsStartValue) {
  ScoreCOntrol::Init();
  // Gives the current level a value, so that finding it empty after the reset means something.
  ScoreCOntrol::setCurrentLevel(ScoreCOntrol::levelHardArray, ScoreCOntrol::levelHard);
  ScoreCOntrol::mcurrentMode = 2;
  ScoreCOntrol::mcurrentLevel = 7;
  // The 1 goes to the old run's count; the new run has to show 3 and not this leftover.
  ScoreCOntrol::hintCount->Set(1);
  DailyMaze::select(*parseCalendarDate("2026-12-25"));
  Attempt::current().countSlide();
  PlayerSettings::setMusicVolume(20, false);
  TJoyStick::stateTouch = TJoyStick::TOUCH_STASE::STATE_DRAG;
  TJoyStick::OUTPUT_POS = glm::vec2(0.5f, 0.5f);
  SoundEngine::isSoundMusic = false;
  ButtonAds::index = 2;
  MyAds::Link = "http://promo.example/?PLATFORM=";
  MyAds::MAX_ADS = 3;

  // From here on everything is read afresh through the statics, hintCount included, because a
  // pointer kept from before this call would belong to the old run.
  freshGame();
  EXPECT_EQ(ScoreCOntrol::mcurrentMode, 0);
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 0);
  EXPECT_FALSE(ScoreCOntrol::level);
  EXPECT_FALSE(ScoreCOntrol::levelEasy);
  EXPECT_EQ(ScoreCOntrol::hintCount->Get(), 3) << "read again from the new run's store";
  EXPECT_FALSE(DailyMaze::active());
  EXPECT_EQ(Attempt::current().slides(), 0);
  EXPECT_EQ(PlayerSettings::musicVolume(), 100);
  EXPECT_EQ(TJoyStick::stateTouch, TJoyStick::TOUCH_STASE::STATE_NONE);
  EXPECT_EQ(TJoyStick::OUTPUT_POS, glm::vec2(0));
  EXPECT_TRUE(SoundEngine::isSoundMusic);
  EXPECT_EQ(ButtonAds::index, 0);
  EXPECT_TRUE(MyAds::Link.get().empty());
  EXPECT_EQ(MyAds::MAX_ADS, 0);
}

}  // namespace
