#pragma once
// The record of an attempt: the walks it made and when, in frames since the player was
// placed at the start (frames are a fixed 1/60 s in scripted and headless runs, so a
// record replays to the same cells, time and slides there). Restart begins a new record.
//
// A step is what started a walk (a slide, a turn-back, an undo) or changed how it counts
// (the pause, where the clock stands still; a look aside, which decides whether a later
// input turns back). Inputs that start nothing (a slide into a wall, keys during the start
// sequence) are not steps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corridors {

enum class RunAction : std::uint8_t {
  North = 0,  // a slide or turn-back that way (MazeDirection's order)
  East = 1,
  South = 2,
  West = 3,
  Undo = 4,
  Pause = 5,
  Resume = 6,
  LookNorth = 8,  // 8 + MazeDirection: the player now faces that way
  LookEast = 9,
  LookSouth = 10,
  LookWest = 11,
  // The next step came before the frame's clock ticked (a swipe, a button: input the
  // player reads before its own update), which only matters to the first slide.
  Early = 12,
};

struct RunStep {
  int frame = 0;
  RunAction action = RunAction::North;
  bool operator==(const RunStep& o) const { return frame == o.frame && action == o.action; }
};

struct RunRecord {
  std::vector<RunStep> steps;
};

// Runs as bytes (kept in the store) and as codes (in links). Bytes, bits high first: per
// step 3 bits of its action (0-3 a direction, 4 undo, 5 pause, 6 resume, 7 one of the
// rarer ones: 3 more bits, 0 the end, 1-4 a look north, east, south, west, 5 the next step
// came before the frame's clock), then the
// frames since the step before (the first: since the start) in groups of 7 bits, each but
// the last with a flag bit after it (a slide of a few seconds: 11 bits). The end step
// closes the run; zero bits fill its last byte.
//
// A run of more steps is not kept (about an hour of steady play), nor a longer one.
constexpr std::size_t kMaxRunSteps = 20000;
constexpr int kMaxRunFrames = 10 * 60 * 60 * 60;

std::vector<std::uint8_t> packRun(const RunRecord& run);
// False with the reason ("truncated", ...) when the bytes are not a run.
bool unpackRun(const std::vector<std::uint8_t>& bytes, RunRecord& run, std::string& error);

// The attempt being played (reach it as RunRecorder::current()), filled by the player.
class RunRecorder {
 public:
  static RunRecorder& current();

  void begin();
  // Once a frame, before that frame's input: counts the frame and notes the pause.
  void tick(bool paused);
  // When a step comes in a frame, as the player sees it.
  enum class Phase {
    Update,      // in the player's update, after this frame's clock
    BeforeTick,  // before the player's update (swipes, buttons): the next frame's step
    WalkEnd,     // as the last walk ended: it moves from the next frame on
  };
  void add(RunAction action, Phase phase = Phase::Update);
  void finish() { finished_ = true; }

  const RunRecord& record() const { return record_; }
  bool finished() const { return finished_; }

 private:
  RunRecord record_;
  int frame_ = 0;
  bool paused_ = false, finished_ = false, walked_ = false;
};

}  // namespace corridors
