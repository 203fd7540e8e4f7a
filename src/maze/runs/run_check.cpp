/*
 * Replays a recorded run frame by frame and reports its time and slides, or the first step that
 * cannot be made. checkRun drives a Walker in a fixed order within each frame: pauses and an early
 * step, then the clock, then the other steps, then the walk's movement. That order decides which
 * frames the clock counts, so changing it changes the time. Walker keeps the position, the undo
 * stack, the slide count and the win.
 */
#include "maze/runs/run_check.h"

#include <cmath>

#include "maze/maze_direction.h"
#include "maze/slide_rule.h"

namespace corridors {

namespace {

// As the player and the tweens have them (player.cpp, tween.cpp, script_runner.h).
constexpr float kSecondsPerUnit = 0.4f;
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct Point {
  float x = 0, z = 0;
};

const char* directionName(int d) {
  static const char* names[] = {"north", "east", "south", "west"};
  return names[d & 3];
}

std::string describe(IntVector2 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.z) + ")"; }

// While a walk is on, cell_ stays the cell it began in and target_ is where it ends; cell_ moves
// only when the walk ends or is turned back. The maze is held by reference and must outlive the
// walker.
class Walker {
 public:
  explicit Walker(const RunMaze& m)
      : m_(m),
        size_(m.masks.empty() ? 0 : static_cast<int>(m.masks[0].size()), static_cast<int>(m.masks.size())),
        cell_(m.begin),
        pos_(place(m.begin)) {}

  // The cell's place as the maze lays its cells out (maze.cpp, cellLocalPosition).
  Point place(IntVector2 c) const {
    // In a maze 6 wide and 6 high, cell (0, 0) lies at (-2.5, -2.5), and z falls as the row grows.
    return {static_cast<float>(c.x) - static_cast<float>(size_.x) * 0.5f + 0.5f,
            -static_cast<float>(c.z) - static_cast<float>(size_.z) * 0.5f + 0.5f};
  }
  // Maze::findCellCoordinates: truncated towards zero.
  IntVector2 cellAt(Point p) const {
    const float column = p.x + static_cast<float>(size_.x) * 0.5f - 0.5f;
    const float row = -p.z - static_cast<float>(size_.z) * 0.5f + 0.5f;
    // NaN fails the first comparison and huge values are clamped, since casting them to int would
    // be undefined.
    auto toInt = [](float v) { return !(v > -1e6f) ? -1000000 : v > 1e6f ? 1000000 : static_cast<int>(v); };
    return IntVector2(toInt(column), toInt(row));
  }
  bool inside(IntVector2 c) const { return c.x >= 0 && c.z >= 0 && c.x < size_.x && c.z < size_.z; }
  int maskAt(IntVector2 c) const { return m_.masks[static_cast<std::size_t>(c.z)][static_cast<std::size_t>(c.x)]; }

  // A step at the frame's input; "" or why it cannot be made.
  std::string step(RunAction action) {
    // Slide actions double as directions 0 to 3, so their values must keep that order and, like
    // Undo, lie below LookNorth.
    const int a = static_cast<int>(action);
    if (a >= static_cast<int>(RunAction::LookNorth)) {
      if (a <= static_cast<int>(RunAction::LookWest)) facing_ = a - static_cast<int>(RunAction::LookNorth);
      return "";
    }
    if (action == RunAction::Undo) {
      if (walking_) return "an undo while walking";
      if (stack_.empty()) return "an undo at the start";
      // The cell is only read here; walkEnded pops it when the walk arrives. An undo counts as a
      // slide too.
      const IntVector2 to = stack_.back();
      facing_ = directionTowards(cell_, to);
      countSlide();
      startWalk(cell_, to);
      return "";
    }
    const int d = a;
    if (!walking_) {
      const IntVector2 to =
          slideEnd(size_, cell_, static_cast<MazeDirection>(d), [&](IntVector2 c) { return maskAt(c); });
      if (to == cell_) return std::string("no way ") + directionName(d) + " from " + describe(cell_);
      facing_ = d;
      countSlide();
      startWalk(cell_, to);
      return "";
    }
    if ((d + 2) % 4 != facing_) return std::string("a slide ") + directionName(d) + " while walking";
    // A turn-back: the walk ends in the cell the player is over and walks back.
    const IntVector2 f = cellAt(pos_);
    if (!inside(f)) return "a turn-back outside the maze";
    const IntVector2 s = cell_;
    const Point back = place(s);
    const float dx = back.x - pos_.x, dz = back.z - pos_.z;
    if (std::sqrt(dx * dx + dz * dz) > 0.01f) countSlide();
    // Closing the cut walk first lets the way back cancel it: going east from column 0 and turned
    // at 1.5, the walk ends in 1 and pushes 0; arriving at 0 pops it again. The way back takes 0.4
    // * 1.5 = 0.6 s.
    walkEnded(f);
    walkFrom_ = f;
    cell_ = f;
    target_ = s;
    from_ = pos_;
    to_ = back;
    elapsed_ = 0;
    duration_ = kSecondsPerUnit * std::sqrt(dx * dx + dz * dz);
    return "";
  }

  // The tweens' part of a frame: the walk moves on and may end (then maybe on the exit).
  void advance() {
    if (!walking_) return;
    elapsed_ += kFrameSeconds;
    // A cell takes 24 frames; the small tolerance keeps rounding in the summed frame times from
    // adding one more.
    const float raw = duration_ <= 0 || elapsed_ + 1e-5f >= duration_ ? 1.0f : elapsed_ / duration_;
    // glm::mix
    pos_ = raw >= 1.0f ? to_ : Point{from_.x * (1.0f - raw) + to_.x * raw, from_.z * (1.0f - raw) + to_.z * raw};
    if (raw < 1.0f) return;
    walking_ = false;
    cell_ = target_;
    walkEnded(cell_);
    // Only the end of a walk wins; passing over the exit does not.
    if (cell_ == m_.end) won_ = true;
  }

  void tick() {
    // The frame of the first slide is counted only when that step is early, as started_ is
    // otherwise set after this. One cell walked to the exit from frame 1 ends in frame 24: 23
    // frames, 383 ms, or 400 ms with an early step.
    if (started_ && !won_ && !paused_) seconds_ += static_cast<double>(kFrameSeconds);
  }

  bool walking() const { return walking_; }
  bool won() const { return won_; }
  int slides() const { return slides_; }
  int timeMs() const { return static_cast<int>(std::round(seconds_ * 1000.0)); }
  IntVector2 cell() const { return walking_ ? cellAt(pos_) : cell_; }
  IntVector2 restCell() const { return cell_; }
  bool paused_ = false;

 private:
  static int directionTowards(IntVector2 from, IntVector2 to) {
    if (to.x > from.x) return 1;
    if (to.x < from.x) return 3;
    return to.z > from.z ? 2 : 0;
  }
  void countSlide() {
    started_ = true;
    ++slides_;
  }
  void startWalk(IntVector2 from, IntVector2 to) {
    walking_ = true;
    walkFrom_ = from;
    target_ = to;
    from_ = pos_;
    to_ = place(to);
    const float dx = to_.x - from_.x, dz = to_.z - from_.z;
    duration_ = kSecondsPerUnit * std::sqrt(dx * dx + dz * dz);
    elapsed_ = 0;
  }
  // The undo stack as the player keeps it (slide_history.h).
  void walkEnded(IntVector2 at) {
    // A walk that ends where it began leaves the stack alone. Arriving at the cell on top means
    // the player went back, by undo or by an ordinary slide, so that entry goes.
    if (walkFrom_ == at) return;
    if (!stack_.empty() && stack_.back() == at)
      stack_.pop_back();
    else
      stack_.push_back(walkFrom_);
  }

  const RunMaze& m_;
  IntVector2 size_, cell_, target_, walkFrom_;
  Point pos_, from_, to_;
  float elapsed_ = 0, duration_ = 0;
  bool walking_ = false, started_ = false, won_ = false;
  int facing_ = 0, slides_ = 0;
  double seconds_ = 0;
  std::vector<IntVector2> stack_;
};

}  // namespace

RunCheck checkRun(const RunMaze& maze, const RunRecord& run, const RunFrameCell& eachFrame) {
  RunCheck out;
  const int h = static_cast<int>(maze.masks.size()), w = h ? static_cast<int>(maze.masks[0].size()) : 0;
  if (w == 0 || maze.begin.x < 0 || maze.begin.z < 0 || maze.begin.x >= w || maze.begin.z >= h) {
    out.error = "no maze";
    return out;
  }
  Walker walker(maze);
  std::size_t next = 0;
  int last = 0;
  // Steps may share a frame, but a negative or falling frame number ends the check before any
  // walking.
  for (const RunStep& s : run.steps)
    if (s.frame < last) {
      out.error = "steps out of order";
      out.frame = s.frame;
      return out;
    } else {
      last = s.frame;
    }
  auto fail = [&](int frame, const std::string& why) {
    out.frame = frame;
    out.error = why;
    out.cell = walker.restCell();
    out.slides = walker.slides();
    out.timeMs = walker.timeMs();
    return out;
  };
  // Frame by frame until the last step is made and the last walk has ended.
  for (int frame = 1;; ++frame) {
    if (next >= run.steps.size() && !walker.walking()) break;
    // The pause is noted before the frame's clock, and so is a step marked early; the
    // other steps come after it (player.cpp).
    std::size_t early = run.steps.size();
    for (std::size_t i = next; i < run.steps.size() && run.steps[i].frame == frame; ++i) {
      const RunAction a = run.steps[i].action;
      if (a == RunAction::Pause || a == RunAction::Resume) walker.paused_ = a == RunAction::Pause;
      // Early marks the step right after it in the same frame, and only the first such pair in a
      // frame is taken; its index is kept so the later loop does not make the step twice.
      if (a == RunAction::Early && early == run.steps.size() && i + 1 < run.steps.size() &&
          run.steps[i + 1].frame == frame) {
        early = i + 1;
        if (walker.won()) return fail(frame, "a step after the win");
        const std::string why = walker.step(run.steps[early].action);
        if (!why.empty()) return fail(frame, why);
      }
    }
    walker.tick();
    for (; next < run.steps.size() && run.steps[next].frame <= frame; ++next) {
      const RunAction a = run.steps[next].action;
      if (a == RunAction::Pause || a == RunAction::Resume || a == RunAction::Early || next == early) continue;
      if (walker.won()) return fail(frame, "a step after the win");
      const std::string why = walker.step(a);
      if (!why.empty()) return fail(frame, why);
    }
    walker.advance();
    if (eachFrame) eachFrame(frame, walker.cell());
  }
  out.ok = true;
  out.won = walker.won();
  out.cell = walker.restCell();
  out.slides = walker.slides();
  out.timeMs = walker.timeMs();
  // A run that stops short keeps ok set but gets an error and its last step's frame, which
  // runCheckLine prints as invalid.
  if (!out.won) {
    out.frame = last;
    out.error = "it ends at " + describe(out.cell) + ", not at the exit";
  }
  return out;
}

std::string runCheckLine(const RunCheck& c) {
  if (c.ok && c.won) return "run: ok " + std::to_string(c.timeMs) + " " + std::to_string(c.slides);
  return "run: invalid at frame " + std::to_string(c.frame) + ": " + c.error;
}

}  // namespace corridors
