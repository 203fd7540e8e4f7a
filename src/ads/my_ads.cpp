#include "ads/my_ads.h"

#include <utility>

#include "ads/promo_feed.h"
#include "assets/promo_sprites.h"
#include "engine/config.h"
#include "engine/log.h"
#include "engine/state_report.h"

namespace corridors {

// The button shows a picture at most 144 units across on a 720-unit-wide canvas, some
// 300 pixels on the densest phones: larger pictures are halved down to this while they
// are decoded, so a 2048 x 2048 one never reaches the frame at full size.
eng::HttpOptions MyAds::defaultImageOptions() {
  eng::HttpOptions o = eng::HttpOptions::forImage();
  o.fitImageSide = 512;
  return o;
}

void MyAds::start() {
  if (!instance) {
    instance = this;
    gameObject()->dontDestroyOnLoad();
  } else if (instance != this) {
    eng::destroyImmediate(gameObject());  // the engine holds this component until start returns
  }
  // A copy starting while the first download still runs asks again, on the kept copy.
  if (!isLoadText) GetADS();
}

void MyAds::onDestroy() {
  if (instance == this) instance = nullptr;  // routines went with the object; never dangle
}

void MyAds::GetADS() {
  if (Link.get().empty()) return;  // no promotion server configured
  GetHTML(Link.get() + "ANDROID", OnLoadDone);
}

void MyAds::GetHTML(const std::string& uri, HandleCompleted c) {
  onCompleted = std::move(c);
  if (instance) instance->startRoutine(LoadPage(uri, onCompleted));
}

eng::Routine MyAds::LoadPage(std::string url, HandleCompleted onCompleted) {
  eng::logInfo(url);
  auto req = eng::http().get(url, eng::HttpKind::Text, textOptions);
  // Named, not a temporary: g++ 12 destroys a temporary awaitable holding a lambda twice.
  eng::WaitUntil finished{[req] { return req->done(); }};
  co_await finished;
  if (!req->ok()) {
    STR_LOAD.get().reset();
    eng::logInfo("error");
    eng::logError("promotion feed " + url + " failed: " + req->error());
  } else {
    STR_LOAD = req->text();
    eng::logInfo("OK");
  }
  if (onCompleted) onCompleted();
}

void MyAds::OnLoadDone() {
  isLoadText = true;
  eng::logInfo(STR_LOAD ? *STR_LOAD : std::string("null"));
  if (!STR_LOAD || STR_LOAD->size() < 5) return;
  PromoFeed feed = parsePromoFeed(*STR_LOAD, kMaxEntries);
  MAX_ADS = static_cast<int>(feed.entries.size());
  for (int r = 0; r < MAX_ADS; ++r) {
    const PromoEntry& e = feed.entries[static_cast<std::size_t>(r)];
    AdsInfoArray[static_cast<std::size_t>(r)] = {e.name, e.link, e.image};
  }
  LoadImage();
}

void MyAds::LoadImage() {
  if (!instance) return;
  for (int k = 1; k <= MAX_ADS && k <= kMaxEntries; ++k)
    if (!isLoad[static_cast<std::size_t>(k - 1)])
      instance->startRoutine(LoadImage(AdsInfoArray[static_cast<std::size_t>(k - 1)][2], k));
}

eng::Routine MyAds::LoadImage(std::string imageUrl, int _index) {
  auto req = eng::http().get(imageUrl, eng::HttpKind::Image, imageOptions);
  eng::WaitUntil finished{[req] { return req->done(); }};
  co_await finished;
  std::shared_ptr<eng::Sprite> sprite = req->ok() ? makePromoSprite(req->image()) : nullptr;
  if (!sprite) {  // transport error, oversize, or bytes that are no picture
    eng::logInfo("LoadImage hinh bi loi");
    eng::logError("promotion image " + imageUrl +
                  " failed: " + (req->ok() ? std::string("not a usable picture") : req->error()));
    co_return;
  }
  if (std::shared_ptr<eng::Sprite>* slot = spriteSlot(_index)) {
    eng::logInfo(std::to_string(_index));
    *slot = std::move(sprite);
    isLoad[static_cast<std::size_t>(_index - 1)] = true;
  }
  if (!isFistTime) {
    isFistTime = true;
    if (const std::function<void(int)>& shown = onFirstImage.get()) shown(_index);
  }
}

std::shared_ptr<eng::Sprite>* MyAds::spriteSlot(int entry) {
  switch (entry) {
    case 1: return &sprite1.get();
    case 2: return &sprite2.get();
    case 3: return &sprite3.get();
    default: return nullptr;
  }
}

std::string promoLinkFromConfig() {
  return promoFeedLink(eng::config().getString("promo.link"), eng::config().getString("promo.game"));
}

}  // namespace corridors
