#pragma once
// Our advertising SDK stand-in: consent kept in its own settings table, a
// network behind the AdNetwork edge (simulated, or a fake in tests), and house
// adverts drawn by our own overlay.
//
// Delivery: replies and ad events are queued and handed out in the routine
// phase of a frame, after every update, by a small runner on the overlay
// object. Anything queued during a frame goes out in a later frame; replies the
// network gives while it is polled go out in that same poll, but never in the
// frame of their request. So a handler never runs inside the call that started
// its request, and the frame an event lands in does not depend on the order of
// objects or routines.
//
// Consent: the table "ads_consent" holds "decision" (0 none yet, 1 consented,
// 2 declined) and "required" (the last answer of the consent service, 1 or 0).
// Adverts may be requested once the player consented, or when no decision is
// needed and the player has not declined. Declining turns adverts off: every
// load then fails with an invalid-request error until the player consents
// through the privacy options.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/ad_network.h"
#include "ads/sdk/ads_sdk.h"
#include "engine/ref.h"
#include "engine/settings_store.h"

namespace corridors {

namespace adsdk {

class HouseAdOverlay;
class HouseBannerStrip;

class SimulatedAdsSdk : public AdsSdk, public std::enable_shared_from_this<SimulatedAdsSdk> {
 public:
  SimulatedAdsSdk(std::unique_ptr<AdNetwork> network, std::unique_ptr<eng::SettingsStore> consentStore);
  // The simulated network from the ads.* settings; consent in the table
  // "ads_consent" beside the game's settings.
  static std::shared_ptr<SimulatedAdsSdk> fromConfig();
  static constexpr const char* kConsentTable = "ads_consent";

  void setEventsOnFrameThread(bool on) override { eventsOnFrameThread_ = on; }
  bool eventsOnFrameThread() const override { return eventsOnFrameThread_; }

  void requestConsentInfoUpdate(const ConsentRequestParameters& params, FormHandler done) override;
  void loadAndShowConsentFormIfRequired(FormHandler done) override;
  void showPrivacyOptionsForm(FormHandler done) override;
  ConsentStatus consentStatus() const override;
  bool canRequestAds() const override;

  void initialize(std::function<void(const InitializationStatus&)> done) override;
  bool initialized() const override { return initialized_; }

  std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  void loadInterstitial(const std::string& adUnitId, const AdRequest& request, InterstitialLoadHandler done) override;
  void loadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoadHandler done) override;

  std::string fullScreenShown() const override;

  // The device's identifier as the consent service knows it: 32 upper-case hex digits.
  static std::string hashDeviceId(const std::string& deviceId);

  // For the ad objects and the runner.
  // Queues `fn` for a later frame (the current one while the network is
  // polled), and not before frame `notBefore`.
  void post(std::function<void()> fn, long long notBefore = 0);
  void pump();  // polls the network and hands out what is due
  // The frame time from which pump() has something to do (infinity: nothing pending).
  double nextWork() const;
  void requestLoad(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                   std::function<void(const AdLoadReply&)> done);
  HouseAdOverlay* overlay();
  HouseBannerStrip* bannerStrip();
  AdNetwork& network() { return *network_; }
  eng::SettingsStore& consentStore() { return *store_; }

 private:
  void ensureObjects();
  void showForm(FormHandler done);

  struct Posted {
    long long frame;  // handed out from this frame on
    std::function<void()> fn;
  };
  std::unique_ptr<AdNetwork> network_;
  std::unique_ptr<eng::SettingsStore> store_;
  std::vector<Posted> queue_;
  bool inPump_ = false;
  bool eventsOnFrameThread_ = false;
  bool infoUpdated_ = false;
  bool initialized_ = false;
  bool hadObjects_ = false;
  eng::Ref<HouseAdOverlay> overlay_;
  eng::Ref<HouseBannerStrip> strip_;
};

}  // namespace adsdk

}  // namespace corridors
