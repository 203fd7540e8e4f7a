#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace eng {

struct Material {
  std::string name;
  glm::vec4 color{1};
  std::shared_ptr<Texture> texture;  // none: white
  bool unlit = false;                // ignore lighting (markers, glows)
  bool transparent = false;          // alpha-blended, drawn after opaque items
  glm::vec3 emissive{0};             // added after lighting
  // Items draw queue by queue, lowest first (opaque, then transparent, within each).
  int queue = 0;
  // Off: drawn over whatever is already there and never hides what comes later
  // (markers that walls must not cover).
  bool depthTest = true;
  // Above 0: texture coordinates from the world's x and z times this, so neighbouring
  // tiles continue one texture instead of repeating it per tile.
  float worldUvScale = 0.0f;
};

}  // namespace eng
