/*
 * Builds widgets by composing a few primitives: a placed or stretched child object, an image on
 * it, and a button component where it takes presses. The larger builders call the smaller ones, so
 * round buttons and dialog cards share one shadow routine, and both pill variants share one body.
 * Children are created from back to front, shadow before face and face before glyph, because later
 * siblings draw over earlier ones. Decorative images give up pointer events so that the widget
 * beneath receives the press.
 */
#include "ui/widget_kit.h"

#include "assets/look_palette.h"
#include "assets/menu_sprites.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "ui/button_dip.h"

namespace corridors {

namespace ui_kit {

using eng::GameObject;
using glm::vec2;
using glm::vec4;

// ---- shared -------------------------------------------------------------------------

eng::Button* addButton(GameObject* o, std::function<void()> onClick, vec4 pressedTint) {
  auto* b = o->addComponent<eng::Button>();
  b->onClick = std::move(onClick);
  b->pressedTint = pressedTint;
  return b;
}

eng::UIImage* glyph(GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite, vec2 size,
                    vec4 color, vec2 pos, bool preserveAspect) {
  GameObject* o = placeChild(parent, name, vec2(0.5f), vec2(0.5f), size, pos);
  eng::UIImage* i = addImage(o, std::move(sprite), color);
  i->preserveAspect = preserveAspect;
  i->raycastTarget = false;
  return i;
}

// Walks the whole subtree, the root included, switching off image targets. It acts once, so images
// added afterwards still take presses.
void ignorePointer(GameObject* root) {
  if (auto* img = root->getComponent<eng::UIImage>()) img->raycastTarget = false;
  for (eng::Transform* t : root->transform().children()) ignorePointer(t->gameObject());
}

// ---- the play panels ----------------------------------------------------------------

void shadowUnder(GameObject* parent, const std::string& name, vec2 anchor, vec2 pivot, vec2 size, vec2 pos,
                 int radius) {
  // For a 112 square with pivot (0, 1) at (32, -32), the centre is (88, -94) and the shadow
  // measures 140 a side, 14 more on each edge. The shadow's own pivot is its middle, so the
  // shape's pivot has to be worked into the position.
  const int blur = 14;
  const vec2 grow(static_cast<float>(blur) * 2.0f);
  // Centred on the shape, grown on every side and dropped a little.
  const vec2 centre = pos + (vec2(0.5f) - pivot) * size + vec2(0, -6);
  GameObject* o = placeChild(parent, name, anchor, vec2(0.5f), size + grow, centre);
  addImage(o, panelShadowSprite(radius, blur), vec4(1), true)->raycastTarget = false;
}

// The shadow is a sibling made just before the button, not its child, so it draws beneath but does
// not follow when the button is moved or hidden; callers must handle both. The glyph's child name
// "Icon" is also what SideButtons looks up to resize it.
GameObject* roundButton(GameObject* parent, const std::string& name, UiIcon icon, vec2 anchor, vec2 pivot, vec2 pos,
                        std::function<void()> onClick) {
  const float size = kRoundButton;
  shadowUnder(parent, name + " Shadow", anchor, pivot, vec2(size), pos, static_cast<int>(size / 2));
  GameObject* o = placeChild(parent, name, anchor, pivot, vec2(size), pos);
  addImage(o, discSprite(128), vec4(1, 1, 1, ui_look::kPanelOpacity));
  addButton(o, std::move(onClick));
  glyph(o, "Icon", iconSprite(icon, 96), vec2(60.0f), rgbaColor(ui_look::kText));
  return o;
}

namespace {

GameObject* pill(GameObject* parent, const std::string& name, const std::string& label, unsigned fill, vec2 pos,
                 vec2 size, std::function<void()> onClick, const UiIcon* icon) {
  GameObject* o = placeChild(parent, name, vec2(0.5f), vec2(0.5f), size, pos);
  addImage(o, pillSprite(96), rgbaColor(fill), true);
  // Pressed: the primary orange darkens to its pressed shade; others dim alike.
  const vec4 p = rgbaColor(ui_look::kPrimaryPressed), n = rgbaColor(ui_look::kPrimary);
  // The tint multiplies the face colour, so the ratio pressed / normal turns the primary fill into
  // exactly its pressed shade.
  addButton(o, std::move(onClick), vec4(p.r / n.r, p.g / n.g, p.b / n.b, 1.0f));
  GameObject* text = stretchChild(o, "Label");
  // White under 36 px bold keeps 3 : 1 on the blues, not on the orange.
  const vec4 ink = fill == ui_look::kPrimary ? rgbaColor(ui_look::kTextOnPrimary) : vec4(1);
  addText(text, label, 36.0f, ink);
  if (icon) {
    // The glyph is placed from the label's measured width, or 80 without a font. At width 80 its
    // centre is at -74 and its right edge at -52, while the label shifts right by 22 to balance
    // the pair.
    const float w = eng::defaultFont() ? eng::defaultFont()->measure(label, 36.0f) : 80.0f;
    glyph(o, "Icon", iconSprite(*icon, 96), vec2(44.0f), ink, vec2(-w * 0.5f - 34.0f, 0));
    rectOf(text)->at(vec2(22.0f, 0));
  }
  return o;
}

}  // namespace

GameObject* pillButton(GameObject* parent, const std::string& name, const std::string& label, unsigned fill, vec2 pos,
                       vec2 size, std::function<void()> onClick) {
  return pill(parent, name, label, fill, pos, size, std::move(onClick), nullptr);
}

GameObject* pillButton(GameObject* parent, const std::string& name, const std::string& label, unsigned fill, vec2 pos,
                       vec2 size, std::function<void()> onClick, UiIcon icon) {
  // The address of the by-value parameter is enough, as pill reads the icon only before it
  // returns.
  return pill(parent, name, label, fill, pos, size, std::move(onClick), &icon);
}

// Call this before adding the card to the same panel, or the shade would be drawn over the card.
void backdrop(GameObject* panel) {
  GameObject* o = stretchChild(panel, "Backdrop");
  addImage(o, nullptr, vec4(ui_look::kShade, 0.5f));
  panel->addComponent<eng::PointerCapture>();  // and every stroke begun on the dialog
}

// Returns the holder, not the face: content added to it comes after both the shadow and the face
// and so draws on top.
GameObject* dialogCard(GameObject* panel, const std::string& name, vec2 size, vec2 pos) {
  GameObject* holder = placeChild(panel, name, vec2(0.5f), vec2(0.5f), size, pos);
  shadowUnder(holder, "Shadow", vec2(0.5f), vec2(0.5f), size, vec2(0), 24);
  GameObject* face = stretchChild(holder, "Face");
  addImage(face, roundedPanelSprite(24), vec4(1, 1, 1, ui_look::kPanelOpacity), true);
  return holder;
}

// The line is anchored to the card's top edge by its own middle, and y grows upwards, so a line
// inside the card needs a negative y. Size 40 at y -60 fills a box 60 high, from -30 to -90.
GameObject* cardText(GameObject* card, const std::string& name, const std::string& text, float size, unsigned rgba,
                     float y, float width) {
  GameObject* o = placeChild(card, name, vec2(0.5f, 1.0f), vec2(0.5f), vec2(width, size * 1.5f), vec2(0, y));
  addText(o, text, size, rgbaColor(rgba));
  return o;
}

// ---- the menu -----------------------------------------------------------------------

eng::Button* menuButton(GameObject* o, std::function<void()> onClick) {
  eng::Button* b = addButton(o, std::move(onClick), {0.90f, 0.88f, 0.86f, 1});
  o->addComponent<ButtonDip>();
  return b;
}

eng::UIImage* menuIcon(GameObject* button, const std::string& name, std::shared_ptr<eng::Sprite> sprite, vec2 size,
                       vec2 pos) {
  return glyph(button, name, std::move(sprite), size, vec4(1), pos, true);
}

// Sets only the size, leaving the position to the caller or the parent's layout. Since the icon is
// returned, the button itself is reached as the icon's parent.
eng::UIImage* barButton(GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> icon,
                        std::function<void()> onClick) {
  GameObject* o = parent->createChild(name);
  rectOf(o)->size({kBarButton, kBarButton});
  addImage(o, menuSprites().face, rgbaColor(ui_look::kSecondary), true);
  menuButton(o, std::move(onClick));
  return menuIcon(o, "Icon", std::move(icon), {60, 60});
}

// The sprite includes its shadow margin, so the rect is enlarged and pushed outwards to keep the
// visible card where it was asked for. With a margin of 20 and pivot (0, 1), a 400 x 300 card gets
// a 440 x 340 rect moved by (-20, 20); a centred pivot needs no move.
GameObject* menuCard(GameObject* parent, const std::string& name, vec2 anchor, vec2 pivot, vec2 size, vec2 pos) {
  const vec2 m(kPanelMargin);
  GameObject* o = placeChild(parent, name, anchor, pivot, size + 2.0f * m, pos + (pivot * 2.0f - 1.0f) * m);
  eng::UIImage* img = addImage(o, menuSprites().panel, {1, 1, 1, 0.92f}, true);
  img->raycastTarget = true;  // presses on the card do not fall through
  return o;
}

}  // namespace ui_kit

}  // namespace corridors
