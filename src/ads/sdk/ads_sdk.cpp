#include "ads/sdk/ads_sdk.h"

#include "ads/sdk/simulated_ads_sdk.h"

namespace adsdk {

namespace {
std::shared_ptr<AdsSdk>& slot() {
  static std::shared_ptr<AdsSdk> s;
  return s;
}
}  // namespace

AdsSdk& sdk() {
  if (!slot()) slot() = SimulatedAdsSdk::fromConfig();
  return *slot();
}

bool hasSdk() { return slot() != nullptr; }

void setSdk(std::shared_ptr<AdsSdk> s) { slot() = std::move(s); }

}  // namespace adsdk
