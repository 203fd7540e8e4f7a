/*
 * Simulates an ad network by deciding each outcome when the request is made and holding the reply
 * back until it is due. Requests put a reply with its due time into pending_, and update() hands
 * out those whose time has come, so no callback runs inside the request itself. Consent updates,
 * consent forms and advert loads share one request counter, which makes the flaky mode alternate
 * across all three. nextDue() tells the caller when update() is next worth calling.
 */
#include "ads/sdk/simulated_ad_network.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/config.h"
#include "engine/engine.h"
#include "engine/stable_sort_small.h"

namespace corridors {

namespace adsdk {

SimulatedNetworkOptions SimulatedNetworkOptions::fromConfig() {
  const eng::Config& c = eng::config();
  SimulatedNetworkOptions o;
  const std::string mode = c.getString("ads.network");
  // An unknown mode counts as online, and below, any consent region but "other" requires consent.
  o.mode = mode == "offline" ? Mode::Offline : mode == "flaky" ? Mode::Flaky : Mode::Online;
  o.fill = c.getDouble("ads.fill");
  o.loadSeconds = c.getDouble("ads.load_seconds");
  o.consentRequired = c.getString("ads.consent_region") != "other";
  return o;
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedNetworkOptions options) : options_(options) {
  // Written as a negated comparison because every comparison with NaN is false; "fill < 0" would
  // let NaN through.
  if (!(options_.fill >= 0)) options_.fill = 0;  // NaN too
  options_.fill = std::min(options_.fill, 1.0);
  if (!(options_.loadSeconds >= 0)) options_.loadSeconds = 0;
}

bool SimulatedAdNetwork::requestFails() {
  ++requests_;
  switch (options_.mode) {
    case SimulatedNetworkOptions::Mode::Online: return false;
    case SimulatedNetworkOptions::Mode::Offline: return true;
    case SimulatedNetworkOptions::Mode::Flaky: return requests_ % 2 == 0;  // the first one gets through
  }
  return false;
}

bool SimulatedAdNetwork::loadFilled() {
  // Load n is filled when it brings the filled count up to ceil(n * fill): an even
  // spread, the first load filled whenever fill > 0.
  ++loads_;
  // With fill 0.5 the targets for loads 1 to 4 are 1, 1, 2, 2, so loads 1 and 3 are filled. The
  // small subtraction absorbs rounding: 100 * 0.07 comes out just above 7, and ceil would make it
  // 8.
  auto target = [&](long long n) {
    return static_cast<long long>(std::ceil(static_cast<double>(n) * options_.fill - 1e-9));
  };
  return target(loads_) > target(loads_ - 1);
}

void SimulatedAdNetwork::requestConsentInfo(const ConsentInfoRequest& request,
                                            std::function<void(const ConsentInfoReply&)> done) {
  ConsentInfoReply reply;
  if (requestFails()) {
    reply.error = FormError{kErrorNetwork, "Network error: the consent service could not be reached."};
  } else {
    reply.consentRequired = options_.consentRequired;
    const auto& debug = request.params.debugSettings;
    if (debug && debug->geography != DebugGeography::Disabled) {
      const auto& ids = debug->testDeviceHashedIds;
      // For a listed device the debug geography replaces the configured answer both ways:
      // InsideEea requires consent, any other enabled value lifts it.
      if (std::find(ids.begin(), ids.end(), request.deviceHashedId) != ids.end())
        reply.consentRequired = debug->geography == DebugGeography::InsideEea;
    }
  }
  pending_.push_back({eng::time().time, [done, reply] { done(reply); }});
}

void SimulatedAdNetwork::loadConsentForm(std::function<void(const std::optional<FormError>&)> done) {
  std::optional<FormError> error;
  if (requestFails()) error = FormError{kErrorNetwork, "Network error: the consent form could not be loaded."};
  pending_.push_back({eng::time().time, [done, error] { done(error); }});
}

void SimulatedAdNetwork::loadAd(const AdLoadRequest& request, std::function<void(const AdLoadReply&)> done) {
  AdLoadReply reply;
  if (requestFails()) {
    reply.error = LoadAdError{{kErrorNetwork, "house-ads", "Network error: the ad network could not be reached."}, {}};
  } else if (!loadFilled()) {
    reply.error = LoadAdError{{kErrorNoFill, "house-ads", "No fill: no advert for this request."}, {}};
  } else {
    ++responses_;
    reply.response.responseId = "house-" + std::to_string(responses_);
    switch (request.kind) {
      case AdKind::Banner: reply.response.creative = "corridors-pro-strip"; break;
      case AdKind::Interstitial: reply.response.creative = "corridors-pro-card"; break;
      case AdKind::Rewarded: reply.response.creative = "corridors-pro-video"; break;
    }
    reply.reward = Reward{"Reward", 1};
  }
  pending_.push_back({eng::time().time + options_.loadSeconds, [done, reply] { done(reply); }});
}

void SimulatedAdNetwork::update(double now) {
  // Earliest due first (request order among equals); a reply may start a new request.
  // A few replies at most: split and sort by hand (the library's stable algorithms cost the
  // page several kilobytes).
  std::vector<Pending> due, later;
  // The due replies leave pending_ before any is delivered, because a reply may push a new request
  // onto pending_ and would upset a loop over it. Such a request waits for the next update(), even
  // with no delay.
  for (Pending& p : pending_) (p.due > now + 1e-9 ? later : due).push_back(std::move(p));
  pending_ = std::move(later);
  eng::stableSortSmall(due, [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (auto& p : due) p.deliver();
}

double SimulatedAdNetwork::nextDue() const {
  double next = std::numeric_limits<double>::infinity();
  // With nothing pending the result stays infinity.
  for (const Pending& p : pending_) next = std::min(next, p.due);
  return next;
}

}  // namespace adsdk

}  // namespace corridors
