#pragma once
// UI pointer events (hit testing topmost first; a press that begins and ends on the same
// button clicks it) and the UI draw list.
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ref.h"
#include "engine/render/render_frame.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_focus.h"

namespace eng {

class Input;
class World;
class GameObject;
class Canvas;
class Button;
class PointerArea;

class UiSystem {
 public:
  void processPointers(Input& input);
  void gather(World& world, glm::ivec2 screen, RenderFrame& out);

  // The topmost UI object under a screen point that takes pointer events, or null.
  GameObject* hitTest(glm::vec2 screenPoint);
  // Shown canvases, bottom first.
  std::vector<Canvas*> canvases();
  // Blocks every pointer event below this sort order (a full-screen advert above the game).
  int blockBelowSortOrder = -1000000;
  // The button a controller or the keyboard presses; its ring is drawn over everything.
  UiFocus focus;
  // The text field that takes typing (engine/ui/text_field.h), or none.
  Ref<GameObject> textFocus;

 private:
  struct Press {
    Ref<GameObject> target;  // the object holding the Button or PointerArea
  };
  void collectCanvases(std::vector<Canvas*>& out);
  void emitFocusRing(RenderFrame& out, GameObject* focused);
  std::map<int, Press> presses_;
  std::vector<Canvas*> canvasScratch_;
  std::vector<GlyphQuad> glyphScratch_;
};

}  // namespace eng
