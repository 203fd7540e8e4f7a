/*
 * Turns the player's state into spoken lines, earcons and a beacon that points to the exit. update
 * polls the player and compares it with what was last said, so the movement code need not call it.
 * It tries the win, then a blocked input, then a new stop, then the beacon, and a step that
 * returns holds back those after it. Words go through announce, which keeps the last line for
 * state; sounds go through earcon, so switching the effects off leaves the words.
 */
#include "player/audio_guide.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/attempt.h"
#include "game/player_settings.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "player/animator.h"
#include "player/player.h"

namespace corridors {

namespace {

AudioGuide::Statics& statics() { return eng::contextSlots().get<AudioGuide::Statics>(); }

// A soft sine blip with a short fade in and out, so it never clicks.
std::shared_ptr<eng::AudioClip> blip(const char* name, std::vector<float> notes, float seconds, float level) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  const int rate = c->sampleRate;
  const int per = static_cast<int>(seconds * static_cast<float>(rate));
  for (float hz : notes)
    for (int i = 0; i < per; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      // Each note rises over its first 8 ms and falls over its last 8, so a change of pitch passes
      // through near silence too.
      const float env = std::min(1.0f, std::min(static_cast<float>(i), static_cast<float>(per - i)) / (0.008f * rate));
      c->samples.push_back(static_cast<std::int16_t>(32767.0f * level * env * std::sin(6.2831853f * hz * t)));
    }
  return c;
}

// Indexed by the value of MazeDirection, so the two orders must match.
const char* kNames[4] = {"north", "east", "south", "west"};

}  // namespace

std::string AudioGuide::stopText(const Maze& maze, const MazeCell& cell) {
  std::string open;
  for (int d = 0; d < 4; ++d)
    if (maze.checkMoveDirection(&cell, static_cast<MazeDirection>(d)))
      open += (open.empty() ? "" : ", ") + std::string(kNames[d]);
  // Columns run east, rows south.
  const int dx = static_cast<int>(maze.coordinateEnd.x) - cell.coordinates.x;
  const int dz = static_cast<int>(maze.coordinateEnd.y) - cell.coordinates.z;
  std::string exit;
  // An axis already level with the exit is left out: from column 2, row 3 to an exit at column 2,
  // row 1 this gives "2 north". On the exit both are, and the text says "here".
  if (dx) exit += std::to_string(std::abs(dx)) + (dx > 0 ? " east" : " west");
  if (dz) exit += (exit.empty() ? "" : ", ") + std::to_string(std::abs(dz)) + (dz > 0 ? " south" : " north");
  return "open: " + (open.empty() ? std::string("none") : open) + "; exit: " + (exit.empty() ? "here" : exit);
}

void AudioGuide::announce(const std::string& text) {
  Statics& s = statics();
  s.last = text;
  s.any = true;
  eng::services().announce(text);
}

nlohmann::json AudioGuide::state() {
  const Statics& s = statics();
  return s.any ? nlohmann::json(s.last) : nlohmann::json(nullptr);
}

void AudioGuide::awake() {
  stop_ = blip("guide-stop", {660.0f}, 0.06f, 0.25f);
  wall_ = blip("guide-wall", {180.0f, 140.0f}, 0.07f, 0.3f);
  win_ = blip("guide-win", {523.0f, 659.0f, 784.0f}, 0.09f, 0.25f);
  const float pitch[3] = {880.0f, 620.0f, 440.0f};  // near, middle, far
  for (int i = 0; i < 3; ++i) beacon_[i] = blip("guide-beacon", {pitch[i]}, 0.12f, 0.12f);
}

void AudioGuide::earcon(const std::shared_ptr<eng::AudioClip>& clip, float pan) {
  if (!sounds || !sounds->effectsOn()) return;  // the effects switch
  const int voice = eng::audio().play(clip, PlayerSettings::sfxGain(), false);
  if (voice) eng::audio().setPan(voice, pan);
}

void AudioGuide::update() {
  Player* p = player.get();
  Maze* maze = p ? p->maze.get() : nullptr;
  if (p != player_) {  // a new level or a restart
    player_ = p;
    saidAny_ = saidWin_ = false;
    // Counting starts from the new player's own total, so a difference from the old player's isn't
    // taken for a wall.
    blocked_ = p ? p->blockedInputs() : 0;
    still_ = 0;
  }
  if (!PlayerSettings::audioGuide() || !p || !maze || !p->currentCell) {
    // Kept level while the guide is off, so old bumps aren't announced when it is switched on.
    // Clearing saidAny_ makes it name the current stop then.
    if (p) blocked_ = p->blockedInputs();
    saidAny_ = false;
    return;
  }
  const MazeCell& cell = *p->currentCell;
  if (p->hasWon()) {
    // Cleared only with a new player, so switching the guide off and on after a win doesn't repeat
    // the line.
    if (!saidWin_) {
      saidWin_ = true;
      const Attempt& a = Attempt::current();
      announce("Level complete, " + formatAttemptTime(a.timeMs()) + ", " + std::to_string(a.slides()) + " slides");
      earcon(win_, 0);
    }
    return;
  }
  const bool idle = p->isCanmove && !p->inStartSequence() && !(p->anim.get() && p->anim->GetBool("IsRun"));
  // Comes before the idle test, because a blocked input can still start a walk to its own cell,
  // which clears isCanmove. Several between two looks give one "wall".
  if (p->blockedInputs() != blocked_) {
    blocked_ = p->blockedInputs();
    announce("wall");
    earcon(wall_, 0);
  }
  if (!idle) {
    still_ = 0;
    return;
  }
  if (!saidAny_ || !(cell.coordinates == said_)) {
    saidAny_ = true;
    said_ = cell.coordinates;
    announce(stopText(*maze, cell));
    earcon(stop_, 0);
    still_ = 0;
    return;
  }
  still_ += eng::time().deltaTime;
  if (still_ < kBeaconSeconds) return;
  still_ = 0;
  // The views look north: east is to the right.
  const float dx = maze->coordinateEnd.x - static_cast<float>(cell.coordinates.x);
  const float dz = maze->coordinateEnd.y - static_cast<float>(cell.coordinates.z);
  const float d = std::sqrt(dx * dx + dz * dz);
  // The eastward share of the distance: an exit 3 east and 4 south gives 3 / 5 = 0.6. At distance
  // 0 the sound stays centred instead of dividing by zero.
  const float pan = d > 0 ? dx / d : 0.0f;
  const float span =
      std::max(maze->size.x, maze->size.z) > 0 ? static_cast<float>(std::max(maze->size.x, maze->size.z)) : 1.0f;
  // With a longer side of 12 cells, under 3 away is near, under 6 is middle and the rest is far.
  const int band = d < span / 4 ? 0 : d < span / 2 ? 1 : 2;
  earcon(beacon_[band], pan);
}

}  // namespace corridors
