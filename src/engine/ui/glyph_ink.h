#pragma once
// Where a glyph's pixels can show at a given size. A glyph's atlas cell keeps a margin of
// distances around its outline, but the text shader (platform/gles) draws nothing where
// the distance is well below the rim, so drawing the cell whole pays for a frame of
// invisible pixels around every letter: most of a large title's quad. At each of a few
// levels, the part of the cell whose distances pass that level; the text's size picks
// the level below which the shader shows nothing.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace eng {

struct GlyphInk {
  static constexpr int kLevels = 14;  // distance levels 0, 8, ... 104 (of 255)
  struct Box {
    std::uint8_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texels of the cell, v up; x1, y1 past the end
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  // Per level, the part of the cell whose pixels can show; empty when nothing passes.
  std::array<Box, kLevels> box{};
  std::uint8_t width = 0, height = 0;  // the cell in texels; 0 when unknown: draw the whole cell
  bool known() const { return width > 0; }
};

// The ink of the cell between uvMin and uvMax of an atlas with pixels (unknown otherwise,
// or for a cell over 255 texels).
GlyphInk findGlyphInk(const Texture& atlas, glm::vec2 uvMin, glm::vec2 uvMax);
// The most two neighbouring texels' distances can differ by in an atlas whose distances
// reach `reach` texels either side of the outline.
int distanceStepBound(float reach);
// The level (an index of GlyphInk::box) that keeps every pixel the text shader can show
// at `texelsPerPixel` atlas texels a screen pixel, given that bound; -1: none.
int inkLevelFor(float texelsPerPixel, int distanceStep);

}  // namespace eng
