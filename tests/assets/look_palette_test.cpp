// The look palette: one call recolours every marker and repaints the level materials;
// one flag stops the pulsing.
#include <gtest/gtest.h>

#include "assets/locator_assets.h"
#include "assets/look_palette.h"
#include "assets/maze_assets.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "player/player_locator.h"

using namespace corridors;

namespace {

glm::vec3 rgb(const glm::vec4& c) { return glm::vec3(c); }

TEST(LookPalette, ANewPaletteReachesEveryMaterialAtOnce) {
  eng::Engine::reset();  // a fresh context: the game's own colours
  const LookPalette ours = defaultLookPalette();
  // Made before the change: they must follow it.
  auto locator = locatorMaterial();
  auto hint = hintMarkerMaterial();
  auto tile = exitTileMaterial();
  auto floor = floorMaterials()[1];
  auto wall = wallMaterials()[1];
  const auto floorBefore = floor->texture, wallBefore = wall->texture;

  LookPalette high = ours;
  high.locator = glm::vec3(1, 1, 0);
  high.hint = glm::vec3(0, 1, 1);
  high.exit = glm::vec3(1, 0.5f, 0);
  high.materials[1] = {glm::vec3(0), glm::vec3(0.05f), glm::vec3(1), glm::vec3(1)};
  setLookPalette(high);
  EXPECT_EQ(rgb(locator->color), high.locator);
  EXPECT_EQ(rgb(hint->color), high.hint);
  EXPECT_EQ(rgb(tile->color), high.exit);
  EXPECT_EQ(rgb(endMarkerMaterial()->color), high.exit);
  ASSERT_NE(floor->texture, floorBefore);
  ASSERT_NE(wall->texture, wallBefore);
  // The new floor is dark, the wall's top strip (its last rows) white.
  EXPECT_LT(floor->texture->rgba[0] + floor->texture->rgba[1], 40);
  const std::size_t lastRow = static_cast<std::size_t>(wall->texture->height - 1) * wall->texture->width * 4;
  EXPECT_EQ(wall->texture->rgba[lastRow], 255);

  setLookPalette(ours);
  EXPECT_EQ(rgb(locator->color), ours.locator);
  eng::Engine::destroy();
}

// The game's own colours keep the contrasts the maze needs on its floors.
TEST(LookPalette, DefaultColoursStandOutOnEveryFloor) {
  const LookPalette p = defaultLookPalette();
  EXPECT_EQ(p.locator, glm::vec3(1.0f, 0x4F / 255.0f, 0xD8 / 255.0f));
  for (const MaterialColours& m : p.materials) {
    EXPECT_GE(contrastRatio(m.wallTop, m.floor), 3.0f);
    EXPECT_GE(contrastRatio(p.locator, m.floor), 3.0f);
    EXPECT_GE(contrastRatio(p.hint, m.floor), 3.0f);
    EXPECT_GE(contrastRatio(p.exit, m.floor), 3.0f);
  }
}

TEST(LookPalette, ThePulseStopsWithOneFlag) {
  eng::Engine::reset();
  eng::GameObject* o = eng::GameObject::create("Locator");
  o->addComponent<PlayerLocator>();
  float lo = 10, hi = 0;
  for (int i = 0; i < 90; ++i) {
    eng::Engine::get().step(1.0f / 60.0f);
    lo = std::min(lo, o->transform().localScale.x);
    hi = std::max(hi, o->transform().localScale.x);
  }
  EXPECT_GE(lo, 1.0f) << "never smaller than its size";
  EXPECT_GT(hi, 1.03f);
  setLookPulsing(false);
  for (int i = 0; i < 90; ++i) {
    eng::Engine::get().step(1.0f / 60.0f);
    EXPECT_EQ(o->transform().localScale, glm::vec3(1.0f));
  }
  eng::Engine::destroy();
}

}  // namespace

// Every text colour against what is behind it: 4.5 : 1, or 3 : 1 for bold text of 36 px
// and up (the game's font is bold throughout).
TEST(LookPalette, TextKeepsItsContrastOnItsBackground) {
  using namespace ui_look;
  const unsigned white = 0xFFFFFFFF;
  struct Case {
    const char* what;
    unsigned text, behind;
    float need;
  } cases[] = {
      {"body text on a panel", kText, white, 4.5f},
      {"secondary text on a panel", kTextSecondary, white, 4.5f},
      {"accent words on a panel", kAccentText, white, 4.5f},
      {"button labels on the orange", kTextOnPrimary, kPrimary, 4.5f},
      {"button labels on the pressed orange", kTextOnPrimary, kPrimaryPressed, 4.5f},
      {"numbers on a locked tile", kTextOnPrimary, kDisabled, 4.5f},
      {"small white text on the strong blue", white, kSecondaryStrong, 4.5f},
      {"36 px white labels on the blue", white, kSecondary, 3.0f},
      {"an empty star's outline on white", kStarEmpty, white, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 a(rgbaColor(c.text)), b(rgbaColor(c.behind));
    EXPECT_GE(contrastRatio(a, b), c.need);
  }
}
