#pragma once
// The promotion button: shows the loaded promotion pictures one after another, moving
// on every 2.5 seconds, and opens the link of the entry it shows (or the default
// promotion page, promo.default_page, while it shows none). The rotation is static, so
// it goes on where it stopped when the menu opens again.
#include <nlohmann/json.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
#include "engine/ui/widgets.h"

namespace corridors {

class ButtonAds : public eng::ComponentT<ButtonAds> {
 public:
  static constexpr float kSecondsPerEntry = 2.5f;

  eng::Ref<eng::Button> uibutton;  // the sprite of its object's image shows the entry

  // The rotation, on the context: it outlives the menu.
  struct Statics {
    int index = 0;
    float time = 0;
    ButtonAds* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::index> index{};  // entry shown, 1 to 3; 0 for none
  static constexpr eng::SlotField<&Statics::time> time{};    // frame time since the entry changed or the rotation reset
  static constexpr eng::SlotField<&Statics::instance> instance{};  // the last button that started

  // Start phase, before the first update: becomes the recorded button and moves on one entry.
  void start() override;
  // Every frame: moves on once more than 2.5 s have passed.
  void update() override;
  // When the object is swept.
  void onDestroy() override;
  void refs(eng::RefVisitor& v) { v("uibutton", uibutton); }

  // Next entry (1, 2, 3, 1, ...); an entry without picture resets the rotation to 0.
  // Does nothing, and keeps `time`, until the feed has arrived.
  void setNewAds();
  // The press: the shown entry's link when it is an http(s) address, else the default page.
  void ButtonMoreGamePress();
};

// A "ButtonAds" object under parent (the scene root if null): a 144 x 144 button in
// the lower right corner showing the "More games" placeholder until a picture arrives,
// its press bound to ButtonMoreGamePress. Place it by its RectTransform.
ButtonAds* buildPromoButton(eng::GameObject* parent);

// Adds a "MyAds" object at the scene root with Link taken from the settings, as a
// scene holds one: the first survives scene loads, later ones destroy themselves at
// their start. Also registers the `promo` state key, and has the first picture of the
// run shown at once on the button.
void ensureMyAds();

// `promo` of the state report: {"index", "loaded", "entries": [{"name", "link", "image", "loaded"}]}.
nlohmann::json promoState();

}  // namespace corridors
