/*
 * Connects the advert controllers to the scenes and answers the game's questions about adverts.
 * installAds puts the consent manager and both full-screen controllers on one object, while the
 * menu's banner gets an object of its own, with a helper that polls the SDK until a request is
 * allowed. The menus and panels reach the same functions through a stateless AdsStatus object that
 * only forwards. Settings are read afresh at each call, so nothing here caches whether adverts are
 * on.
 */
#include "ads/ads_setup.h"

#include <nlohmann/json.hpp>

#include "ads/banner_ads.h"
#include "ads/interstitial_ads.h"
#include "ads/mobile_consent_manager.h"
#include "ads/rewarded_ads.h"
#include "ads/sdk/ads_sdk.h"
#include "engine/config.h"
#include "engine/game_object.h"
#include "engine/state_report.h"
#include "engine/ui/rect_transform.h"

namespace corridors {

namespace {

// Loads the menu's banner once adverts may be requested; takes it down with the menu.
class MenuBanner : public eng::ComponentT<MenuBanner> {
 public:
  // Every frame until the banner was asked for.
  void update() override {
    // Latches after the first request, so a menu asks for its banner once; a failed load is not
    // retried from here.
    if (requested_) return;
    adsdk::AdsSdk& sdk = adsdk::sdk();
    if (!sdk.canRequestAds() || !sdk.initialized()) return;
    if (BannerAds* b = gameObject()->getComponent<BannerAds>()) {
      requested_ = true;
      b->LoadAd();
    }
  }
  // Destroyed (the menu is left).
  void onDestroy() override {
    // BannerAds::onDestroy leaves its view as it is, so this call is what destroys the banner
    // along with the menu.
    if (BannerAds* b = gameObject()->getComponent<BannerAds>()) b->DestroyBannerView();
  }

 private:
  bool requested_ = false;
};

// Splits at commas and drops empty pieces: "a,,b" gives "a" and "b", and an empty text gives an
// empty list. Spaces are kept as part of an id.
std::vector<std::string> splitIds(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string id = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!id.empty()) out.push_back(id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

nlohmann::json adsState() {
  if (!adsEnabled()) return {{"enabled", false}};
  adsdk::AdsSdk& sdk = adsdk::sdk();
  return {
      {"enabled", true},
      {"consent", adsdk::consentStatusName(sdk.consentStatus())},
      {"canRequestAds", sdk.canRequestAds()},
      {"initialized", sdk.initialized()},
      {"fullScreen", sdk.fullScreenShown()},
      {"banner", BannerAds::instance ? BannerAds::instance->adState() : "none"},
      {"interstitial", InterstitialAds::instance ? InterstitialAds::instance->adState() : "none"},
      {"rewarded", RewardedAds::instance ? RewardedAds::instance->adState() : "none"},
  };
}

}  // namespace

bool adsEnabled() { return eng::config().getBool("ads.enabled"); }

// Answers no while no SDK exists, since nothing has been decided by then.
bool rewardedVideosRefused() {
  if (!adsEnabled()) return true;
  if (!adsdk::hasSdk()) return false;
  const adsdk::AdsSdk& sdk = adsdk::sdk();
  // A decision that still forbids requests is a refusal; no decision yet is not.
  return sdk.consentStatus() == adsdk::ConsentStatus::Obtained && !sdk.canRequestAds();
}

bool fullScreenAdShown() { return adsdk::hasSdk() && adsdk::sdk().fullScreenShown() != "none"; }

void installAds() {
  // Registered before the enabled check, so the report still has its "ads" entry when adverts are
  // off.
  eng::addStateProvider("ads", adsState);
  if (!adsEnabled()) return;
  eng::GameObject* obj = eng::GameObject::create("Ads");
  auto* consent = obj->addComponent<MobileConsentManager>();
  // BannerAds::awake and InterstitialAds::start read this flag to choose their unit id, so it must
  // be set before they run.
  consent->m_isTestMode = eng::config().getBool("ads.test_mode");
  consent->testDeviceIds = splitIds(eng::config().getString("ads.test_device_ids"));
  consent->interstitial = eng::Ref<InterstitialAds>(obj->addComponent<InterstitialAds>());
  consent->rewarded = eng::Ref<RewardedAds>(obj->addComponent<RewardedAds>());
}

BannerAds* addMenuBanner(eng::GameObject* parent) {
  if (!adsEnabled() || !eng::config().getBool("ads.banner")) return nullptr;
  eng::GameObject* obj = eng::GameObject::create("BannerAds", parent);
  auto* banner = obj->addComponent<BannerAds>();
  // Shares the banner's object because it finds its BannerAds through that object.
  obj->addComponent<MenuBanner>();
  return banner;
}

// Goes from dp to screen pixels to canvas units: 50 dp at 320 dots per inch is 100 pixels, which
// at a canvas scale of 2 is 50 units. A scale of zero or less counts as 1.
float menuBannerHeight(const eng::Canvas& canvas) {
  if (!adsEnabled() || !eng::config().getBool("ads.banner")) return 0.0f;
  float scale = canvas.scale();
  return BannerAds::ConvertDpToPixel(static_cast<float>(adsdk::AdSize::banner().height)) / (scale > 0 ? scale : 1.0f);
}

bool adsPrivacyOptionsAvailable() { return adsEnabled() && MobileConsentManager::instance; }

void showAdsPrivacyOptions() {
  if (adsPrivacyOptionsAvailable()) MobileConsentManager::instance->ShowPrivacyOptions();
}

namespace {
// No state of its own: each answer is the run's adverts as they stand.
class RunAdsStatus final : public AdsStatus {
 public:
  bool fullScreenAdShown() const override { return corridors::fullScreenAdShown(); }
  float bannerHeight(const eng::Canvas& canvas) const override { return menuBannerHeight(canvas); }
  bool privacyOptionsAvailable() const override { return adsPrivacyOptionsAvailable(); }
  void showPrivacyOptions() const override { showAdsPrivacyOptions(); }
  // The result is ignored: if no advert is ready, ShowAd has at most started a load that a later
  // opening can use.
  void menuOpened() const override {
    if (InterstitialAds* ads = InterstitialAds::instance) ads->ShowAd();
  }
};
const RunAdsStatus kRunAdsStatus{};
}  // namespace

const AdsStatus& adsStatus() { return kRunAdsStatus; }

}  // namespace corridors
