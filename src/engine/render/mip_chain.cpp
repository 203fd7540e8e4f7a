/*
 * Builds mipmap levels by repeated halving: mipChain hands each finished level back to halveImage
 * as the next source until both sides are 1. An output texel averages a block of source texels,
 * with colour weighted by alpha and alpha averaged plainly.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>

namespace eng {

MipLevel halveImage(const std::uint8_t* rgba, int width, int height) {
  MipLevel out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
  // Source columns [x0, x1) of destination column x: two, or three at an odd last one.
  auto span = [](int i, int outSize, int inSize, int& a, int& b) {
    a = std::min(i * 2, inSize - 1);
    // Width 5 halves to 2: i = 0 covers [0, 2) and i = 1 covers [2, 5). A side of 1 gives [0, 1).
    b = i == outSize - 1 ? inSize : std::min(a + 2, inSize);
  };
  for (int y = 0; y < out.height; ++y) {
    int y0, y1;
    span(y, out.height, height, y0, y1);
    for (int x = 0; x < out.width; ++x) {
      int x0, x1;
      span(x, out.width, width, x0, x1);
      std::uint32_t alpha = 0, count = 0, weighted[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) * 4;
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = row + static_cast<std::size_t>(sx) * 4;
          for (int c = 0; c < 3; ++c) {
            // At most 3 x 3 texels add up here, so the sum stays within 9 * 255 * 255 = 585225 and
            // fits 32 bits.
            weighted[c] += static_cast<std::uint32_t>(p[c]) * p[3];
            plain[c] += p[c];
          }
          alpha += p[3];
          ++count;
        }
      }
      std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + x) * 4];
      // Adding half the divisor rounds to nearest. One opaque texel of red 255 among three clear
      // black ones gives (65025 + 127) / 255 = 255, where a plain mean would give 64.
      for (int c = 0; c < 3; ++c)  // wholly transparent: the plain mean keeps the colour defined
        d[c] =
            static_cast<std::uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha : (plain[c] + count / 2) / count);
      d[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
    }
  }
  return out;
}

std::vector<MipLevel> mipChain(const std::uint8_t* rgba, int width, int height) {
  std::vector<MipLevel> levels;
  if (!rgba || width <= 0 || height <= 0) return levels;
  while (width > 1 || height > 1) {
    // The pointer into the last level is used up before push_back can move the levels.
    const std::uint8_t* src = levels.empty() ? rgba : levels.back().rgba.data();
    levels.push_back(halveImage(src, width, height));
    width = levels.back().width;
    height = levels.back().height;
  }
  return levels;
}

}  // namespace eng
