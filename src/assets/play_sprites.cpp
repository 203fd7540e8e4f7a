#include "assets/play_sprites.h"

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "assets/joystick_sprites.h"
#include "assets/play_ui_sprites.h"
#include "engine/context_slots.h"

namespace corridors {

namespace {

// What the play scene asks for, with the same arguments (its set-up names them).
using Painter = std::function<std::shared_ptr<eng::Sprite>()>;
// Never destroyed: a worker may still be painting from it while the process exits.
const std::vector<Painter>& painters() {
  static const std::vector<Painter>& all = *new std::vector<Painter>{
      // The slowest first, as the win panel needs them last.
      [] { return starPictureSprite(1); },
      [] { return starPictureSprite(2); },
      [] { return starPictureSprite(3); },
      [] { return panelShadowSprite(56, 14); },
      [] { return panelShadowSprite(24, 14); },
      [] { return roundedPanelSprite(24); },
      [] { return pillSprite(24); },
      [] { return pillSprite(40); },
      [] { return pillSprite(64); },
      [] { return pillSprite(96); },
      [] { return discSprite(64); },
      [] { return discSprite(128); },
      [] { return plusIconSprite(64); },
      [] { return iconSprite(UiIcon::Pause, 96); },
      [] { return iconSprite(UiIcon::Guide, 96); },
      [] { return iconSprite(UiIcon::Camera, 96); },
      [] { return iconSprite(UiIcon::Hint, 96); },
      [] { return iconSprite(UiIcon::Undo, 96); },
      [] { return iconSprite(UiIcon::Play, 96); },
      [] { return iconSprite(UiIcon::Close, 96); },
      [] { return iconSprite(UiIcon::Check, 96); },
      [] { return iconSprite(UiIcon::Next, 96); },
      [] { return iconSprite(UiIcon::Home, 96); },
      [] { return iconSprite(UiIcon::Restart, 96); },
      [] { return iconSprite(UiIcon::Settings, 96); },
      [] { return makeJoystickRingSprite(); },
      [] { return makeJoystickKnobSprite(); },
  };
  return all;
}

// The current context's progress. The worker's future goes when the context is torn
// down, waiting for the worker (which reaches only the painters and the sprite cache).
struct PlaySpriteProgress {
  std::size_t next = 0;
  std::future<void> preparing;
};
PlaySpriteProgress& progress() { return eng::contextSlots().get<PlaySpriteProgress>(); }
std::future<void>& preparing() { return progress().preparing; }
std::size_t& nextToPaint() { return progress().next; }

}  // namespace

void paintPlaySprites() {
  for (const auto& paint : painters()) paint();
}

std::vector<std::shared_ptr<eng::Sprite>> playSprites() {
  std::vector<std::shared_ptr<eng::Sprite>> out;
  for (const auto& paint : painters()) out.push_back(paint());
  return out;
}

void preparePlaySpritesInBackground() {
  // Nothing takes the future's result, so it stays valid after the work ends and a second call
  // starts nothing.
  if (!preparing().valid()) preparing() = std::async(std::launch::async, paintPlaySprites);
}

bool paintNextPlaySprite() {
  // Once the worker has been started this returns false at once, even while it is still painting.
  if (preparing().valid() || nextToPaint() >= painters().size()) return false;
  painters()[nextToPaint()++]();
  // With the 26 painters above, calls 1 to 25 return true; the 26th paints the last one and
  // returns false.
  return nextToPaint() < painters().size();
}

}  // namespace corridors
