/*
 * Plays a short effect at a reached exit: a burst of tumbling pieces or, when calm, one glowing
 * ring. start builds the object with its children and puts them in place; update ages them and
 * destroys the whole object when the time is up, so the caller need not keep the pointer. A set
 * glow_ tells update that it runs the ring. Meshes are shared between celebrations, while
 * materials are made anew for each.
 */
#include "player/exit_celebration.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "assets/look_palette.h"
#include "assets/mesh_building.h"
#include "engine/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace corridors {

namespace {

constexpr float kGravity = 7.0f;  // cells per second squared: the pieces hang a little

// The shared meshes, made once per context.
struct CelebrationMeshes {
  std::shared_ptr<eng::Mesh> piece, glow;
};
CelebrationMeshes& meshes() { return eng::Engine::get().slot<CelebrationMeshes>(); }

std::shared_ptr<eng::Mesh> pieceMesh() {
  // A reference into the slot, so the mesh made here is the one later calls find.
  auto& m = meshes().piece;
  if (!m) {
    m = std::make_shared<eng::Mesh>();
    mesh_build::addSolidBox(*m, glm::vec3(-0.13f, -0.03f, -0.09f), glm::vec3(0.13f, 0.03f, 0.09f), glm::vec4(1),
                            glm::vec4(1));
  }
  return m;
}

std::shared_ptr<eng::Mesh> glowMesh() {
  auto& m = meshes().glow;
  if (!m) {
    m = std::make_shared<eng::Mesh>();
    mesh_build::addFlatRing(*m, 0.0f, 0.0f, 1.2f, 32, glm::vec4(1));
  }
  return m;
}

std::shared_ptr<eng::Material> unlit(const glm::vec4& color, bool transparent) {
  auto m = std::make_shared<eng::Material>();
  m->name = "celebration";
  m->color = color;
  m->unlit = true;
  m->transparent = transparent;
  return m;
}

// The pieces' own numbers: the game's random stream (seeded for scripted runs) is left
// as it was.
float unit(std::uint32_t& s) {
  // The unsigned product wraps at 32 bits. The top 24 bits divided by 2^24 give a value from 0 up
  // to but not including 1, which a float holds exactly.
  s = s * 1664525u + 1013904223u;
  return static_cast<float>(s >> 8) / 16777216.0f;
}

}  // namespace

ExitCelebration* ExitCelebration::start(eng::GameObject* parent, const glm::vec3& at, const glm::vec4& accent,
                                        bool calm) {
  eng::GameObject* o = eng::GameObject::create("ExitCelebration", parent);
  auto* c = o->addComponent<ExitCelebration>();
  c->origin_ = at;
  c->calm_ = calm;
  const glm::vec4 gold(lookPalette().exit, 1.0f);
  if (calm) {
    c->glow_ = o->createChild("Glow");
    c->glow_->transform().setPosition(at + glm::vec3(0, 0.03f, 0));
    // Starts at alpha 0, so the ring doesn't pop in. update changes this material's alpha, so it
    // must not be shared with another celebration.
    c->glowMaterial_ = unlit(glm::vec4(lookPalette().exit, 0.0f), true);
    auto* r = c->glow_->addComponent<eng::MeshRenderer>();
    r->mesh = glowMesh();
    r->material = c->glowMaterial_;
    return c;
  }
  const std::shared_ptr<eng::Material> colours[2] = {unlit(gold, false), unlit(glm::vec4(glm::vec3(accent), 1), false)};
  std::uint32_t seed = 0x5EEDu;
  for (int i = 0; i < kPieces; ++i) {
    eng::GameObject* p = o->createChild("Piece");
    auto* r = p->addComponent<eng::MeshRenderer>();
    r->mesh = pieceMesh();
    r->material = colours[i % 2];
    // Up and out in a cone, a little apart from each other.
    const float angle = 6.2831853f * (static_cast<float>(i) + unit(seed)) / kPieces;
    // Each piece has a 10 degree slice of the circle to itself: piece 9 leaves between 90 and 100
    // degrees. It goes outward at 2 to 4.2 cells per second and up at 3.8 to 5.6.
    const float out = 2.0f + 2.2f * unit(seed);
    const glm::vec3 v(std::cos(angle) * out, 3.8f + 1.8f * unit(seed), std::sin(angle) * out);
    // The fixed 0.5 upward keeps the vector from being zero, which can't be normalized.
    const glm::vec3 axis = glm::normalize(glm::vec3(unit(seed) - 0.5f, 0.5f, unit(seed) - 0.5f));
    c->pieces_.push_back({p, at + glm::vec3(0, 0.4f, 0), v, axis, 6.0f + 8.0f * unit(seed)});
    p->transform().setPosition(c->pieces_.back().position);
  }
  return c;
}

void ExitCelebration::update() {
  const float dt = eng::time().deltaTime;
  age_ += dt;
  if (age_ >= kSeconds) {
    eng::destroy(gameObject());
    return;
  }
  const float t = age_ / kSeconds;
  // The alpha climbs from 0 to 0.55 at one second and returns to about 0, so nothing vanishes
  // abruptly when the object goes.
  if (glow_) {
    // Swells in the first half, fades in the second: no movement at all.
    if (glowMaterial_) glowMaterial_->color.a = 0.55f * std::sin(t * 3.14159265f);
    return;
  }
  // The last half second the pieces shrink away.
  const float scale = t > 0.75f ? (1.0f - t) / 0.25f : 1.0f;
  for (Piece& p : pieces_) {
    // Speed is updated before position, so a piece moves by this frame's velocity.
    p.velocity.y -= kGravity * dt;
    p.velocity *= 1.0f - 0.6f * dt;  // air
    p.position += p.velocity * dt;
    eng::Transform& tr = p.object->transform();
    tr.setPosition(p.position);
    tr.setRotation(glm::angleAxis(p.spin * age_, p.spinAxis));
    // At 1.75 seconds t is 0.875, and the scale is 0.125 / 0.25 = 0.5.
    tr.localScale = glm::vec3(scale);
  }
}

}  // namespace corridors
