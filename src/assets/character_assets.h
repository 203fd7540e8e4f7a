#pragma once
// The player's figure, made in code: a low-poly body with head, two arms and two legs in
// the primary orange, a white face patch on the front (+z), modelled 0.6 units tall and
// shown kModelScale times that (0.8 of a cell), and a soft round shadow. Each part's mesh is modelled around its joint
// so a rig can swing it.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace corridors {

namespace character_look {
constexpr float kHeight = 0.6f;
constexpr float kModelScale = 0.8f / kHeight;  // the figure stands 0.8 of a cell tall
constexpr float kHipHeight = 0.2f;             // the legs' joints and the body's pivot
// Joints relative to the body pivot (the centre of the hips).
constexpr float kShoulderX = 0.145f, kShoulderY = 0.175f;
constexpr float kHipX = 0.055f;
}  // namespace character_look

// Torso and head, from the hip pivot upwards (y 0 .. kHeight - kHipHeight).
std::shared_ptr<eng::Mesh> characterBodyMesh();
// An arm hanging from its shoulder joint (y <= 0).
std::shared_ptr<eng::Mesh> characterArmMesh();
// A leg with its shoe, hanging from its hip joint (y <= 0, reaching -kHipHeight).
std::shared_ptr<eng::Mesh> characterLegMesh();
// A soft shadow disc, just above the ground.
std::shared_ptr<eng::Mesh> characterShadowMesh();

// Lit, white: the parts carry their colours in the vertices.
std::shared_ptr<eng::Material> characterMaterial();
// Unlit and translucent; the shadow mesh carries its colours.
std::shared_ptr<eng::Material> characterShadowMaterial();

}  // namespace corridors
