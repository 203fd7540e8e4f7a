/*
 * Paints a blue tile pixel by pixel from signed distances, and separately turns a decoded image
 * into a sprite. For the tile, the caption is first rasterised from the font's atlas into a
 * coverage mask, which is then merged with the four icon squares into one white layer over the
 * body. Both routes fill textures whose rows run bottom to top. The painted tile goes through a
 * cache keyed by its size, while each accepted image gets a new texture and sprite.
 */
#include "assets/promo_sprites.h"

#include "assets/sprite_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "assets/bundled_font.h"
#include "engine/ui/font.h"

namespace corridors {

namespace {

using paint::clamp01;
using paint::toByte;

// Signed distance to a rounded box centred at c with half size h and corner radius r.
float roundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
  // q is measured from the box shrunk by r, so rounding comes from subtracting r at the end. With
  // h = 10, r = 3 and a point 12 to the right of the centre, qx = 5 and the result is 5 - 3 = 2
  // outside.
  float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
using paint::coverage;

eng::Font* captionFont() {
  if (eng::Font* f = eng::defaultFont()) return f;
  return bundledFont().get();
}

// Alpha of the font's distance-field atlas at uv (v up), bilinear.
float atlasAlpha(const eng::Texture& atlas, float u, float v) {
  // Texel centres lie at half positions, so u = 0.5 / width gives fx = 0, exactly texel 0. At u =
  // 0, fx is -0.5 and floor gives -1, which the clamp in at() brings back to the edge texel.
  float fx = u * static_cast<float>(atlas.width) - 0.5f, fy = v * static_cast<float>(atlas.height) - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  auto at = [&](int x, int y) {
    x = std::clamp(x, 0, atlas.width - 1);
    y = std::clamp(y, 0, atlas.height - 1);
    return static_cast<float>(atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + x) * 4 + 3]) / 255.0f;
  };
  float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return a + (b - a) * ty;
}

// Text coverage per pixel (rows bottom to top) of one centred line.
std::vector<float> captionMask(const std::string& text, int size, float baseline, float maxWidth, float maxHeight) {
  std::vector<float> mask(static_cast<std::size_t>(size) * size, 0.0f);
  eng::Font* font = captionFont();
  if (!font || !font->atlas() || font->atlas()->rgba.empty()) return mask;  // no font: icon only
  float unit = font->measure(text, 1.0f);
  if (unit <= 0) return mask;
  // The text is measured at size 1, so maxWidth / unit is the largest size that fits the width;
  // the smaller limit wins.
  float fontSize = std::min(maxHeight, maxWidth / unit);
  float left = (static_cast<float>(size) - unit * fontSize) * 0.5f;
  const eng::Texture& atlas = *font->atlas();
  for (const eng::GlyphQuad& q : font->layoutLine(text, fontSize)) {
    glm::vec2 mn = q.min + glm::vec2(left, baseline), mx = q.max + glm::vec2(left, baseline);
    // An empty quad would divide by zero in tx and ty.
    if (mx.x <= mn.x || mx.y <= mn.y) continue;
    int x0 = std::max(0, static_cast<int>(std::floor(mn.x))), x1 = std::min(size, static_cast<int>(std::ceil(mx.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(mn.y))), y1 = std::min(size, static_cast<int>(std::ceil(mx.y)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float tx = (static_cast<float>(x) + 0.5f - mn.x) / (mx.x - mn.x);
        float ty = (static_cast<float>(y) + 0.5f - mn.y) / (mx.y - mn.y);
        if (tx < 0 || tx > 1 || ty < 0 || ty > 1) continue;
        float a = atlasAlpha(atlas, q.uvMin.x + (q.uvMax.x - q.uvMin.x) * tx, q.uvMin.y + (q.uvMax.y - q.uvMin.y) * ty);
        // Maps 0.42..0.58 to 0..1, then smooths it: 0.5 gives half coverage.
        float c = clamp01((a - 0.42f) / 0.16f);  // 0.5 is the outline
        float& m = mask[static_cast<std::size_t>(y) * size + x];
        // Taking the maximum keeps overlapping quads from erasing each other or adding up past 1.
        m = std::max(m, c * c * (3.0f - 2.0f * c));
      }
  }
  return mask;
}

}  // namespace

namespace {

std::shared_ptr<eng::Sprite> paintPlaceholder(int size) {
  const float S = static_cast<float>(size);
  const float blue[3] = {0.298f, 0.435f, 1.0f};  // #4C6FFF
  const float deep[3] = {0.227f, 0.337f, 0.851f};
  std::vector<float> text = captionMask("More games", size, 0.13f * S, 0.84f * S, 0.16f * S);

  auto tex = eng::Texture::make(size, size);
  tex->repeat = false;
  const float half = S * 0.5f, tile = 0.12f * S, gap = 0.03f * S, iconY = 0.62f * S;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // The body stops one pixel short of the texture's border, leaving room for its soft edge.
      float body = coverage(roundedBox(px, py, half, half, half - 1, half - 1, 0.17f * S));
      // A slightly deeper lower band so the white caption reads on small screens.
      float t = clamp01((py - 0.25f * S) / (0.1f * S));
      // t is 0 up to 0.25 S and 1 from 0.35 S, which is also where the lowest icon squares begin.
      float r = deep[0] + (blue[0] - deep[0]) * t, g = deep[1] + (blue[1] - deep[1]) * t,
            b = deep[2] + (blue[2] - deep[2]) * t;
      float white = 0;
      for (int i = 0; i < 4; ++i) {
        // tile is a half size and gap half the space between squares: at size 288 the centres sit
        // 43.2 pixels either side of the icon's middle.
        float cx = half + (i % 2 ? 1.0f : -1.0f) * (tile + gap), cy = iconY + (i / 2 ? 1.0f : -1.0f) * (tile + gap);
        white = std::max(white, coverage(roundedBox(px, py, cx, cy, tile, tile, 0.3f * tile)));
      }
      white = std::max(white, text[static_cast<std::size_t>(y) * size + x]);
      r += (1 - r) * white;
      g += (1 - g) * white;
      b += (1 - b) * white;
      // White changes only the colour; alpha comes from the body alone.
      tex->set(x, y, toByte(r), toByte(g), toByte(b), toByte(body));
    }
  return eng::Sprite::whole(tex);
}

}  // namespace

std::shared_ptr<eng::Sprite> makePromoPlaceholderSprite(int size) {
  // Clamped before the key is built, so all sizes below 32 share one sprite.
  size = std::max(size, 32);
  return paint::cachedSprite("promo-placeholder" + std::to_string(size), [size] { return paintPlaceholder(size); });
}

std::shared_ptr<eng::Sprite> makePromoSprite(const eng::Image& image) {
  const int w = image.width, h = image.height;
  // Widened before multiplying, so large dimensions do not overflow int; the exact size match
  // keeps the row copies in bounds.
  if (w <= 0 || h <= 0 || image.rgba.size() != static_cast<std::size_t>(w) * h * 4) return nullptr;
  auto tex = eng::Texture::make(w, h);
  tex->repeat = false;
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h && tex->hasPixels(); ++y)  // the image runs top to bottom, the texture bottom to top
    std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * (h - 1 - y)), row,
                tex->rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->texture = tex;
  sprite->x = 0;
  sprite->y = 0;
  sprite->w = static_cast<float>(w);
  sprite->h = static_cast<float>(h);
  sprite->pixelsPerUnit = 1;
  return sprite;
}

}  // namespace corridors
