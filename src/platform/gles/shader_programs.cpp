#include "platform/gles/shader_programs.h"

#include <cstddef>

#include "engine/render/render_frame.h"

namespace eng::gles {

namespace {

// The shaders' sources carry no comments: the page ships them as they are.
// Mesh: the normal by the model's rotation times scale (dividing by the squared axis
// scales gives the inverse transpose); wrapped (half-Lambert) light, so faces turned from
// the light keep their shape instead of going black, a soft, toy-like look with one light
// and no shadows; faces turned up catch a little more sky than those turned down.
const char* kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform float uWorldUv;
out highp vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
  mat3 m = mat3(aModel);
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));
  float diffuse = dot(n, uToLight) * 0.5 + 0.5;
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  vLight = mix(ambient + uLightColor * diffuse, vec3(1.0), uUnlit);
  vec4 world = aModel * vec4(aPosition, 1.0);
  vUv = uWorldUv > 0.0 ? world.xz * uWorldUv : aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Emissive is added after lighting, so it shows in full in the dark, and it leaves alpha alone.
const char* kMeshFs = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
in vec3 vLight;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmissive;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * vColor * uColor;
  fragColor = vec4(base.rgb * vLight + uEmissive, base.a);
}
)";

// Gradient: one triangle covering the screen, vT running 0 at the bottom edge to 1 at the
// top; on the far plane, so drawn after the opaque meshes it fills only what they left.
// Half a step of noise hides the banding of a long, shallow gradient.
const char* kGradientVs = R"(#version 300 es
out float vT;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vT = p.y;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* kGradientFs = R"(#version 300 es
precision highp float;
in float vT;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
  fragColor = mix(uBottom, uTop, vT) + vec4(vec3(n / 255.0), 0.0);
}
)";

// Positions are in the units of uScreen with y pointing up: at 800x600, (0,0) is the bottom left
// corner and (400,300) the centre.
const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out highp vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Straight (not premultiplied) alpha throughout, like the textures and colours we get.
// Sprites and glyphs have a program each: a software rasteriser runs both sides of a
// branch, so one program with a switch would pay for the glyph edge on every sprite pixel.
const char* kUiFs = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Glyphs: a faint darker rim just outside the outline keeps them crisp on busy ground.
const char* kUiSdfFs = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  float d = texture(uTexture, vUv).a;
  float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float rim = smoothstep(0.42 - w, 0.42 + w, d) * 0.25;
  float a = max(fill, rim);
  vec3 rgb = mix(vColor.rgb * 0.35, vColor.rgb, fill / max(a, 1e-4));
  fragColor = vec4(rgb, a * vColor.a);
}
)";

}  // namespace

// Returns 0 on failure, with the shader already deleted, so the caller has nothing to free.
GLuint ShaderPrograms::compile(GLenum type, const char* src, std::string& error) {
  GLuint s = gl.CreateShader(type);
  gl.ShaderSource(s, 1, &src, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled, so the text is a valid string even if the driver writes nothing.
    char log[1024] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

bool ShaderPrograms::link(Program& p, const char* vs, const char* fs, std::string& error) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    gl.DeleteShader(v);
    return false;
  }
  p.id = gl.CreateProgram();
  gl.AttachShader(p.id, v);
  gl.AttachShader(p.id, f);
  gl.LinkProgram(p.id);
  // An attached shader is only marked here and lives on until its program is deleted, so release
  // needs no shader ids.
  gl.DeleteShader(v);
  gl.DeleteShader(f);
  GLint ok = 0;
  gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    return false;
  }
  return true;
}

bool ShaderPrograms::build(std::string& error) {
  // The chain stops at the first failure, so a later program cannot overwrite its message.
  if (!link(mesh, kMeshVs, kMeshFs, error) || !link(gradient, kGradientVs, kGradientFs, error) ||
      !link(ui, kUiVs, kUiFs, error) || !link(uiSdf, kUiVs, kUiSdfFs, error))
    return false;
  uViewProjection = mesh.loc(gl, "uViewProjection");
  uToLight = mesh.loc(gl, "uToLight");
  uLightColor = mesh.loc(gl, "uLightColor");
  uAmbient = mesh.loc(gl, "uAmbient");
  uUnlit = mesh.loc(gl, "uUnlit");
  uMeshTexture = mesh.loc(gl, "uTexture");
  uColor = mesh.loc(gl, "uColor");
  uEmissive = mesh.loc(gl, "uEmissive");
  uWorldUv = mesh.loc(gl, "uWorldUv");
  uTop = gradient.loc(gl, "uTop");
  uBottom = gradient.loc(gl, "uBottom");
  uScreen = ui.loc(gl, "uScreen");
  uUiTexture = ui.loc(gl, "uTexture");
  // Locations belong to one program, so the glyph program needs its own even for uniforms with the
  // same names.
  uSdfScreen = uiSdf.loc(gl, "uScreen");
  uSdfTexture = uiSdf.loc(gl, "uTexture");

  gl.GenVertexArrays(1, &emptyVao);
  gl.GenBuffers(1, &instanceVbo);
  gl.GenVertexArrays(1, &uiVao);
  gl.GenBuffers(1, &uiVbo);
  gl.BindVertexArray(uiVao);
  // VertexAttribPointer records the buffer bound at that moment, so uiVbo must be bound before the
  // calls below. It has no contents yet.
  gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  // Locations 0 to 2 match the vertex shader that both UI programs share, so one vertex array
  // serves both.
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  gl.BindVertexArray(0);
  return true;
}

// The ids are not reset here; the renderer's ready flag keeps this from running twice for one
// build.
void ShaderPrograms::release() {
  gl.DeleteProgram(mesh.id);
  gl.DeleteProgram(gradient.id);
  gl.DeleteProgram(ui.id);
  gl.DeleteProgram(uiSdf.id);
  gl.DeleteVertexArrays(1, &emptyVao);
  gl.DeleteVertexArrays(1, &uiVao);
  gl.DeleteBuffers(1, &instanceVbo);
  gl.DeleteBuffers(1, &uiVbo);
}

}  // namespace eng::gles
