/*
 * Measures difficulty by letting eight simulated players slide from start to exit and comparing
 * their total with the shortest route. rateMaze finds that route first and stops there when the
 * maze is unsolvable, then sums two wall followers and the seeded explorers, which share one
 * random generator and one slide limit. The remaining functions turn the result into text.
 */
#include "maze/rating/maze_rating.h"

#include <cstdint>
#include <deque>
#include <vector>

#include "maze/generator/split_mix_random.h"

namespace corridors {

namespace {

constexpr std::uint64_t kExplorerSeed = 0x45787031726572ull;

// Right hand on the wall: right, ahead, left, back (left hand: the mirror).
int followWall(const SlideGrid& g, int limit, bool rightHand) {
  int at = g.begin, heading = 1;  // in from the west entrance, facing east
  // Turns are added to the heading modulo 4: facing east (1), the right hand tries south (2), then
  // east, north and west.
  const int order[4] = {rightHand ? 1 : 3, 0, rightHand ? 3 : 1, 2};
  int slides = 0;
  while (at != g.end && slides < limit) {
    int moved = -1;
    for (int turn : order) {
      const int d = (heading + turn) % 4;
      const int to = g.slideEnd(at, d);
      if (to == at) continue;
      moved = d;
      at = to;
      break;
    }
    if (moved < 0) return limit;  // walled in
    heading = moved;
    ++slides;
  }
  return slides < limit ? slides : limit;
}

// Fewest slides from one stop to another; -1 when there is no way.
int slidesBetween(const SlideGrid& g, int from, int to, std::vector<int>& dist) {
  if (from == to) return 0;
  dist.assign(static_cast<std::size_t>(g.cellCount()), -1);
  dist[static_cast<std::size_t>(from)] = 0;
  std::deque<int> queue{from};
  while (!queue.empty()) {
    const int c = queue.front();
    queue.pop_front();
    for (int d = 0; d < 4; ++d) {
      const int n = g.slideEnd(c, d);
      // A blocked slide ends in c itself, which already has a distance, so it drops out here with
      // the repeats.
      if (dist[static_cast<std::size_t>(n)] >= 0) continue;
      dist[static_cast<std::size_t>(n)] = dist[static_cast<std::size_t>(c)] + 1;
      if (n == to) return dist[static_cast<std::size_t>(n)];
      queue.push_back(n);
    }
  }
  return -1;
}

// Depth-first search over stops, with the current stop on top of the stack. Going back is charged
// at its real slide count, since a slide need not be reversible: the way back can run past the
// stop it came from.
int explore(const SlideGrid& g, int limit, SplitMixRandom& rng) {
  std::vector<char> seen(static_cast<std::size_t>(g.cellCount()), 0);
  std::vector<int> stack{g.begin}, dist;
  seen[static_cast<std::size_t>(g.begin)] = 1;
  int at = g.begin, slides = 0;
  while (at != g.end && slides < limit) {
    int order[4] = {0, 1, 2, 3};
    for (int i = 3; i > 0; --i) std::swap(order[i], order[rng.below(i + 1)]);
    int next = -1;
    for (int d : order) {
      const int to = g.slideEnd(at, d);
      if (!seen[static_cast<std::size_t>(to)]) {
        next = to;
        break;
      }
    }
    if (next >= 0) {
      seen[static_cast<std::size_t>(next)] = 1;
      stack.push_back(next);
      at = next;
      ++slides;
      continue;
    }
    // Nothing new here: back to the latest stop with a way not yet taken.
    stack.pop_back();
    bool back = false;
    while (!stack.empty() && !back) {
      const int top = stack.back();
      bool fresh = false;
      for (int d = 0; d < 4 && !fresh; ++d) fresh = !seen[static_cast<std::size_t>(g.slideEnd(top, d))];
      const int cost = fresh ? slidesBetween(g, at, top, dist) : -1;
      // A stop with no new way, or one that cannot be reached from here, is dropped for good.
      if (cost >= 0) {
        slides += cost;
        at = top;
        back = true;
      } else {
        stack.pop_back();
      }
    }
    if (!back) return limit;  // everything reachable seen, no exit
  }
  // Going back can add several slides at once and overshoot, hence the cap.
  return slides < limit ? slides : limit;
}

}  // namespace

MazeRating rateMaze(const SlideGrid& g) {
  MazeRating r;
  const SlideRoute route = bestSlideRoute(g);
  if (!route.solvable) return r;
  r.solvable = true;
  r.par = route.par;
  r.decisions = route.decisions;
  // Start and exit coincide; par 0 would divide by zero below.
  if (route.par == 0) {
    r.tenths = 10;
    return r;
  }
  const int limit = kRunSlideLimit * g.cellCount();
  r.slides += followWall(g, limit, true);
  r.slides += followWall(g, limit, false);
  SplitMixRandom rng(kExplorerSeed);
  for (int i = 0; i < kExplorerRuns; ++i) r.slides += explore(g, limit, rng);
  const long long denominator = static_cast<long long>(kRatingRuns) * route.par;
  // Adding half the denominator rounds half up: 98 slides at par 5 give (980 + 20) / 40 = 25,
  // shown as 2.5.
  r.tenths = static_cast<int>((10 * r.slides + denominator / 2) / denominator);
  return r;
}

std::string ratingNumber(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

const char* ratingWords(int tenths) {
  // The built-in levels rate 2.2 to 7.3: their first levels are Medium.
  if (tenths < 20) return "Easy";
  if (tenths < 40) return "Medium";
  if (tenths < 70) return "Hard";
  return "Very hard";
}

std::string ratingLine(const MazeRating& r) {
  return "rating: " + ratingNumber(r.tenths) + " par: " + std::to_string(r.par) +
         " decisions: " + std::to_string(r.decisions);
}

}  // namespace corridors
