#include "ads/sdk/ads_sdk.h"

#include "ads/sdk/simulated_ads_sdk.h"
#include "engine/context_slots.h"

namespace corridors {

namespace adsdk {

namespace {
// On the context: the SDK (and the consent table it holds open) goes with the run's
// slots, before the settings store.
struct SdkSlot {
  std::shared_ptr<AdsSdk> sdk;
};
std::shared_ptr<AdsSdk>& slot() { return eng::contextSlots().get<SdkSlot>().sdk; }
}  // namespace

AdsSdk& sdk() {
  if (!slot()) slot() = SimulatedAdsSdk::fromConfig();
  return *slot();
}

bool hasSdk() { return slot() != nullptr; }

void setSdk(std::shared_ptr<AdsSdk> s) { slot() = std::move(s); }

}  // namespace adsdk

}  // namespace corridors
