// The camera views of the play scene: switching, the fitted view poses and the level
// materials.
#include <gtest/gtest.h>

#include <cmath>

#include "../player/play_fixture.h"
#include "assets/maze_assets.h"
#include "camera/camera_views.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "maze/maze_wall.h"

using namespace corridors;

namespace {

using CameraViewsTest = PlayFixture;

eng::RecordingServices& screen() { return static_cast<eng::RecordingServices&>(eng::services()); }

// Where a world point lands on the screen of a camera object, -1..1 both ways.
glm::vec2 onScreen(eng::GameObject* camObj, const glm::vec3& p, float aspect) {
  auto* cam = camObj->getComponent<eng::Camera>();
  glm::vec4 c = cam->projectionMatrix(aspect) * cam->viewMatrix() * glm::vec4(p, 1);
  return glm::vec2(c) / c.w;
}

TEST_F(CameraViewsTest, CameraButtonAlternatesTheViewsInOneSecondFlights) {
  openPlayable(0, 1);
  run(1.2f);  // the start flight is over
  CameraManager* cm = CameraManager::instance;
  eng::GameObject* viewer = cm->camera3.get();
  struct Press {
    int index;
    eng::GameObject* target;
  } presses[] = {{0, cm->camera1.get()}, {1, cm->camera2.get()}, {0, cm->camera1.get()}};
  for (const Press& p : presses) {
    press("ButtonCameraPress");  // the flight starts in the press's second frame
    EXPECT_EQ(cm->indexCamera, p.index);
    EXPECT_GT(glm::distance(viewer->transform().position(), p.target->transform().position()), 0.1f);
    run(0.98f);
    EXPECT_NEAR(glm::distance(viewer->transform().position(), p.target->transform().position()), 0, 1e-3f);
    EXPECT_NEAR(std::fabs(glm::dot(viewer->transform().rotation(), p.target->transform().rotation())), 1, 1e-4f);
    EXPECT_NEAR(viewer->getComponent<eng::Camera>()->fieldOfView, p.target->getComponent<eng::Camera>()->fieldOfView,
                1e-3f);
    EXPECT_FALSE(cm->camera1->activeSelf());
    EXPECT_FALSE(cm->camera2->activeSelf());
    EXPECT_TRUE(viewer->activeSelf());
  }
  EXPECT_EQ(played("click"), 3);
}

// Each mode's two views, at an upright phone's aspect and at a landscape window's: the
// whole maze in sight, north up and east to the right; the start view is a 3/4 view from
// the south about 55 degrees down whose outer walls span at least 90 % of an upright
// screen's width, centred between the top buttons and the joystick.
TEST_F(CameraViewsTest, ViewsFitTheWholeMazeInBothOrientations) {
  struct Case {
    int mode;
    glm::ivec2 size;
  } cases[] = {{0, {720, 1280}}, {1, {720, 1280}}, {2, {720, 1280}},
               {0, {1280, 720}}, {2, {1280, 720}}, {2, {1080, 2400}}};
  const int columns[3] = {20, 23, 25}, rows[3] = {18, 20, 22};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.size.x << "x" << c.size.y);
    SetUp();
    screen().size = c.size;
    open(c.mode, 1);
    step(2);
    const float aspect = static_cast<float>(c.size.x) / static_cast<float>(c.size.y);
    const float W = static_cast<float>(columns[c.mode]), H = static_cast<float>(rows[c.mode]);
    CameraManager* cm = CameraManager::instance;
    for (int v = 0; v < 2; ++v) {
      eng::GameObject* view = v == 0 ? cm->camera1.get() : cm->camera2.get();
      ASSERT_NE(view, nullptr);
      glm::vec2 lo(10), hi(-10);
      for (int i = 0; i < 8; ++i) {
        glm::vec3 p((i & 1) ? W / 2 : -W / 2, (i & 2) ? 0.8f : 0.0f, (i & 4) ? -H / 2 + 1 : -1.5f * H + 1);
        glm::vec2 s = onScreen(view, p, aspect);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
      }
      EXPECT_GT(lo.x, -0.99f);
      EXPECT_LT(hi.x, 0.99f);
      EXPECT_GT(lo.y, -0.95f);
      EXPECT_LT(hi.y, 0.95f);
      const glm::vec3 centre(0, 0, -H + 1);
      EXPECT_GT(onScreen(view, centre + glm::vec3(0, 0, 3), aspect).y, onScreen(view, centre, aspect).y) << "north up";
      EXPECT_GT(onScreen(view, centre + glm::vec3(3, 0, 0), aspect).x, onScreen(view, centre, aspect).x)
          << "east right";
      const float pitch = view->transform().eulerAngles().x;
      if (v == 1) {
        EXPECT_NEAR(pitch, 55.0f, 1.0f);
        if (aspect < 1) {
          EXPECT_GE(std::max(-lo.x, hi.x), 0.90f) << "at least 90 % of the width";
          EXPECT_LT(std::max(-lo.x, hi.x), 0.97f);
        }
      } else {
        EXPECT_GT(pitch, 80.0f);
      }
    }
  }
}

// Level number mod 4 picks the floor and wall materials; the maze's shared slots take
// them, so every wall and floor of the built maze shows them.
TEST_F(CameraViewsTest, LevelPicksItsMaterialsForTheWholeMaze) {
  struct Case {
    int level, index;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 1}, {8, 0}, {19, 3}, {20, 0}};
  open(0, 1);
  step(2);
  CameraManager* cm = CameraManager::instance;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    log.clear();
    ScoreCOntrol::mcurrentLevel = c.level;
    cm->setMaterial();
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"Level " + std::to_string(c.level), "aaaa : " + std::to_string(c.index)}));
    EXPECT_EQ(cm->rendWall->material, wallMaterials()[static_cast<std::size_t>(c.index)]);
    EXPECT_EQ(cm->rendFloor->material, floorMaterials()[static_cast<std::size_t>(c.index)]);
    // A wall and a floor tile of the live maze.
    Maze* maze = Maze::instance;
    MazeCell* cell = maze->GetCell({5, 5});
    EXPECT_EQ(cell->gameObject()->getComponent<eng::MeshRenderer>()->currentMaterial(),
              floorMaterials()[static_cast<std::size_t>(c.index)].get());
    eng::MeshRenderer* wall = nullptr;
    for (auto& o : eng::world().objects())
      if (o->getComponent<MazeWall>() && !o->isDestroyed()) wall = o->getComponent<eng::MeshRenderer>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->currentMaterial(), wallMaterials()[static_cast<std::size_t>(c.index)].get());
  }
}

TEST_F(CameraViewsTest, ALevelStartUsesItsMaterialsBeforeTheBuild) {
  open(0, 7);
  step();
  const auto lines = log.texts();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Level 7"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "aaaa : 3"), lines.end());
  EXPECT_EQ(*wallSlot(), wallMaterials()[3]);
  EXPECT_EQ(*floorSlot(), floorMaterials()[3]);
}

// Plain framings centre the box on the screen; framed in a band of pixel rows, in the band.
TEST(CameraViewFit, FitViewKeepsTheBoxInsideItsShareOfTheScreen) {
  const ViewBox box = mazeViewBox(25, 22);
  for (float aspect : {9.0f / 16.0f, 16.0f / 9.0f, 1.0f}) {
    for (const ViewFraming& framing :
         {startViewFraming(), topViewFraming(), framedInBand(startViewFraming(), 221, 1120, 1280),
          framedInBand(topViewFraming(), 400, 1000, 1280)}) {
      const ViewPose pose = fitView(box, aspect, framing);
      glm::vec2 lo(10), hi(-10);
      for (int i = 0; i < 8; ++i) {
        glm::vec3 p((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z);
        glm::vec2 s = projectToScreen(pose, aspect, p);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
      }
      EXPECT_LE(std::max(-lo.x, hi.x), framing.fillX + 1e-3f);
      EXPECT_LE((hi.y - lo.y) * 0.5f, framing.fillY + 1e-3f);
      EXPECT_NEAR(lo.y + hi.y, 2.0f * framing.centreY, 0.01f) << "centred";
      // As close as it can be: one of the two limits is reached.
      EXPECT_TRUE(std::fabs(std::max(-lo.x, hi.x) - framing.fillX) < 0.01f ||
                  std::fabs((hi.y - lo.y) * 0.5f - framing.fillY) < 0.01f);
    }
  }
}

}  // namespace

namespace {

TEST(CameraViewFit, ABandSetsTheMiddleAndTheHeightLeft) {
  const ViewFraming f = framedInBand(startViewFraming(), 221, 1120, 1280);
  EXPECT_NEAR(f.centreY, ((221.0f + 1120.0f) / 1280.0f - 1.0f), 1e-4f);
  EXPECT_NEAR(f.fillY, (1120.0f - 221.0f) / 1280.0f, 1e-4f);
  EXPECT_FLOAT_EQ(f.fillX, startViewFraming().fillX);
  // No band to speak of: the framing as it was.
  const ViewFraming same = framedInBand(startViewFraming(), 500, 400, 1280);
  EXPECT_FLOAT_EQ(same.centreY, 0.0f);
  EXPECT_FLOAT_EQ(same.fillY, startViewFraming().fillY);
}

}  // namespace
