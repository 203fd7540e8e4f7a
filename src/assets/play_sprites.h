#pragma once
// The sprites the play scene paints for its first build (panels, buttons, icons, the star
// pictures, the joystick), painted away from the frame that opens the first level: the
// star pictures alone take tens of milliseconds.
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace corridors {

// Starts painting them on a thread of their own at start-up. A level opened before they
// are done waits only for the sprite it needs next (one being painted is waited for, the
// rest it paints itself). Only where threads exist: the browser build never calls this.
void preparePlaySpritesInBackground();

// Without a thread: paints the next one still missing, so a caller can spread them over
// idle frames. False once every one is painted.
bool paintNextPlaySprite();

// All of them, here and now.
void paintPlaySprites();
// All of them, painting any still missing.
std::vector<std::shared_ptr<eng::Sprite>> playSprites();

}  // namespace corridors
