#pragma once
// The level materials' textures, painted once per engine context, away from the frame that first
// shows a level (painting all eight takes a good part of a second on a slow phone).
#include <memory>

#include "engine/render/texture.h"

namespace corridors {

// Starts painting them on a thread of their own at start-up; the getters below then wait
// for it if they must. Only where threads exist: the browser build never calls this.
void prepareMazeTexturesInBackground();

// Without a thread: paints the next texture still missing, so a caller can spread them
// over idle frames. False once every one is painted.
bool paintNextMazeTexture();

// The painted textures (painted here, at once, when neither of the above has run).
std::shared_ptr<eng::Texture> paintedFloorTexture(int index);
std::shared_ptr<eng::Texture> paintedWallTexture(int index);

}  // namespace corridors
