// The floor with one full-screen quad: clear, one vertex-coloured quad over every pixel
// (the least shading a pixel can have), swap (bench/floor_window.h).
#include "floor_window.h"

namespace {

// Times a frame that clears, then draws two triangles covering the window. floorMain opens
// g_window and loads g_gl before the benchmark runs. BM_FloorQuad then builds the program and
// vertex array once, outside the timed frames, and runFloorFrames times draw and swap together.
eng::gles::GlApi g_gl;
eng::sdl::SdlPlatform g_window;

// Positions are already clip coordinates, so v_uv.y runs from 0 at the bottom edge (-1) to 1 at
// the top.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
out vec2 v_uv;
void main() { v_uv = a_pos * 0.5 + 0.5; gl_Position = vec4(a_pos, 0.0, 1.0); }
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = vec4(mix(vec3(0.10, 0.12, 0.30), vec3(0.45, 0.55, 0.85), v_uv.y), 1.0); }
)";

GLuint compile(GLenum kind, const char* source) {
  const GLuint s = g_gl.CreateShader(kind);
  g_gl.ShaderSource(s, 1, &source, nullptr);
  g_gl.CompileShader(s);
  return s;
}

void BM_FloorQuad(benchmark::State& state) {
  const GLuint program = g_gl.CreateProgram();
  g_gl.AttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
  g_gl.AttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
  g_gl.LinkProgram(program);
  // Two triangles sharing the diagonal (1, -1) to (-1, 1): six x, y pairs, matching DrawArrays'
  // count.
  const float quad[] = {-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};
  GLuint vao = 0, vbo = 0;
  g_gl.GenVertexArrays(1, &vao);
  g_gl.BindVertexArray(vao);
  g_gl.GenBuffers(1, &vbo);
  g_gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
  g_gl.BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  g_gl.EnableVertexAttribArray(0);
  // The null pointer means offset 0 in the bound vbo, and stride 0 means tightly packed pairs. The
  // vertex array stays bound, so frames need not bind it again.
  g_gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  bench::runFloorFrames(state, g_window, [program] {
    const glm::ivec2 size = g_window.drawableSize();
    g_gl.Viewport(0, 0, size.x, size.y);
    g_gl.ClearColor(0.12f, 0.13f, 0.25f, 1.0f);
    g_gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_gl.UseProgram(program);
    g_gl.DrawArrays(GL_TRIANGLES, 0, 6);
  });
}
BENCHMARK(BM_FloorQuad)->Iterations(bench::kFloorFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::floorMain(argc, argv, "bench_floor_quad", g_gl, g_window); }
