#pragma once
// Keeps the menu's bottom bar above the banner (whose height follows the screen).
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "game/ads_status.h"

namespace corridors {

class MenuChrome : public eng::ComponentT<MenuChrome> {
 public:
  eng::Ref<eng::GameObject> bar;
  float gap = 24;
  const AdsStatus* ads = nullptr;  // the banner's height; none: no banner

  // Every frame (on the menu's canvas).
  void update() override;
  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
