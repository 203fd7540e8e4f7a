#pragma once
// Helpers for building screens in code: rects placed by anchor, pivot, size and offset,
// and the image and text components with their usual settings.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace eng {

// The object's RectTransform, added if it has none yet.
RectTransform* rectOf(GameObject* o);
// A new child with a rect anchored at one point of its parent.
GameObject* placeChild(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size,
                       glm::vec2 position);
// A new child filling its parent.
GameObject* stretchChild(GameObject* parent, const std::string& name);

UIImage* addImage(GameObject* o, std::shared_ptr<Sprite> sprite, glm::vec4 color = glm::vec4(1), bool sliced = false);
UIText* addText(GameObject* o, const std::string& text, float size, glm::vec4 color,
                TextAlign align = TextAlign::Center);

}  // namespace eng
