#pragma once
// The advertising SDK as the game's advert controllers see it: consent, start-up,
// a banner view, interstitial and rewarded adverts. This is the whole surface the
// controllers touch; our simulated SDK (house adverts over a simulated network)
// implements it, and a binding to a phone's advertising SDK would implement it
// instead without any change to the controllers.
//
// Every completion handler and every ad event is called on the thread that runs
// the frames, never from inside the call that started the request.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/sdk/ad_types.h"

namespace corridors {

namespace adsdk {

// A banner view: shows itself at its position once it has loaded an advert.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void destroy() = 0;  // off the screen; the view is not used again
  virtual std::optional<ResponseInfo> responseInfo() const = 0;
  virtual AdState state() const = 0;

  AdEvent<> onLoaded;
  AdEvent<const LoadAdError&> onLoadFailed;
  AdEvent<const AdValue&> onPaid;
  AdEvent<> onImpression;
  AdEvent<> onClicked;
  AdEvent<> onOpened;  // full-screen content opened
  AdEvent<> onClosed;  // full-screen content closed
};

// The events shared by interstitial and rewarded adverts.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool canShowAd() const = 0;  // loaded, not yet shown, not expired
  virtual void destroy() = 0;          // resources released; not used again
  virtual std::optional<ResponseInfo> responseInfo() const = 0;
  virtual bool showing() const = 0;

  AdEvent<const AdValue&> onPaid;
  AdEvent<> onImpression;
  AdEvent<> onClicked;
  AdEvent<> onOpened;
  AdEvent<> onClosed;
  AdEvent<const AdError&> onFailedToOpen;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // `earned` is called when the player has earned the reward (watched to the end).
  virtual void show(std::function<void(const Reward&)> earned) = 0;
};

using FormHandler = std::function<void(const std::optional<FormError>&)>;
using InterstitialLoadHandler = std::function<void(std::shared_ptr<InterstitialAd>, const std::optional<LoadAdError>&)>;
using RewardedLoadHandler = std::function<void(std::shared_ptr<RewardedAd>, const std::optional<LoadAdError>&)>;

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  // Ad events on the frame loop's thread (the stand-in has no other thread; the
  // flag is kept so a real binding can honour it).
  virtual void setEventsOnFrameThread(bool on) = 0;
  virtual bool eventsOnFrameThread() const = 0;

  // Consent: update the consent information (the handler gets an error or none),
  // show the form when the player still has to decide, reopen it on request.
  virtual void requestConsentInfoUpdate(const ConsentRequestParameters& params, FormHandler done) = 0;
  virtual void loadAndShowConsentFormIfRequired(FormHandler done) = 0;
  virtual void showPrivacyOptionsForm(FormHandler done) = 0;
  virtual ConsentStatus consentStatus() const = 0;
  virtual bool canRequestAds() const = 0;

  virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
  virtual bool initialized() const = 0;

  virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                InterstitialLoadHandler done) = 0;
  virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoadHandler done) = 0;

  // What the player sees right now, for the `state` report: "none", "consent",
  // "interstitial" or "rewarded".
  virtual std::string fullScreenShown() const = 0;
};

// The SDK of this run (on the context). Made on first use from the config (the
// simulated SDK with the ads.* settings), unless one was set.
AdsSdk& sdk();
bool hasSdk();
// Null drops the current one (the next sdk() makes a fresh one from the config).
void setSdk(std::shared_ptr<AdsSdk> s);

}  // namespace adsdk

}  // namespace corridors
