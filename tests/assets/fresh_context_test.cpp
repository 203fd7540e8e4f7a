// A fresh engine context is the whole reset: nothing an asset maker cached, no palette,
// pulse or pixels setting of the context before, is seen after Engine::reset(); work
// started in the background is waited for when its context goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "assets/character_assets.h"
#include "assets/high_contrast.h"
#include "assets/locator_assets.h"
#include "assets/look_palette.h"
#include "assets/maze_assets.h"
#include "assets/maze_textures.h"
#include "assets/play_sprites.h"
#include "assets/sound_clips.h"
#include "assets/trail_assets.h"
#include "engine/engine.h"
#include "engine/render/texture.h"

using namespace corridors;

namespace {

// Checks that Engine::reset() drops what the asset makers cached and puts the look and pixel
// settings back to their defaults. The first test walks a table of getters and keeps only weak
// pointers across the reset, the second changes the settings and compares both old and new
// materials afterwards, and the third resets right after starting background work. The fixture
// gives each test a new context and destroys it at the end.
struct Cached {
  const char* name;
  // shared_ptr<void> gives getters of different types one signature and still shares ownership of
  // the real object, so its lifetime can be watched.
  std::function<std::shared_ptr<void>()> get;
};

const std::vector<Cached>& everyCache() {
  // Static, but it holds only getters and no assets, so the table itself keeps nothing alive
  // across a reset.
  static const std::vector<Cached> all = {
      {"floor material", [] { return floorMaterials()[1]; }},
      {"wall material", [] { return wallMaterials()[2]; }},
      {"floor slot", [] { return floorSlot(); }},
      {"wall slot", [] { return wallSlot(); }},
      {"start marker material", [] { return startMarkerMaterial(); }},
      {"end marker material", [] { return endMarkerMaterial(); }},
      {"exit tile material", [] { return exitTileMaterial(); }},
      {"exit beacon material", [] { return exitBeaconMaterial(); }},
      {"hint material", [] { return hintMarkerMaterial(); }},
      {"floor tile mesh", [] { return floorTileMesh(); }},
      {"wall mesh", [] { return wallMesh(); }},
      {"start marker mesh", [] { return startMarkerMesh(); }},
      {"end marker mesh", [] { return endMarkerMesh(); }},
      {"exit tile mesh", [] { return exitTileMesh(); }},
      {"exit beacon mesh", [] { return exitBeaconMesh(); }},
      {"hint mesh", [] { return hintMarkerMesh(); }},
      {"character body", [] { return characterBodyMesh(); }},
      {"character arm", [] { return characterArmMesh(); }},
      {"character leg", [] { return characterLegMesh(); }},
      {"character shadow", [] { return characterShadowMesh(); }},
      {"character material", [] { return characterMaterial(); }},
      {"character shadow material", [] { return characterShadowMaterial(); }},
      {"locator ring", [] { return locatorRingMesh(); }},
      {"locator rim", [] { return locatorRimMesh(); }},
      {"locator material", [] { return locatorMaterial(); }},
      {"locator rim material", [] { return locatorRimMaterial(); }},
      {"trail mesh", [] { return trailTileMesh(); }},
      {"trail material", [] { return trailMaterial(); }},
      {"high contrast floor", [] { return highContrastFloorMaterial(); }},
      {"high contrast wall", [] { return highContrastWallMaterial(); }},
      {"painted floor texture", [] { return paintedFloorTexture(3); }},
      {"painted wall texture", [] { return paintedWallTexture(0); }},
      {"sound clip", [] { return soundClips().click; }},
  };
  return all;
}

// Differs from the defaults in the three marker colours and the floor of material 1; the other
// colours stay equal, so they could not reveal a leftover palette.
LookPalette brightPalette() {
  LookPalette p = defaultLookPalette();
  p.locator = p.hint = p.exit = glm::vec3(1, 1, 0);
  p.materials[1].floor = glm::vec3(0.9f);
  return p;
}

class FreshContext : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::reset(); }
  void TearDown() override { eng::Engine::destroy(); }
};

TEST_F(FreshContext, EveryAssetCacheIsMadeAgain) {
  std::vector<std::weak_ptr<void>> before;
  for (const Cached& c : everyCache()) {
    // The returned pointer is a temporary that dies with this statement, so from here on only the
    // cache can keep the asset alive. If nothing did, lock() would give null and the next check
    // would fail.
    before.push_back(c.get());
    ASSERT_EQ(c.get(), before.back().lock()) << c.name << " is cached within one context";
  }
  eng::Engine::reset();
  // Expiry is tested rather than a changed address, since a new object may be allocated where the
  // old one was.
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_TRUE(before[i].expired()) << everyCache()[i].name << " outlived its context";
}

TEST_F(FreshContext, NoLookOrPixelsSettingOfTheOldContextIsSeen) {
  // Held here so that these two outlive the reset and can be inspected after it.
  auto oldLocator = locatorMaterial();
  auto oldFloor = floorMaterials()[1];
  *floorSlot() = floorMaterials()[3];
  setLookPalette(brightPalette());
  setLookPulsing(false);
  eng::Texture::setPixelsKept(false);
  // Proves the palette really reached the old material; otherwise the checks after the reset could
  // pass without anything having changed.
  ASSERT_EQ(glm::vec3(oldLocator->color), brightPalette().locator);

  eng::Engine::reset();
  const LookPalette ours = defaultLookPalette();
  EXPECT_EQ(lookPalette().locator, ours.locator);
  EXPECT_EQ(lookPalette().materials[1].floor, ours.materials[1].floor);
  EXPECT_TRUE(lookPulsing());
  EXPECT_TRUE(eng::Texture::pixelsKept());
  // The old slot was given material 3, so finding the new context's material 0 shows that the slot
  // was made again too.
  EXPECT_EQ(*floorSlot(), floorMaterials()[0]);
  EXPECT_EQ(glm::vec3(locatorMaterial()->color), ours.locator);
  EXPECT_EQ(glm::vec3(endMarkerMaterial()->color), ours.exit);
  EXPECT_TRUE(paintedFloorTexture(1)->hasPixels());
  // Compares bytes with a texture painted now, so pixels carried over in other colours would show.
  EXPECT_EQ(floorMaterials()[1]->texture->rgba, makeFloorTexture(1)->rgba) << "painted from our own colours";

  // What the old context made no longer follows the palette: its refreshes went with it.
  setLookPalette(brightPalette());
  EXPECT_EQ(glm::vec3(locatorMaterial()->color), brightPalette().locator);
  // Taken after the bright palette was set, as a repaint would put a different texture object in
  // the material.
  const auto stale = oldFloor->texture;
  // Going back to the defaults is what exposes a leftover refresh: the old locator already had the
  // bright colour, so setting that palette again could not have changed it.
  setLookPalette(ours);
  EXPECT_EQ(glm::vec3(oldLocator->color), brightPalette().locator);
  EXPECT_EQ(oldFloor->texture, stale);
}

// Started and dropped at once: the context's teardown waits for the workers, and the next
// context starts on its own.
TEST_F(FreshContext, BackgroundWorkIsWaitedForWhenItsContextGoes) {
  for (int round = 0; round < 3; ++round) {
    prepareSoundClipsInBackground();
    prepareMazeTexturesInBackground();
    preparePlaySpritesInBackground();
    // Only the middle round changes the palette, possibly while workers are still painting; the
    // rounds around it reset without a change.
    if (round == 1) setLookPalette(brightPalette());
    eng::Engine::reset();
  }
  // Nothing was prepared in the background since the last reset, so this context has to supply the
  // texture and the clip on request.
  EXPECT_EQ(paintedWallTexture(1)->rgba, makeWallTexture(1)->rgba) << "painted from our own colours";
  ASSERT_TRUE(soundClips().click);
}

}  // namespace
