#pragma once
// The menu's pictures, drawn in code: level-button backgrounds, star trays, the
// padlock, the panel card, the tinted button face and the white icons.
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace corridors {

struct MenuSprites {
  // Level buttons (9-sliced): primary orange with a darker lip, and the locked grey.
  std::shared_ptr<eng::Sprite> levelEnabled, levelDisabled;
  // A light tray with three star slots, `stars[n]` with n of them filled (n = 0..3).
  std::vector<std::shared_ptr<eng::Sprite>> stars;
  std::shared_ptr<eng::Sprite> padlock;  // the same tray with a padlock: a locked level
  // White rounded card with a soft shadow (9-sliced; the shadow takes kPanelMargin
  // on every side of the sprite's rectangle).
  std::shared_ptr<eng::Sprite> panel;
  // White button face with a lip, for tinting by the image colour (9-sliced).
  std::shared_ptr<eng::Sprite> face;
  // White icons on clear, square.
  std::shared_ptr<eng::Sprite> musicOn, musicOff, sfxOn, sfxOff;
  std::shared_ptr<eng::Sprite> rate, policy, moreGames, back;
  std::shared_ptr<eng::Sprite> privacyOptions;  // sliders: the consent choices
  // The title's emblem: a small maze on an orange tile.
  std::shared_ptr<eng::Sprite> emblem;
};

constexpr float kPanelMargin = 16.0f;

// Built on first use and kept for the run.
const MenuSprites& menuSprites();

}  // namespace corridors
