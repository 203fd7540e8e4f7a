#pragma once
#include <memory>

#include "engine/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

// Draws a mesh with a material. Draws sharing mesh and material are batched (instanced).
// The material may be shared with other renderers: changing it changes them all.
class MeshRenderer : public ComponentT<MeshRenderer> {
 public:
  MeshRenderer() { role_ = ComponentRole::MeshRenderer; }
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  // When set, the renderer draws this material slot instead (shared by every clone, so a
  // level's chosen material reaches every wall and floor at once).
  std::shared_ptr<std::shared_ptr<Material>> materialSlot;

  const Material* currentMaterial() const {
    if (materialSlot && *materialSlot) return materialSlot->get();
    return material.get();
  }
};

// One directional light plus ambient for the scene; the first active one is used.
class Light : public ComponentT<Light> {
 public:
  Light() { role_ = ComponentRole::Light; }
  glm::vec3 color{1.0f, 0.953f, 0.878f};  // #FFF3E0
  float intensity = 1.0f;
  glm::vec3 ambient{0.502f * 0.35f, 0.565f * 0.35f, 0.753f * 0.35f};  // #8090C0 at 35 %
  // The light shines along the transform's forward (+z).
};

}  // namespace eng
