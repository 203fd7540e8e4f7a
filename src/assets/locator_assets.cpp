/*
 * Builds the flat ring and rim that mark the player, and the two overlay materials that colour
 * them. Meshes and materials are made on first request and kept in a cache belonging to the
 * current engine context. Creating a material also registers a palette listener, which recolours
 * the cached materials in place, so whoever holds one sees the new colour without asking again.
 */
#include "assets/locator_assets.h"

#include <cmath>
#include <cstdint>

#include "assets/look_palette.h"
#include "assets/maze_assets.h"
#include "engine/context_slots.h"

namespace corridors {

namespace {

using eng::Mesh;
using glm::vec3;
using glm::vec4;
using namespace locator_look;

constexpr float kPi = 3.14159265358979f;
constexpr float kLift = 0.035f;  // above the floor and the exit tile

std::shared_ptr<Mesh> flatRing(float inner, float outer, int segments) {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    for (float r : {inner, outer}) {
      eng::Vertex v;
      v.position = vec3(std::cos(a) * r, kLift, std::sin(a) * r);
      m->vertices.push_back(v);
    }
  }
  for (int i = 0; i < segments; ++i) {
    // Inner vertices have even indices and outer ones odd. The modulo closes the ring without a
    // duplicate pair: with 40 segments, the last joins 78 and 79 to 0 and 1.
    const auto i0 = static_cast<std::uint32_t>(2 * i), o0 = i0 + 1;
    const auto i1 = static_cast<std::uint32_t>(2 * ((i + 1) % segments)), o1 = i1 + 1;
    // Counter-clockwise seen from above (+y), as the engine's meshes wind.
    m->indices.insert(m->indices.end(), {i0, i1, o1, i0, o1, o0});
  }
  return m;
}

std::shared_ptr<eng::Material> overlayMaterial(const char* name, const vec3& colour) {
  auto m = std::make_shared<eng::Material>();
  m->name = name;
  m->color = vec4(colour, 1.0f);
  m->unlit = true;
  m->queue = maze_look::kOverlayQueue;
  // Without the depth test walls can't hide the ring, but then draw order decides what covers it,
  // hence the queue.
  m->depthTest = false;
  return m;
}

// What this file made in the current context (a fresh one makes them again).
struct LocatorCache {
  std::shared_ptr<Mesh> ring, rim;
  std::shared_ptr<eng::Material> ringMaterial, rimMaterial;
};
LocatorCache& cache() { return eng::contextSlots().get<LocatorCache>(); }

void refresh() {
  LocatorCache& c = cache();
  // Either material may not exist yet, since they are made separately.
  if (c.ringMaterial) c.ringMaterial->color = vec4(lookPalette().locator, 1.0f);
  if (c.rimMaterial) c.rimMaterial->color = vec4(lookPalette().locatorRim, 1.0f);
}

}  // namespace

std::shared_ptr<Mesh> locatorRingMesh() {
  auto& m = cache().ring;
  if (!m) m = flatRing(kInnerRadius, kOuterRadius, 40);
  return m;
}

std::shared_ptr<Mesh> locatorRimMesh() {
  auto& m = cache().rim;
  // Starting at the ring's outer radius with the same 40 segments makes the edges meet vertex to
  // vertex, without gaps.
  if (!m) m = flatRing(kOuterRadius, kOuterRadius + kRimWidth, 40);
  return m;
}

std::shared_ptr<eng::Material> locatorMaterial() {
  auto& m = cache().ringMaterial;
  if (!m) {
    m = overlayMaterial("Locator", lookPalette().locator);
    onLookPaletteChange(refresh);
  }
  return m;
}

std::shared_ptr<eng::Material> locatorRimMaterial() {
  auto& m = cache().rimMaterial;
  if (!m) {
    m = overlayMaterial("Locator Rim", lookPalette().locatorRim);
    // Both materials register the same function; it just copies current colours, so running it
    // twice changes nothing.
    onLookPaletteChange(refresh);
  }
  return m;
}

}  // namespace corridors
