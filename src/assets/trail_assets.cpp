#include "assets/trail_assets.h"

#include "engine/context_slots.h"

namespace corridors {

namespace {
// What this file made in the current context (a fresh one makes them again).
struct TrailCache {
  std::shared_ptr<eng::Mesh> tile;
  std::shared_ptr<eng::Material> material;
};
TrailCache& cache() { return eng::contextSlots().get<TrailCache>(); }
}  // namespace

std::shared_ptr<eng::Mesh> trailTileMesh() {
  auto& m = cache().tile;
  if (!m) {
    m = std::make_shared<eng::Mesh>();
    // The whole cell: the tiles of a corridor join into one path (the walls stand over
    // the edges).
    m->addQuadXZ(glm::vec3(0.0f), glm::vec2(1.0f));
  }
  return m;
}

std::shared_ptr<eng::Material> trailMaterial() {
  auto& m = cache().material;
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
