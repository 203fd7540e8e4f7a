#pragma once
// The cross-promotion loader: downloads the promotion feed once per run, then each
// entry's picture, side by side. Every field is static (on the context), shared by all
// copies and kept for the whole run; one copy lives on an object kept across scene loads.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/http.h"
#include "engine/render/texture.h"
#include "engine/routine.h"

namespace corridors {

class MyAds : public eng::ComponentT<MyAds> {
 public:
  using HandleCompleted = std::function<void()>;
  static constexpr int kMaxEntries = 3;  // room in the table, sprites and flags; later entries are ignored

  // Limits of the downloads: the feed up to 64 KiB, a picture up to 4 MiB and
  // 2048 x 2048; connect 5 s, whole request 15 s. Larger or slower ones fail.
  // Pictures are halved while decoding until no side exceeds 512.
  static eng::HttpOptions defaultImageOptions();

  // What the statics below name, on the context.
  struct Statics {
    MyAds* instance = nullptr;
    std::string Link;
    std::optional<std::string> STR_LOAD;
    bool isLoadText = false;
    int MAX_ADS = 0;
    std::array<std::array<std::string, 3>, kMaxEntries> AdsInfoArray{};
    std::array<bool, kMaxEntries> isLoad{};
    std::shared_ptr<eng::Sprite> sprite1, sprite2, sprite3;
    bool isFistTime = false;
    HandleCompleted onCompleted;
    std::function<void(int entry)> onFirstImage;
    eng::HttpOptions textOptions = eng::HttpOptions::forKind(eng::HttpKind::Text);
    eng::HttpOptions imageOptions = defaultImageOptions();
  };
  static constexpr eng::SlotField<&Statics::instance>
      instance{};                                          // the first copy started; cleared only if its object goes
  static constexpr eng::SlotField<&Statics::Link> Link{};  // feed base address ending in "&PLATFORM="; empty: no feed
  static constexpr eng::SlotField<&Statics::STR_LOAD> STR_LOAD{};      // the feed text; none after a failed download
  static constexpr eng::SlotField<&Statics::isLoadText> isLoadText{};  // the feed download has finished (well or not)
  static constexpr eng::SlotField<&Statics::MAX_ADS> MAX_ADS{};        // entries parsed, 0 to kMaxEntries
  static constexpr eng::SlotField<&Statics::AdsInfoArray> AdsInfoArray{};  // name, link, image address
  static constexpr eng::SlotField<&Statics::isLoad> isLoad{};              // picture of entry r + 1 is in its sprite
  static constexpr eng::SlotField<&Statics::sprite1> sprite1{};
  static constexpr eng::SlotField<&Statics::sprite2> sprite2{};
  static constexpr eng::SlotField<&Statics::sprite3> sprite3{};
  static constexpr eng::SlotField<&Statics::isFistTime> isFistTime{};    // the first picture of the run has arrived
  static constexpr eng::SlotField<&Statics::onCompleted> onCompleted{};  // completion of the running feed download
  // The first picture of the run has arrived, for that entry (1 to 3). The promotion
  // button sits above its loader and sets this (ensureMyAds) to show it at once.
  static constexpr eng::SlotField<&Statics::onFirstImage> onFirstImage{};
  static constexpr eng::SlotField<&Statics::textOptions> textOptions{};
  static constexpr eng::SlotField<&Statics::imageOptions> imageOptions{};

  // Start phase, before the first update: the first copy keeps itself (and its object)
  // for the run, a later copy destroys its object at once; either asks for the feed
  // while it has not arrived.
  void start() override;
  // When the object is swept (only at shutdown for the kept copy).
  void onDestroy() override;

  static void GetADS();  // the feed at Link + "ANDROID"; nothing when Link is empty
  static void GetHTML(const std::string& uri, HandleCompleted c);
  static eng::Routine LoadPage(std::string url, HandleCompleted onCompleted);
  static void OnLoadDone();  // parses the feed and asks for the pictures
  static void LoadImage();   // one download per entry whose picture is missing
  static eng::Routine LoadImage(std::string imageUrl, int _index);

  // sprite1..sprite3 by entry number 1..3; null for any other number.
  static std::shared_ptr<eng::Sprite>* spriteSlot(int entry);
};

// The feed's base address from the settings promo.link and promo.game.
std::string promoLinkFromConfig();

}  // namespace corridors
