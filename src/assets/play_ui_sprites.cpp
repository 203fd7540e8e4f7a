// Sections: raster and distance shapes | panels and buttons | stars | padlock and plus |
// icons
#include "assets/play_ui_sprites.h"

#include "assets/sprite_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace corridors {

namespace {

using glm::vec2;
using glm::vec4;

// Draws the play scene's sprites as pixels computed from signed distances. A sprite function
// clamps its arguments, makes a cache key from the clamped values and hands paint::cachedSprite a
// function that paints a Raster, turns it into a texture and wraps that in a sprite. Shapes are
// joined with min, intersected with max, cut out with max of a negated distance and grown by
// subtracting from the distance. Layers go from back to front, since a later paint covers an
// earlier one. Each painting has its own Raster, so the sprite cache is what calls share.
constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------- raster and distance shapes

// Straight-alpha pixels, y up. Shapes are signed distances in pixels (negative inside);
// a pixel's coverage is its distance through the half-pixel band around the edge.
class Raster {
 public:
  // Starts as clear white, not clear black: with straight alpha, filtering at an edge mixes in the
  // colour of untouched neighbours, and black would show there as a dark fringe.
  Raster(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), vec4(1, 1, 1, 0)) {}

  // `box` (min x, min y, max x, max y in pixels) bounds the shape; pixels outside it are
  // not visited.
  void paint(const std::function<float(vec2)>& sdf, vec4 color, glm::vec4 box = glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f)) {
    // A distance of -0.5 or less gives full coverage, 0 gives half, 0.2 gives 0.3, and 0.5 or more
    // gives none. This holds only for distances in pixels, so shapes sized by fractions must be
    // scaled first.
    forEach([&](vec2 p) { return std::clamp(0.5f - sdf(p), 0.0f, 1.0f); }, color, box);
  }
  // A blurred shape: full opacity `blur` pixels inside the edge, none `blur` outside.
  void paintSoft(const std::function<float(vec2)>& sdf, vec4 color, float blur) {
    // No box is passed, because the fade reaches beyond the shape's own edge.
    forEach(
        [&](vec2 p) {
          // Smoothstep across a band 2 * blur wide, so `blur` must be above zero. With blur 14 and
          // a distance of 7, t is 21 / 28 = 0.75 and the coverage about 0.16; on the edge itself
          // it is 0.5.
          const float t = std::clamp((sdf(p) + blur) / (2.0f * blur), 0.0f, 1.0f);
          return 1.0f - t * t * (3.0f - 2.0f * t);
        },
        color);
  }

  std::shared_ptr<eng::Texture> texture() const {
    auto t = eng::Texture::make(w_, h_);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const vec4& c = px_[static_cast<std::size_t>(y * w_ + x)];
        // Clamped before the cast, as a value outside 0..255 would not fit the byte. Rounding
        // turns an alpha of 0.35 (89.25) into 89.
        auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        t->set(x, y, b(c.r), b(c.g), b(c.b), b(c.a));
      }
    // Keeps filtering at the border from taking in pixels of the opposite edge.
    t->repeat = false;
    return t;
  }

 private:
  // Blends `color` over what is already there, weighted by the coverage at each pixel.
  void forEach(const std::function<float(vec2)>& coverage, vec4 color,
               glm::vec4 box = glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f)) {
    // One pixel is added on each side so the soft edge is not cut off, and x1 is exclusive: a box
    // from 10.4 to 20.2 visits pixels 9 to 21. The default bounds of 1e9 still fit an int before
    // they are limited to the picture.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x)) - 1),
              x1 = std::min(w_, static_cast<int>(std::ceil(box.z)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y)) - 1),
              y1 = std::min(h_, static_cast<int>(std::ceil(box.w)) + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Sampled at the pixel's centre, hence the 0.5.
        const float a = coverage(vec2(x + 0.5f, y + 0.5f)) * color.a;
        // Besides saving work, this keeps outA above zero for the division below.
        if (a <= 0) continue;
        vec4& d = px_[static_cast<std::size_t>(y * w_ + x)];
        // Source-over for straight alpha: colours are weighted by their alpha, then divided by the
        // combined alpha. Painting 0.5 over 0.5 gives 0.75, of which the new colour makes up two
        // thirds.
        const float outA = a + d.a * (1.0f - a);
        const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(d) * d.a * (1.0f - a)) / outA;
        d = vec4(rgb, outA);
      }
  }
  int w_, h_;
  std::vector<vec4> px_;
};

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the full half-size with the corners included; the corner radius is taken off first and
// added back at the end. For half (10, 6) and r 2, a point 10 to the right of the centre has q =
// (2, -4) and distance 2 + 0 - 2 = 0, right on the edge. `r` should not exceed the smaller
// half-size.
float roundBox(vec2 p, vec2 c, vec2 half, float r) {
  const vec2 q = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  // The nearest place along a-b, held to its ends, which gives the line round caps. The small
  // floor avoids 0 / 0 when a equals b; the shape is then a circle.
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Signed distance to a simple polygon (after Inigo Quilez).
float polygon(vec2 p, const std::vector<vec2>& v) {
  // Squared distances are compared and one root is taken at the end. The list must not be empty,
  // and neighbouring points must differ, or the division by dot(e, e) fails.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Flips the sign for each edge crossed by a level ray from p, so an odd count means inside,
    // whichever way the points are wound. One end is tested with >= and the other with <, so a
    // corner shared by two edges is not counted twice.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<vec2> starPoints(vec2 c, float outer, float innerRatio) {
  std::vector<vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and goes anticlockwise in steps of 36 degrees; even points are the tips,
    // odd ones the notches.
    const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    const float r = (i % 2 == 0) ? outer : outer * innerRatio;
    pts.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}

vec4 col(unsigned rgba, float alphaScale = 1.0f) {
  const UiColor c = uiColor(rgba, alphaScale);
  return vec4(c.r, c.g, c.b, c.a);
}

// A rounded star: the polygon shrunk by the corner radius, then grown back.
struct Star {
  std::vector<vec2> points;
  float corner;
  // With outer 100 and a corner radius of 8 the polygon's tips lie at 92, and growing by 8 brings
  // the rounded tips back to 100. `outer` must therefore be larger than the corner radius.
  Star(vec2 c, float outer, float cornerRadius)
      : points(starPoints(c, outer - cornerRadius, 0.5f)), corner(cornerRadius) {}
  float operator()(vec2 p) const { return polygon(p, points) - corner; }
};

void paintStar(Raster& r, vec2 c, float outer, bool filled) {
  // Every layer of a star uses this same corner radius, while the outer size shrinks. For outer 50
  // the corner is 4, the face reaches 45.5 and the highlight 40.1.
  const float corner = outer * 0.08f;
  const float outline = outer * 0.09f;
  const glm::vec4 box(c.x - outer, c.y - outer, c.x + outer, c.y + outer);
  if (filled) {
    const Star edge(c, outer, corner), face(c, outer - outline, corner), shine(c, outer - outline * 2.2f, corner);
    r.paint(edge, col(ui_look::kStarOutline), box);
    r.paint(face, col(ui_look::kStarFill), box);
    // A soft highlight on the upper left of the face.
    r.paint([&](vec2 p) { return std::max(shine(p), circle(p, c + vec2(-0.3f, 0.35f) * outer, outer * 0.45f)); },
            vec4(1, 1, 1, 0.28f), box);
  } else {
    // An empty star is a white face over a slightly larger star, which leaves a rim as wide at the
    // tips as the filled star's outline.
    r.paint(Star(c, outer, corner), col(ui_look::kStarEmpty), box);
    r.paint(Star(c, outer - outer * 0.09f, corner), col(0xFFFFFFFF), box);
  }
}

}  // namespace

// Reads the bytes as red, green, blue, alpha from the highest down: 0x38D27AFF gives about (0.22,
// 0.82, 0.48, 1). The scale applies to alpha alone.
UiColor uiColor(unsigned rgba, float alphaScale) {
  return UiColor{static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgba & 0xFF) / 255.0f * alphaScale};
}

// ---------------------------------------------------------------- panels and buttons

std::shared_ptr<eng::Sprite> roundedPanelSprite(int radius) {
  // Clamped before the key is made, so radii 0 and 2 share one cached picture.
  radius = std::max(radius, 2);
  return paint::cachedSprite("play-panel" + std::to_string(radius), [radius] {
    // Two corners and 4 straight pixels between them to stretch: radius 24 gives 52.
    const int size = radius * 2 + 4;
    Raster r(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    r.paint([&](vec2 p) { return roundBox(p, vec2(half), vec2(half), static_cast<float>(radius)); }, vec4(1));
    return eng::Sprite::whole(r.texture(), static_cast<float>(radius));
  });
}

std::shared_ptr<eng::Sprite> panelShadowSprite(int radius, int blur) {
  radius = std::max(radius, 2);
  blur = std::max(blur, 1);
  // The underscore keeps pairs apart that would otherwise run together, such as 5 with 61 and 56
  // with 1.
  return paint::cachedSprite("play-shadow" + std::to_string(radius) + "_" + std::to_string(blur), [radius, blur] {
    // Covers the outer fade, the corner and the inner fade. For radius 56 and blur 14 the border
    // is 84 and the size 172; the shape's edge lies 14 pixels in, so the shadow reaches zero just
    // at the picture's side.
    const int border = radius + blur * 2;
    const int size = border * 2 + 4;
    Raster r(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    const float b = static_cast<float>(blur);
    r.paintSoft([&](vec2 p) { return roundBox(p, vec2(half), vec2(half - b), static_cast<float>(radius)); },
                vec4(0.05f, 0.06f, 0.15f, 0.35f), b);
    return eng::Sprite::whole(r.texture(), static_cast<float>(border));
  });
}

std::shared_ptr<eng::Sprite> pillSprite(int height) {
  height = std::max(height, 8);
  return paint::cachedSprite("play-pill" + std::to_string(height), [height] {
    // The ends are half circles with 4 pixels between them to stretch. Vertically the two borders
    // of hr take up the whole height, leaving no middle.
    const int w = height + 4;
    Raster r(w, height);
    const float hr = static_cast<float>(height) * 0.5f;
    r.paint(
        [&](vec2 p) {
          return roundBox(p, vec2(static_cast<float>(w) * 0.5f, hr), vec2(static_cast<float>(w) * 0.5f, hr), hr);
        },
        vec4(1));
    auto s = eng::Sprite::whole(r.texture(), hr);
    return s;
  });
}

std::shared_ptr<eng::Sprite> discSprite(int size) {
  size = std::max(size, 8);
  return paint::cachedSprite("play-disc" + std::to_string(size), [size] {
    Raster r(size, size);
    const float h = static_cast<float>(size) * 0.5f;
    // One pixel smaller than the square allows, so the soft edge is not clipped at the sides.
    r.paint([&](vec2 p) { return circle(p, vec2(h), h - 1.0f); }, vec4(1));
    return eng::Sprite::whole(r.texture());
  });
}

// ---------------------------------------------------------------- stars

std::shared_ptr<eng::Sprite> starSprite(bool filled, int size) {
  size = std::max(size, 16);
  return paint::cachedSprite(std::string("play-star") + (filled ? "1_" : "0_") + std::to_string(size), [filled, size] {
    Raster r(size, size);
    const float h = static_cast<float>(size) * 0.5f;
    // Centred a little low because a star reaches its full radius upwards but only about 0.81 of
    // it downwards. At size 100 the top tip is at 96 and the lower tips at about 9.
    paintStar(r, vec2(h, h * 0.96f), h * 0.96f, filled);
    return eng::Sprite::whole(r.texture());
  });
}

std::shared_ptr<eng::Sprite> starPictureSprite(int filled, int width) {
  filled = std::clamp(filled, 0, 3);
  width = std::max(width, 64);
  return paint::cachedSprite("play-stars" + std::to_string(filled) + "_" + std::to_string(width), [filled, width] {
    // Multiplied before dividing, as 5 / 11 alone is 0 in whole numbers. A width of 220 gives 100.
    const int height = width * 5 / 11;
    Raster r(width, height);
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    const float big = H * 0.44f, small = H * 0.33f;
    // Left, middle, right: filled from the left.
    const vec2 centres[3] = {vec2(W * 0.2f, H * 0.4f), vec2(W * 0.5f, H * 0.53f), vec2(W * 0.8f, H * 0.4f)};
    const float sizes[3] = {small, big, small};
    // With `filled` 2, the left and middle stars are filled and the right one is empty.
    for (int i = 0; i < 3; ++i) paintStar(r, centres[i], sizes[i], i < filled);
    return eng::Sprite::whole(r.texture());
  });
}

// ---------------------------------------------------------------- padlock and plus

std::shared_ptr<eng::Sprite> padlockSprite(int size) {
  size = std::max(size, 16);
  return paint::cachedSprite("play-padlock" + std::to_string(size), [size] {
    Raster r(size, size);
    const float s = static_cast<float>(size);
    const vec2 c(0.5f * s, 0.6f * s);
    const float R = 0.2f * s, t = 0.055f * s;
    auto shackle = [&](vec2 p, float grow) {
      // Half a ring above the centre and two straight legs below it. The legs end at 0.4 of the
      // size, well under the body's top at 0.59, so no gap shows between them.
      if (p.y >= c.y) return std::fabs(glm::length(p - c) - R) - t - grow;
      return std::min(segment(p, c - vec2(R, 0), c - vec2(R, 0.2f * s), t + grow),
                      segment(p, c + vec2(R, 0), c + vec2(R, -0.2f * s), t + grow));
    };
    auto body = [&](vec2 p, float grow) {
      // Growing the half-size and the corner radius by the same amount keeps the outline equally
      // wide round the corners.
      return roundBox(p, vec2(0.5f * s, 0.34f * s), vec2(0.32f * s, 0.25f * s) + vec2(grow), 0.07f * s + grow);
    };
    const vec4 dark = col(0x8C91A3FF), grey = col(ui_look::kDisabled);
    const float edge = 0.03f * s;
    // The outline of both parts goes down first as one shape; the grey parts then cover its
    // inside, so no dark line is left where the shackle enters the body.
    r.paint([&](vec2 p) { return std::min(shackle(p, edge), body(p, edge)); }, dark);
    r.paint([&](vec2 p) { return shackle(p, 0); }, grey);
    r.paint([&](vec2 p) { return body(p, 0); }, grey);
    r.paint(
        [&](vec2 p) {
          // The keyhole: the slot's top at 0.35 lies inside the circle, whose bottom is at 0.315,
          // so they join.
          return std::min(circle(p, vec2(0.5f * s, 0.38f * s), 0.065f * s),
                          roundBox(p, vec2(0.5f * s, 0.27f * s), vec2(0.03f * s, 0.08f * s), 0.02f * s));
        },
        dark);
    return eng::Sprite::whole(r.texture());
  });
}

std::shared_ptr<eng::Sprite> plusIconSprite(int size) {
  size = std::max(size, 16);
  return paint::cachedSprite("play-plus" + std::to_string(size), [size] {
    Raster r(size, size);
    const float s = static_cast<float>(size), h = s * 0.5f;
    r.paint([&](vec2 p) { return circle(p, vec2(h), h - 1.0f); }, vec4(1));
    // The smaller green disc leaves a white ring 8% of the size wide: at 64 the radii are 31 and
    // about 25.9.
    r.paint([&](vec2 p) { return circle(p, vec2(h), h - 1.0f - 0.08f * s); }, col(0x38D27AFF));
    const float arm = 0.24f * s, t = 0.07f * s;
    r.paint(
        [&](vec2 p) {
          return std::min(roundBox(p, vec2(h), vec2(arm, t), t * 0.6f), roundBox(p, vec2(h), vec2(t, arm), t * 0.6f));
        },
        vec4(1));
    return eng::Sprite::whole(r.texture());
  });
}

// ---------------------------------------------------------------- icons

namespace {

// Signed distance in pixels from p to the icon. Positions and sizes are fractions of the side `s`,
// with y up, so one drawing serves every size. It runs for each pixel of the picture.
float iconShape(UiIcon icon, vec2 p, float s) {
  auto P = [s](float x, float y) { return vec2(x * s, y * s); };
  switch (icon) {
    case UiIcon::Pause:
      return std::min(roundBox(p, P(0.36f, 0.5f), P(0.08f, 0.26f), 0.04f * s),
                      roundBox(p, P(0.64f, 0.5f), P(0.08f, 0.26f), 0.04f * s));
    case UiIcon::Play: return polygon(p, {P(0.36f, 0.24f), P(0.78f, 0.5f), P(0.36f, 0.76f)}) - 0.04f * s;
    case UiIcon::Next:
      return std::min(polygon(p, {P(0.24f, 0.26f), P(0.6f, 0.5f), P(0.24f, 0.74f)}) - 0.035f * s,
                      roundBox(p, P(0.71f, 0.5f), P(0.055f, 0.25f), 0.03f * s));
    case UiIcon::Close:
      return std::min(segment(p, P(0.28f, 0.28f), P(0.72f, 0.72f), 0.07f * s),
                      segment(p, P(0.28f, 0.72f), P(0.72f, 0.28f), 0.07f * s));
    case UiIcon::Home: {
      const float roof = polygon(p, {P(0.14f, 0.5f), P(0.86f, 0.5f), P(0.5f, 0.84f)}) - 0.03f * s;
      const float body = roundBox(p, P(0.5f, 0.34f), P(0.25f, 0.2f), 0.04f * s);
      const float door = roundBox(p, P(0.5f, 0.24f), P(0.07f, 0.12f), 0.03f * s);
      // Cuts the door out of the joined roof and body. The door starts at 0.12, below the body's
      // bottom at 0.14, so the opening reaches the ground line.
      return std::max(std::min(roof, body), -door);
    }
    case UiIcon::Restart: {
      const vec2 c = P(0.5f, 0.48f);
      const float R = 0.27f * s, t = 0.075f * s;
      const vec2 d = p - c;
      float a = std::atan2(d.y, d.x) * 180.0f / kPi;  // -180..180
      if (a < 0) a += 360.0f;
      const float gapFrom = 50.0f, gapTo = 115.0f;
      float ring;
      if (a > gapFrom && a < gapTo) {
        auto end = [&](float deg) { return c + vec2(std::cos(deg * kPi / 180.0f), std::sin(deg * kPi / 180.0f)) * R; };
        // Inside the gap the nearest part of the ring is one of its two ends, so measuring to
        // those points gives round caps.
        ring = std::min(glm::length(p - end(gapFrom)), glm::length(p - end(gapTo))) - t;
      } else {
        ring = std::fabs(glm::length(d) - R) - t;
      }
      // Arrow head at the gap's first end, pointing the way the circle runs (anticlockwise).
      const float e = gapFrom * kPi / 180.0f;
      const vec2 at = c + vec2(std::cos(e), std::sin(e)) * R;
      const vec2 tangent(-std::sin(e), std::cos(e)), normal(std::cos(e), std::sin(e));
      // The base lies across the ring and the tip points into the gap. The tip comes to about 87
      // degrees, short of the other end at 115, so the circle still looks open.
      const float head =
          polygon(p, {at + normal * (0.17f * s), at + tangent * (0.2f * s), at - normal * (0.17f * s)}) - 0.015f * s;
      return std::min(ring, head);
    }
    case UiIcon::Camera: {
      // Switching the view: two arrows running opposite ways, one over the other.
      const float t = 0.065f * s;
      const float top = std::min(segment(p, P(0.2f, 0.64f), P(0.66f, 0.64f), t),
                                 polygon(p, {P(0.6f, 0.8f), P(0.84f, 0.64f), P(0.6f, 0.48f)}) - 0.015f * s);
      // The upper arrow turned half round about the icon's centre; a change to one needs the
      // matching change in the other.
      const float bottom = std::min(segment(p, P(0.34f, 0.36f), P(0.8f, 0.36f), t),
                                    polygon(p, {P(0.4f, 0.52f), P(0.16f, 0.36f), P(0.4f, 0.2f)}) - 0.015f * s);
      return std::min(top, bottom);
    }
    case UiIcon::Settings: {
      // Three sliders, as the menu's settings button.
      float d = 1e9f;
      // Rows from top to bottom, each paired by index with its knob's x.
      const float ys[] = {0.72f, 0.5f, 0.28f}, knobs[] = {0.64f, 0.34f, 0.58f};
      for (int i = 0; i < 3; ++i)
        d = std::min(d, std::min(segment(p, P(0.18f, ys[i]), P(0.82f, ys[i]), 0.04f * s),
                                 circle(p, P(knobs[i], ys[i]), 0.095f * s)));
      return d;
    }
    case UiIcon::Hint: {
      const float bulb = circle(p, P(0.5f, 0.6f), 0.25f * s);
      const float neck = roundBox(p, P(0.5f, 0.33f), P(0.12f, 0.09f), 0.03f * s);
      const float base = roundBox(p, P(0.5f, 0.15f), P(0.08f, 0.045f), 0.03f * s);
      const float cut = roundBox(p, P(0.5f, 0.225f), P(0.2f, 0.018f), 0.0f);
      return std::max(std::min(std::min(bulb, neck), base), -cut);
    }
    case UiIcon::Guide: {
      const vec2 c = P(0.5f, 0.63f);
      const float R = 0.17f * s, t = 0.07f * s;
      const vec2 d = p - c;
      float a = std::atan2(d.y, d.x) * 180.0f / kPi;  // -180..180
      const float from = -60.0f, to = 165.0f;
      auto at = [&](float deg) { return c + vec2(std::cos(deg * kPi / 180.0f), std::sin(deg * kPi / 180.0f)) * R; };
      // This arc lies within atan2's own range, so the angle needs no wrapping. Beyond the arc the
      // distance goes to the nearer end.
      float hook = (a >= from && a <= to) ? std::fabs(glm::length(d) - R) - t
                                          : std::min(glm::length(p - at(from)), glm::length(p - at(to))) - t;
      const float stem = std::min(segment(p, at(from), P(0.5f, 0.4f), t), segment(p, P(0.5f, 0.4f), P(0.5f, 0.34f), t));
      // The dot's top is at 0.245 and the stem's rounded end at 0.27, which leaves a narrow gap.
      const float dot = circle(p, P(0.5f, 0.17f), 0.075f * s);
      return std::min(std::min(hook, stem), dot);
    }
    case UiIcon::Undo: {
      // A U-turn: back along the top towards the arrow head on the left.
      const vec2 c = P(0.56f, 0.44f);
      const float R = 0.19f * s, t = 0.075f * s;
      const vec2 d = p - c;
      // A half ring on the right, straight arms on the left. The arms' heights, 0.63 and 0.25, are
      // the centre's 0.44 plus and minus R, so they must move with R or the arms will slope.
      const float bend = d.x >= 0 ? std::fabs(glm::length(d) - R) - t
                                  : std::min(segment(p, c + vec2(0, R), P(0.34f, 0.63f), t),
                                             segment(p, c - vec2(0, R), P(0.4f, 0.25f), t));
      const float head = polygon(p, {P(0.14f, 0.63f), P(0.36f, 0.82f), P(0.36f, 0.44f)}) - 0.015f * s;
      return std::min(bend, head);
    }
    case UiIcon::Check:
      // Both strokes share the point (0.42, 0.3), where their round caps form the elbow.
      return std::min(segment(p, P(0.2f, 0.52f), P(0.42f, 0.3f), 0.085f * s),
                      segment(p, P(0.42f, 0.3f), P(0.8f, 0.74f), 0.085f * s));
  }
  // Far outside any shape, so a value without a case gives an empty picture.
  return 1e9f;
}

// Part of the cache key, so each icon needs a name of its own; two with the same name and size
// would share one picture. A new icon needs a case here and in iconShape.
const char* iconName(UiIcon icon) {
  switch (icon) {
    case UiIcon::Pause: return "pause";
    case UiIcon::Camera: return "camera";
    case UiIcon::Hint: return "hint";
    case UiIcon::Guide: return "guide";
    case UiIcon::Home: return "home";
    case UiIcon::Restart: return "restart";
    case UiIcon::Play: return "play";
    case UiIcon::Next: return "next";
    case UiIcon::Close: return "close";
    case UiIcon::Undo: return "undo";
    case UiIcon::Check: return "check";
    case UiIcon::Settings: return "settings";
  }
  return "?";
}

}  // namespace

std::shared_ptr<eng::Sprite> iconSprite(UiIcon icon, int size) {
  size = std::max(size, 16);
  return paint::cachedSprite(std::string("play-icon_") + iconName(icon) + std::to_string(size), [icon, size] {
    Raster r(size, size);
    const float s = static_cast<float>(size);
    r.paint([&](vec2 p) { return iconShape(icon, p, s); }, vec4(1));
    return eng::Sprite::whole(r.texture());
  });
}

}  // namespace corridors
