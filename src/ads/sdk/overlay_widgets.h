#pragma once
// Small builders for the stand-in's own screens (consent dialog, house adverts,
// banner strip). Sizes are canvas units of the 720 x 1280 reference canvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace corridors {

namespace adsdk::widgets {

// 0xRRGGBB and an opacity.
glm::vec4 colour(std::uint32_t rgb, float alpha = 1.0f);

// A child with a rect: anchored at `anchor` (min = max), pivot centred unless given.
eng::GameObject* box(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                     glm::vec2 position, glm::vec2 pivot = glm::vec2(0.5f));
// A child filling its parent.
eng::GameObject* fill(eng::GameObject* parent, const std::string& name);
eng::UIImage* image(eng::GameObject* o, glm::vec4 colour, std::shared_ptr<eng::Sprite> sprite = nullptr,
                    bool sliced = false);
// A text filling `o`.
eng::UIText* label(eng::GameObject* o, const std::string& text, float size, glm::vec4 colour);
// A rounded button with a centred label.
eng::Button* button(eng::GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 position, glm::vec4 colour, std::function<void()> onClick);

}  // namespace adsdk::widgets

}  // namespace corridors
