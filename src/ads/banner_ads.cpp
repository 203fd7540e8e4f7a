/*
 * Owns one banner view and carries it from creation through loading to destruction, logging the
 * SDK's events on the way. LoadAd creates the view if there is none, and creation attaches the
 * handlers before any request goes out, so no result is missed. Those handlers keep _isLoaded,
 * which adState combines with the view's own state. The unit id is settled in awake, so the
 * consent manager has to exist before this component does.
 */
#include "ads/banner_ads.h"

#include "ads/mobile_consent_manager.h"
#include "ads/sdk/ad_types.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "game/screen_units.h"

namespace corridors {

namespace {
float dpi() { return screenDpiOr160(eng::services().dpi()); }
}  // namespace

// Starts on the test unit; only awake, having found a consent manager outside test mode, switches
// to the production one.
BannerAds::BannerAds() : _adUnitId(eng::config().getString("ads.banner_unit_test")) {}

void BannerAds::awake() {
  _isLoaded = false;
  instance = this;
  const MobileConsentManager* consent = MobileConsentManager::instance;  // the run's, wherever it is
  if (!consent) {
    eng::logError("BannerAds: no consent manager at creation; keeping the test unit id");
    return;
  }
  if (!consent->m_isTestMode) _adUnitId = eng::config().getString("ads.banner_unit");
}

void BannerAds::onDestroy() {
  // A newer controller may have taken the slot already, and it must keep it.
  if (instance == this) instance = nullptr;
}

void BannerAds::CreateBannerView() {
  eng::logInfo("Creating banner view");
  // The old view goes first, so this controller never holds two.
  if (_bannerView) DestroyAd();
  _bannerView = adsdk::sdk().createBannerView(_adUnitId, adsdk::AdSize::banner(), adsdk::AdPosition::Bottom);
  ListenToAdEvents();
}

void BannerAds::LoadAd() {
  if (!_bannerView) CreateBannerView();
  adsdk::AdRequest request;
  eng::logInfo("Loading banner ad.");
  _bannerView->loadAd(request);
}

void BannerAds::DestroyAd() {
  if (!_bannerView) return;
  eng::logInfo("Destroying banner view.");
  _bannerView->destroy();
  _bannerView = nullptr;
}

void BannerAds::DestroyBannerView() { DestroyAd(); }

void BannerAds::ListenToAdEvents() {
  // The view stores these handlers, so they hold it weakly: a shared pointer would make the view
  // keep itself alive. The component is looked up at each event because it may be gone by then.
  eng::Ref<BannerAds> self(this);
  std::weak_ptr<adsdk::BannerView> weakView = _bannerView;
  _bannerView->onLoaded += [self, weakView] {
    auto view = weakView.lock();
    auto info = view ? view->responseInfo() : std::nullopt;
    eng::logInfo("Banner view loaded an ad with response : " + (info ? info->toString() : std::string()));
    if (BannerAds* b = self.get()) b->_isLoaded = true;
  };
  _bannerView->onLoadFailed += [self](const adsdk::LoadAdError& e) {
    eng::logError("Banner view failed to load an ad with error : " + e.toString());
    if (BannerAds* b = self.get()) b->_isLoaded = false;
  };
  _bannerView->onPaid += [](const adsdk::AdValue& v) {
    eng::logInfo("Banner view paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
  };
  _bannerView->onImpression += [] { eng::logInfo("Banner view recorded an impression."); };
  _bannerView->onClicked += [] { eng::logInfo("Banner view was clicked."); };
  _bannerView->onOpened += [] { eng::logInfo("Banner view full screen content opened."); };
  _bannerView->onClosed += [] { eng::logInfo("Banner view full screen content closed."); };
}

float BannerAds::ConvertPixelsToDp(float px) {
  float d = dpi();
  // Logs the raw reading, while the result uses the one with the 160 fallback.
  eng::logInfo(adsdk::formatNumber(eng::services().dpi()));
  return px / (d / 160.0f);
}

float BannerAds::ConvertDpToPixel(float dp) { return (dpi() / 160.0f) * dp; }

const char* BannerAds::adState() const {
  if (!_bannerView) return "none";
  switch (_bannerView->state()) {
    case adsdk::AdState::Loading: return "loading";
    // "loaded" covers a view that has its advert while _isLoaded is not set.
    case adsdk::AdState::Loaded: return _isLoaded ? "showing" : "loaded";
    case adsdk::AdState::Failed: return "failed";
    default: return "none";
  }
}

}  // namespace corridors
