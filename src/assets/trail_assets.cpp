#include "assets/trail_assets.h"

namespace corridors {

std::shared_ptr<eng::Mesh> trailTileMesh() {
  static std::shared_ptr<eng::Mesh> m;
  if (!m) {
    m = std::make_shared<eng::Mesh>();
    // The whole cell: the tiles of a corridor join into one path (the walls stand over
    // the edges).
    m->addQuadXZ(glm::vec3(0.0f), glm::vec2(1.0f));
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

}  // namespace corridors
