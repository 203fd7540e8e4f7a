#pragma once

namespace corridors {

// Sizes and draw queues the maze's meshes, textures and materials share.
namespace maze_look {
constexpr float kWallHeight = 0.8f;
constexpr float kWallThickness = 0.12f;
constexpr float kFloorThickness = 0.08f;
constexpr int kTextureSize = 256;
constexpr int kMaterialCount = 4;  // 0 stone, 1 meadow, 2 wood, 3 ice
// Where the wall's top face samples its texture: a strip of the top colour kept in the
// wall textures' last rows.
constexpr float kTopStripV = 0.985f;
constexpr int kTopStripRows = 8;
// Draw queues: the walls, the floor, then the rest of the world, then markers drawn over
// it without depth test, then the character (depth-tested, so walls still hide it, but
// over the markers). Walls come first because they hide much of the floor they stand on,
// and the floor before the stage because it hides most of the stage beneath it: the
// pixels behind then fail the depth test before they are shaded.
constexpr int kWallQueue = -2;
constexpr int kFloorQueue = -1;
constexpr int kOverlayQueue = 1;
constexpr int kCharacterQueue = 2;
}  // namespace maze_look

}  // namespace corridors
