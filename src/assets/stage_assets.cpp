/*
 * Builds one mesh from two boxes and a ramp: stageMesh adds the raised platform, has addRamp
 * append the slope to the same mesh, then adds the base under the maze. All three reach down to y
 * = -0.6, so their lower edges line up.
 */
#include "assets/stage_assets.h"

#include "assets/look_palette.h"
#include "assets/maze_look.h"
#include "assets/mesh_building.h"

namespace corridors {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// A ramp along +x from (x0, y0) down to (x1, y1), `width` wide, standing on `bottom`.
void addRamp(eng::Mesh& m, float x0, float y0, float x1, float y1, float z, float width, float bottom, vec4 top,
             vec4 side) {
  const auto quad = [&](vec3 a, vec3 b, vec3 c, vec3 d, vec3 n, vec4 col) {
    mesh_build::addQuad(m, {a, b, c, d}, n, {vec2(a.x, a.z), vec2(b.x, b.z), vec2(c.x, c.z), vec2(d.x, d.z)}, col);
  };
  const float h = width * 0.5f;
  // The slope's direction (x1 - x0, y1 - y0) turned a quarter; it points up only while x1 > x0.
  const vec3 slopeN = glm::normalize(vec3(y0 - y1, x1 - x0, 0.0f));
  quad(vec3(x0, y0, z - h), vec3(x1, y1, z - h), vec3(x1, y1, z + h), vec3(x0, y0, z + h), slopeN, top);
  quad(vec3(x0, bottom, z + h), vec3(x1, bottom, z + h), vec3(x1, y1, z + h), vec3(x0, y0, z + h), vec3(0, 0, 1), side);
  quad(vec3(x0, bottom, z - h), vec3(x1, bottom, z - h), vec3(x1, y1, z - h), vec3(x0, y0, z - h), vec3(0, 0, -1),
       side);
}

}  // namespace

std::shared_ptr<eng::Mesh> stageMesh(const StageShape& s) {
  auto mesh = std::make_shared<eng::Mesh>();
  const vec4 topC = rgbaColor(s.topColor), sideC = rgbaColor(s.sideColor);
  const float top = s.top;
  // Centre and height make the box span y = -0.6 to top: with top 0.9 the centre is 0.15 and the
  // height 1.5.
  mesh->addBox(vec3((s.west + s.east) * 0.5f, (top - 0.6f) * 0.5f, s.startCell.z),
               vec3(s.east - s.west, top + 0.6f, 2.6f), sideC, &topC);
  addRamp(*mesh, s.east, top, s.startCell.x, 0.0f, s.startCell.z, 0.8f, -0.6f, topC, sideC);
  // The maze's base, a little wider than the maze.
  const float W = static_cast<float>(s.columns), H = static_cast<float>(s.rows);
  const vec4 baseTop = rgbaColor(stage_look::kBaseTop), baseSide = rgbaColor(stage_look::kBaseSide);
  const float margin = 0.35f, floorBottom = -maze_look::kFloorThickness - 0.005f;
  // Cell centres run in z from -H/2 + 0.5 to -1.5H + 1.5, so the middle is -H + 1, or -17 for 18
  // rows.
  mesh->addBox(vec3(0.0f, (floorBottom - 0.6f) * 0.5f, -H + 1.0f),
               vec3(W + 2 * margin, 0.6f + floorBottom, H + 2 * margin), baseSide, &baseTop);
  return mesh;
}

}  // namespace corridors
