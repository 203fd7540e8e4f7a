/*
 * Turns touches into widget calls and the widget tree into textured triangles for the frame. Both
 * jobs use the same depth-first walk with the same layouts and opacities: drawing appends in that
 * order, and hit testing keeps the last match, so the thing drawn on top is the thing touched.
 * processPointers picks a target when a finger goes down and keeps it in presses_ by finger id
 * until the finger ends, so later events need no new target. gather goes through the canvases from
 * the lowest sort order up and adds the focus ring last.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <functional>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/stable_sort_small.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

// An object without a group, or with a disabled one, gives 1 and so passes its parent's opacity on
// unchanged.
float groupAlpha(GameObject* o) {
  auto* g = o->componentWithRole<UIGroup>(ComponentRole::Group);
  return g && g->enabled ? g->alpha : 1.0f;
}

// Depth-first over active, not fully faded objects in draw order (a parent before its
// children, earlier siblings before later ones), with each object's layout and opacity.
// Nothing the visitors do changes the tree, so the children are walked in place.
template <class F>
void walk(GameObject* o, const Layout& l, float alpha, F& f) {
  alpha *= groupAlpha(o);
  // Opacities multiply on the way down: 0.5 inside 0.5 gives 0.25. Returning here drops the whole
  // subtree from drawing and from hit testing. The negated comparison also stops on NaN, which
  // `alpha <= 0` would let through.
  if (!(alpha > 0.0f)) return;
  f(o, l, alpha);
  const std::vector<Transform*>& kids = o->transform().children();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    GameObject* c = kids[i]->gameObject();
    // Checking only the object's own flag is enough, because the walk came down through its
    // parents and collectCanvases has checked the root's whole chain.
    if (!c->activeSelf() || c->isDestroyed()) continue;
    walk(c, childLayout(l, c), alpha, f);
  }
}

// Colour plays no part: an image with zero colour alpha still takes the touch as long as
// raycastTarget is set.
bool takesRays(GameObject* o) {
  if (auto* img = o->componentWithRole<UIImage>(ComponentRole::Image); img && img->enabled && img->raycastTarget)
    return true;
  if (auto* txt = o->componentWithRole<UIText>(ComponentRole::Text); txt && txt->enabled && txt->raycastTarget)
    return true;
  return false;
}

// The graphic that was hit is often a child, such as a label inside a button, so the climb starts
// at the object itself and stops at the nearest widget. A null argument gives null.
GameObject* handlerFor(GameObject* o) {
  for (GameObject* g = o; g; g = g->parent())
    if (g->componentWithRole<Button>(ComponentRole::Button) ||
        g->componentWithRole<PointerArea>(ComponentRole::PointerArea) ||
        g->componentWithRole<Slider>(ComponentRole::Slider))
      return g;
  return nullptr;
}

// A disabled capture does not end the climb; an enabled one further up still counts. Null, meaning
// nothing was hit, gives false.
bool capturesPointer(GameObject* o) {
  for (GameObject* g = o; g; g = g->parent())
    if (auto* c = g->componentWithRole<PointerCapture>(ComponentRole::PointerCapture); c && c->enabled) return true;
  return false;
}

}  // namespace

std::vector<Canvas*> UiSystem::canvases() {
  std::vector<Canvas*> out;
  collectCanvases(out);
  return out;
}

void UiSystem::collectCanvases(std::vector<Canvas*>& out) {
  // The caller's vector is emptied but keeps its room, which lets gather reuse one from frame to
  // frame.
  out.clear();
  for (auto& o : Engine::get().world().objects()) {
    // A canvas is found only on a root object; one deeper in a tree gets no pass of its own.
    if (o->parent() || !o->activeInHierarchy()) continue;
    if (auto* c = o->componentWithRole<Canvas>(ComponentRole::Canvas); c && c->enabled) out.push_back(c);
  }
  // Ascending order serves both readers: gather draws forwards, hitTest searches from the back.
  stableSortSmall(out, [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
}

GameObject* UiSystem::hitTest(glm::vec2 p) {
  std::vector<Canvas*> list;
  collectCanvases(list);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Canvas* c = *it;
    // Sort orders only fall from here on, so the first canvas under the limit rules out the rest.
    // With orders 100 and 0 and a limit of 50, canvas 100 is tested and canvas 0 ends the search.
    if (c->sortOrder < blockBelowSortOrder) return nullptr;
    float s = c->scale();
    // Layout rectangles are in canvas units: at scale 2, screen pixel 300 is unit 150.
    glm::vec2 cp = p / s;
    GameObject* hit = nullptr;
    auto visit = [&](GameObject* o, const Layout& l, float) {
      // No early exit here: later objects are drawn over earlier ones, so each match replaces the
      // one before.
      if (takesRays(o) && l.canvasRect().contains(cp)) hit = o;
    };
    walk(c->gameObject(), computeLayout(c->gameObject()), 1.0f, visit);
    if (hit) return hit;
  }
  return nullptr;
}

void UiSystem::processPointers(Input& input) {
  for (const Touch& t : input.rawTouches()) {
    switch (t.phase) {
      case TouchPhase::Began: {
        GameObject* hit = hitTest(t.position);
        // A stroke begun while a full-screen advert blocks the game, or on a modal panel,
        // stays the UI's even after that goes away (its end must not reach the game).
        if (input.blocked() || capturesPointer(hit)) input.capture(t.fingerId);
        GameObject* h = handlerFor(hit);
        // Stored even when there is no handler, so an old entry under the same finger id cannot
        // receive this stroke's events.
        presses_[t.fingerId] = Press{Ref<GameObject>(h)};
        if (!h) break;
        // A button that is not interactable is not marked pressed here, so enabling it in
        // mid-stroke does not by itself turn the release into a click.
        if (auto* b = h->componentWithRole<Button>(ComponentRole::Button); b && b->interactable) b->setPressed(true);
        if (auto* pa = h->componentWithRole<PointerArea>(ComponentRole::PointerArea); pa && pa->onDown)
          pa->onDown({t.fingerId, t.position, t.deltaPosition});
        if (auto* sl = h->componentWithRole<Slider>(ComponentRole::Slider)) sl->pointerDown(t.position);
        break;
      }
      case TouchPhase::Moved: {
        auto it = presses_.find(t.fingerId);
        if (it == presses_.end()) break;
        // The target is the one chosen at the start of the stroke, wherever the finger is now; a
        // slider thus keeps following a finger that has left its rectangle.
        GameObject* h = it->second.target.get();
        if (!h) break;
        if (auto* pa = h->componentWithRole<PointerArea>(ComponentRole::PointerArea); pa && pa->onDrag)
          pa->onDrag({t.fingerId, t.position, t.deltaPosition});
        if (auto* sl = h->componentWithRole<Slider>(ComponentRole::Slider)) sl->pointerDrag(t.position);
        break;
      }
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        auto it = presses_.find(t.fingerId);
        if (it == presses_.end()) break;
        // Copied out first because erase destroys the entry. The finger is already forgotten when
        // the handlers below run.
        Ref<GameObject> target = it->second.target;
        presses_.erase(it);
        GameObject* h = target.get();
        if (!h) break;
        if (auto* pa = h->componentWithRole<PointerArea>(ComponentRole::PointerArea); pa && pa->onUp)
          pa->onUp({t.fingerId, t.position, t.deltaPosition});
        // onUp runs game code that may destroy the target, so the reference is read again before
        // each further use.
        h = target.get();
        if (!h) break;
        if (auto* sl = h->componentWithRole<Slider>(ComponentRole::Slider)) sl->pointerUp(t.position);
        h = target.get();
        if (!h) break;
        if (auto* b = h->componentWithRole<Button>(ComponentRole::Button)) {
          bool wasPressed = b->pressed();
          // Cleared on a cancel too, otherwise the button would stay in its pressed look.
          b->setPressed(false);
          // The release point must lead to the same handler, so letting go on the button's label
          // still clicks. Moves do not clear the pressed flag, so sliding off and back before
          // release clicks as well.
          if (t.phase == TouchPhase::Ended && wasPressed && b->interactable && h->activeInHierarchy() &&
              handlerFor(hitTest(t.position)) == h && b->onClick) {
            auto click = b->onClick;  // the handler may destroy the button
            click();
          }
        }
        break;
      }
      case TouchPhase::Stationary: break;
    }
  }
}

namespace {

struct Emitter {
  RenderFrame& out;
  float scale;  // screen pixels per canvas unit
  std::vector<GlyphQuad>& glyphs;
  UiBatch& batch(const Texture* tex, bool sdf) {
    // Only the last batch is compared. Joining an earlier one would draw the quad beneath whatever
    // came in between, so image, text, image with one image texture makes three batches.
    if (out.ui.empty() || out.ui.back().texture != tex || out.ui.back().sdf != sdf) return out.addUiBatch(tex, sdf);
    return out.ui.back();
  }
  void quad(UiBatch& b, glm::vec2 mn, glm::vec2 mx, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 c) {
    // Corners run bottom left, bottom right, top right, top left, and the two triangles share the
    // diagonal v0 to v2. Positions become pixels here, so callers pass units of the emitter's
    // scale.
    UiVertex v0{mn * scale, uv0, c}, v1{glm::vec2(mx.x, mn.y) * scale, {uv1.x, uv0.y}, c};
    UiVertex v2{mx * scale, uv1, c}, v3{glm::vec2(mn.x, mx.y) * scale, {uv0.x, uv1.y}, c};
    b.vertices.insert(b.vertices.end(), {v0, v1, v2, v0, v2, v3});
  }
};

void emitImage(Emitter& e, const UIImage& img, const Rect& r, glm::vec2 elemScale, glm::vec4 color) {
  const Sprite* sp = img.sprite.get();
  const Texture* tex = sp && sp->texture ? sp->texture.get() : nullptr;
  UiBatch& b = e.batch(tex, false);
  // Without a usable texture the colour fills the whole rectangle. Leaving here also keeps a zero
  // texture size out of the divisions below.
  if (!sp || !tex || tex->width <= 0 || tex->height <= 0) {
    e.quad(b, r.min, r.max(), {0, 0}, {1, 1}, color);
    return;
  }
  glm::vec2 ts(static_cast<float>(tex->width), static_cast<float>(tex->height));
  glm::vec2 uv0 = glm::vec2(sp->x, sp->y) / ts, uv1 = glm::vec2(sp->x + sp->w, sp->y + sp->h) / ts;
  Rect rr = r;
  if (img.preserveAspect && sp->w > 0 && sp->h > 0) {
    float ar = sp->w / sp->h;
    glm::vec2 sz = rr.size;
    // Shrinks the side that is too long and keeps the result centred: a square sprite in a 200 by
    // 100 box compares 2 with 1 and becomes 100 by 100. The small floor guards against a zero
    // height.
    if (sz.x / std::max(sz.y, 1e-6f) > ar)
      sz.x = sz.y * ar;
    else
      sz.y = sz.x / ar;
    rr = Rect{rr.center() - sz * 0.5f, sz};
  }
  bool hasBorder = sp->borderLeft + sp->borderRight + sp->borderTop + sp->borderBottom > 0;
  if (!img.sliced || !hasBorder) {
    e.quad(b, rr.min, rr.max(), uv0, uv1, color);
    return;
  }
  // 9-slice: borders keep their size (in canvas units, scaled with the element).
  float xs[4] = {rr.min.x, rr.min.x + sp->borderLeft * elemScale.x, rr.max().x - sp->borderRight * elemScale.x,
                 rr.max().x};
  float ys[4] = {rr.min.y, rr.min.y + sp->borderBottom * elemScale.y, rr.max().y - sp->borderTop * elemScale.y,
                 rr.max().y};
  // Borders too wide for the rectangle meet in the middle: with width 30 and borders of 20 each,
  // the cuts at 20 and 10 both move to 15, and the empty centre column is skipped below.
  if (xs[1] > xs[2]) xs[1] = xs[2] = (rr.min.x + rr.max().x) * 0.5f;
  if (ys[1] > ys[2]) ys[1] = ys[2] = (rr.min.y + rr.max().y) * 0.5f;
  // Texture cuts use the unscaled border sizes, since they are measured in the sprite's pixels and
  // not in canvas units.
  float us[4] = {uv0.x, (sp->x + sp->borderLeft) / ts.x, (sp->x + sp->w - sp->borderRight) / ts.x, uv1.x};
  float vs[4] = {uv0.y, (sp->y + sp->borderBottom) / ts.y, (sp->y + sp->h - sp->borderTop) / ts.y, uv1.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        e.quad(b, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
}

void emitText(Emitter& e, const UIText& t, const Rect& r, glm::vec2 elemScale, glm::vec4 color) {
  Font* font = defaultFont();
  if (!font || t.text.empty()) return;
  // Both scales go in here: size 28 in an unscaled element on a canvas of scale 2 is laid out at
  // 56 pixels. The vertices below are therefore in pixels already and bypass quad, which would
  // scale them again.
  float size = t.fontSize * elemScale.y * e.scale;  // screen pixels
  if (size <= 0.5f) return;
  // Lines as getline splits them: a last newline opens no line of its own.
  std::size_t lineCount = 0;
  // "a\nb\n" counts two lines, "a\n\nb" three.
  for (std::size_t at = 0; at < t.text.size(); ++lineCount) {
    std::size_t nl = t.text.find('\n', at);
    at = nl == std::string::npos ? t.text.size() : nl + 1;
  }
  float lh = font->lineHeight(size);
  float total = lh * static_cast<float>(lineCount);
  Rect sr{r.min * e.scale, r.size * e.scale};
  float top;
  // y points up, so `top` is the upper edge of the whole text block and the lines step down from
  // it.
  switch (t.valign) {
    case TextVAlign::Top: top = sr.max().y; break;
    case TextVAlign::Bottom: top = sr.min.y + total; break;
    default: top = sr.center().y + total * 0.5f; break;
  }
  UiBatch& b = e.batch(font->atlas().get(), true);
  std::size_t from = 0;
  for (std::size_t i = 0; i < lineCount; ++i) {
    float w = font->measure(t.text, from, size);
    float x = t.align == TextAlign::Left    ? sr.min.x
              : t.align == TextAlign::Right ? sr.max().x - w
                                            : sr.center().x - w * 0.5f;
    // Splits the line's spare height evenly: with line height 40, ascent 30 and descent 6, 4 are
    // spare, so the baseline lies 32 below the line's top.
    float baseline =
        top - lh * static_cast<float>(i) - font->ascent(size) - (lh - font->ascent(size) - font->descent(size)) * 0.5f;
    // Whole pixels keep each line's origin on the pixel grid.
    glm::vec2 pen(std::round(x), std::round(baseline));
    e.glyphs.clear();
    font->appendInkLine(t.text, from, size, e.glyphs);
    std::size_t nl = t.text.find('\n', from);
    from = nl == std::string::npos ? t.text.size() : nl + 1;
    for (const GlyphQuad& g : e.glyphs) {
      UiVertex v0{pen + g.min, g.uvMin, color}, v1{pen + glm::vec2(g.max.x, g.min.y), {g.uvMax.x, g.uvMin.y}, color};
      UiVertex v2{pen + g.max, g.uvMax, color}, v3{pen + glm::vec2(g.min.x, g.max.y), {g.uvMin.x, g.uvMax.y}, color};
      b.vertices.insert(b.vertices.end(), {v0, v1, v2, v0, v2, v3});
    }
  }
}

}  // namespace

void UiSystem::gather(World&, glm::ivec2, RenderFrame& out) {
  collectCanvases(canvasScratch_);
  for (Canvas* c : canvasScratch_) {
    Emitter e{out, c->scale(), glyphScratch_};
    auto visit = [&](GameObject* o, const Layout& l, float alpha) {
      Rect r = l.canvasRect();
      glm::vec4 tint(1);
      // The tint comes from a button on this very object and colours its image only; text and
      // child objects keep their own colours.
      if (auto* b = o->componentWithRole<Button>(ComponentRole::Button)) tint = b->tint();
      const glm::vec4 fade(1, 1, 1, alpha);
      if (auto* img = o->componentWithRole<UIImage>(ComponentRole::Image); img && img->enabled)
        emitImage(e, *img, r, l.scale, img->color * tint * fade);
      if (auto* txt = o->componentWithRole<UIText>(ComponentRole::Text); txt && txt->enabled)
        emitText(e, *txt, r, l.scale, txt->color * fade);
    };
    walk(c->gameObject(), computeLayout(c->gameObject()), 1.0f, visit);
  }
  // Emitted after the last canvas, so no canvas can cover it.
  if (GameObject* f = focus.visible() ? focus.focused() : nullptr) emitFocusRing(out, f);
}

// Two rings, light outside and dark inside, so the focus reads on the dark sky and on a
// white panel alike.
void UiSystem::emitFocusRing(RenderFrame& out, GameObject* o) {
  auto* rt = o->componentWithRole<RectTransform>(ComponentRole::RectTransform);
  if (!rt) return;
  Canvas* c = rt->canvas();
  const float unit = c ? c->scale() : 1.0f;
  const Rect r = rt->screenRect();
  // Scale 1 because the rectangle is already in screen pixels; only the ring's widths are
  // multiplied by the canvas scale.
  Emitter e{out, 1.0f, glyphScratch_};
  UiBatch& b = e.batch(nullptr, false);
  // `gap` is the distance from the button's edge to the ring's inner edge. The top and bottom
  // strips take the corners and the side strips fit between them, so no area is covered twice.
  auto ring = [&](float gap, float width, glm::vec4 color) {
    const glm::vec2 mn = r.min - glm::vec2(gap + width), mx = r.max() + glm::vec2(gap + width);
    const float w = width;
    e.quad(b, mn, {mx.x, mn.y + w}, {0, 0}, {1, 1}, color);
    e.quad(b, {mn.x, mx.y - w}, mx, {0, 0}, {1, 1}, color);
    e.quad(b, {mn.x, mn.y + w}, {mn.x + w, mx.y - w}, {0, 0}, {1, 1}, color);
    e.quad(b, {mx.x - w, mn.y + w}, {mx.x, mx.y - w}, {0, 0}, {1, 1}, color);
  };
  // The dark ring covers 4 to 8 units outside the button and the light one 8 to 11, so they touch
  // without overlapping.
  ring(4.0f * unit, 4.0f * unit, glm::vec4(0.137f, 0.149f, 0.227f, 1.0f));  // #23263A
  ring(8.0f * unit, 3.0f * unit, glm::vec4(1.0f));
}

}  // namespace eng
