/*
 * Turns level data into script text. A level is first copied into a plain Grid of wall masks;
 * planSlides then searches over the cells where slides stop, asking slideEnd about each of the
 * four directions, and playLines writes the slides found as key presses or swipes with waits
 * between them. menuRunScript chains these steps for consecutive levels and adds the button
 * presses that lead from one to the next.
 */
#include "bot_planner.h"

#include <algorithm>
#include <deque>
#include <map>
#include <sstream>

#include "game/calendar_date.h"
#include "game/mode_table.h"
#include "maze/daily/daily_level.h"
#include "maze/levels/level.h"

using namespace corridors;

namespace bot {

namespace {

// Both tables are indexed by the value of Dir. Rows count from the north edge, so North is -1 in
// z.
const int kDx[4] = {0, 1, 0, -1};
const int kDz[4] = {-1, 0, 1, 0};

// The wall bit of a direction is 1 shifted by its Dir value: East is 1, so its bit is 2. Only the
// mask of c itself is read, and c must lie inside the grid.
bool open(const Grid& g, Cell c, int dir) { return (g.walls[c.z][c.x] & (1 << dir)) == 0; }
bool inside(const Grid& g, int x, int z) { return x >= 0 && z >= 0 && x < g.width && z < g.height; }

// Swipe strokes in screen pixels (origin bottom-left), clear of the buttons and the joystick.
std::string swipeLine(Dir d) {
  // The stroke is centred on this point and y grows upwards, so North runs from y 460 to 740.
  const int cx = 360, cy = 600, half = 140;
  int x1 = cx, y1 = cy, x2 = cx, y2 = cy;
  switch (d) {
    case Dir::North:
      y1 -= half;
      y2 += half;
      break;
    case Dir::South:
      y1 += half;
      y2 -= half;
      break;
    case Dir::East:
      x1 -= half;
      x2 += half;
      break;
    case Dir::West:
      x1 += half;
      x2 -= half;
      break;
  }
  std::ostringstream s;
  s << "swipe " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << '\n';
  return s.str();
}

// A stream drops trailing zeros, so 3.6 is written as 3.6, where std::to_string would give
// 3.600000.
std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

const char* keyName(Dir d) {
  static const char* names[4] = {"W", "D", "S", "A"};
  return names[static_cast<int>(d)];
}

namespace {

// The walls are copied, so the grid stays valid after the level is destroyed. The y of a level
// position becomes the row z.
Grid gridOf(const Level& l) {
  Grid g;
  g.width = l.WIDTH;
  g.height = l.HEIGHT;
  g.walls = l.array2D;
  g.begin = {static_cast<int>(l.POS_BEGIN.x), static_cast<int>(l.POS_BEGIN.y)};
  g.end = {static_cast<int>(l.POS_END.x), static_cast<int>(l.POS_END.y)};
  return g;
}

}  // namespace

std::optional<Grid> loadGrid(int mode, int level) {
  std::unique_ptr<Level> l = Level::initLevel(mode, level);
  if (!l) return std::nullopt;
  l->init();
  return gridOf(*l);
}

std::optional<Grid> loadDailyGrid(const std::string& date) {
  const auto d = parseCalendarDate(date);
  if (!d) return std::nullopt;
  DailyLevel l(*d);
  l.init();
  return gridOf(l);
}

Cell slideEnd(const Grid& g, Cell from, Dir d) {
  const int k = static_cast<int>(d);
  Cell at = from;
  for (;;) {
    const int x = at.x + kDx[k], z = at.z + kDz[k];
    if (!inside(g, x, z) || !open(g, at, k)) return at;  // the edge (entrance, exit) or a wall
    at = {x, z};
    // A side open across the way makes this cell a junction or a bend.
    const bool across = (k == 1 || k == 3) ? open(g, at, 0) || open(g, at, 2) : open(g, at, 1) || open(g, at, 3);
    // Tested only after a step, so a slide that starts on a junction can still leave it.
    if (across) return at;
  }
}

// Breadth-first search: stops leave the queue in order of the slides needed to reach them, so the
// first time the exit comes out its path is a shortest one. Passing over the exit does not count;
// a slide has to stop there.
std::optional<std::vector<Slide>> planSlides(const Grid& g, Cell from) {
  auto id = [&](Cell c) { return c.z * g.width + c.x; };
  std::map<int, Slide> cameBy;  // stop -> the slide that first reached it
  std::deque<Cell> queue{from};
  std::vector<bool> seen(static_cast<std::size_t>(g.width * g.height), false);
  seen[static_cast<std::size_t>(id(from))] = true;
  while (!queue.empty()) {
    Cell c = queue.front();
    queue.pop_front();
    if (c == g.end) {
      std::vector<Slide> path;
      // Walks back from the exit to the start, hence the reverse afterwards. The start is marked
      // seen from the outset and has no entry in cameBy, so the loop must end on reaching it.
      for (Cell at = c; at != from;) {
        const Slide& s = cameBy.at(id(at));
        path.push_back(s);
        at = s.from;
      }
      std::reverse(path.begin(), path.end());
      return path;
    }
    for (int k = 0; k < 4; ++k) {
      Cell to = slideEnd(g, c, static_cast<Dir>(k));
      // An unchanged cell means the way is blocked. A stop already seen keeps its first slide,
      // since a later one cannot make the path shorter.
      if (to == c || seen[static_cast<std::size_t>(id(to))]) continue;
      seen[static_cast<std::size_t>(id(to))] = true;
      // A slide is straight, so one of the two differences is 0 and the sum is the number of cells
      // walked.
      cameBy[id(to)] = {static_cast<Dir>(k), c, to, std::abs(to.x - c.x) + std::abs(to.z - c.z)};
      queue.push_back(to);
    }
  }
  return std::nullopt;
}

double slideSeconds(int cells) { return std::max(0.5, 0.4 * cells) + 0.25; }

std::string playLines(const std::vector<Slide>& slides, Input how, std::size_t maxSlides) {
  std::string out;
  for (std::size_t i = 0; i < slides.size() && i < maxSlides; ++i) {
    const Slide& s = slides[i];
    // Mixed swipes at odd indexes, so each level starts with a key.
    const bool swipe = how == Input::Swipes || (how == Input::Mixed && i % 2 == 1);
    out += swipe ? swipeLine(s.dir) : std::string("key ") + keyName(s.dir) + "\n";
    out += "wait " + number(slideSeconds(s.cells)) + "\n";
  }
  return out;
}

std::string menuRunScript(int mode, int levels, Input how, bool consent, int hintFrom, std::size_t maxSlides) {
  std::string s = "# the bot: mode " + std::to_string(mode) + ", levels 1 to " + std::to_string(levels) + "\n";
  s += "frames 30\n";
  if (consent) s += "press ConsentAccept\nwait 1\n";
  s += std::string("press ") + modeAt(mode)->button + "\nframes 3\npress Level 1\n";
  for (int level = 1; level <= levels; ++level) {
    std::optional<Grid> g = loadGrid(mode, level);
    std::optional<std::vector<Slide>> plan = g ? planSlides(*g, g->begin) : std::nullopt;
    // One level without a plan discards the whole script, and the empty string tells the caller
    // so.
    if (!plan) return "";
    if (level > 1) s += "press ButtonNext\n";
    s += "wait " + number(kStartSeconds) + "\n";
    // Pressed after the start wait. With hintFrom 2 and three levels, levels 2 and 3 each use a
    // hint.
    if (hintFrom > 0 && level >= hintFrom) s += "press ButtonShowHintList\n";
    s += "# level " + std::to_string(level) + ": " + std::to_string(plan->size()) + " slides\n";
    s += playLines(*plan, how, maxSlides);
    s += "wait " + number(kWinPanelSeconds) + "\nstate\n";
  }
  return s;
}

}  // namespace bot
