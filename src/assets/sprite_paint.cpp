#include "assets/sprite_paint.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace corridors {

namespace paint {

std::shared_ptr<eng::Texture> textureOf(const std::vector<Layered>& pixels, int width, int height, Rgb bleed) {
  auto tex = eng::Texture::make(width, height);
  tex->repeat = false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Layered& p =
          pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      if (p.a > 0.0001f)
        tex->set(x, y, toByte(p.r / p.a), toByte(p.g / p.a), toByte(p.b / p.a), toByte(p.a));
      else
        tex->set(x, y, toByte(bleed.r), toByte(bleed.g), toByte(bleed.b), 0);
    }
  return tex;
}

namespace {

// A key's entry exists from the moment a thread starts painting it; it is marked ready,
// and waiters woken, when the sprite is done.
struct Entry {
  bool ready = false;
  std::shared_ptr<eng::Sprite> sprite;
};
struct Cache {
  std::mutex lock;
  std::condition_variable done;
  std::map<std::string, Entry> made;
  int painted = 0;
};

// Process-wide, unlike the other asset caches: workers paint into it without reaching the
// context, and its sprites never change. Never destroyed: a painter still running on a
// worker at exit must find it.
Cache& cache() {
  static Cache& c = *new Cache;
  return c;
}

}  // namespace

std::shared_ptr<eng::Sprite> cachedSprite(const std::string& key,
                                          const std::function<std::shared_ptr<eng::Sprite>()>& make) {
  Cache& c = cache();
  // A context that keeps no pixels gets sprites of its own, so a later one that does never
  // draws an empty one.
  const std::string k = eng::Texture::pixelsKept() ? key : key + "#bare";
  std::unique_lock<std::mutex> hold(c.lock);
  const auto made = c.made.try_emplace(k);
  const auto it = made.first;
  if (!made.second) {
    c.done.wait(hold, [&] { return it->second.ready; });
    return it->second.sprite;
  }
  hold.unlock();
  std::shared_ptr<eng::Sprite> sprite = make();
  hold.lock();
  it->second = Entry{true, sprite};  // map nodes stay put while others insert
  ++c.painted;
  hold.unlock();
  c.done.notify_all();
  return sprite;
}

void forgetPaintedSprites() {
  std::lock_guard<std::mutex> hold(cache().lock);
  cache().made.clear();
}

int spritesPainted() {
  std::lock_guard<std::mutex> hold(cache().lock);
  return cache().painted;
}

}  // namespace paint

}  // namespace corridors
