#pragma once
// The trail's look: one flat tile per cell the player has been on, drawn just above the
// floor and below the hint markers. Every tile shares one material, so a palette change
// (high contrast, say) restyles the whole trail by setting trailMaterial()->color.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace corridors {

namespace trail_look {
// A faint warm wash: it still reads as floor on all four materials and is neither the
// hint's cyan, the locator's magenta nor the exit's gold.
constexpr glm::vec4 kColour{1.0f, 0.95f, 0.80f, 0.30f};
// Height of the tile above the floor's top (the hint markers lie higher).
constexpr float kHeight = 0.012f;
}  // namespace trail_look

// A 1 x 1 quad facing up, at y = 0 (one shared mesh).
std::shared_ptr<eng::Mesh> trailTileMesh();
// Unlit and transparent, trail_look::kColour (one shared material).
std::shared_ptr<eng::Material> trailMaterial();

}  // namespace corridors
