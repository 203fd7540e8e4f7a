#pragma once
// Poses of the fixed maze views, computed from the maze's size and the screen's aspect
// so the whole maze fits in an upright phone screen and in a landscape window alike.
#include <glm/glm.hpp>

namespace corridors {

struct ViewPose {
  glm::vec3 position{0};
  glm::vec3 euler{0};  // degrees, as a transform's Euler angles
  float fieldOfView = 60.0f;
};

struct ViewFraming {
  float pitch = 55.0f;  // degrees down from the horizon, looking north
  float fieldOfView = 60.0f;
  float fillX = 0.9f;    // largest share of the screen width the box may take
  float fillY = 0.8f;    // ... of the screen height
  float centreY = 0.0f;  // where the box's vertical middle lands, -1 (bottom) .. 1 (top)
};

// An axis-aligned box in world units.
struct ViewBox {
  glm::vec3 min{0}, max{0};
};

// The box a maze of `columns` x `rows` cells occupies (floor, walls and the exit
// marker) with the maze object at the origin.
ViewBox mazeViewBox(int columns, int rows);

// The closest pose looking north at `pitch` that keeps every corner of the box inside
// fillX x fillY of the screen, with the box centred on the screen.
ViewPose fitView(const ViewBox& box, float aspect, const ViewFraming& framing);

// Where a box corner lands on the screen of that pose, in -1..1 on both axes.
glm::vec2 projectToScreen(const ViewPose& pose, float aspect, const glm::vec3& point);

// The second view (the start view): a 3/4 view from the south, 55 degrees down, the maze
// filling about 90 % of the width of an upright screen.
ViewFraming startViewFraming();
// The first view: from straight above (nearly), the whole maze in sight.
ViewFraming topViewFraming();

// The framing kept to the rows of screen pixels from `bottom` to `top` (origin at the
// bottom, screen `height` pixels tall), centred between them: the band the play panel's
// top buttons and the joystick leave free.
ViewFraming framedInBand(ViewFraming framing, float bottom, float top, float height);

}  // namespace corridors
