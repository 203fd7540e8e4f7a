/*
 * Returns process-wide game state to its start by calling each owner's own reset. A class that
 * gains statics needs a call here, or its state carries over into the next game.
 */
#include "scenes/game_statics.h"

#include "ads/ads_setup.h"
#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "controls/t_joy_stick.h"
#include "game/attempt.h"
#include "game/daily_maze.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "ui/sound_engine.h"

void resetGameStaticsForTests() {
  resetAdsForTests();
  ScoreCOntrol::resetForTests();
  PlayerSettings::resetForTests();
  Attempt::current().begin();
  DailyMaze::resetForTests();
  TJoyStick::resetStaticsForTests();
  SoundEngine::resetForTests();
  MyAds::resetForTests();
  ButtonAds::resetForTests();
}
