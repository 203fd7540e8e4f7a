#pragma once
// What the sprite painters share: colours, coverage of an anti-aliased edge, layers
// painted back to front (premultiplied) and stored straight with a bleed colour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace corridors {

namespace paint {

struct Rgb {
  float r, g, b;
};
constexpr Rgb hex(std::uint32_t v) {
  return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
          static_cast<float>(v & 0xFF) / 255.0f};
}
inline Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

inline float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
inline std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }
// Coverage of a pixel whose centre lies at signed distance d (pixels) from an edge.
inline float coverage(float d) { return clamp01(0.5f - d); }

// One pixel of layers painted back to front, premultiplied.
struct Layered {
  float r = 0, g = 0, b = 0, a = 0;
  void over(Rgb c, float alpha) {
    alpha = clamp01(alpha);
    r = c.r * alpha + r * (1 - alpha);
    g = c.g * alpha + g * (1 - alpha);
    b = c.b * alpha + b * (1 - alpha);
    a = alpha + a * (1 - alpha);
  }
};

// The pixels (rows bottom to top) as a clamped texture, stored straight; clear pixels take
// `bleed`, so filtering next to an edge blends towards that colour, not towards black.
std::shared_ptr<eng::Texture> textureOf(const std::vector<Layered>& pixels, int width, int height, Rgb bleed);

// The sprite painted for `key`, painted by `make` the first time; sprites are never changed
// after, so every screen and every engine reset shares one (contexts that keep no pixels
// share their own). Keys start with their
// painter's prefix. Safe from any thread: a sprite another thread is painting is waited
// for, never painted twice, and `make` runs outside the cache's lock (so it may ask for
// other sprites).
std::shared_ptr<eng::Sprite> cachedSprite(const std::string& key,
                                          const std::function<std::shared_ptr<eng::Sprite>()>& make);

// How many sprites the cache has painted so far in this run (each key once).
int spritesPainted();
// Empties the cache, so sprites are painted again (only while nothing paints).
void forgetPaintedSprites();

}  // namespace paint

}  // namespace corridors
