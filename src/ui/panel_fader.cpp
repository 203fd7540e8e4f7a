/*
 * Watches the active flag of each entry's panel and turns a change from hidden to shown into a
 * fade of its images and texts, with the card growing alongside. The first look at a panel
 * captures its colours and card scale, and each step of a fade is worked out from those, so
 * repeated fades don't drift. A hidden panel is set to strength 0 once and then left alone until
 * it is active again.
 */
#include "ui/panel_fader.h"

#include <algorithm>
#include <functional>

#include "engine/clone_map.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref_visitor.h"
#include "engine/ui/widgets.h"

namespace corridors {

namespace {

void walk(eng::GameObject* o, const std::function<void(eng::GameObject*)>& f) {
  f(o);
  for (eng::Transform* t : o->transform().children()) walk(t->gameObject(), f);
}

}  // namespace

void PanelFader::update() {
  if (states_.size() != entries.size()) states_.assign(entries.size(), State{});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    eng::GameObject* panel = entries[i].panel.get();
    if (!panel) continue;
    State& s = states_[i];
    if (!s.captured) capture(entries[i], s);
    if (!panel->activeSelf()) {
      // Unknown also lands here, so a panel hidden from the start gets its transparent look on the
      // first update.
      if (s.phase != Phase::Hidden) apply(entries[i], s, 0.0f);
      s.phase = Phase::Hidden;
      continue;
    }
    if (s.phase == Phase::Hidden) {
      s.phase = Phase::Fading;
      s.t = 0;
    }
    if (s.phase == Phase::Fading) {
      s.t += eng::time().deltaTime;
      const float k = duration > 0 ? std::min(s.t / duration, 1.0f) : 1.0f;
      // Eases out: halfway through, k = 0.5 gives 1 - 0.25 = 0.75, and with the default startScale
      // the card stands at 0.98.
      apply(entries[i], s, 1.0f - (1.0f - k) * (1.0f - k));
      if (k >= 1.0f) s.phase = Phase::Shown;
    }
  }
}

void PanelFader::Entry::refs(eng::RefVisitor& v) {
  v("panel", panel);
  v("card", card);
}

void PanelFader::refs(eng::RefVisitor& v) { v("entries", entries); }

// Must run before the first apply(), which overwrites the colours read here.
void PanelFader::capture(const Entry& e, State& s) const {
  s.captured = true;
  walk(e.panel.get(), [&](eng::GameObject* o) {
    if (auto* img = o->getComponent<eng::UIImage>()) s.images.emplace_back(eng::Ref<eng::UIImage>(img), img->color);
    if (auto* txt = o->getComponent<eng::UIText>()) s.texts.emplace_back(eng::Ref<eng::UIText>(txt), txt->color);
  });
  if (eng::GameObject* card = e.card.get()) s.cardScale = card->transform().localScale;
  if (!e.panel->activeSelf())
    s.phase = Phase::Unknown;
  else
    s.phase = fadeShownAtStart ? Phase::Hidden : Phase::Shown;
}

void PanelFader::apply(const Entry& e, State& s, float k) const {
  for (auto& [img, base] : s.images)
    if (eng::UIImage* i = img.get()) i->color = glm::vec4(glm::vec3(base), base.a * k);
  for (auto& [txt, base] : s.texts)
    if (eng::UIText* t = txt.get()) t->color = glm::vec4(glm::vec3(base), base.a * k);
  if (eng::GameObject* card = e.card.get())
    card->transform().localScale = s.cardScale * (startScale + (1.0f - startScale) * k);
}

}  // namespace corridors
