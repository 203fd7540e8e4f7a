#include "assets/sprite_paint.h"

#include <map>

namespace paint {

std::shared_ptr<eng::Texture> textureOf(const std::vector<Layered>& pixels, int width, int height, Rgb bleed) {
  auto tex = eng::Texture::make(width, height);
  tex->repeat = false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Layered& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      if (p.a > 0.0001f)
        tex->set(x, y, toByte(p.r / p.a), toByte(p.g / p.a), toByte(p.b / p.a), toByte(p.a));
      else
        tex->set(x, y, toByte(bleed.r), toByte(bleed.g), toByte(bleed.b), 0);
    }
  return tex;
}

std::shared_ptr<eng::Sprite> cachedSprite(const std::string& key, const std::function<std::shared_ptr<eng::Sprite>()>& make) {
  static std::map<std::string, std::shared_ptr<eng::Sprite>> made;
  auto [it, fresh] = made.try_emplace(key);
  if (fresh) it->second = make();
  return it->second;
}

}  // namespace paint
