#include "assets/character_assets.h"

#include "assets/maze_assets.h"
#include "engine/context_slots.h"

#include <cmath>
#include <cstdint>

namespace corridors {

namespace {

using eng::Mesh;
using glm::vec3;
using glm::vec4;
using namespace character_look;

constexpr float kPi = 3.14159265358979f;

vec4 rgb(int r, int g, int b) { return vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

const vec4 kOrange = rgb(0xFF, 0x8A, 0x3D);
const vec4 kOrangeDark = rgb(0xE5, 0x70, 0x2A);
const vec4 kOrangeLight = rgb(0xFF, 0xA2, 0x62);
const vec4 kWhite = rgb(0xFF, 0xFF, 0xFF);
const vec4 kInk = rgb(0x23, 0x26, 0x3A);

std::shared_ptr<Mesh> buildBody() {
  auto m = std::make_shared<Mesh>();
  // Torso: a little wider at the shoulders than at the hips, the top face lighter.
  const float torsoTop = kShoulderY + 0.03f;
  m->addBox(vec3(0, 0.045f, 0), vec3(0.2f, 0.09f, 0.13f), kOrangeDark);
  // The torso box starts where the hip box ends, at 0.09, and its centre is half its height above
  // that, so its top lands on torsoTop, 0.205.
  m->addBox(vec3(0, 0.09f + (torsoTop - 0.09f) * 0.5f, 0), vec3(0.23f, torsoTop - 0.09f, 0.15f), kOrange,
            &kOrangeLight);
  // Head: a low-poly ball on a short neck.
  const float headR = 0.105f;
  // The head's top meets the figure's full height: 0.6 - 0.2 - 0.105 puts its centre at 0.295
  // above the hips and its top at 0.4. Its underside, at 0.19, sinks slightly into the torso,
  // leaving no gap.
  const float headY = kHeight - kHipHeight - headR;
  m->addCylinder(vec3(0, torsoTop - 0.01f, 0), 0.045f, 0.03f, 8, kOrangeDark);
  m->addSphere(vec3(0, headY, 0), headR, 6, 10, kOrange);
  // Face patch and eyes on the front (+z).
  const float faceZ = 0.088f;
  m->addBox(vec3(0, headY - 0.005f, faceZ), vec3(0.13f, 0.1f, 0.03f), kWhite);
  // The eyes reach z 0.106 while the face patch ends at 0.103, so they stand just proud of it and
  // do not flicker against it.
  m->addBox(vec3(-0.03f, headY + 0.008f, faceZ + 0.016f), vec3(0.018f, 0.03f, 0.004f), kInk);
  m->addBox(vec3(0.03f, headY + 0.008f, faceZ + 0.016f), vec3(0.018f, 0.03f, 0.004f), kInk);
  return m;
}

std::shared_ptr<Mesh> buildArm() {
  auto m = std::make_shared<Mesh>();
  // Half the arm's width is 0.03, so at kShoulderX its inner side is at 0.115, exactly the torso's
  // side.
  m->addBox(vec3(0, -0.075f, 0), vec3(0.06f, 0.15f, 0.065f), kOrange, &kOrangeLight);
  m->addBox(vec3(0, -0.165f, 0), vec3(0.055f, 0.035f, 0.06f), kWhite);  // mitten
  return m;
}

std::shared_ptr<Mesh> buildLeg() {
  auto m = std::make_shared<Mesh>();
  m->addBox(vec3(0, -0.085f, 0), vec3(0.075f, 0.17f, 0.08f), kOrangeDark);
  // The sole ends at -0.2, which is -kHipHeight, so the foot meets the ground. The forward shift
  // makes the toe point to +z like the face.
  m->addBox(vec3(0, -0.185f, 0.012f), vec3(0.08f, 0.03f, 0.105f), kInk);  // shoe
  return m;
}

// A soft dark disc under the figure (the locator ring finds it in the maze).
std::shared_ptr<Mesh> buildShadow() {
  auto m = std::make_shared<Mesh>();
  const int segments = 24;
  auto ringPoint = [&](int i, float r, float y) {
    const float a = 2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
    return vec3(std::cos(a) * r, y, std::sin(a) * r);
  };
  auto vertex = [&](vec3 p, vec4 c) {
    eng::Vertex v;
    v.position = p;
    v.color = c;
    m->vertices.push_back(v);
    return static_cast<std::uint32_t>(m->vertices.size() - 1);
  };
  // Both colours share the same RGB, so only the alpha fades between centre and rim.
  const vec4 dark(0.05f, 0.05f, 0.12f, 0.45f), clear(0.05f, 0.05f, 0.12f, 0.0f);
  const std::uint32_t centre = vertex(vec3(0, 0.012f, 0), dark);
  const std::uint32_t rim = static_cast<std::uint32_t>(m->vertices.size());
  for (int i = 0; i < segments; ++i) vertex(ringPoint(i, 0.2f, 0.012f), clear);
  // The modulo joins the last triangle back to the first rim vertex.
  for (int i = 0; i < segments; ++i) {
    const std::uint32_t a = rim + static_cast<std::uint32_t>(i),
                        b = rim + static_cast<std::uint32_t>((i + 1) % segments);
    // Counter-clockwise seen from above (+y), as the engine's meshes wind.
    m->indices.insert(m->indices.end(), {centre, b, a});
  }
  return m;
}

}  // namespace

namespace {
// What this file made in the current context (a fresh one builds them again).
struct CharacterCache {
  std::shared_ptr<Mesh> body, arm, leg, shadow;
  std::shared_ptr<eng::Material> material, shadowMaterial;
};
CharacterCache& cache() { return eng::contextSlots().get<CharacterCache>(); }

template <class F>
const std::shared_ptr<Mesh>& cached(std::shared_ptr<Mesh>& slot, F build) {
  if (!slot) slot = build();
  return slot;
}
}  // namespace

std::shared_ptr<Mesh> characterBodyMesh() { return cached(cache().body, buildBody); }
std::shared_ptr<Mesh> characterArmMesh() { return cached(cache().arm, buildArm); }
std::shared_ptr<Mesh> characterLegMesh() { return cached(cache().leg, buildLeg); }
std::shared_ptr<Mesh> characterShadowMesh() { return cached(cache().shadow, buildShadow); }

std::shared_ptr<eng::Material> characterMaterial() {
  auto& m = cache().material;
  if (!m) {
    m = std::make_shared<eng::Material>();
    m->name = "Character";
    m->emissive = vec3(0.06f, 0.03f, 0.01f);  // keeps the orange warm in the cool ambient
    m->queue = maze_look::kCharacterQueue;    // over the locator ring, still behind walls
  }
  return m;
}

std::shared_ptr<eng::Material> characterShadowMaterial() {
  auto& m = cache().shadowMaterial;
  if (!m) {
    m = std::make_shared<eng::Material>();
    m->name = "Character Shadow";
    m->unlit = true;
    m->transparent = true;
  }
  return m;
}

}  // namespace corridors
