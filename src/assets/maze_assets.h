#pragma once
// Meshes, textures and materials of the maze world, made in code. Every getter returns
// one shared object (made on first use), so all walls share one mesh and one material
// slot and draw as one instanced batch; likewise the floors and the hint markers.
#include <array>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace maze_look {
constexpr float kWallHeight = 0.8f;
constexpr float kWallThickness = 0.12f;
constexpr float kFloorThickness = 0.08f;
constexpr int kTextureSize = 256;
constexpr int kMaterialCount = 4;  // 0 stone, 1 meadow, 2 wood, 3 ice
// Draw queues: the world, then markers drawn over it without depth test, then the
// character (depth-tested, so walls still hide it, but over the markers).
constexpr int kOverlayQueue = 1;
constexpr int kCharacterQueue = 2;
}  // namespace maze_look

// Index of a level's floor and wall material: level mod 4.
int levelMaterialIndex(int level);

// The four level materials, indexed as levelMaterialIndex gives.
std::array<std::shared_ptr<eng::Material>, maze_look::kMaterialCount> floorMaterials();
std::array<std::shared_ptr<eng::Material>, maze_look::kMaterialCount> wallMaterials();

// The slots every floor and every wall renderer draws: set one material here and all
// floors (walls) show it. They start with material 0.
std::shared_ptr<std::shared_ptr<eng::Material>> floorSlot();
std::shared_ptr<std::shared_ptr<eng::Material>> wallSlot();

// A new texture each call (tests, benchmarks); the materials above hold their own.
std::shared_ptr<eng::Texture> makeFloorTexture(int index);
std::shared_ptr<eng::Texture> makeWallTexture(int index);

// Floor tile of one cell: 1 x 1, top face at y = 0; its material textures it from world
// coordinates, one texture over several cells.
std::shared_ptr<eng::Mesh> floorTileMesh();
// A wall standing on the north (+z) side of its cell, centred half a unit from the cell
// centre; the cell-side rotations carry it onto the other sides.
std::shared_ptr<eng::Mesh> wallMesh();
// Start marker: green disc with a white arrow pointing east (+x), lying at y = 0.
std::shared_ptr<eng::Mesh> startMarkerMesh();
// Exit marker: a gold arch across the exit opening, its feet at y = 0, spanning z.
std::shared_ptr<eng::Mesh> endMarkerMesh();
// The exit cell's glowing floor tile (centred on its origin, just above the floor) and the
// soft light column standing on it.
std::shared_ptr<eng::Mesh> exitTileMesh();
std::shared_ptr<eng::Mesh> exitBeaconMesh();
// Hint marker: an outlined chevron pointing north (+z), just above the floor.
std::shared_ptr<eng::Mesh> hintMarkerMesh();

// Colours come from the look palette (assets/look_palette.h).
std::shared_ptr<eng::Material> startMarkerMaterial();
std::shared_ptr<eng::Material> endMarkerMaterial();
std::shared_ptr<eng::Material> exitTileMaterial();    // unlit
std::shared_ptr<eng::Material> exitBeaconMaterial();  // unlit, translucent
std::shared_ptr<eng::Material> hintMarkerMaterial();  // unlit, drawn over walls
