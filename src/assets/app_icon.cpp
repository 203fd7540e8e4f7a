/*
 * Paints the app's icon in memory: a sky gradient, cut to a rounded tile or filling the square,
 * with the maze emblem blended over its middle. Both layers go into one premultiplied canvas whose
 * side is a whole multiple of the icon's. Each block of canvas pixels is then averaged into one
 * output pixel and turned back to straight alpha. The name lookup stands apart and only supplies
 * the shape that the painter takes.
 */
#include "assets/app_icon.h"

#include "assets/ads_sprites.h"
#include "assets/sprite_paint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace corridors {

namespace {

using paint::Layered;
using paint::Rgb;

constexpr Rgb kSkyTop = paint::hex(0x1E2140);
constexpr Rgb kSkyBottom = paint::hex(0x3A3F7A);

// Signed distance (pixels, negative inside) to a rounded square centred in a canvas.
float roundedSquare(float x, float y, float centre, float half, float radius) {
  const float qx = std::fabs(x - centre) - half + radius, qy = std::fabs(y - centre) - half + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  // The root is the distance to an inner square shrunk by the radius, and the min term gives the
  // negative depth inside it. With centre 64, half 56 and radius 25.6, the point (64, 8) has qy
  // 25.6, so the result is 0: on the edge.
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

bool appIconShapeFromName(const std::string& name, AppIconShape& shape) {
  if (name == "any")
    shape = AppIconShape::Rounded;
  else if (name == "maskable")
    shape = AppIconShape::Maskable;
  else
    return false;
  // An unknown word returns earlier and leaves the caller's shape untouched.
  return true;
}

eng::Image paintAppIcon(int size, AppIconShape shape) {
  // Clamping comes first because the size is a divisor just below.
  size = std::clamp(size, 16, 1024);
  // Small icons are painted larger and averaged down, so thin walls stay legible.
  const int k = std::max(1, (128 + size - 1) / size);
  // The factor is rounded up, so the canvas is at least 128 across: size 48 gives k 3 and a canvas
  // of 144, while 128 and above give k 1.
  const int big = size * k;
  const float fb = static_cast<float>(big);
  const bool maskable = shape == AppIconShape::Maskable;

  // Rows top to bottom, premultiplied.
  std::vector<Layered> px(static_cast<std::size_t>(big) * static_cast<std::size_t>(big));
  const float half = maskable ? fb : fb * (0.5f - 1.0f / 16.0f), radius = fb * 0.2f;
  for (int y = 0; y < big; ++y) {
    const Rgb sky = paint::mix(kSkyTop, kSkyBottom, (static_cast<float>(y) + 0.5f) / fb);
    for (int x = 0; x < big; ++x) {
      const float cover = maskable
                              ? 1.0f
                              : paint::coverage(roundedSquare(static_cast<float>(x) + 0.5f,
                                                              static_cast<float>(y) + 0.5f, fb * 0.5f, half, radius));
      px[static_cast<std::size_t>(y) * big + x].over(sky, cover);
    }
  }

  // The maskable emblem's maze fits in the safe circle (radius 0.4 of the icon).
  const int es = static_cast<int>(std::lround(fb * (maskable ? 0.58f : 0.70f)));
  const auto emblem = makeAdsMazeEmblemSprite(es)->texture;
  const int off = (big - emblem->width) / 2;
  for (int ey = 0; ey < emblem->height; ++ey)
    for (int ex = 0; ex < emblem->width; ++ex) {
      const int x = off + ex, y = off + (emblem->height - 1 - ey);  // texture rows run bottom to top
      if (x < 0 || y < 0 || x >= big || y >= big) continue;
      const std::uint8_t* e = &emblem->rgba[(static_cast<std::size_t>(ey) * emblem->width + ex) * 4];
      if (e[3] == 0) continue;
      px[static_cast<std::size_t>(y) * big + x].over({e[0] / 255.0f, e[1] / 255.0f, e[2] / 255.0f}, e[3] / 255.0f);
    }

  eng::Image out;
  out.width = out.height = size;
  out.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  const float n = static_cast<float>(k * k);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Layered sum;
      for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
          const Layered& p = px[static_cast<std::size_t>(y * k + j) * big + (x * k + i)];
          sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
        }
      unsigned char* o = &out.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      const float a = sum.a / n;
      if (a > 0.0001f) {
        // Dividing by the summed alpha undoes the premultiplication. If two of four samples are
        // covered, the colour keeps its full strength and only the alpha drops to 0.5.
        o[0] = paint::toByte(sum.r / sum.a), o[1] = paint::toByte(sum.g / sum.a), o[2] = paint::toByte(sum.b / sum.a);
        o[3] = paint::toByte(a);
      } else {
        // A clear pixel has no alpha to divide by, so it takes the sky's colour at zero alpha,
        // which keeps a dark fringe away when the icon is filtered.
        o[0] = paint::toByte(kSkyTop.r), o[1] = paint::toByte(kSkyTop.g), o[2] = paint::toByte(kSkyTop.b), o[3] = 0;
      }
    }
  return out;
}

}  // namespace corridors
