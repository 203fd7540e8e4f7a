#pragma once
// The stand-in's full-screen screens, on a canvas above everything the game
// draws: the consent dialog, the house interstitial and the house rewarded
// video. One shows at a time; while one shows, the game gets no touches or keys
// and no UI below the overlay reacts.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class GameObject;
class UIText;
class RectTransform;
}  // namespace eng

namespace corridors {

namespace adsdk {

class HouseAdOverlay : public eng::ComponentT<HouseAdOverlay> {
 public:
  static constexpr int kSortOrder = 1000;
  static constexpr float kCloseDelaySeconds = 3.0f;  // the interstitial's close button appears after this
  // Length of the house video. Fixed, like a real creative's: it is what the
  // player watches, not how long the network takes to deliver it.
  static constexpr float kVideoSeconds = 5.0f;

  enum class Screen { None, Consent, Interstitial, Rewarded };

  // The overlay object ("AdsOverlay", kept across scene loads) with its three screens, hidden.
  static HouseAdOverlay* create();

  Screen screen() const { return screen_; }
  const char* screenName() const;  // "none", "consent", "interstitial", "rewarded"

  // Each returns false (showing nothing) while another screen is up.
  bool showConsent(std::function<void(bool consented)> decided);
  bool showInterstitial(std::function<void()> clicked, std::function<void()> closed);
  // `earned` once the video has played to the end; closing earlier earns nothing.
  bool showRewarded(std::function<void()> clicked, std::function<void()> earned, std::function<void()> closed);

  // Every frame (update phase): the close button's delay, the video's countdown.
  void update() override;

 private:
  void build();
  bool open(Screen s);
  void close();
  void onCloseButton();
  void refreshTimers();

  Screen screen_ = Screen::None;
  float elapsed_ = 0;
  bool earned_ = false;
  int previousBlock_ = 0;
  std::function<void(bool)> decided_;
  std::function<void()> clicked_, earned_cb_, closed_;

  eng::Ref<eng::GameObject> consent_, interstitial_, rewarded_;
  eng::Ref<eng::GameObject> interstitialClose_, interstitialTimer_;
  eng::Ref<eng::UIText> interstitialTimerText_;
  eng::Ref<eng::UIText> countdown_;
  eng::Ref<eng::RectTransform> progressFill_, videoRunner_;
};

}  // namespace adsdk

}  // namespace corridors
