#pragma once
// The attempt at the maze being played: the time since the first move and the number of
// slides made. Reach it as Attempt::current(); the play scene has one at a time.
//
// Who does what:
//   begin()       the player, when it is placed at a level's start (every build:
//                 first start, restart, next level);
//   countSlide()  the player, for every walk it starts towards another cell (a slide, a
//                 turn-back, an undo step); the first one starts the clock;
//   tick(s)       the player, every frame, with the frame time (not while paused);
//   finish()      the win: the clock stops and nothing is counted any more.
// To keep a result, read timeMs() and slides() at or after the win: they stay as they
// are until the next begin().
#include <string>

#include <nlohmann/json.hpp>

#include "game/play_panels.h"

namespace corridors {

class Attempt {
 public:
  static Attempt& current();

  void begin();
  void countSlide();
  void tick(double seconds);
  void finish();

  int timeMs() const;
  int slides() const { return slides_; }
  bool started() const { return started_; }    // the first move was made
  bool finished() const { return finished_; }  // the level was won

 private:
  double seconds_ = 0;
  int slides_ = 0;
  bool started_ = false;
  bool finished_ = false;
};

// "m:ss" (minutes not capped: "61:05"); negative times show as "0:00".
std::string formatAttemptTime(int ms);
// The same, appended to `out` (a text rewritten in place keeps its room).
void appendAttemptTime(std::string& out, int ms);

// `attempt` of the state output: {"timeMs", "slides"} of the running attempt; null
// outside the play scene.
nlohmann::json attemptState(const PlayPanels* live);

}  // namespace corridors
