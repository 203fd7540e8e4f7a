#pragma once
// The banner's place on the screen: a strip of a given size in density-
// independent pixels at the bottom (or top) of the screen, above the game's UI
// and below the full-screen overlay, showing our house banner creative.
#include <functional>

#include "ads/sdk/ad_types.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace corridors {

namespace adsdk {

class HouseBannerStrip : public eng::ComponentT<HouseBannerStrip> {
 public:
  static constexpr int kSortOrder = 500;

  // The strip's object ("AdsBanner", kept across scene loads), hidden.
  static HouseBannerStrip* create();

  // Shows the strip for one banner view; `owner` tells whose it is, so a
  // replaced view cannot hide its successor's strip.
  void show(const void* owner, AdSize size, AdPosition position, std::function<void()> clicked);
  void hide(const void* owner);
  bool shown() const;
  const void* owner() const { return owner_; }

  // Screen pixels per density-independent pixel (a dpi of 0 counts as 160).
  static float pixelsPerDp();

  // Every frame (update phase): follows the screen's size and density.
  void update() override;

 private:
  void build();
  void layout();
  const void* owner_ = nullptr;
  AdSize size_;
  AdPosition position_ = AdPosition::Bottom;
  std::function<void()> clicked_;
  eng::Ref<eng::GameObject> strip_;
};

}  // namespace adsdk

}  // namespace corridors
