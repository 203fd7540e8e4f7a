#pragma once
// The edge between our SDK stand-in and the network it asks: consent
// information, the consent form and advert loads. The simulated network answers from the config;
// tests put a fake in its place. Replies may come at any later time (from
// update()) or at once; the SDK hands them to the game on a later frame.
#include <functional>
#include <optional>
#include <string>

#include "ads/sdk/ad_types.h"

namespace corridors {

namespace adsdk {

struct ConsentInfoRequest {
  ConsentRequestParameters params;
  std::string deviceHashedId;  // 32 upper-case hex digits
};

struct ConsentInfoReply {
  std::optional<FormError> error;
  bool consentRequired = false;  // the player must decide before adverts may be requested
};

struct AdLoadRequest {
  AdKind kind = AdKind::Interstitial;
  std::string adUnitId;
  AdRequest request;
};

struct AdLoadReply {
  std::optional<LoadAdError> error;  // set: nothing was loaded
  ResponseInfo response;
  AdValue value;
  Reward reward;                  // rewarded adverts only
  double lifetimeSeconds = 3600;  // frame time after which the advert can no longer be shown
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void requestConsentInfo(const ConsentInfoRequest& request,
                                  std::function<void(const ConsentInfoReply&)> done) = 0;
  // The consent form's content, fetched each time a form is to be shown.
  virtual void loadConsentForm(std::function<void(const std::optional<FormError>&)> done) = 0;
  virtual void loadAd(const AdLoadRequest& request, std::function<void(const AdLoadReply&)> done) = 0;
  // Once per frame with the frame time (seconds since the run began).
  virtual void update(double now) = 0;
  // The frame time from which update() has a reply to deliver (infinity: none pending);
  // a network that cannot say is due at every frame.
  virtual double nextDue() const { return 0; }
};

}  // namespace adsdk

}  // namespace corridors
