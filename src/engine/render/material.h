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
  bool unlit = false;       // ignore lighting (markers, glows)
  bool transparent = false; // alpha-blended, drawn after opaque items
  glm::vec3 emissive{0};    // added after lighting
};

}  // namespace eng
