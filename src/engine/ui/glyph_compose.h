#pragma once
// Glyphs made of other glyphs (an accented letter: its letter and its accent). The baked
// font stores such a glyph's rectangle empty and a recipe to fill it from its parts'
// distances, which the atlas holds anyway: the same pixels for a third less atlas data.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace eng {

// A rectangle of the atlas in bitmap order: x to the right, y down from the top row.
struct AtlasRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct GlyphRecipe {
  struct Part {
    AtlasRect source;
    glm::vec2 origin;  // where the target's first texel centre falls in the source's texels
  };
  AtlasRect target;
  std::vector<Part> parts;
};

// Whether a rectangle lies inside an atlas of that size.
bool fitsAtlas(const AtlasRect& r, int width, int height);

// Fills the recipe's target with the largest of its parts' distances, each sampled
// bilinearly (zero beyond its rectangle). Parts that do not overlap give the distance
// field of their union. Rectangles must fit the atlas (fitsAtlas).
void composeGlyph(Texture& atlas, const GlyphRecipe& recipe);

}  // namespace eng
