#pragma once
// Mipmap levels computed on the CPU. Colour is averaged weighted by alpha, so the
// transparent texels around a sprite's edge (often black) never darken its outline the
// way a plain box filter does; it also spares a software GL driver the compile of its
// own mipmap blit shaders, which cost more than the rest of a first frame.
#include <cstdint>
#include <vector>

namespace eng {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// The level below an RGBA8 image: each side halved (rounded down, at least 1). Odd
// sides fold their last row or column into the one before it, so every texel counts.
MipLevel halveImage(const std::uint8_t* rgba, int width, int height);

// Every level below the full image, down to 1 x 1.
std::vector<MipLevel> mipChain(const std::uint8_t* rgba, int width, int height);

}  // namespace eng
