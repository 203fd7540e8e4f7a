#pragma once
// Fades panels in (and scales their card up) whenever they are shown. It sits on the
// canvas, which is always active, and keeps hidden panels in their starting look, so a
// panel shown at any point of a frame first appears transparent, never at full
// strength for a frame before its fade begins. Input is never held up.
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace corridors {

class PanelFader : public eng::ComponentT<PanelFader> {
 public:
  struct Entry {
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::GameObject> card;  // scaled in (may be the panel itself, or unset)
    void refs(eng::RefVisitor& v);
  };
  std::vector<Entry> entries;
  float duration = 0.2f;
  float startScale = 0.92f;
  // Whether a panel already shown when the fader first looks fades in too (a scene's
  // opening panel) or stands as it is.
  bool fadeShownAtStart = false;

  // Every frame (the canvas is always active): follow each panel's shown state.
  void update() override;
  void refs(eng::RefVisitor& v);

 private:
  enum class Phase { Unknown, Hidden, Fading, Shown };
  struct State {
    Phase phase = Phase::Unknown;
    float t = 0;
    bool captured = false;
    std::vector<std::pair<eng::Ref<eng::UIImage>, glm::vec4>> images;
    std::vector<std::pair<eng::Ref<eng::UIText>, glm::vec4>> texts;
    glm::vec3 cardScale{1};
  };
  void capture(const Entry& e, State& s) const;
  void apply(const Entry& e, State& s, float k) const;
  std::vector<State> states_;
};

}  // namespace corridors
