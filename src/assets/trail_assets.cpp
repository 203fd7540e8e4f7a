#include "assets/trail_assets.h"

std::shared_ptr<eng::Mesh> trailTileMesh() {
  static std::shared_ptr<eng::Mesh> m;
  if (!m) {
    m = std::make_shared<eng::Mesh>();
    // A little inside the cell, so the tint stops short of the walls' feet.
    m->addQuadXZ(glm::vec3(0.0f), glm::vec2(0.9f));
  }
  return m;
}

std::shared_ptr<eng::Material> trailMaterial() {
  static std::shared_ptr<eng::Material> m;
  if (!m) {
    m = std::make_shared<eng::Material>();
    m->name = "Trail";
    m->color = trail_look::kColour;
    m->unlit = true;
    m->transparent = true;
  }
  return m;
}
