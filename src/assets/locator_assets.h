#pragma once
// The player's locator: a flat ring about 1.4 cells across lying under the character, in
// the palette's locator colour with a thin rim, drawn over walls (no depth test) so the
// character is found at a glance in every view.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace corridors {

namespace locator_look {
constexpr float kOuterRadius = 0.7f;  // 1.4 cells across
constexpr float kInnerRadius = 0.44f;
constexpr float kRimWidth = 0.05f;  // outside the ring
}  // namespace locator_look

std::shared_ptr<eng::Mesh> locatorRingMesh();
std::shared_ptr<eng::Mesh> locatorRimMesh();
std::shared_ptr<eng::Material> locatorMaterial();     // the ring, in the locator colour
std::shared_ptr<eng::Material> locatorRimMaterial();  // its rim

}  // namespace corridors
