#include "platform/gles/ui_sampling.h"

#include <cmath>

namespace eng::gles {

bool uiTrianglesMagnify(const std::vector<UiVertex>& vertices, int width, int height) {
  const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
  // A hair over one texel a pixel: at exactly 1 the level of detail is 0 (magnifying), and
  // the rounding of a computed 1 must not count as minifying.
  constexpr float kMost = 1.001f * 1.001f;
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const glm::vec2 p1 = vertices[i + 1].position - vertices[i].position;
    const glm::vec2 p2 = vertices[i + 2].position - vertices[i].position;
    const glm::vec2 t1 = (vertices[i + 1].uv - vertices[i].uv) * size;
    const glm::vec2 t2 = (vertices[i + 2].uv - vertices[i].uv) * size;
    const float det = p1.x * p2.y - p2.x * p1.y;
    if (std::abs(det) < 1e-6f) continue;
    // Texels per pixel along x and along y: the texture coordinates' screen derivatives.
    const glm::vec2 dx = (t1 * p2.y - t2 * p1.y) / det;
    const glm::vec2 dy = (t2 * p1.x - t1 * p2.x) / det;
    if (glm::dot(dx, dx) > kMost || glm::dot(dy, dy) > kMost) return false;
  }
  return true;
}

}  // namespace eng::gles
