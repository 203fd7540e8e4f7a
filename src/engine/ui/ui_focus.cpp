#include "engine/ui/ui_focus.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

bool faded(GameObject* o) {
  auto* g = o->componentWithRole<UIGroup>(ComponentRole::Group);
  return g && g->enabled && !(g->alpha > 0.0f);
}

// Depth-first in draw order over shown objects (as the UI draws them): the last modal
// met is the topmost, and the buttons under it are its own.
template <class F>
void walkShown(GameObject* o, F& f) {
  if (faded(o)) return;
  f(o);
  const std::vector<Transform*>& kids = o->transform().children();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    GameObject* c = kids[i]->gameObject();
    if (c->activeSelf() && !c->isDestroyed()) walkShown(c, f);
  }
}

bool isModal(GameObject* o) {
  auto* c = o->componentWithRole<PointerCapture>(ComponentRole::PointerCapture);
  return c && c->enabled;
}

GameObject* topModal() {
  GameObject* top = nullptr;
  for (Canvas* c : Engine::get().ui().canvases()) {
    auto visit = [&](GameObject* o) {
      if (isModal(o)) top = o;
    };
    walkShown(c->gameObject(), visit);
  }
  return top;
}

bool inside(GameObject* o, GameObject* root) {
  for (GameObject* g = o; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// What a tap on its centre would reach: a button under a dialog, a backdrop or a
// full-screen advert is no place for the focus.
bool reachable(GameObject* button, const Rect& r) {
  GameObject* hit = Engine::get().ui().hitTest(r.center());
  return hit && inside(hit, button);
}

}  // namespace

std::vector<UiFocus::Candidate> UiFocus::candidates() const {
  std::vector<Candidate> out;
  for (Canvas* c : Engine::get().ui().canvases()) {
    auto visit = [&](GameObject* o) {
      auto* b = o->componentWithRole<Button>(ComponentRole::Button);
      auto* rt = o->componentWithRole<RectTransform>(ComponentRole::RectTransform);
      if (!b || !rt || !b->enabled || !b->interactable || !b->onClick) return;
      const Rect r = rt->screenRect();
      if (reachable(o, r)) out.push_back({o, r});
    };
    walkShown(c->gameObject(), visit);
  }
  return out;
}

GameObject* UiFocus::focused() const {
  GameObject* o = focused_.get();
  if (!o || !o->activeInHierarchy()) return nullptr;
  for (const Candidate& c : candidates())
    if (c.object == o) return o;
  return nullptr;
}

bool UiFocus::modalShown() const { return topModal() != nullptr; }

void UiFocus::clear() {
  focused_ = Ref<GameObject>();
  visible_ = false;
}

bool UiFocus::move(glm::vec2 dir) {
  const std::vector<Candidate> list = candidates();
  if (list.empty()) return false;
  GameObject* from = focused();
  const Candidate* here = nullptr;
  for (const Candidate& c : list)
    if (c.object == from) here = &c;
  const Candidate* best = nullptr;
  if (!here) {
    // The first from the top, then from the left.
    for (const Candidate& c : list)
      if (!best || c.rect.max().y > best->rect.max().y + 0.5f ||
          (std::fabs(c.rect.max().y - best->rect.max().y) <= 0.5f && c.rect.min.x < best->rect.min.x))
        best = &c;
  } else {
    const glm::vec2 p = here->rect.center();
    const glm::vec2 side(-dir.y, dir.x);
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : list) {
      if (&c == here) continue;
      const glm::vec2 d = c.rect.center() - p;
      const float ahead = glm::dot(d, dir);
      if (ahead <= 1.0f) continue;
      // Straight ahead wins over nearer buttons far to the side.
      const float score = ahead + 2.0f * std::fabs(glm::dot(d, side));
      if (score < bestScore) {
        bestScore = score;
        best = &c;
      }
    }
  }
  visible_ = true;
  if (!best) return false;
  focused_ = Ref<GameObject>(best->object);
  return true;
}

bool UiFocus::press() {
  GameObject* o = focused();
  if (!o) return false;
  auto* b = o->componentWithRole<Button>(ComponentRole::Button);
  if (!b || !b->onClick) return false;
  auto click = b->onClick;  // the handler may destroy the button
  click();
  return true;
}

void UiFocus::process(Input& input) {
  for (const Touch& t : input.rawTouches())
    if (t.phase == TouchPhase::Began) visible_ = false;
  // Raw buttons, as the UI takes raw touches: a full-screen advert's own buttons too.
  if (input.blocked() || modalShown() || !gameTakesDirections) {
    if (input.rawPadDown(PadButton::DPadUp)) move({0, 1});
    if (input.rawPadDown(PadButton::DPadDown)) move({0, -1});
    if (input.rawPadDown(PadButton::DPadLeft)) move({-1, 0});
    if (input.rawPadDown(PadButton::DPadRight)) move({1, 0});
  }
  if (input.rawPadDown(PadButton::A)) {
    if (!focused()) move({0, -1});  // the first button, as a d-pad press would give
    press();
  }
  // A press that opened another screen or dialog: the ring goes on to its first button.
  if (visible_ && !focused()) move({0, -1});
}

}  // namespace eng
