/*
 * Creates textures and sprites in memory. Whether a new texture gets pixel storage is a switch
 * held by the engine context, and painting into a texture made without storage does nothing.
 */
#include "engine/render/texture.h"

#include "engine/engine.h"

namespace eng {

void Texture::setPixelsKept(bool kept) { Engine::get().setTexturePixelsKept(kept); }
bool Texture::pixelsKept() { return Engine::get().texturePixelsKept(); }

std::shared_ptr<Texture> Texture::make(int w, int h) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  if (pixelsKept()) t->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  return t;
}

std::shared_ptr<Texture> Texture::solid(std::uint32_t c) {
  auto t = make(1, 1);
  // Red sits in the top byte and alpha in the lowest: 0xFF8000FF gives 255, 128, 0, 255.
  t->set(0, 0, (c >> 24) & 255, (c >> 16) & 255, (c >> 8) & 255, c & 255);
  t->mipmaps = false;
  return t;
}

void Texture::set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (x < 0 || y < 0 || x >= width || y >= height || !hasPixels()) return;
  // In a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  rgba[i] = r;
  rgba[i + 1] = g;
  rgba[i + 2] = b;
  rgba[i + 3] = a;
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> t, float border) {
  auto s = std::make_shared<Sprite>();
  s->w = static_cast<float>(t->width);
  s->h = static_cast<float>(t->height);
  s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
  // Moved last, because the size above is read through t.
  s->texture = std::move(t);
  return s;
}

}  // namespace eng
