/*
 * Shows the house banner on a canvas of its own, as one strip object that is built once and reused
 * by one banner view after another. create() makes it hidden; show() records the view with its
 * size, edge and click handler and switches the strip on; update() repeats layout() while it is
 * up, so a change of density or canvas scale is picked up. owner_ decides which view may switch it
 * off again.
 */
#include "ads/sdk/house_banner_strip.h"

#include "ads/sdk/overlay_widgets.h"
#include "assets/ads_sprites.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/screen_units.h"

namespace corridors {

namespace adsdk {

using namespace widgets;

HouseBannerStrip* HouseBannerStrip::create() {
  eng::GameObject* root = eng::GameObject::create("AdsBanner");
  root->dontDestroyOnLoad();
  root->addComponent<eng::Canvas>()->sortOrder = kSortOrder;
  auto* strip = root->addComponent<HouseBannerStrip>();
  strip->build();
  return strip;
}

float HouseBannerStrip::pixelsPerDp() { return screenDpiOr160(eng::services().dpi()) / 160.0f; }

void HouseBannerStrip::build() {
  // Laid out at 320 x 50; layout() scales the whole strip to the real size.
  eng::GameObject* s = box(gameObject(), "AdBanner", {0.5f, 0.0f}, {320, 50}, {0, 0}, {0.5f, 0.0f});
  image(s, colour(0xFFFFFF));
  eng::Ref<HouseBannerStrip> self(this);
  // The button is built once, so clicked_ is read at the moment of the click and serves whichever
  // view holds the strip by then; after hide() it is empty and a click does nothing.
  s->addComponent<eng::Button>()->onClick = [self] {
    if (HouseBannerStrip* b = self.get(); b && b->clicked_) b->clicked_();
  };
  image(box(s, "AdBannerEmblem", {0.0f, 0.5f}, {40, 40}, {34, 0}), colour(0x23263A), makeAdsMazeEmblemSprite(64))
      ->raycastTarget = false;
  eng::GameObject* text = box(s, "AdBannerText", {0.0f, 0.5f}, {200, 44}, {64, 0}, {0.0f, 0.5f});
  eng::UIText* t = label(text, "Corridors Pro\n60 new mazes", 17, colour(0x23263A));
  t->align = eng::TextAlign::Left;
  eng::GameObject* tag = box(s, "AdBannerBadge", {1.0f, 1.0f}, {28, 16}, {-16, -10});
  image(tag, colour(0xFFC933))->raycastTarget = false;
  label(fill(tag, "AdBannerBadgeLabel"), "Ad", 12, colour(0x23263A));
  s->setActive(false);
  strip_ = s;
}

void HouseBannerStrip::show(const void* owner, AdSize size, AdPosition position, std::function<void()> clicked) {
  owner_ = owner;
  size_ = size;
  position_ = position;
  clicked_ = std::move(clicked);
  if (eng::GameObject* s = strip_.get()) s->setActive(true);
  layout();
}

void HouseBannerStrip::hide(const void* owner) {
  if (owner != owner_ || !owner_) return;
  owner_ = nullptr;
  clicked_ = nullptr;
  // Only hidden, never destroyed: this may run while the engine sweeps objects.
  if (eng::GameObject* s = strip_.get()) s->setActive(false);
}

bool HouseBannerStrip::shown() const {
  eng::GameObject* s = strip_.get();
  return owner_ && s && s->activeSelf();
}

void HouseBannerStrip::update() {
  if (shown()) layout();
}

void HouseBannerStrip::layout() {
  eng::GameObject* s = strip_.get();
  eng::Canvas* canvas = gameObject() ? gameObject()->getComponent<eng::Canvas>() : nullptr;
  if (!s || !canvas) return;
  // dp -> screen pixels -> canvas units; the content was laid out for 320 x 50.
  float unit = pixelsPerDp() / canvas->scale();
  bool top = position_ == AdPosition::Top;
  auto* rt = s->getComponent<eng::RectTransform>();
  // Anchor and pivot share the same screen edge, so the scaling below grows the strip inwards from
  // that edge and not across it.
  rt->anchorPoint({0.5f, top ? 1.0f : 0.0f}).pivotAt({0.5f, top ? 1.0f : 0.0f}).size({320, 50}).at({0, 0});
  // At 320 dpi with a canvas scale of 1.6, unit is 2 / 1.6 = 1.25, so a 320 x 100 banner gets the
  // scale (1.25, 2.5). The axes scale separately: another aspect ratio stretches the content.
  s->transform().localScale =
      glm::vec3(unit * static_cast<float>(size_.width) / 320.0f, unit * static_cast<float>(size_.height) / 50.0f, 1.0f);
}

}  // namespace adsdk

}  // namespace corridors
