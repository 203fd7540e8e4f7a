#include "camera/camera_views.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/transform.h"

namespace corridors {

namespace {

constexpr float kWallHeight = 0.8f;    // the maze's walls
constexpr float kMarkerHeight = 1.5f;  // the exit arch with its pennant
constexpr float kMargin = 0.3f;

struct Extent {
  glm::vec2 min{1e9f}, max{-1e9f};
  bool behind = false;
};

// A camera's turn, field of view and screen shape, and what follows from them alone:
// a search that only moves the camera computes these once.
struct Search {
  Search(const glm::vec3& eulerAngles, float fov, float aspect)
      : euler(eulerAngles), fieldOfView(fov), rotation(eng::quatFromEuler(euler)) {
    const glm::vec3 flip(1, 1, -1);
    forward = rotation * glm::vec3(0, 0, 1);
    flippedForward = forward * flip;
    flippedUp = (rotation * glm::vec3(0, 1, 0)) * flip;
    projection = glm::perspective(glm::radians(fieldOfView), aspect, 0.1f, 1000.0f);
  }
  // As the engine's camera sees it (the world is left-handed: z is mirrored into GL's
  // view space, so East shows on the right).
  glm::mat4 viewProjection(const glm::vec3& position) const {
    const glm::vec3 flip(1, 1, -1);
    const glm::vec3 eye = position * flip;
    const glm::mat4 view = glm::lookAt(eye, eye + flippedForward, flippedUp) * glm::scale(glm::mat4(1.0f), flip);
    return projection * view;
  }
  glm::vec3 euler;
  float fieldOfView;
  glm::quat rotation;
  glm::vec3 forward{0}, flippedForward{0}, flippedUp{0};
  glm::mat4 projection{1.0f};
};

Extent extentOf(const ViewBox& box, const glm::mat4& vp) {
  Extent e;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                      (i & 4) ? box.max.z : box.min.z);
    const glm::vec4 c = vp * glm::vec4(p, 1.0f);
    if (c.w <= 0.01f) {
      e.behind = true;
      continue;
    }
    const glm::vec2 n(c.x / c.w, c.y / c.w);
    e.min = glm::min(e.min, n);
    e.max = glm::max(e.max, n);
  }
  return e;
}

ViewPose poseAt(const ViewBox& box, const Search& s, float distance, float shiftZ) {
  ViewPose pose;
  pose.euler = s.euler;
  pose.fieldOfView = s.fieldOfView;
  const glm::vec3 aim((box.min.x + box.max.x) * 0.5f, box.min.y, (box.min.z + box.max.z) * 0.5f + shiftZ);
  pose.position = aim - s.forward * distance;
  return pose;
}

// Halves [lo, hi] `steps` times by `goLower(mid)`. Once the halves no longer move (the
// floats met), the steps left would change nothing: they are skipped.
template <class GoLower>
void bisect(float& lo, float& hi, int steps, GoLower goLower) {
  for (int i = 0; i < steps; ++i) {
    const float mid = (lo + hi) * 0.5f;
    const float oldLo = lo, oldHi = hi;
    if (goLower(mid))
      hi = mid;
    else
      lo = mid;
    if (lo == oldLo && hi == oldHi) break;
  }
}

// At this distance, the aim shift along z that puts the box's middle at centreY.
float centringShift(const ViewBox& box, const ViewFraming& framing, const Search& s, float distance) {
  const float depth = box.max.z - box.min.z + 1.0f;
  float lo = -depth, hi = depth;
  bisect(lo, hi, 40, [&](float mid) {
    const Extent e = extentOf(box, s.viewProjection(poseAt(box, s, distance, mid).position));
    // Aiming further north moves the box down the screen.
    return e.behind || e.min.y + e.max.y < 2.0f * framing.centreY;
  });
  return (lo + hi) * 0.5f;
}

bool fits(const Extent& e, const ViewFraming& framing) {
  if (e.behind) return false;
  const float halfHeight = (e.max.y - e.min.y) * 0.5f;
  return std::max(std::fabs(e.min.x), std::fabs(e.max.x)) <= framing.fillX && halfHeight <= framing.fillY;
}

}  // namespace

ViewBox mazeViewBox(int columns, int rows) {
  const float W = static_cast<float>(columns), H = static_cast<float>(rows);
  ViewBox b;
  // Cell (x, z) sits at (x - W/2 + 0.5, 0, -z - H/2 + 0.5).
  b.min = glm::vec3(-W * 0.5f - kMargin, 0.0f, -1.5f * H + 1.0f - kMargin);
  b.max = glm::vec3(W * 0.5f + kMargin, std::max(kWallHeight, kMarkerHeight), -H * 0.5f + 1.0f + kMargin);
  return b;
}

ViewPose fitView(const ViewBox& box, float aspect, const ViewFraming& framing) {
  if (!(aspect > 0.01f)) aspect = 9.0f / 16.0f;
  const Search s(glm::vec3(framing.pitch, 0.0f, 0.0f), framing.fieldOfView, aspect);
  float lo = 0.5f, hi = 2000.0f;
  bisect(lo, hi, 50, [&](float mid) {
    const ViewPose pose = poseAt(box, s, mid, centringShift(box, framing, s, mid));
    return fits(extentOf(box, s.viewProjection(pose.position)), framing);
  });
  return poseAt(box, s, hi, centringShift(box, framing, s, hi));
}

glm::vec2 projectToScreen(const ViewPose& pose, float aspect, const glm::vec3& point) {
  const glm::mat4 vp = Search(pose.euler, pose.fieldOfView, aspect).viewProjection(pose.position);
  const glm::vec4 c = vp * glm::vec4(point, 1.0f);
  if (c.w <= 0) return glm::vec2(1e9f);
  return glm::vec2(c.x / c.w, c.y / c.w);
}

// The box reaches a little past the outer walls; at 0.96 of the width the walls
// themselves span over 90 % of it.
ViewFraming startViewFraming() {
  ViewFraming s;
  s.pitch = 55.0f;
  s.fieldOfView = 60.0f;
  s.fillX = 0.96f;
  s.fillY = 0.8f;
  return s;
}

ViewFraming topViewFraming() {
  ViewFraming s;
  s.pitch = 86.0f;
  s.fieldOfView = 60.0f;
  s.fillX = 0.96f;
  s.fillY = 0.8f;
  return s;
}

ViewFraming framedInBand(ViewFraming framing, float bottom, float top, float height) {
  if (!(height > 0) || !(top > bottom)) return framing;
  const float lo = std::clamp(bottom / height * 2.0f - 1.0f, -1.0f, 1.0f);
  const float hi = std::clamp(top / height * 2.0f - 1.0f, -1.0f, 1.0f);
  framing.centreY = (lo + hi) * 0.5f;
  framing.fillY = std::min(framing.fillY, (hi - lo) * 0.5f);
  return framing;
}

}  // namespace corridors
