#pragma once
// The maze world's materials. Every getter returns one shared material (made on first
// use in each engine context); colours and textures come from the look palette and follow it when it changes.
#include <array>
#include <memory>

#include "assets/maze_look.h"
#include "engine/render/material.h"

namespace corridors {

// The four level materials, indexed as levelMaterialIndex (assets/level_textures.h) gives.
std::array<std::shared_ptr<eng::Material>, maze_look::kMaterialCount> floorMaterials();
std::array<std::shared_ptr<eng::Material>, maze_look::kMaterialCount> wallMaterials();

// The slots every floor and every wall renderer draws: set one material here and all
// floors (walls) show it. They start with material 0.
std::shared_ptr<std::shared_ptr<eng::Material>> floorSlot();
std::shared_ptr<std::shared_ptr<eng::Material>> wallSlot();

std::shared_ptr<eng::Material> startMarkerMaterial();
std::shared_ptr<eng::Material> endMarkerMaterial();
std::shared_ptr<eng::Material> exitTileMaterial();    // unlit
std::shared_ptr<eng::Material> exitBeaconMaterial();  // unlit, translucent
std::shared_ptr<eng::Material> hintMarkerMaterial();  // unlit, drawn over walls

}  // namespace corridors
