// Sections: edge grid | range coder | walls as a walk | fields of each kind | encoding | decoding
#include "maze/codes/maze_code.h"

#include <cstdint>
#include <cstdio>

#include "game/mode_table.h"
#include "maze/codes/code_symbols.h"
#include "maze/levels/level_catalogue.h"

namespace corridors {

namespace {

using codes::BitReader;
using codes::BitWriter;
using codes::symbolValue;

// A set bit is a wall on that side: 15 is a closed cell, and 15 & ~kEast = 13 is open to the east
// only.
constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;
// 22 bits count to 4194303, enough for the 3652059 days of the years 1 to 9999; 21 bits would stop
// at 2097151.
constexpr int kDayBits = 22;

// The fewest bits that hold 0..maxValue: 4 gives 3, 3 gives 2, and 0 or -1 gives 0, so that
// nothing is written. Writer and reader must pass the same value.
int bitsFor(int maxValue) {
  int bits = 0;
  while ((1 << bits) <= maxValue) ++bits;
  return bits;
}

// The walls of a grid as the edges between neighbouring cells, numbered: the one east of
// (x, y) is y * (w - 1) + x, the one south of it h * (w - 1) + y * w + x.
struct EdgeGrid {
  int w, h;
  // A 3 x 2 grid has 2 * 2 + 1 * 3 = 7 edges: 0-3 are the east ones, 4-6 the south ones.
  int count() const { return h * (w - 1) + (h - 1) * w; }
  // The edge from cell (x, y) towards side d (0 N, 1 E, 2 S, 3 W) and the cell beyond; -1 at the grid's edge.
  int edge(int x, int y, int d, int& nx, int& ny) const {
    static constexpr int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
    nx = x + dx[d];
    ny = y + dy[d];
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) return -1;
    if (d == 1) return y * (w - 1) + x;
    // A west edge is the east edge of the cell beyond, so both cells get one number: at w = 4, (2,
    // 1) west and (1, 1) east are both 1 * 3 + 1 = 4.
    if (d == 3) return y * (w - 1) + nx;
    if (d == 2) return h * (w - 1) + y * w + x;
    return h * (w - 1) + ny * w + x;
  }
};

constexpr int kWallContexts = 16;

// A binary range coder with adaptive odds (11-bit probabilities), bytes out.
class RangeEncoder {
 public:
  // p is the odds of a false bit, out of 2048. Each bit moves it by a sixteenth of what is left:
  // from 1024 to 1088 after false, to 960 after true. The shift rounds down, so from 1024 p stays
  // within 15..2033 and neither part of the range is ever empty.
  void bit(int& p, bool one) {
    const std::uint32_t bound = (range_ >> 11) * static_cast<std::uint32_t>(p);
    if (!one) {
      range_ = bound;
      p += (2048 - p) >> 4;
    } else {
      low_ += bound;
      range_ -= bound;
      p -= p >> 4;
    }
    normalize();
  }
  // Halves the range for each bit, high bit first, so both values cost the same and no odds are
  // learnt. With 0 bits it writes nothing.
  void direct(std::uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      range_ >>= 1;
      if ((value >> i) & 1u) low_ += range_;
      normalize();
    }
  }
  // The bytes, without the coder's leading zero and with no zero bytes at the end (the
  // decoder reads zeros past the end).
  std::vector<std::uint8_t> finish() {
    // Five shifts push out the cached byte and the four bytes of low_; fewer would lose the end of
    // the stream.
    for (int i = 0; i < 5; ++i) shiftLow();
    std::vector<std::uint8_t> out(bytes_.begin() + 1, bytes_.end());
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
  }

 private:
  void normalize() {
    // Keeps range_ at 2^24 or more, so that range_ >> 11 is at least 8192 and the split stays fine
    // enough. The decoder shifts on the same condition, which keeps the two in step.
    while (range_ < (1u << 24)) {
      range_ <<= 8;
      shiftLow();
    }
  }
  void shiftLow() {
    // A top byte of 0xFF is held back, since a later carry could still turn it into 0. With cache_
    // 0x12, two such bytes waiting (cacheSize_ 3) and a carry, the loop writes 0x13, 0, 0.
    if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
      const std::uint8_t carry = static_cast<std::uint8_t>(low_ >> 32);
      std::uint8_t temp = cache_;
      do {
        bytes_.push_back(static_cast<std::uint8_t>(temp + carry));
        temp = 0xFF;
      } while (--cacheSize_ != 0);
      cache_ = static_cast<std::uint8_t>(low_ >> 24);
    }
    ++cacheSize_;
    // The top byte can go: it is now in cache_ or counted in cacheSize_.
    low_ = (low_ & 0x00FFFFFFu) << 8;
  }

  // 64 bits wide, so that a sum past 32 bits leaves its carry in bit 32 for shiftLow.
  std::uint64_t low_ = 0;
  std::uint32_t range_ = 0xFFFFFFFFu;
  std::uint8_t cache_ = 0;
  // Counts cache_ and the 0xFF bytes waiting behind it; it starts at 1 for the initial zero, the
  // byte finish drops.
  std::uint64_t cacheSize_ = 1;
  std::vector<std::uint8_t> bytes_;
};

class RangeDecoder {
 public:
  // Takes four bytes, not five, because finish dropped the leading one. Only a reference is kept,
  // so the bytes must outlive the decoder.
  explicit RangeDecoder(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {
    for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | next();
  }
  // Must split the range and move p exactly as RangeEncoder::bit does; after one difference the
  // later bits no longer match.
  bool bit(int& p) {
    const std::uint32_t bound = (range_ >> 11) * static_cast<std::uint32_t>(p);
    bool one = false;
    if (code_ < bound) {
      range_ = bound;
      p += (2048 - p) >> 4;
    } else {
      code_ -= bound;
      range_ -= bound;
      p -= p >> 4;
      one = true;
    }
    normalize();
    return one;
  }
  std::uint32_t direct(int bits) {
    std::uint32_t v = 0;
    for (int i = 0; i < bits; ++i) {
      range_ >>= 1;
      std::uint32_t b = 0;
      if (code_ >= range_) {
        code_ -= range_;
        b = 1;
      }
      v = (v << 1) | b;
      normalize();
    }
    return v;
  }
  // Bytes taken, the ones past the end counted.
  std::size_t taken() const { return at_; }

 private:
  // at_ goes on counting past the end, where zeros stand in for the ones finish removed, so
  // taken() can exceed the size.
  std::uint32_t next() { return at_ < bytes_.size() ? bytes_[at_++] : (++at_, 0u); }
  void normalize() {
    while (range_ < (1u << 24)) {
      range_ <<= 8;
      code_ = (code_ << 8) | next();
    }
  }
  const std::vector<std::uint8_t>& bytes_;
  std::uint32_t code_ = 0, range_ = 0xFFFFFFFFu;
  std::size_t at_ = 0;
};

// The walls as a depth-first walk from the start (then from each cell it did not reach, in
// row order) sees them: one decision for each edge to a cell not yet visited, open or
// not, taking the open ones. An edge to a visited cell is not decided then; those left at
// the end are walls but for a count of loops and their places among them.
//
// Each decision comes with its context (kWallContexts of them): how many sides of the cell
// are still to decide, whether one of them was open already, whether it goes straight on.
// In a maze of corridors these are well foreseen, and the range coder below writes them
// in well under a bit each.
//
// `open` holds the open edges when writing and gets them when reading; `decide` writes
// or reads one edge's decision, `loops` the loops among the edges left.
template <typename Decide, typename Loops>
bool walkWalls(const EdgeGrid& g, IntVector2 begin, std::vector<char>& open, Decide decide, Loops loops) {
  const int cells = g.w * g.h;
  std::vector<char> visited(static_cast<std::size_t>(cells), 0), decided(static_cast<std::size_t>(g.count()), 0);
  // When writing, open already has this size and keeps its values; when reading, it arrives empty
  // and starts as all walls.
  open.resize(static_cast<std::size_t>(g.count()), 0);
  struct Step {
    int x, y, d, from;  // from: the side it was entered through, -1 for a root
    bool opened;        // one of its sides was open already
  };
  auto candidate = [&](int x, int y, int d) {
    int nx = 0, ny = 0;
    const int e = g.edge(x, y, d, nx, ny);
    return e >= 0 && !decided[static_cast<std::size_t>(e)] && !visited[static_cast<std::size_t>(ny * g.w + nx)];
  };
  std::vector<Step> stack;
  // Root -1 stands for `begin`, which must lie inside the grid, as visited is indexed unchecked.
  // The roots from 0 on pick up cells that walls cut off from it.
  for (int root = -1; root < cells; ++root) {
    const int rx = root < 0 ? begin.x : root % g.w, ry = root < 0 ? begin.z : root / g.w;
    if (visited[static_cast<std::size_t>(ry * g.w + rx)]) continue;
    visited[static_cast<std::size_t>(ry * g.w + rx)] = 1;
    stack.push_back({rx, ry, 0, -1, false});
    while (!stack.empty()) {
      Step& s = stack.back();
      if (s.d == 4) {
        stack.pop_back();
        continue;
      }
      // The side is advanced before going deeper, so that the walk resumes with the next one when
      // it comes back to this cell.
      const int d = s.d++;
      if (!candidate(s.x, s.y, d)) continue;
      int nx = 0, ny = 0;
      const int e = g.edge(s.x, s.y, d, nx, ny);
      int more = 0;
      for (int k = d + 1; k < 4; ++k) more += candidate(s.x, s.y, k) ? 1 : 0;
      // Entered from the west (3) and looking east (1) goes straight on: with 2 more sides to
      // decide and none opened, the context is (2 * 2 + 0) * 2 + 1 = 5. The largest possible is (3
      // * 2 + 1) * 2 + 1 = 15.
      const int context = (more * 2 + (s.opened ? 1 : 0)) * 2 + (s.from >= 0 && d == (s.from + 2) % 4 ? 1 : 0);
      // Marked for walls too, so that the cell beyond, if reached another way, does not decide
      // this edge again.
      decided[static_cast<std::size_t>(e)] = 1;
      bool isOpen = open[static_cast<std::size_t>(e)] != 0;
      if (!decide(isOpen, context)) return false;
      open[static_cast<std::size_t>(e)] = isOpen ? 1 : 0;
      if (isOpen) {
        s.opened = true;
        visited[static_cast<std::size_t>(ny * g.w + nx)] = 1;
        // The push may move the stack's storage and leave s dangling, so everything written
        // through s comes before it.
        stack.push_back({nx, ny, 0, (d + 2) % 4, false});
      }
    }
  }
  std::vector<int> left;
  // Rising edge order gives writer and reader the same list, so a loop can be named by its place
  // in it.
  for (int e = 0; e < g.count(); ++e)
    if (!decided[static_cast<std::size_t>(e)]) left.push_back(e);
  return loops(left, open);
}

std::vector<std::vector<int>> masksOf(const EdgeGrid& g, const std::vector<char>& open, IntVector2 begin,
                                      IntVector2 end) {
  std::vector<std::vector<int>> masks(static_cast<std::size_t>(g.h),
                                      std::vector<int>(static_cast<std::size_t>(g.w), 15));
  static constexpr int sides[] = {kNorth, kEast, kSouth, kWest};
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x)
      for (int d = 0; d < 4; ++d) {
        int nx = 0, ny = 0;
        const int e = g.edge(x, y, d, nx, ny);
        if (e >= 0 && open[static_cast<std::size_t>(e)])
          masks[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] &= ~sides[d];
      }
  // A start in the first column and an exit in the last one also open to the outside; elsewhere
  // the outer walls stay closed.
  if (begin.x == 0) masks[static_cast<std::size_t>(begin.z)][0] &= ~kWest;
  if (end.x == g.w - 1) masks[static_cast<std::size_t>(end.z)][static_cast<std::size_t>(end.x)] &= ~kEast;
  return masks;
}

// A breadth-first search over the masks. Cells are marked as seen when queued, so none enters the
// queue twice.
bool hasWay(const HandMadeMaze& m) {
  static constexpr int sides[] = {kNorth, kEast, kSouth, kWest}, dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
  std::vector<char> seen(static_cast<std::size_t>(m.width * m.height), 0);
  std::vector<IntVector2> queue{m.begin};
  seen[static_cast<std::size_t>(m.begin.z * m.width + m.begin.x)] = 1;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    // Copied, not referenced, because push_back below may move the queue.
    const IntVector2 c = queue[next];
    if (c == m.end) return true;
    for (int d = 0; d < 4; ++d) {
      const IntVector2 n(c.x + dx[d], c.z + dy[d]);
      if (m.masks[static_cast<std::size_t>(c.z)][static_cast<std::size_t>(c.x)] & sides[d]) continue;
      // An open side does not prove there is a neighbour: masksOf may have opened the start's west
      // and the exit's east side to the outside.
      if (n.x < 0 || n.z < 0 || n.x >= m.width || n.z >= m.height) continue;
      if (seen[static_cast<std::size_t>(n.z * m.width + n.x)]) continue;
      seen[static_cast<std::size_t>(n.z * m.width + n.x)] = 1;
      queue.push_back(n);
    }
  }
  return false;
}

bool inside(IntVector2 c, int w, int h) { return c.x >= 0 && c.z >= 0 && c.x < w && c.z < h; }

std::int64_t firstDay() { return daysSinceEpoch(CalendarDate{1, 1, 1}); }

// Version and kind fill exactly the first two symbols, which decodeMazeCode reads before anything
// else.
BitWriter start(MazeCodeKind kind) {
  BitWriter w;
  w.put(kMazeCodeVersion, 5);
  w.put(static_cast<std::uint64_t>(kind), 5);
  return w;
}

std::string fail(const std::string& why) { return "maze code: " + why; }

// One line with two numbers in it (the page keeps one formatter rather than many string sums).
std::string says(const char* format, int a, int b = 0) {
  // Longer text is cut to 95 characters. A format with a single number leaves b unused.
  char line[96];
  std::snprintf(line, sizeof line, format, a, b);
  return line;
}

// Reads the fields of `kind`; "" or why not.
std::string readFields(MazeCodeKind kind, BitReader& r, MazeCode& out) {
  std::uint64_t v[8] = {};
  auto get = [&](int i, int bits) { return r.get(bits, v[i]); };
  switch (kind) {
    case MazeCodeKind::Level: {
      if (!get(0, 5) || !get(1, 5)) return "truncated";
      out.mode = static_cast<int>(v[0]);
      out.level = static_cast<int>(v[1]);
      if (!isCatalogueLevel(out.mode, out.level)) return says("no level %d in mode %d", out.level, out.mode);
      return "";
    }
    case MazeCodeKind::Daily: {
      if (!get(0, kDayBits)) return "truncated";
      out.date = dateOfDay(firstDay() + static_cast<std::int64_t>(v[0]));
      if (out.date.year > 9999) return "no such day";
      return "";
    }
    case MazeCodeKind::Lab: {
      if (!get(0, 5) || !get(1, 5) || !get(2, 5) || !get(3, 7) || !get(4, 7) || !get(5, 32)) return "truncated";
      out.labGeneratorVersion = static_cast<int>(v[0]);
      out.lab.width = static_cast<int>(v[1]);
      out.lab.height = static_cast<int>(v[2]);
      out.lab.straightness = static_cast<int>(v[3]);
      out.lab.loops = static_cast<int>(v[4]);
      out.lab.seed = static_cast<std::uint32_t>(v[5]);
      // Checked before the settings, so that a newer generator's code asks for an update even if
      // its sizes are out of range here.
      if (out.labGeneratorVersion > kLabGeneratorVersion)
        return says("made by a newer maze generator (%d); update the game to open it", out.labGeneratorVersion);
      if (out.labGeneratorVersion < 1) return "no maze generator 0";
      const LabSettings& s = out.lab;
      if (s.width < kLabMinSize || s.width > kLabMaxSize || s.height < kLabMinSize || s.height > kLabMaxSize)
        return says("size %d x %d out of range", s.width, s.height);
      if (s.straightness > 100 || s.loops > 100) return "lab settings out of range";
      return "";
    }
    case MazeCodeKind::HandMade: {
      for (int i = 0; i < 6; ++i)
        if (!get(i, 5)) return "truncated";
      HandMadeMaze& m = out.handMade;
      m.width = static_cast<int>(v[0]);
      m.height = static_cast<int>(v[1]);
      m.begin = IntVector2(static_cast<int>(v[2]), static_cast<int>(v[3]));
      m.end = IntVector2(static_cast<int>(v[4]), static_cast<int>(v[5]));
      if (m.width < kHandMadeMinSize || m.width > kHandMadeMaxSize || m.height < kHandMadeMinSize ||
          m.height > kHandMadeMaxSize)
        return says("size %d x %d out of range", m.width, m.height);
      // Must come before walkWalls and hasWay, which index cells by the start without checking.
      if (!inside(m.begin, m.width, m.height) || !inside(m.end, m.width, m.height))
        return "start or exit outside the maze";
      if (m.begin == m.end) return "start and exit are the same cell";
      const EdgeGrid g{m.width, m.height};
      std::vector<std::uint8_t> bytes;
      // Stops when fewer than 8 bits remain and leaves them to r.rest(): the encoder's padding is
      // at most 4 zero bits, so a whole symbol left over is refused.
      for (std::uint64_t byte = 0; r.get(8, byte);) bytes.push_back(static_cast<std::uint8_t>(byte));
      // The encoder removes zero bytes at the end, so a last byte of 0 is not its work.
      if (!bytes.empty() && bytes.back() == 0) return "too long";
      RangeDecoder rc(bytes);
      // 1024 of 2048 is even odds. The encoder must start from the same value, or the first
      // decision already splits differently.
      std::vector<int> odds(kWallContexts, 1024);
      std::vector<char> open;
      std::string bad;
      const bool read = walkWalls(
          g, m.begin, open,
          [&](bool& isOpen, int context) {
            isOpen = rc.bit(odds[static_cast<std::size_t>(context)]);
            return true;
          },
          [&](const std::vector<int>& left, std::vector<char>& edges) {
            const int places = static_cast<int>(left.size());
            const std::uint32_t n = rc.direct(bitsFor(places));
            std::uint32_t last = 0;
            for (std::uint32_t i = 0; i < n; ++i) {
              const std::uint32_t at = rc.direct(bitsFor(places - 1));
              // Places must rise and stay below `places`, which also bounds n: with 2 places, n is
              // read in 2 bits and may be 3, but only 0 and 1 pass, so the third is refused.
              if (at >= static_cast<std::uint32_t>(places) || (i > 0 && at <= last)) {
                bad = "its loops are out of order";
                return false;
              }
              last = at;
              edges[static_cast<std::size_t>(left[at])] = 1;
            }
            return true;
          });
      if (!read) return bad;
      // Bytes the decoder never reached had no part in the walls, so a code carrying them is
      // refused.
      if (rc.taken() < bytes.size()) return "too long";
      m.masks = masksOf(g, open, m.begin, m.end);
      if (!hasWay(m)) return "no way from start to exit";
      return "";
    }
  }
  return "unknown kind";
}

}  // namespace

const char* mazeCodeKindName(MazeCodeKind kind) {
  switch (kind) {
    case MazeCodeKind::Level: return "level";
    case MazeCodeKind::Daily: return "daily";
    case MazeCodeKind::HandMade: return "hand-made";
    case MazeCodeKind::Lab: return "lab";
  }
  return "";
}

// put keeps only the low 5 bits, so mode and level must be within 0..31; neither is checked here.
// The code is 4 symbols and the check symbol.
std::string encodeLevelCode(int mode, int level) {
  BitWriter w = start(MazeCodeKind::Level);
  w.put(static_cast<std::uint64_t>(mode), 5);
  w.put(static_cast<std::uint64_t>(level), 5);
  return w.finish();
}

// 10 bits of header and 22 of date fill 7 symbols, 8 with the check symbol.
std::string encodeDailyCode(const CalendarDate& date) {
  BitWriter w = start(MazeCodeKind::Daily);
  w.put(static_cast<std::uint64_t>(daysSinceEpoch(date) - firstDay()), kDayBits);
  return w.finish();
}

std::string encodeLabCode(const LabSettings& s) {
  BitWriter w = start(MazeCodeKind::Lab);
  w.put(kLabGeneratorVersion, 5);
  w.put(static_cast<std::uint64_t>(s.width), 5);
  w.put(static_cast<std::uint64_t>(s.height), 5);
  w.put(static_cast<std::uint64_t>(s.straightness), 7);
  w.put(static_cast<std::uint64_t>(s.loops), 7);
  w.put(s.seed, 32);
  return w.finish();
}

// Walks the walls just as readFields does, with the same starting odds and order, so each decision
// is coded in the context the decoder will see.
std::string encodeHandMadeCode(const std::vector<std::vector<int>>& masks, IntVector2 begin, IntVector2 end) {
  const int h = static_cast<int>(masks.size()), w = h ? static_cast<int>(masks[0].size()) : 0;
  BitWriter out = start(MazeCodeKind::HandMade);
  for (int v : {w, h, begin.x, begin.z, end.x, end.z}) out.put(static_cast<std::uint64_t>(v & 31), 5);
  if (w < kHandMadeMinSize || w > kHandMadeMaxSize || h < kHandMadeMinSize || h > kHandMadeMaxSize ||
      !inside(begin, w, h))
    return out.finish();  // refused when read back
  const EdgeGrid g{w, h};
  std::vector<char> open(static_cast<std::size_t>(g.count()), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A row whose length differs from the first row's counts as all walls, which avoids reading
      // past its end.
      const int m = static_cast<int>(masks[static_cast<std::size_t>(y)].size()) == w
                        ? masks[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]
                        : 15;
      int nx = 0, ny = 0;
      // Only the east and south bits decide an edge; the neighbour's west or north bit is not
      // looked at.
      if (x + 1 < w && !(m & kEast)) open[static_cast<std::size_t>(g.edge(x, y, 1, nx, ny))] = 1;
      if (y + 1 < h && !(m & kSouth)) open[static_cast<std::size_t>(g.edge(x, y, 2, nx, ny))] = 1;
    }
  RangeEncoder rc;
  std::vector<int> odds(kWallContexts, 1024);
  walkWalls(
      g, begin, open,
      [&](bool& isOpen, int context) {
        // isOpen is only read here, so walkWalls stores back the value it already had.
        rc.bit(odds[static_cast<std::size_t>(context)], isOpen);
        return true;
      },
      [&](const std::vector<int>& left, std::vector<char>&) {
        std::vector<int> loops;
        // Collected in rising order, which the decoder requires. What is written is the place in
        // left, not the edge number.
        for (std::size_t i = 0; i < left.size(); ++i)
          if (open[static_cast<std::size_t>(left[i])]) loops.push_back(static_cast<int>(i));
        const int places = static_cast<int>(left.size());
        rc.direct(static_cast<std::uint32_t>(loops.size()), bitsFor(places));
        for (int at : loops) rc.direct(static_cast<std::uint32_t>(at), bitsFor(places - 1));
        return true;
      });
  for (std::uint8_t byte : rc.finish()) out.put(byte, 8);
  return out.finish();
}

std::string encodeMazeCode(const MazeCode& code) {
  switch (code.kind) {
    case MazeCodeKind::Level: return encodeLevelCode(code.mode, code.level);
    case MazeCodeKind::Daily: return encodeDailyCode(code.date);
    case MazeCodeKind::HandMade: return encodeHandMadeCode(code.handMade.masks, code.handMade.begin, code.handMade.end);
    case MazeCodeKind::Lab: return encodeLabCode(code.lab);
  }
  return "";
}

// Lower case and look-alikes become the alphabet's own symbols: "o1-l" gives "011". One foreign
// character empties the result; the check symbol is kept but not verified.
std::string normalizeMazeCode(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '-' || c == ' ') continue;
    const int v = symbolValue(c);
    if (v < 0) return "";
    out += codes::kAlphabet[v];
  }
  return out;
}

MazeCodeResult decodeMazeCode(const std::string& text) {
  MazeCodeResult result;
  // The limit counts hyphens and spaces too, as it is applied before they are skipped.
  if (text.size() > kMazeCodeMaxLength) {
    result.error = fail("too long");
    return result;
  }
  std::vector<int> symbols;
  std::string bad;
  // At least 3 symbols are version, kind and check, so the two 5-bit reads below always find their
  // bits.
  if (!codes::readSymbols(text, 3, symbols, bad)) {
    result.error = fail(bad);
    return result;
  }
  BitReader r(symbols);
  std::uint64_t version = 0, kind = 0;
  r.get(5, version);
  r.get(5, kind);
  // Judged before the kind, so a newer code asks for an update even when its kind is unknown here.
  if (version > static_cast<std::uint64_t>(kMazeCodeVersion)) {
    result.error =
        fail(says("version %d is newer than this game reads; update the game to open it", static_cast<int>(version)));
    return result;
  }
  if (version == 0 || kind > 3) {
    result.error = fail(version == 0 ? "no version 0" : says("unknown kind %d", static_cast<int>(kind)));
    return result;
  }
  result.code.kind = static_cast<MazeCodeKind>(kind);
  std::string why = readFields(result.code.kind, r, result.code);
  if (why.empty()) why = r.rest();
  // Matches the exact words of BitReader::rest, so the two texts must change together.
  if (why == "stray bits at its end") why = "not a maze code (stray bits at its end)";
  if (!why.empty()) {
    result.error = fail(why);
    // readFields may have filled some fields before it failed; the reset keeps them from the
    // caller.
    result.code = MazeCode();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace corridors
