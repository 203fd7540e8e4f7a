/*
 * Paints panel, disc, gradient and maze emblem sprites pixel by pixel, without image files. The
 * public makers build a key from their arguments, after raising too small a size to a minimum, and
 * hand paint::cachedSprite that key with a painter. Panel and disc are plain white with the shape
 * held in the alpha, so their edges are smoothed there. The emblem takes the longest path: it
 * carves a maze, finds the way through, turns both into line segments and shades each pixel by its
 * distance to the nearby ones.
 */
#include "assets/ads_sprites.h"

#include "assets/sprite_paint.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace corridors {

namespace {

using paint::clamp01;
using paint::toByte;

// Distance from p to the segment a-b.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  // t is where p falls along the segment, held to its ends; a zero length segment would divide by
  // zero, so it counts as point a.
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0 ? clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return glm::length(p - (a + ab * t));
}

struct Segment {
  glm::vec2 a, b;
};

std::shared_ptr<eng::Sprite> paintPanel(int radius) {
  const int size = radius * 2 + 2;
  auto tex = eng::Texture::make(size, size);
  tex->repeat = false;
  tex->mipmaps = false;
  const float r = static_cast<float>(radius);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance outside the rounded rectangle (negative inside).
      glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // c is the nearest point of an inner square set r in from the edges, so a pixel in the
      // middle has d = -r and only the corners are rounded.
      glm::vec2 c = glm::clamp(p, glm::vec2(r), glm::vec2(static_cast<float>(size) - r));
      float d = glm::length(p - c) - r;
      // Alpha is a half on the outline, 1 half a pixel inside and 0 half a pixel outside, which
      // smooths the edge.
      tex->set(x, y, 255, 255, 255, toByte(0.5f - d));
    }
  return eng::Sprite::whole(tex, r);
}

std::shared_ptr<eng::Sprite> paintDisc(int size) {
  auto tex = eng::Texture::make(size, size);
  tex->repeat = false;
  const float R = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f - R, static_cast<float>(y) + 0.5f - R));
      // The circle has radius R - 1, so the outermost ring of pixels stays clear: at size 64 alpha
      // is a half at 31 pixels from the centre and 0 at 31.5.
      tex->set(x, y, 255, 255, 255, toByte(R - 1.0f - d + 0.5f));
    }
  return eng::Sprite::whole(tex);
}

std::shared_ptr<eng::Sprite> paintGradient(std::uint32_t top, std::uint32_t bottom) {
  const int h = 64;
  auto tex = eng::Texture::make(1, h);
  tex->repeat = false;
  tex->mipmaps = false;
  // Colours are 0xRRGGBB; a higher byte is ignored and the result is opaque.
  auto channel = [](std::uint32_t c, int shift) { return static_cast<float>((c >> shift) & 255u) / 255.0f; };
  for (int y = 0; y < h; ++y) {
    float t = static_cast<float>(y) / static_cast<float>(h - 1);  // 0 at the bottom row
    auto mixc = [&](int shift) { return channel(bottom, shift) + (channel(top, shift) - channel(bottom, shift)) * t; };
    tex->set(0, y, toByte(mixc(16)), toByte(mixc(8)), toByte(mixc(0)), 255);
  }
  return eng::Sprite::whole(tex);
}

std::shared_ptr<eng::Sprite> paintMazeEmblem(int size) {
  constexpr int n = 7;
  // Carve a fixed maze (depth first, our own small generator: the same picture on every run).
  bool east[n][n] = {}, south[n][n] = {};  // open passages
  bool seen[n][n] = {};
  std::uint32_t rng = 20240611u;
  auto next = [&rng] {
    rng = rng * 1664525u + 1013904223u;
    // The low bits of such a generator repeat in short cycles, and the modulo below would pick by
    // them.
    return rng >> 8;
  };
  std::vector<glm::ivec2> stack{{0, 0}};
  seen[0][0] = true;
  const glm::ivec2 steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // Each step enters an unseen cell and a dead end backs up, so the 49 cells get 48 passages and
  // just one route joins any two.
  while (!stack.empty()) {
    glm::ivec2 c = stack.back();
    std::vector<glm::ivec2> options;
    for (auto s : steps) {
      glm::ivec2 d = c + s;
      if (d.x >= 0 && d.y >= 0 && d.x < n && d.y < n && !seen[d.x][d.y]) options.push_back(d);
    }
    if (options.empty()) {
      stack.pop_back();
      continue;
    }
    glm::ivec2 d = options[next() % options.size()];
    // A passage is kept at the cell with the lower index: going from (3,2) to (2,2) sets
    // east[2][2].
    if (d.x != c.x)
      east[std::min(c.x, d.x)][c.y] = true;
    else
      south[c.x][std::min(c.y, d.y)] = true;
    seen[d.x][d.y] = true;
    stack.push_back(d);
  }
  // The path from the west opening to the east one (middle row).
  const int mid = n / 2;
  glm::ivec2 from[n][n];
  bool reached[n][n] = {};
  std::queue<glm::ivec2> q;
  q.push({0, mid});
  reached[0][mid] = true;
  auto open = [&](glm::ivec2 a, glm::ivec2 b) {
    if (a.y == b.y) return east[std::min(a.x, b.x)][a.y];
    return south[a.x][std::min(a.y, b.y)];
  };
  while (!q.empty()) {
    glm::ivec2 c = q.front();
    q.pop();
    for (auto s : steps) {
      glm::ivec2 d = c + s;
      if (d.x < 0 || d.y < 0 || d.x >= n || d.y >= n || reached[d.x][d.y] || !open(c, d)) continue;
      reached[d.x][d.y] = true;
      from[d.x][d.y] = c;
      q.push(d);
    }
  }

  // Segments in cell units; the grid spans 0..n with half a cell of margin around it.
  std::vector<Segment> walls, path;
  auto v = [](float x, float y) { return glm::vec2(x, y); };
  for (int x = 0; x < n; ++x) {
    walls.push_back({v(static_cast<float>(x), 0), v(static_cast<float>(x + 1), 0)});
    walls.push_back({v(static_cast<float>(x), n), v(static_cast<float>(x + 1), n)});
  }
  for (int y = 0; y < n; ++y) {
    // The middle row, 3, stays open at both sides as the entrance and exit.
    if (y != mid) {
      walls.push_back({v(0, static_cast<float>(y)), v(0, static_cast<float>(y + 1))});
      walls.push_back({v(n, static_cast<float>(y)), v(n, static_cast<float>(y + 1))});
    }
    for (int x = 0; x < n; ++x) {
      if (x < n - 1 && !east[x][y])
        walls.push_back({v(static_cast<float>(x + 1), static_cast<float>(y)),
                         v(static_cast<float>(x + 1), static_cast<float>(y + 1))});
      if (y < n - 1 && !south[x][y])
        walls.push_back({v(static_cast<float>(x), static_cast<float>(y + 1)),
                         v(static_cast<float>(x + 1), static_cast<float>(y + 1))});
    }
  }
  auto centre = [](glm::ivec2 c) { return glm::vec2(static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f); };
  glm::ivec2 end{n - 1, mid};
  if (reached[end.x][end.y]) {
    // 0.9 from the centre passes the border at 0.5 and reaches 0.4 of a cell into the margin.
    path.push_back({centre(end), centre(end) + glm::vec2(0.9f, 0)});
    // Walks back from the exit and stops at the start cell, whose entry in from is never set and
    // must not be read.
    for (glm::ivec2 c = end; c != glm::ivec2(0, mid); c = from[c.x][c.y])
      path.push_back({centre(c), centre(from[c.x][c.y])});
    path.push_back({centre({0, mid}) - glm::vec2(0.9f, 0), centre({0, mid})});
  }

  auto tex = eng::Texture::make(size, size);
  tex->repeat = false;
  // n cells plus half a cell of margin on each side: size 128 gives 16 pixels a cell, walls 2.88
  // and path 5.12 pixels wide.
  const float cell = static_cast<float>(size) / (static_cast<float>(n) + 1.0f);
  const float wallHalf = cell * 0.09f, pathHalf = cell * 0.16f;
  // A segment colours only pixels within its half width (plus half a pixel) of it: each
  // cell of the picture (margin included) lists the segments that come that near.
  const float reach = (pathHalf + 1.0f) / cell;
  constexpr int kSide = n + 2;  // cells -1 .. n
  struct Near {
    std::vector<const Segment*> walls, path;
  };
  std::vector<Near> near(kSide * kSide);
  // The buckets point into walls and path, so neither vector may grow once this has run.
  auto bucket = [&](const std::vector<Segment>& from, std::vector<const Segment*> Near::*list) {
    for (const Segment& s : from) {
      // A segment goes into each bucket its widened box touches, so a pixel need look in just one.
      glm::vec2 lo = glm::min(s.a, s.b) - reach, hi = glm::max(s.a, s.b) + reach;
      for (int cy = std::max(-1, static_cast<int>(std::floor(lo.y)));
           cy <= std::min(n, static_cast<int>(std::floor(hi.y))); ++cy)
        for (int cx = std::max(-1, static_cast<int>(std::floor(lo.x)));
             cx <= std::min(n, static_cast<int>(std::floor(hi.x))); ++cx)
          (near[(cy + 1) * kSide + cx + 1].*list).push_back(&s);
    }
  };
  bucket(walls, &Near::walls);
  bucket(path, &Near::path);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Cell units, y growing downwards like the rows.
      glm::vec2 p((static_cast<float>(x) + 0.5f) / cell - 0.5f,
                  (static_cast<float>(size - 1 - y) + 0.5f) / cell - 0.5f);
      const int cx = std::clamp(static_cast<int>(std::floor(p.x)), -1, n),
                cy = std::clamp(static_cast<int>(std::floor(p.y)), -1, n);
      const Near& here = near[(cy + 1) * kSide + cx + 1];
      float dw = 1e9f, dp = 1e9f;
      for (const Segment* s : here.walls) dw = std::min(dw, segmentDistance(p, s->a, s->b));
      for (const Segment* s : here.path) dp = std::min(dp, segmentDistance(p, s->a, s->b));
      float aw = clamp01(wallHalf - dw * cell + 0.5f);
      float ap = clamp01(pathHalf - dp * cell + 0.5f);
      // Path (#FF8A3D) over walls (white).
      float a = ap + aw * (1 - ap);
      // Avoids dividing by a near zero alpha; the white keeps filtering at the edges from mixing
      // in a dark fringe.
      if (a <= 0.0001f) {
        tex->set(x, y, 255, 255, 255, 0);
        continue;
      }
      // Back to straight colour: ap 0.5 over aw 1 gives a = 1 and green 0.27 + 0.5 = 0.77.
      float r = (1.0f * ap + 1.0f * aw * (1 - ap)) / a;
      float g = (0.541f * ap + 1.0f * aw * (1 - ap)) / a;
      float b = (0.239f * ap + 1.0f * aw * (1 - ap)) / a;
      tex->set(x, y, toByte(r), toByte(g), toByte(b), toByte(a));
    }
  return eng::Sprite::whole(tex);
}

}  // namespace

std::shared_ptr<eng::Sprite> makeAdsPanelSprite(int radius) {
  // Raised before the key is built, so radius 0 and 2 share one key.
  radius = std::max(radius, 2);
  return paint::cachedSprite("ads-panel" + std::to_string(radius), [&] { return paintPanel(radius); });
}

std::shared_ptr<eng::Sprite> makeAdsDiscSprite(int size) {
  size = std::max(size, 8);
  return paint::cachedSprite("ads-disc" + std::to_string(size), [&] { return paintDisc(size); });
}

std::shared_ptr<eng::Sprite> makeAdsGradientSprite(std::uint32_t top, std::uint32_t bottom) {
  // The underscore keeps pairs such as 1, 23 and 12, 3 apart.
  return paint::cachedSprite("ads-gradient" + std::to_string(top) + "_" + std::to_string(bottom),
                             [&] { return paintGradient(top, bottom); });
}

std::shared_ptr<eng::Sprite> makeAdsMazeEmblemSprite(int size) {
  size = std::max(size, 32);
  return paint::cachedSprite("ads-emblem" + std::to_string(size), [&] { return paintMazeEmblem(size); });
}

}  // namespace corridors
