// Sections: distance shapes | the painter | tiles, trays and the card | bar icons | the emblem |
// the set
#include "assets/menu_sprites.h"

#include "assets/sprite_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

namespace corridors {

namespace {

using glm::vec2;

using paint::clamp01;
using paint::coverage;
using paint::hex;
using paint::Rgb;

constexpr Rgb kWhite = hex(0xFFFFFF);
constexpr Rgb kOrange = hex(0xFF8A3D);
constexpr Rgb kOrangeLip = hex(0xE5702A);
constexpr Rgb kLocked = hex(0xB8BCCB);
constexpr Rgb kLockedLip = hex(0x9EA3B5);
constexpr Rgb kStarFill = hex(0xFFC933);
constexpr Rgb kStarEdge = hex(0xE5A100);
constexpr Rgb kStarEmpty = hex(0x8A90A6);  // an outline on the white tray
constexpr Rgb kSecondaryText = hex(0x6B7085);
constexpr Rgb kShadow = hex(0x0B0D22);
constexpr Rgb kGreen = hex(0x38D27A);

// Signed distances in pixels (negative inside).
float sdBox(vec2 p, vec2 c, vec2 half, float r) {
  // Folds the point into one quadrant and measures to a box shrunk by r, then takes r off again to
  // round the corners; `half` thus includes the rounding. With c = (48, 48), half 47 and r 24, the
  // point (95, 48) gives q = (24, -23), so 24 + 0 - 24 = 0: on the edge.
  vec2 q = glm::abs(p - c) - half + r;
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float sdCircle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
float sdSegment(vec2 p, vec2 a, vec2 b, float halfWidth) {
  vec2 pa = p - a, ba = b - a;
  // The nearest point on the segment, as a fraction held to 0..1, which gives the stroke round
  // ends. The small floor keeps a segment of zero length from dividing by zero; it becomes a dot.
  float h = clamp01(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f));
  return glm::length(pa - ba * h) - halfWidth;
}
// Keeps the smallest squared distance to an edge and flips the sign at each edge crossed by a
// horizontal line from p, so either winding order works. The list must not be empty: v[0] is read
// at once.
float sdPolygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i by one, starting at the last point, so the first edge closes the outline.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * clamp01(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f));
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // One end counts as >= and the other as <, so a line through a corner shared by two edges is
    // not counted twice there.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// A band of the circle (c, r) spanning `halfAngle` radians either side of `centreAngle`, round ends.
float sdArc(vec2 p, vec2 c, float r, float halfWidth, float centreAngle, float halfAngle) {
  vec2 q = p - c;
  // Angle from the middle of the arc; the loops below bring it into -pi..pi, so an arc lying
  // across the jump of atan2 still measures as one piece.
  float a = std::atan2(q.y, q.x) - centreAngle;
  const float pi = 3.14159265f;
  while (a > pi) a -= 2 * pi;
  while (a < -pi) a += 2 * pi;
  // Inside the span the distance is to the ring; beyond it, to the nearer of the two end points,
  // which makes the round caps.
  if (std::fabs(a) <= halfAngle) return std::fabs(glm::length(q) - r) - halfWidth;
  vec2 e1 = c + r * vec2(std::cos(centreAngle + halfAngle), std::sin(centreAngle + halfAngle));
  vec2 e2 = c + r * vec2(std::cos(centreAngle - halfAngle), std::sin(centreAngle - halfAngle));
  return std::min(glm::length(p - e1), glm::length(p - e2)) - halfWidth;
}
// Ten points, 36 degrees apart, starting straight up and alternating between the two radii: outer
// 25 with ratio 0.5 gives 25, 12.5, 25 and so on.
std::vector<vec2> starPoints(vec2 c, float outer, float innerRatio) {
  std::vector<vec2> v;
  for (int i = 0; i < 10; ++i) {
    float a = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5.0f;
    float r = (i % 2 == 0) ? outer : outer * innerRatio;
    v.push_back(c + r * vec2(std::cos(a), std::sin(a)));
  }
  return v;
}

// Layers painted back to front, premultiplied; stored straight with clear pixels
// taking `bleed`, so filtering leaves no dark fringe.
class Painter {
 public:
  Painter(int w, int h, Rgb bleed) : w_(w), h_(h), bleed_(bleed), px_(static_cast<std::size_t>(w * h)) {}

  template <class F>
  void fill(F sdf, Rgb c, float alpha = 1.0f) {
    // Each call blends over what is already there, so the order of calls is the order of the
    // layers.
    each([&](vec2 p, Px& o) { o.over(c, alpha * coverage(sdf(p))); });
  }
  // The same for a shape known to lie inside the box lo..hi (pixels): only its pixels are
  // visited, the same result for a fraction of the distance evaluations.
  template <class F>
  void fillWithin(vec2 lo, vec2 hi, F sdf, Rgb c) {
    // The box is clipped to the canvas, so it may hang over the edge. Whatever the shape has
    // outside it is cut off, smoothed edge included, so callers leave a margin.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x))),
              x1 = std::min(w_, static_cast<int>(std::ceil(hi.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y))),
              y1 = std::min(h_, static_cast<int>(std::ceil(hi.y)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        px_[static_cast<std::size_t>(y * w_ + x)].over(
            c, coverage(sdf(vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))));
  }
  // Soft edge over `blur` pixels either side of the outline.
  template <class F>
  void soft(F sdf, Rgb c, float alpha, float blur) {
    each([&](vec2 p, Px& o) {
      // t is 0 at `blur` pixels inside, 0.5 on the outline and 1 at `blur` outside; the smooth
      // curve below turns that into full, half and no alpha. blur must be above 0, as it divides.
      float t = clamp01((sdf(p) + blur) / (2 * blur));
      o.over(c, alpha * (1 - t * t * (3 - 2 * t)));
    });
  }
  // Cuts the shape out, back to clear.
  template <class F>
  void erase(F sdf) {
    each([&](vec2 p, Px& o) {
      float k = 1 - coverage(sdf(p));
      // Colour is premultiplied, so it has to shrink along with alpha; scaling alpha alone would
      // leave the edge too bright.
      o.r *= k, o.g *= k, o.b *= k, o.a *= k;
    });
  }

  std::shared_ptr<eng::Sprite> sprite(float border = 0) const {
    return eng::Sprite::whole(paint::textureOf(px_, w_, h_, bleed_), border);
  }

 private:
  using Px = paint::Layered;
  // Calls f for each pixel with its centre (hence the 0.5) and a reference to change. f runs
  // before this returns, so lambdas may capture locals by reference.
  template <class F>
  void each(F f) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        f(vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), px_[static_cast<std::size_t>(y * w_ + x)]);
  }
  int w_, h_;
  Rgb bleed_;
  // Row by row, pixel (x, y) at y * w_ + x. The shapes treat y as running upwards, so row 0 is the
  // bottom.
  std::vector<Px> px_;
};

// A raised tile: the lip colour below, the face 8 px higher.
std::shared_ptr<eng::Sprite> raisedTile(Rgb face, Rgb lip) {
  Painter p(96, 96, lip);
  p.fill([](vec2 q) { return sdBox(q, {48, 48}, {47, 47}, 24); }, lip);
  // The lip spans y 1 to 95 and the face 9 to 95: they share the top edge, and 8 px of lip show
  // below.
  p.fill([](vec2 q) { return sdBox(q, {48, 52}, {47, 43}, 24); }, face);
  auto s = p.sprite();
  // The borders have to hold the rounded corners. At the sides that is 1 px of margin plus the
  // radius 24, within 26; at the bottom the lip adds 8, making 33, within 36.
  s->borderLeft = s->borderRight = 26;
  s->borderTop = 28;
  s->borderBottom = 36;
  return s;
}

// The star tray: 216 x 72, a light pill holding three slots.
constexpr float kTrayW = 216, kTrayH = 72;
void tray(Painter& p) {
  p.fill(
      [](vec2 q) {
        // The radius equals the half height (35), so the ends are full half circles; 1 px stays
        // free all round for the smoothed edge.
        return sdBox(q, {kTrayW / 2, kTrayH / 2}, {kTrayW / 2 - 1, kTrayH / 2 - 1}, kTrayH / 2 - 1);
      },
      kWhite, 0.95f);
}

// The first `filled` slots get a gold star, the others an outline: 0 leaves all three empty, 3
// fills them.
std::shared_ptr<eng::Sprite> starTray(int filled) {
  Painter p(static_cast<int>(kTrayW), static_cast<int>(kTrayH), kWhite);
  tray(p);
  for (int i = 0; i < 3; ++i) {
    // Centres at x = 46, 108 and 170; the middle one is the middle of the 216 px tray.
    const vec2 c{46.0f + 62.0f * static_cast<float>(i), 35.0f};
    auto pts = starPoints(c, 25.0f, 0.5f);
    const vec2 lo = c - vec2(28.0f), hi = c + vec2(28.0f);  // the points, the outline and a pixel of edge
    if (i < filled) {
      // Taking from a distance grows a shape and adding shrinks it: the edge star is 1.5 px larger
      // and the fill 2.5 px smaller, which leaves a rim of 4 px.
      p.fillWithin(
          lo, hi, [&](vec2 q) { return sdPolygon(q, pts) - 1.5f; }, kStarEdge);
      p.fillWithin(
          lo, hi, [&](vec2 q) { return sdPolygon(q, pts) + 2.5f; }, kStarFill);
    } else {
      p.fillWithin(
          lo, hi, [&](vec2 q) { return sdPolygon(q, pts) - 1.0f; }, kStarEmpty);
      // White over the grey star turns it into an outline 3.5 px wide.
      p.fillWithin(
          lo, hi, [&](vec2 q) { return sdPolygon(q, pts) + 2.5f; }, kWhite);
    }
  }
  return p.sprite();
}

std::shared_ptr<eng::Sprite> padlockTray() {
  Painter p(static_cast<int>(kTrayW), static_cast<int>(kTrayH), kWhite);
  tray(p);
  // c.y is 0, so the offsets below read as heights above the tray's bottom edge.
  const vec2 c{kTrayW / 2, 0};
  auto body = [&](vec2 q) { return sdBox(q, c + vec2(0, 28), {19, 15}, 5); };
  auto shackle = [&](vec2 q) {
    // Centre angle and half angle of pi/2 cover 0 to pi, the upper half circle. The two legs run
    // down to y 38, below the body's top at 43, so no gap opens between them.
    float d = sdArc(q, c + vec2(0, 44), 11, 3.5f, 3.14159265f * 0.5f, 3.14159265f * 0.5f);
    d = std::min(d, sdSegment(q, c + vec2(-11, 44), c + vec2(-11, 38), 3.5f));
    return std::min(d, sdSegment(q, c + vec2(11, 44), c + vec2(11, 38), 3.5f));
  };
  p.fill(shackle, kSecondaryText);
  p.fill(body, kSecondaryText);
  // The keyhole, a disc with a slot below it; it has to follow the body or be covered by it.
  p.fill(
      [&](vec2 q) {
        return std::min(sdCircle(q, c + vec2(0, 31), 4), sdSegment(q, c + vec2(0, 31), c + vec2(0, 22), 2));
      },
      kWhite);
  return p.sprite();
}

std::shared_ptr<eng::Sprite> panelCard() {
  Painter p(128, 128, kShadow);
  // Centred 6 px lower than the card, so it shows mostly below: it fades out at y = 3 while the
  // card ends at 16. All of it stays inside the 128 px canvas, so no hard edge appears.
  p.soft([](vec2 q) { return sdBox(q, {64, 58}, {46, 46}, 24); }, kShadow, 0.30f, 9);
  p.fill([](vec2 q) { return sdBox(q, {64, 64}, {48, 48}, 24); }, kWhite);
  // The card starts 16 px in and its corners take 24 more, 40 in all, so a border of 44 holds
  // them.
  return p.sprite(44);
}

// Icons: 96 x 96, white.
using Icon = Painter;
Icon icon() { return Painter(96, 96, kWhite); }

void note(Icon& p) {
  p.fill([](vec2 q) { return sdCircle(q, {31, 27}, 11); }, kWhite);
  p.fill([](vec2 q) { return sdCircle(q, {67, 35}, 11); }, kWhite);
  // The stem covers x 36 to 43 and overlaps the right side of its head, which ends at 42. The
  // beam's outer edges match the outer edges of the two stems.
  p.fill([](vec2 q) { return sdSegment(q, {39.5f, 28}, {39.5f, 76}, 3.5f); }, kWhite);
  p.fill([](vec2 q) { return sdSegment(q, {75.5f, 36}, {75.5f, 84}, 3.5f); }, kWhite);
  std::vector<vec2> beam{{36, 68}, {79, 76}, {79, 88}, {36, 80}};
  p.fill([&](vec2 q) { return sdPolygon(q, beam) - 1.0f; }, kWhite);
}

void slash(Icon& p) {
  // Cuts a wider band first, then draws the bar inside it, leaving 4.5 px clear on either side.
  // Has to run after the icon it crosses out, since it erases what is already painted.
  p.erase([](vec2 q) { return sdSegment(q, {16, 80}, {80, 16}, 9); });
  p.fill([](vec2 q) { return sdSegment(q, {18, 78}, {78, 18}, 4.5f); }, kWhite);
}

// dx moves the whole speaker sideways; the muted icon passes -4 to make room for the cross.
void speaker(Icon& p, float dx) {
  p.fill([&](vec2 q) { return sdBox(q, {22 + dx, 48}, {8, 11}, 2.5f); }, kWhite);
  std::vector<vec2> cone{{26 + dx, 37}, {46 + dx, 20}, {46 + dx, 76}, {26 + dx, 59}};
  p.fill([&](vec2 q) { return sdPolygon(q, cone) - 1.5f; }, kWhite);
}

std::shared_ptr<eng::Sprite> musicIcon(bool on) {
  Icon p = icon();
  note(p);
  if (!on) slash(p);
  return p.sprite();
}

std::shared_ptr<eng::Sprite> sfxIcon(bool on) {
  Icon p = icon();
  if (on) {
    speaker(p, 0);
    // Two sound waves round one centre, open to the right: 0.85 radians is about 49 degrees above
    // and below the horizontal.
    p.fill([](vec2 q) { return sdArc(q, {50, 48}, 14, 4, 0, 0.85f); }, kWhite);
    p.fill([](vec2 q) { return sdArc(q, {50, 48}, 28, 4, 0, 0.85f); }, kWhite);
  } else {
    speaker(p, -4);
    p.fill([](vec2 q) { return sdSegment(q, {60, 38}, {80, 58}, 4.5f); }, kWhite);
    p.fill([](vec2 q) { return sdSegment(q, {60, 58}, {80, 38}, 4.5f); }, kWhite);
  }
  return p.sprite();
}

std::shared_ptr<eng::Sprite> rateIcon() {
  Icon p = icon();
  // The centre lies below the canvas middle because the star's lower points reach only about 32 px
  // down, against 40 for its top.
  auto pts = starPoints({48, 46}, 40, 0.48f);
  p.fill([&](vec2 q) { return sdPolygon(q, pts) + 1.0f; }, kWhite);
  return p.sprite();
}

std::shared_ptr<eng::Sprite> policyIcon() {
  Icon p = icon();
  std::vector<vec2> shield{{48, 88}, {80, 77}, {79, 50}, {70, 30}, {48, 9}, {26, 30}, {17, 50}, {16, 77}};
  p.fill([&](vec2 q) { return sdPolygon(q, shield) + 1.0f; }, kWhite);
  // The tick is a hole, not a colour, so the background shows through it. Its strokes share the
  // point (44, 39), where their round ends join.
  p.erase([](vec2 q) {
    return std::min(sdSegment(q, {33, 51}, {44, 39}, 4.5f), sdSegment(q, {44, 39}, {64, 62}, 4.5f));
  });
  return p.sprite();
}

// A game pad: the maker's other games.
std::shared_ptr<eng::Sprite> moreGamesIcon() {
  Icon p = icon();
  p.fill(
      [](vec2 q) {
        // The smallest of several distances is their union, so body and grips paint as one shape
        // without inner edges.
        float d = sdBox(q, {48, 50}, {40, 20}, 18);
        d = std::min(d, sdCircle(q, {22, 34}, 14));
        return std::min(d, sdCircle(q, {74, 34}, 14));
      },
      kWhite);
  // Two crossed bars, 22 x 7 px each, cut out as a direction pad; the next line cuts two round
  // buttons.
  p.erase([](vec2 q) { return std::min(sdBox(q, {28, 48}, {11, 3.5f}, 1), sdBox(q, {28, 48}, {3.5f, 11}, 1)); });
  p.erase([](vec2 q) { return std::min(sdCircle(q, {64, 54}, 5), sdCircle(q, {73, 43}, 5)); });
  return p.sprite();
}

std::shared_ptr<eng::Sprite> slidersIcon() {
  Icon p = icon();
  const float ys[3] = {70, 48, 26}, knobs[3] = {62, 34, 56};
  for (int i = 0; i < 3; ++i) {
    p.fill([&](vec2 q) { return sdSegment(q, {16, ys[i]}, {80, ys[i]}, 4); }, kWhite);
    // Order matters: the line, then a gap of radius 13, then the knob of radius 9, which leaves a
    // clear ring of 4 px between knob and line.
    p.erase([&](vec2 q) { return sdCircle(q, {knobs[i], ys[i]}, 13); });
    p.fill([&](vec2 q) { return sdCircle(q, {knobs[i], ys[i]}, 9); }, kWhite);
  }
  return p.sprite();
}

std::shared_ptr<eng::Sprite> backIcon() {
  Icon p = icon();
  p.fill(
      [](vec2 q) {
        // An arrow to the left: shaft and both barbs start at (26, 48), so their round ends merge
        // into one tip.
        float d = sdSegment(q, {26, 48}, {74, 48}, 5.5f);
        d = std::min(d, sdSegment(q, {26, 48}, {48, 70}, 5.5f));
        return std::min(d, sdSegment(q, {26, 48}, {48, 26}, 5.5f));
      },
      kWhite);
  return p.sprite();
}

std::shared_ptr<eng::Sprite> emblemTile() {
  Painter p(160, 160, kOrangeLip);
  p.fill([](vec2 q) { return sdBox(q, {80, 78}, {76, 76}, 32); }, kOrangeLip);
  p.fill([](vec2 q) { return sdBox(q, {80, 84}, {76, 72}, 32); }, kOrange);
  // A 4 x 4 maze: open on the west (second row) and the east (third row).
  const float o = 32, s = 24;
  // From maze corners to pixels, 24 px a cell with y upwards: at(0, 0) is (32, 44) and at(4, 4) is
  // (128, 140).
  auto at = [&](float cx, float cy) { return vec2(o + cx * s, o + 12 + cy * s); };
  const vec2 walls[][2] = {
      {at(0, 4), at(4, 4)}, {at(0, 0), at(4, 0)},  // north, south
      {at(0, 0), at(0, 2)}, {at(0, 3), at(0, 4)},  // west with the way in
      {at(4, 0), at(4, 1)}, {at(4, 2), at(4, 4)},  // east with the way out
      {at(1, 4), at(1, 3)}, {at(1, 2), at(3, 2)}, {at(2, 3), at(3, 3)}, {at(3, 3), at(3, 4)},
      {at(1, 0), at(1, 1)}, {at(2, 1), at(2, 2)}, {at(3, 0), at(3, 1)}, {at(3, 1), at(4, 1)},
  };
  for (auto& w : walls) p.fill([&](vec2 q) { return sdSegment(q, w[0], w[1], 4); }, kWhite);
  // The dots sit 14 px outside the openings, level with the middle of their rows: green at (18,
  // 104) by the way in, gold at (142, 80) by the way out.
  p.fill([&](vec2 q) { return sdCircle(q, at(0, 2.5f) + vec2(-14, 0), 7); }, kGreen);
  p.fill([&](vec2 q) { return sdCircle(q, at(4, 1.5f) + vec2(14, 0), 7); }, kStarFill);
  return p.sprite();
}

MenuSprites paintMenuSprites() {
  MenuSprites s;
  s.levelEnabled = raisedTile(kOrange, kOrangeLip);
  s.levelDisabled = raisedTile(kLocked, kLockedLip);
  // The index is the number of filled stars, so these have to be added in rising order.
  for (int n = 0; n <= 3; ++n) s.stars.push_back(starTray(n));
  s.padlock = padlockTray();
  s.panel = panelCard();
  s.face = raisedTile(kWhite, hex(0xCCCCCC));
  s.musicOn = musicIcon(true);
  s.musicOff = musicIcon(false);
  s.sfxOn = sfxIcon(true);
  s.sfxOff = sfxIcon(false);
  s.rate = rateIcon();
  s.policy = policyIcon();
  s.moreGames = moreGamesIcon();
  s.back = backIcon();
  s.privacyOptions = slidersIcon();
  s.emblem = emblemTile();
  return s;
}

}  // namespace

// Never changed once painted: one set for the process, and one of its own for a context
// that keeps no pixels (so one that does never draws an empty sprite).
const MenuSprites& menuSprites() {
  // Asked on each call, as the answer may differ between contexts. Each static set is painted the
  // first time its branch is reached, and the returned reference stays valid while the process
  // runs.
  if (eng::Texture::pixelsKept()) {
    static const MenuSprites sprites = paintMenuSprites();
    return sprites;
  }
  static const MenuSprites bare = paintMenuSprites();
  return bare;
}

}  // namespace corridors
