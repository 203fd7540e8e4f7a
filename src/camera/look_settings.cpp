/*
 * Copies two player settings into the shared look: apply runs once at start and again from update
 * when the settings revision differs from the one last applied.
 */
#include "camera/look_settings.h"

#include "assets/high_contrast.h"
#include "assets/look_palette.h"
#include "game/player_settings.h"

namespace corridors {

namespace {
// Told by the locator colour alone, so the two palettes must differ in it.
bool paletteIsHighContrast() { return lookPalette().locator == highContrastLookPalette().locator; }
}  // namespace

void LookSettings::apply() {
  appliedRevision_ = PlayerSettings::revision();
  const bool contrast = PlayerSettings::highContrast();
  // Changing the palette repaints the level textures: only when it really changes.
  if (contrast != paletteIsHighContrast()) {
    setLookPalette(contrast ? highContrastLookPalette() : defaultLookPalette());
  }
  setLookPulsing(!PlayerSettings::reducedMotion());
}

void LookSettings::start() { apply(); }

void LookSettings::update() {
  if (appliedRevision_ != PlayerSettings::revision()) apply();
}

void LookSettings::onDestroy() { setLookPulsing(true); }

}  // namespace corridors
