#pragma once

namespace eng {
class Canvas;
class GameObject;
}  // namespace eng

#include "game/ads_status.h"

namespace corridors {

// Setting up the advertising side from the scenes' set-up code.
//
//   Menu and Scene set-up: installAds() first, before anything that reaches an
//   advert controller. The menu also calls addMenuBanner() and leaves
//   menuBannerHeight() free at the bottom of its layout; its "Privacy options"
//   button (shown when adsPrivacyOptionsAvailable()) calls showAdsPrivacyOptions().
//   The video's requester hands RewardedAds::ShowRewardedAd what refreshes its hint display.
//
// With ads.enabled = false nothing is created: the consent manager and the interstitial,
// rewarded and banner controllers stay unset and the game runs without adverts.

class BannerAds;

bool adsEnabled();  // ads.enabled
// No rewarded video will come whatever the network does: adverts are off, or the player
// declined them.
bool rewardedVideosRefused();
// A full-screen advert (or the consent form) is over the game right now.
bool fullScreenAdShown();

// First call of a run: the object "Ads", kept across scene loads, with
// MobileConsentManager (test mode and test devices from ads.test_mode and
// ads.test_device_ids), InterstitialAds and RewardedAds. Later calls make the
// copy that the consent manager destroys at once. Registers the `state` key "ads".
void installAds();

// The menu's banner: an object "BannerAds" under `parent` (the scene root if
// null) that loads a banner at the bottom once adverts may be requested and
// the SDK is initialised, and destroys it when the object goes (the menu is
// left). Null, creating nothing, when adverts or ads.banner are off.
BannerAds* addMenuBanner(eng::GameObject* parent = nullptr);
// Canvas units the banner may take at the bottom of `canvas`; 0 when the menu
// shows no banner. Keep buttons above it.
float menuBannerHeight(const eng::Canvas& canvas);

bool adsPrivacyOptionsAvailable();  // adverts on and the consent manager present
// Reopens the consent form; nothing when unavailable.
void showAdsPrivacyOptions();

// The above as the menus and panels read them (whatever ads.enabled says; with it off it
// answers as no adverts would): for the scenes' set-up to hand over.
const AdsStatus& adsStatus();

}  // namespace corridors
