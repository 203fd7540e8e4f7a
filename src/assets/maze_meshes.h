#pragma once
// The maze world's meshes, made in code. Every getter returns one shared mesh (made on
// first use in each engine context), so objects using it draw as one instanced batch (the hint markers, say);
// a built maze joins its tiles and walls into meshes of its own (floorSurfaceMesh,
// appendWallRow). The hint marker and the exit tile take colours from the look palette
// and are remade in place when it changes.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace corridors {

// Floor tile of one cell: 1 x 1, top face at y = 0; its material textures it from world
// coordinates, one texture over several cells.
std::shared_ptr<eng::Mesh> floorTileMesh();
// The floor of a whole maze as one mesh: the tiles centred at `centres` (x, z; one unit
// apart), their tops joined into as few rectangles as the layout allows and only the
// outer sides kept. It looks like the tiles drawn one by one, at a fraction of the
// triangles (no inner sides, no seams to shade twice).
std::shared_ptr<eng::Mesh> floorSurfaceMesh(const std::vector<glm::vec2>& centres);
// A wall standing on the north (+z) side of its cell, centred half a unit from the cell
// centre; the cell-side rotations carry it onto the other sides.
std::shared_ptr<eng::Mesh> wallMesh();
// Where wallMesh() starts and ends along its local x.
constexpr float kWallStart = -0.56f, kWallEnd = 0.55f;
// Appends, through `transform`, one box like wallMesh() but running from x0 to x1 along
// its local x: a row of walls in line drawn as one, with the same faces and texture.
void appendWallRow(eng::Mesh& m, float x0, float x1, const glm::mat4& transform);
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

}  // namespace corridors
