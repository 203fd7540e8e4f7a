#pragma once
// Keeps the guide panel from showing through what lies over it: while one of `covers`
// (the video offer, win and pause panels) or a full-screen advert is shown, the guide is
// not drawn. It stays shown in every other sense (the `panels` state, the guide flag).
#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"
#include "game/ads_status.h"

namespace corridors {

class GuideCover : public eng::ComponentT<GuideCover> {
 public:
  eng::Ref<eng::UIGroup> guide;  // on the guide panel
  std::vector<eng::Ref<eng::GameObject>> covers;
  const AdsStatus* ads = nullptr;  // a full-screen advert covers it too

  bool covered() const;

  // Every frame, on an always active object: follows the covers.
  void update() override;
  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
