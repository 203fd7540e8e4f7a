#pragma once
// The widgets both scenes are laid out with. The play panels: round and pill buttons,
// dialog cards over a dim backdrop, texts on cards. The menu: tinted button faces that
// dip while held, square bar buttons and cards with their shadow in the sprite. Colours
// come from assets/look_palette.h.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "assets/play_ui_sprites.h"
#include "engine/game_object.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/widgets.h"

namespace corridors {

namespace ui_kit {

using eng::addImage;
using eng::addText;
using eng::placeChild;
using eng::rectOf;
using eng::stretchChild;

// ---- shared -------------------------------------------------------------------------

// Makes `o` a button calling `onClick`, tinted by `pressedTint` while held.
eng::Button* addButton(eng::GameObject* o, std::function<void()> onClick,
                       glm::vec4 pressedTint = glm::vec4(0.88f, 0.88f, 0.88f, 1));
// A decorative image centred in its parent that lets presses through to it.
eng::UIImage* glyph(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                    glm::vec2 size, glm::vec4 color = glm::vec4(1), glm::vec2 pos = glm::vec2(0),
                    bool preserveAspect = false);
// Nothing under `root` takes pointer events (an overlay the play goes on under).
void ignorePointer(eng::GameObject* root);

// ---- the play panels ----------------------------------------------------------------

// A soft shadow under a rounded shape of the given size.
void shadowUnder(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size,
                 glm::vec2 pos, int radius);
// A round white button with a dark glyph.
eng::GameObject* roundButton(eng::GameObject* parent, const std::string& name, UiIcon icon, glm::vec2 anchor,
                             glm::vec2 pivot, glm::vec2 pos, std::function<void()> onClick);
// A pill button with a white label, centred in its parent at `pos`; with an icon, the
// glyph stands before the label.
eng::GameObject* pillButton(eng::GameObject* parent, const std::string& name, const std::string& label, unsigned fill,
                            glm::vec2 pos, glm::vec2 size, std::function<void()> onClick);
eng::GameObject* pillButton(eng::GameObject* parent, const std::string& name, const std::string& label, unsigned fill,
                            glm::vec2 pos, glm::vec2 size, std::function<void()> onClick, UiIcon icon);
// A dim, full-screen backdrop that takes the touches meant for what lies under a dialog.
void backdrop(eng::GameObject* panel);
// A white card with a soft shadow, centred in `panel`.
eng::GameObject* dialogCard(eng::GameObject* panel, const std::string& name, glm::vec2 size, glm::vec2 pos);
// A centred line of text hanging from the card's top edge, `y` below it.
eng::GameObject* cardText(eng::GameObject* card, const std::string& name, const std::string& text, float size,
                          unsigned rgba, float y, float width);

// ---- the menu -----------------------------------------------------------------------

// A menu button: `o` calls `onClick` and dips while held.
eng::Button* menuButton(eng::GameObject* o, std::function<void()> onClick);
// A menu button's icon, keeping its sprite's shape (a little above the centre: the
// face's lip is below).
eng::UIImage* menuIcon(eng::GameObject* button, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                       glm::vec2 size, glm::vec2 pos = {0, 4});
// A square icon button on the secondary blue; returns its icon.
eng::UIImage* barButton(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> icon,
                        std::function<void()> onClick);
// A white card; `size` is the card itself, the shadow lies outside it.
eng::GameObject* menuCard(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                          glm::vec2 size, glm::vec2 pos);

constexpr float kBarButton = 96;  // the menu's square buttons (a touch target)
// The top bars' distance from the screen's edges (a safe margin at 720 x 1280), and the
// play scene's round buttons (its top bar, undo).
constexpr float kTopBarMargin = 32;
constexpr float kRoundButton = 112;

}  // namespace ui_kit

}  // namespace corridors
