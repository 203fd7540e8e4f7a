#pragma once
// The two moments of a start as a player sees them: the first frame presented, and the
// first complete one, the last frame drawn before the first still frame (the opening
// fades have ended and nothing moves). Times are on whatever clock the caller uses.
namespace corridors {

class StartMarks {
 public:
  enum class Mark { None, First, Complete };
  // After each frame: whether it drew (and presented) a picture, and when it ended.
  // Says which mark this frame made known, each once.
  Mark frame(bool drew, double now);
  double first() const { return first_; }        // -1 until known
  double complete() const { return complete_; }  // -1 until known

 private:
  double first_ = -1, complete_ = -1, lastDrawn_ = -1;
};

}  // namespace corridors
