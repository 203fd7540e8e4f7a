// The high-contrast look: walls against floor at least 7:1 in luminance, measured on the
// textures the materials really draw, and the locator, exit and hint as clear on the floor.
#include <gtest/gtest.h>

#include <cstdint>

#include "assets/high_contrast.h"
#include "assets/maze_assets.h"

using namespace corridors;

namespace {

// Mean sRGB colour of rows [y0, y1) of a texture.
glm::vec3 meanColour(const eng::Texture& t, int y0, int y1) {
  glm::dvec3 sum(0);
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < t.width; ++x) {
      const std::uint8_t* p = &t.rgba[static_cast<std::size_t>((y * t.width + x) * 4)];
      sum += glm::dvec3(p[0], p[1], p[2]) / 255.0;
      ++n;
    }
  return glm::vec3(sum / static_cast<double>(n));
}

TEST(HighContrast, LuminanceRatioFollowsTheWcagFormula) {
  EXPECT_NEAR(contrastRatio({1, 1, 1}, {0, 0, 0}), 21.0f, 1e-3f);
  EXPECT_NEAR(contrastRatio({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1.0f, 1e-6f);
  EXPECT_NEAR(relativeLuminance({0.466667f, 0.466667f, 0.466667f}), 0.1845f, 1e-3f);  // #777777
}

TEST(HighContrast, WallsAndMarkersStandOutFromTheFloorBySevenToOne) {
  const auto floor = highContrastFloorMaterial(), wall = highContrastWallMaterial();
  ASSERT_TRUE(floor->texture && wall->texture);
  const eng::Texture& f = *floor->texture;
  const eng::Texture& w = *wall->texture;
  const glm::vec3 floorColour = meanColour(f, 0, f.height);
  const glm::vec3 wallSide = meanColour(w, 0, w.height / 2);
  const glm::vec3 wallTop = meanColour(w, w.height - 4, w.height);
  EXPECT_GE(contrastRatio(wallSide, floorColour), 7.0f);
  EXPECT_GE(contrastRatio(wallTop, floorColour), 7.0f);
  const LookPalette p = highContrastLookPalette();
  for (glm::vec3 marker : {p.locator, p.exit, p.hint}) EXPECT_GE(contrastRatio(marker, floorColour), 7.0f);
  for (const MaterialColours& m : p.materials) {
    EXPECT_EQ(m.floor, p.materials[0].floor);  // every level alike
    EXPECT_GE(contrastRatio(m.wallTop, m.floor), 7.0f);
  }
  EXPECT_GT(wall->emissive.r, 0.0f) << "sides turned from the light stay light";
}

}  // namespace
