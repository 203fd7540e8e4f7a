#pragma once
// The consent flow of the ads SDK, once per run, and the start of adverts when
// the player's consent allows them: initialise the SDK, then at the end of that
// frame the first interstitial and rewarded loads. Lives on an object kept
// across scene loads; a later copy destroys its own object.
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/ad_types.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace corridors {

class InterstitialAds;
class RewardedAds;

class MobileConsentManager : public eng::ComponentT<MobileConsentManager> {
 public:
  // The first manager created; later copies never replace it. Cleared only when
  // that manager's object goes (the end of the run, or a test's fresh engine).
  struct Statics {  // on the context
    MobileConsentManager* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  // Test consent path (debug geography, test devices) and test unit ids in the
  // advert controllers.
  bool m_isTestMode = false;
  // Hashed ids (32 upper-case hex digits) of the test devices, in order.
  std::vector<std::string> testDeviceIds;
  // The controllers its consent starts (handed over by installAds, on the same object).
  eng::Ref<InterstitialAds> interstitial;
  eng::Ref<RewardedAds> rewarded;

  // Creation: the first keeps itself across loads and becomes the instance, a
  // copy destroys its object; both ask for events on the frame loop's thread.
  void awake() override;
  // Start (first frame after creation): the test or the real consent path.
  void start() override;
  void onDestroy() override;

  // The menu's "Privacy options": reopens the consent form. If the player now
  // allows adverts and they were not started in this run, starts them as the
  // consent flow does.
  void ShowPrivacyOptions();

 private:
  void CheckAndShowConsent_Test();
  void CheckAndShowConsent_Real();
  void RequestConsentInfo(const std::optional<adsdk::ConsentDebugSettings>& debug);
  void OnConsentInfoUpdated(const std::optional<adsdk::FormError>& consentError);
  void OnFirstConsentForm(const std::optional<adsdk::FormError>& formError);
  void InitializeAds();
  eng::Routine DeplayLoadAds();

  bool copy_ = false;
  bool adsStarted_ = false;
};

}  // namespace corridors
