#pragma once
// Our house ad network, simulated on frame time. Its behaviour comes from the
// config (ads.network, ads.fill, ads.load_seconds, ads.consent_region):
// - online: every request is answered; offline: every request fails, the
//   consent information update and the consent form too; flaky: every second
//   request fails (the first gets through).
// - fill: the share of advert loads that get an advert; the others fail with
//   a no-fill error. Spread evenly and the same on every run (1, 0.5, 0.25...).
// - advert loads answer after load_seconds of frame time; consent replies and
//   forms at the next update.
// - consent region eea: the player must decide; other: no decision needed. The
//   debug geography of a consent request counts only for a listed test device.
#include <functional>
#include <vector>

#include "ads/sdk/ad_network.h"

namespace corridors {

namespace adsdk {

struct SimulatedNetworkOptions {
  enum class Mode { Online, Offline, Flaky };
  Mode mode = Mode::Online;
  double fill = 1.0;
  double loadSeconds = 1.0;
  bool consentRequired = true;
  static SimulatedNetworkOptions fromConfig();
};

class SimulatedAdNetwork : public AdNetwork {
 public:
  explicit SimulatedAdNetwork(SimulatedNetworkOptions options);

  void requestConsentInfo(const ConsentInfoRequest& request,
                          std::function<void(const ConsentInfoReply&)> done) override;
  void loadConsentForm(std::function<void(const std::optional<FormError>&)> done) override;
  void loadAd(const AdLoadRequest& request, std::function<void(const AdLoadReply&)> done) override;
  void update(double now) override;
  double nextDue() const override;

  const SimulatedNetworkOptions& options() const { return options_; }

 private:
  bool requestFails();  // counts the request
  bool loadFilled();    // counts the load
  struct Pending {
    double due;
    std::function<void()> deliver;
  };
  SimulatedNetworkOptions options_;
  std::vector<Pending> pending_;
  long long requests_ = 0;
  long long loads_ = 0;
  long long responses_ = 0;
};

}  // namespace adsdk

}  // namespace corridors
