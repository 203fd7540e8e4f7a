#pragma once
// The renderer's GLSL ES 3.00 programs (lit meshes, the background gradient, UI sprites
// and UI glyphs),
// their uniform locations, and the vertex arrays and buffers they draw from.
#include <string>

#include "platform/gles/gl_api.h"

namespace eng::gles {

constexpr GLuint kModelLocation = 4;  // a mat4: locations 4..7

struct ShaderPrograms {
  struct Program {
    GLuint id = 0;
    GLint loc(GlApi& gl, const char* name) const { return gl.GetUniformLocation(id, name); }
  };

  explicit ShaderPrograms(GlApi& api) : gl(api) {}

  // Compiles and links the programs, then makes the shared vertex arrays.
  bool build(std::string& error);
  void release();

  GlApi& gl;
  Program mesh, gradient, ui, uiSdf;
  GLint uViewProjection = -1, uToLight = -1, uLightColor = -1, uAmbient = -1, uUnlit = -1, uMeshTexture = -1,
        uColor = -1, uEmissive = -1, uWorldUv = -1;
  GLint uTop = -1, uBottom = -1;
  GLint uScreen = -1, uUiTexture = -1, uSdfScreen = -1, uSdfTexture = -1;
  GLuint emptyVao = 0, instanceVbo = 0, uiVao = 0, uiVbo = 0;

 private:
  GLuint compile(GLenum type, const char* src, std::string& error);
  bool link(Program& p, const char* vs, const char* fs, std::string& error);
};

}  // namespace eng::gles
