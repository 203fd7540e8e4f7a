#pragma once
// CPU-side RGBA8 pixels; the renderer uploads them on first use and again when `version` changes.
// A run whose frames nobody sees (a headless run records its draws, no GPU) keeps no
// pixels at all: its textures have their size and settings only (setPixelsKept).
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

struct Texture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows bottom to top (GL order)
  bool mipmaps = true;
  bool linear = true;  // false: nearest filtering
  bool repeat = true;  // false: clamp to edge
  std::uint32_t version = 1;
  void touch() { ++version; }

  static std::shared_ptr<Texture> make(int w, int h);              // transparent black
  static std::shared_ptr<Texture> solid(std::uint32_t rgbaColor);  // 1 x 1
  // Dropped outside the texture, and on one without pixels.
  void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
  bool hasPixels() const { return !rgba.empty(); }

  // Whether textures made from now on hold pixels (yes unless turned off). Turned off once,
  // before anything is painted, by a run that never draws a frame to be seen. Kept by the
  // engine context: a fresh one keeps pixels again.
  static void setPixelsKept(bool kept);
  static bool pixelsKept();
};

// A rectangle of a texture, in pixels from the bottom-left, with a 9-slice border.
struct Sprite {
  std::shared_ptr<Texture> texture;
  float x = 0, y = 0, w = 0, h = 0;
  float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
  float pixelsPerUnit = 1;
  static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> t, float border = 0);
};

}  // namespace eng
