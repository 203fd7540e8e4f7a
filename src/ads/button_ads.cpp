/*
 * Rotates the promotion pictures on the menu's button and opens the link that belongs to the
 * current index. MyAds supplies the feed, the pictures and their loaded flags; the index and timer
 * are static, so they carry over from one button to the next. setNewAds() is the one step that
 * advances the rotation, called at start, by the timer and when the first picture arrives.
 */
#include "ads/button_ads.h"

#include "ads/my_ads.h"
#include "assets/promo_sprites.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/state_report.h"
#include "engine/ui/rect_transform.h"

namespace corridors {

void ButtonAds::start() {
  instance = this;
  setNewAds();
}

void ButtonAds::update() {
  time += eng::time().deltaTime;
  // Until the feed is there setNewAds() leaves the timer alone, so once past the limit this tries
  // again every frame and reacts as soon as the feed arrives.
  if (time > kSecondsPerEntry) setNewAds();
}

void ButtonAds::onDestroy() {
  if (instance == this) instance = nullptr;
}

void ButtonAds::setNewAds() {
  if (!MyAds::isLoadText) return;
  index += 1;
  if (index > MyAds::MAX_ADS) index = 1;
  // The index counts from 1 and isLoad from 0, hence the minus one. The slot, the sprite in it and
  // the button are each checked, as any of them can be missing.
  if (std::shared_ptr<eng::Sprite>* sprite = MyAds::spriteSlot(index);
      sprite && *sprite && uibutton && MyAds::isLoad[static_cast<std::size_t>(index - 1)]) {
    time = 0;
    if (auto* image = uibutton->gameObject()->getComponent<eng::UIImage>()) image->sprite = *sprite;
    return;
  }
  // The button keeps the picture it shows.
  index = 0;
  // Restarting the timer spaces the retries 2.5 seconds apart. The next try begins at entry 1, so
  // with only entry 1 loaded the index runs 1, 0, 1, 0.
  time = 0;
}

void ButtonAds::ButtonMoreGamePress() {
  std::string url = eng::config().getString("promo.default_page");
  // Index 0 falls outside the range and keeps the default page, which also guards the array access
  // below.
  if (index >= 1 && index <= MyAds::kMaxEntries) {
    const std::string& link = MyAds::AdsInfoArray[static_cast<std::size_t>(index - 1)][1];
    // Feed links come from the network: only web pages, never files, scripts or app schemes.
    if (eng::isHttpUrl(link))
      url = link;
    else
      eng::logError("promotion link is not a web address, opening the default page instead: " + link);
  }
  if (!url.empty()) eng::services().openUrl(url);
}

ButtonAds* buildPromoButton(eng::GameObject* parent) {
  eng::GameObject* o = parent ? parent->createChild("ButtonAds") : eng::GameObject::create("ButtonAds");
  o->addComponent<eng::RectTransform>()->anchorPoint({1, 0}).pivotAt({1, 0}).size({144, 144}).at({-32, 176});
  auto* image = o->addComponent<eng::UIImage>();
  image->sprite = makePromoPlaceholderSprite();
  image->preserveAspect = true;  // promotion pictures come in any shape
  auto* button = o->addComponent<eng::Button>();
  auto* ads = o->addComponent<ButtonAds>();
  ads->uibutton = button;
  // The click handler holds a checked reference, so a press after the component is destroyed does
  // nothing.
  eng::Ref<ButtonAds> self(ads);
  button->onClick = [self] {
    if (self) self->ButtonMoreGamePress();
  };
  return ads;
}

void ensureMyAds() {
  eng::addStateProvider("promo", promoState);
  // The first picture to arrive is shown at once, whatever its entry.
  MyAds::onFirstImage = [](int entry) {
    // One less than the entry, because setNewAds() adds one first: entry 2 sets the index to 1,
    // which then steps to 2. With no button alive the index waits for the next start().
    ButtonAds::index = entry - 1;
    ButtonAds::time = 0;
    if (ButtonAds::instance) ButtonAds::instance->setNewAds();
  };
  // Link is static and is set before the first MyAds starts; later calls leave it as it is while
  // an instance exists.
  if (!MyAds::instance) MyAds::Link = promoLinkFromConfig();
  eng::GameObject::create("MyAds")->addComponent<MyAds>();
}

nlohmann::json promoState() {
  nlohmann::json entries = nlohmann::json::array();
  // Both limits apply, so the loop stays inside the entry array even if MAX_ADS is the larger.
  for (int r = 0; r < MyAds::MAX_ADS && r < MyAds::kMaxEntries; ++r) {
    const auto& row = MyAds::AdsInfoArray[static_cast<std::size_t>(r)];
    entries.push_back({{"name", row[0]},
                       {"link", row[1]},
                       {"image", row[2]},
                       {"loaded", MyAds::isLoad[static_cast<std::size_t>(r)]}});
  }
  return {{"index", ButtonAds::index}, {"loaded", MyAds::isLoadText}, {"entries", entries}};
}

}  // namespace corridors
