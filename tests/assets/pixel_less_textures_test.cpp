// A process whose frames nobody sees keeps no pixels: its textures, the font's atlas and
// the painted sprites keep the sizes that layout reads, and painting into them writes
// nothing (ASan would see a write past an empty buffer).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/bundled_font.h"
#include "assets/high_contrast.h"
#include "assets/level_textures.h"
#include "assets/menu_sprites.h"
#include "assets/play_sprites.h"
#include "assets/play_ui_sprites.h"
#include "assets/promo_sprites.h"
#include "assets/sprite_paint.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"

// An array declared without its bound has no sizeof here, so the font's length comes as a symbol
// of its own.
extern const unsigned char corridors_bundled_font[];
extern const std::size_t corridors_bundled_font_size;

using namespace corridors;

namespace {

// Off for one scope: a context of its own, as a run that keeps no pixels has; the next one
// keeps them again.
struct PixelsNotKept {
  PixelsNotKept() {
    eng::Engine::reset();
    eng::Texture::setPixelsKept(false);
  }
  ~PixelsNotKept() { eng::Engine::reset(); }
};

struct Size {
  int w, h;
  // EXPECT_EQ needs this, and so does the comparison of whole size lists in the last test.
  bool operator==(const Size&) const = default;
};
Size sizeOf(const eng::Texture& t) { return {t.width, t.height}; }

TEST(PixelLessTextures, KeepTheirSizeAndDropWrites) {
  std::shared_ptr<eng::Texture> t, solid;
  {
    PixelsNotKept off;
    t = eng::Texture::make(5, 3);
    solid = eng::Texture::solid(0xFF0000FFu);
  }
  EXPECT_EQ(sizeOf(*t), (Size{5, 3}));
  EXPECT_FALSE(t->hasPixels());
  t->set(2, 1, 10, 20, 30);
  EXPECT_TRUE(t->rgba.empty());
  EXPECT_EQ(sizeOf(*solid), (Size{1, 1}));
  EXPECT_FALSE(solid->hasPixels());

  auto kept = eng::Texture::make(5, 3);
  // 5 x 3 pixels of 4 bytes make 60. The ASSERT stops the test before the index below could read
  // past a shorter buffer.
  ASSERT_EQ(kept->rgba.size(), 60u) << "made after the scope: pixels again";
  kept->set(2, 1, 10, 20, 30);
  // Row 1, column 2 is pixel 7, so its bytes start at 28 and byte 29 holds the green value, 20.
  EXPECT_EQ(kept->rgba[(1 * 5 + 2) * 4 + 1], 20);
}

TEST(PixelLessTextures, TheBundledFontLaysOutTextAsWithItsAtlas) {
  auto with = eng::Font::fromBaked(corridors_bundled_font, corridors_bundled_font_size);
  std::shared_ptr<eng::Font> without;
  {
    PixelsNotKept off;
    without = eng::Font::fromBaked(corridors_bundled_font, corridors_bundled_font_size);
  }
  ASSERT_TRUE(with && without);
  EXPECT_TRUE(with->atlas()->hasPixels());
  EXPECT_FALSE(without->atlas()->hasPixels());
  EXPECT_EQ(sizeOf(*without->atlas()), sizeOf(*with->atlas()));
  // The last text has letters of two UTF-8 bytes each, so characters outside ASCII are compared
  // too.
  for (const std::string text : {"Corridors", "Level 20  0:42", "Caf\xc3\xa9 \xc3\x85ngstr\xc3\xb6m"}) {
    EXPECT_EQ(without->measure(text, 40), with->measure(text, 40)) << text;
    const auto a = with->layoutLine(text, 40), b = without->layoutLine(text, 40);
    // The loop indexes both lists by the length of the first, so unequal lengths must end the test
    // here.
    ASSERT_EQ(a.size(), b.size()) << text;
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].min, b[i].min) << text << " glyph " << i;
      EXPECT_EQ(a[i].uvMax, b[i].uvMax) << text << " glyph " << i;
    }
  }
}

// Every painter the play scene and the menu's promotion button use, with and without.
TEST(PixelLessTextures, ThePaintersGiveTheSameSizesAndSprites) {
  // Runs the same painters in the same order under whichever pixel setting is in force, so the two
  // results can be compared entry by entry.
  auto sizes = [] {
    std::vector<Size> out;
    std::vector<float> rects;
    for (int i = 0; i < 4; ++i) {
      out.push_back(sizeOf(*makeFloorTexture(i)));
      out.push_back(sizeOf(*makeWallTexture(i)));
    }
    out.push_back(sizeOf(*makeHighContrastFloorTexture()));
    out.push_back(sizeOf(*makeHighContrastWallTexture()));
    eng::Image picture;
    picture.width = 6;
    picture.height = 4;
    picture.rgba.assign(6 * 4 * 4, 200);
    std::vector<std::shared_ptr<eng::Sprite>> sprites = playSprites();
    sprites.push_back(makePromoPlaceholderSprite());
    sprites.push_back(makePromoSprite(picture));
    for (const auto& s : sprites) {
      EXPECT_TRUE(s && s->texture);
      // EXPECT_TRUE only records the failure and goes on, so a missing sprite is skipped before it
      // is dereferenced.
      if (!s || !s->texture) continue;
      EXPECT_EQ(s->texture->hasPixels(), eng::Texture::pixelsKept());
      out.push_back(sizeOf(*s->texture));
      for (float v : {s->x, s->y, s->w, s->h, s->borderLeft, s->borderRight, s->borderTop, s->borderBottom})
        rects.push_back(v);
    }
    return std::make_pair(out, rects);
  };
  paint::forgetPaintedSprites();
  const auto with = sizes();
  // The floor and wall textures alone give 4 x 2 + 2 = 10 sizes, so more than 10 proves that
  // sprites were compared as well.
  ASSERT_GT(with.first.size(), 10u);
  // Lives to the end of the test, so the second sizes() call below runs without pixels and with an
  // empty cache.
  PixelsNotKept off;
  EXPECT_EQ(sizes(), with);
}

// The sprite cache outlives contexts: one painted without pixels must not reach a context
// that keeps them (it would draw nothing), either way round.
TEST(PixelLessTextures, ASpriteCachedWithoutPixelsIsNeverServedWithThem) {
  std::shared_ptr<eng::Sprite> bare;
  {
    PixelsNotKept off;
    bare = pillSprite(41);
    EXPECT_FALSE(bare->texture->hasPixels());
  }
  const auto kept = pillSprite(41);
  ASSERT_NE(kept, bare);
  EXPECT_TRUE(kept->texture->hasPixels());
  EXPECT_EQ(pillSprite(41), kept) << "still painted once";
  PixelsNotKept off;
  EXPECT_EQ(pillSprite(41), bare);
}

// Likewise the menu's sprites and the bundled font, kept for the process once made.
TEST(PixelLessTextures, TheMenuSpritesAndTheFontOfAContextWithoutPixelsAreItsOwn) {
  std::shared_ptr<eng::Sprite> barePanel;
  std::shared_ptr<eng::Font> bareFont;
  {
    PixelsNotKept off;
    barePanel = menuSprites().panel;
    bareFont = bundledFont();
    EXPECT_FALSE(barePanel->texture->hasPixels());
    EXPECT_FALSE(bareFont->atlas()->hasPixels());
  }
  EXPECT_NE(menuSprites().panel, barePanel);
  EXPECT_TRUE(menuSprites().panel->texture->hasPixels());
  EXPECT_NE(bundledFont(), bareFont);
  EXPECT_TRUE(bundledFont()->atlas()->hasPixels());
  EXPECT_EQ(bundledFont(), bundledFont()) << "made once";
}

}  // namespace
