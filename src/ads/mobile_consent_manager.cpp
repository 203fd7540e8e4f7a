/*
 * Carries the player's consent through a chain of SDK callbacks that ends in the first advert
 * loads. start() picks the debug settings, and both paths meet in RequestConsentInfo; its reply
 * leads to the form, the form's reply to InitializeAds, and that reply to DeplayLoadAds. An error
 * in the consent update or the first form ends the chain. ShowPrivacyOptions is the second way
 * into InitializeAds, and adsStarted_ keeps the two from both starting adverts.
 */
#include "ads/mobile_consent_manager.h"

#include "ads/interstitial_ads.h"
#include "ads/rewarded_ads.h"
#include "ads/sdk/ads_sdk.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace corridors {

void MobileConsentManager::awake() {
  if (instance && instance != this) {
    // Marks the copy so that its start(), if it still runs, does not ask for consent a second
    // time.
    copy_ = true;
    eng::destroy(gameObject());
  } else {
    gameObject()->dontDestroyOnLoad();
    instance = this;
  }
  adsdk::sdk().setEventsOnFrameThread(true);
}

void MobileConsentManager::start() {
  if (copy_) return;
  if (m_isTestMode)
    CheckAndShowConsent_Test();
  else
    CheckAndShowConsent_Real();
}

void MobileConsentManager::onDestroy() {
  // A copy being destroyed must leave the kept manager's registration alone.
  if (instance == this) instance = nullptr;
}

void MobileConsentManager::CheckAndShowConsent_Test() {
  eng::logInfo("Device ID:" + eng::services().deviceId());
  adsdk::ConsentDebugSettings debug;
  debug.geography = adsdk::DebugGeography::InsideEea;
  debug.testDeviceHashedIds = testDeviceIds;
  RequestConsentInfo(debug);
}

void MobileConsentManager::CheckAndShowConsent_Real() { RequestConsentInfo(std::nullopt); }

void MobileConsentManager::RequestConsentInfo(const std::optional<adsdk::ConsentDebugSettings>& debug) {
  adsdk::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.debugSettings = debug;
  adsdk::sdk().setEventsOnFrameThread(true);
  // The reply comes on a later frame, when this manager may be gone, so handlers hold a Ref and
  // test it.
  eng::Ref<MobileConsentManager> self(this);
  adsdk::sdk().requestConsentInfoUpdate(request, [self](const std::optional<adsdk::FormError>& error) {
    if (MobileConsentManager* m = self.get()) m->OnConsentInfoUpdated(error);
  });
}

void MobileConsentManager::OnConsentInfoUpdated(const std::optional<adsdk::FormError>& consentError) {
  if (consentError) {
    eng::logInfo("Consent Handle the error.");
    eng::logError(" Consent Error:" + consentError->message);
    return;
  }
  eng::Ref<MobileConsentManager> self(this);
  adsdk::sdk().loadAndShowConsentFormIfRequired([self](const std::optional<adsdk::FormError>& formError) {
    if (MobileConsentManager* m = self.get()) m->OnFirstConsentForm(formError);
  });
}

void MobileConsentManager::OnFirstConsentForm(const std::optional<adsdk::FormError>& formError) {
  if (formError) {
    eng::logError("Consent gathering failed" + formError->message);
    return;
  }
  // Not waited for: the decision below is taken on the consent as it stands now.
  adsdk::sdk().loadAndShowConsentFormIfRequired([](const std::optional<adsdk::FormError>& secondError) {
    if (secondError) eng::logError(secondError->message);
  });
  // On a refusal adsStarted_ stays false, which lets ShowPrivacyOptions start adverts later in the
  // run.
  if (!adsdk::sdk().canRequestAds()) return;
  InitializeAds();
}

void MobileConsentManager::InitializeAds() {
  // Set before the SDK answers, so a privacy form closed during initialisation does not initialise
  // again.
  adsStarted_ = true;
  eng::logInfo("Ads Consent Check OK CanRequestAds");
  eng::Ref<MobileConsentManager> self(this);
  adsdk::sdk().initialize([self](const adsdk::InitializationStatus&) {
    MobileConsentManager* m = self.get();
    if (!m) return;
    eng::logInfo("Ads Consent Check OK");
    m->startRoutine(m->DeplayLoadAds());
  });
}

eng::Routine MobileConsentManager::DeplayLoadAds() {
  co_await eng::EndOfFrame{};
  // Either controller may be absent; the other still gets its load.
  if (InterstitialAds* ads = interstitial.get()) ads->LoadInterstitialAd();
  if (RewardedAds* ads = rewarded.get()) ads->LoadRewardedAd();
}

void MobileConsentManager::ShowPrivacyOptions() {
  eng::Ref<MobileConsentManager> self(this);
  adsdk::sdk().showPrivacyOptionsForm([self](const std::optional<adsdk::FormError>& formError) {
    MobileConsentManager* m = self.get();
    if (!m) return;
    if (formError) {
      eng::logError(formError->message);
      return;
    }
    if (!m->adsStarted_ && adsdk::sdk().canRequestAds()) m->InitializeAds();
  });
}

}  // namespace corridors
