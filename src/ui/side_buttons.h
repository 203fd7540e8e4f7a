#pragma once
// The play panel's round buttons on a landscape screen: the fitted canvas shrinks them
// with the screen's height, so they go in two columns down the left and right edges and
// grow back to at least `minimumPixels` (a finger's width). Upright, the row across the
// top is kept as built. Follows the screen as it turns.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"

namespace corridors {

class SideButtons : public eng::ComponentT<SideButtons> {
 public:
  struct Entry {
    eng::Ref<eng::GameObject> button;  // a round button, its "Icon" child and
    eng::Ref<eng::GameObject> shadow;  // the shadow drawn under it
    bool left = true;                  // its column in landscape
    int row = 0;                       // from the top
    eng::Ref<eng::GameObject> holder;  // set: the button stays centred in this box, which
                                       // only grows with it (a corner someone else places)
    void refs(eng::RefVisitor& v) {
      v("button", button);
      v("shadow", shadow);
      v("holder", holder);
    }
  };
  std::vector<Entry> entries;
  float minimumPixels = 0;                           // screen pixels a button keeps at least in landscape
  float margin = 32.0f, gap = 20.0f, size = 112.0f;  // canvas units, as built

  // Every frame: the layout for the canvas's current shape.
  void update() override;
  void refs(eng::RefVisitor& v) { v("entries", entries); }

  // Landscape: the side of a button grown to keep `minimumPixels` at `scale` screen
  // pixels per canvas unit, never under the built size.
  static float landscapeSize(float builtSize, float minimumPixels, float scale);

 private:
  struct Built {
    glm::vec2 anchor, pivot, position, size, shadowPosition, shadowSize, iconSize, holderSize;
  };
  std::vector<Built> built_;
  int shape_ = -1;  // 0 upright, 1 landscape, as last laid out
  float laidSize_ = 0;
};

}  // namespace corridors
