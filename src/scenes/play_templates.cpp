/*
 * Builds the stage and player templates that the play scene clones. A mode's StageLayout, taken
 * from the mode table or from a given maze, fixes the start cell's position, and the stage's
 * shape, the player's start and the camera points all follow from that cell. The player is put
 * together from parts, with references kept in Player and Animator so that later code can reach
 * them without searching by name.
 */
#include "scenes/play_templates.h"

#include <cmath>
#include <memory>
#include <string>

#include "assets/character_assets.h"
#include "assets/stage_assets.h"
#include "camera/pinch_zoom.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/given_maze.h"
#include "game/mode_table.h"
#include "game/platform.h"
#include "game/score_control.h"
#include "player/animator.h"
#include "player/player.h"
#include "player/player_locator.h"

namespace corridors {

namespace {

using eng::GameObject;
using glm::vec3;

// The cell centre as the maze lays it out (the maze object stands at the origin).
vec3 cellCentre(const StageLayout& l, float column, float row) {
  // Columns run towards +x and are centred on the origin, rows run towards -z. For 20 by 18 cells,
  // column 0 and row 9 give x = 0 - 10 + 0.5 = -9.5 and z = -9 - 9 + 0.5 = -17.5. A change to the
  // maze's own layout has to be made here too.
  return vec3(column - l.columns * 0.5f + 0.5f, 0.0f, -row - l.rows * 0.5f + 0.5f);
}

// Returns the new object so that further parts can be hung on it, as the arms are on the body. The
// position is relative to the parent.
GameObject* part(GameObject* parent, const std::string& name, std::shared_ptr<eng::Mesh> mesh, vec3 at,
                 std::shared_ptr<eng::Material> mat = characterMaterial()) {
  GameObject* o = parent->createChild(name);
  o->transform().localPosition = at;
  auto* r = o->addComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(mat);
  return o;
}

}  // namespace

// A mode outside the table keeps StageLayout's defaults, 20 by 18 with the start at column 0, row
// 9.
StageLayout layoutOfMode(int mode) {
  StageLayout l;
  if (const Mode* m = modeAt(mode)) {
    l.columns = m->layout.width;
    l.rows = m->layout.height;
    l.begin = glm::vec2(static_cast<float>(m->layout.beginX), static_cast<float>(m->layout.beginY));
  }
  // A given maze borrows its mode's stage and views at its own size.
  if (GivenMaze::active() && mode == ScoreCOntrol::mcurrentMode) {
    // Applied after the table's values so that it replaces them, and just for the current mode;
    // the other modes keep their own sizes.
    const GivenMazeData& g = GivenMaze::maze();
    l.columns = g.width();
    l.rows = g.height();
    l.begin = glm::vec2(static_cast<float>(g.beginX), static_cast<float>(g.beginY));
  }
  return l;
}

Platform* makeStageTemplate(int mode, const std::string& modeName, const StageLayout& l) {
  // The mode must exist in the table, as the pointer is dereferenced directly. buildPlayScene
  // keeps to this by counting up to modeCount().
  const Mode& m = *modeAt(mode);  // its accent
  GameObject* root = GameObject::createTemplate("Stage " + modeName);
  auto* platform = root->addComponent<Platform>();

  const vec3 startCell = cellCentre(l, l.begin.x, l.begin.y);
  // With the start cell at x = -9.5 the marker is at -12, the player begins at -11.55 and the
  // platform reaches west to -13.7.
  const float markerX = startCell.x - 2.5f;  // the maze puts the start marker there
  const float top = 0.9f;
  const vec3 begin(markerX + 0.45f, top, startCell.z);

  StageShape shape;
  shape.west = markerX - 1.7f;
  shape.east = begin.x;
  shape.top = top;
  shape.startCell = startCell;
  shape.columns = l.columns;
  shape.rows = l.rows;
  shape.topColor = m.stageTop;
  shape.sideColor = m.stageSide;
  GameObject* body = root->createChild("Stage Body");
  auto* r = body->addComponent<eng::MeshRenderer>();
  r->mesh = stageMesh(shape);
  // Each stage gets a material of its own, while the mode's two colours go into the shape that the
  // mesh is made from.
  r->material = std::make_shared<eng::Material>();
  r->material->name = "Stage " + modeName;

  const float H = static_cast<float>(l.rows);
  GameObject* playerBegin = root->createChild("posPlayerBegin");
  playerBegin->transform().localPosition = begin;
  GameObject* camBegin = root->createChild("posCameraBegin");
  camBegin->transform().localPosition = begin + vec3(-2.2f, 1.7f, -2.6f);
  GameObject* camEnd = root->createChild("posCameraEnd");
  // This is the middle of the maze: with 18 rows the cell centres run from z = -8.5 to -25.5, and
  // halfway is -17 = -18 + 1.
  camEnd->transform().localPosition = vec3(0.0f, 0.0f, -H + 1.0f);
  platform->posPlayerBegin = eng::Ref<GameObject>(playerBegin);
  platform->posCameraBegin = eng::Ref<GameObject>(camBegin);
  platform->posCameraEnd = eng::Ref<GameObject>(camEnd);
  return platform;
}

Player* makePlayerTemplate() {
  using namespace character_look;
  GameObject* root = GameObject::createTemplate("Player");
  auto* player = root->addComponent<Player>();

  GameObject* model = root->createChild("HandleCharacter");
  // The scale applies to the character alone. Locator and camera hang on the root, so their
  // distances are not scaled.
  model->transform().localScale = vec3(kModelScale);
  auto* anim = model->addComponent<Animator>();
  part(model, "Shadow", characterShadowMesh(), vec3(0), characterShadowMaterial());
  GameObject* body = part(model, "Body", characterBodyMesh(), vec3(0, kHipHeight, 0));
  // Arms are children of the body and follow it, while the legs hang on the model, so moving the
  // body leaves them in place.
  GameObject* armL = part(body, "ArmLeft", characterArmMesh(), vec3(-kShoulderX, kShoulderY, 0));
  GameObject* armR = part(body, "ArmRight", characterArmMesh(), vec3(kShoulderX, kShoulderY, 0));
  GameObject* legL = part(model, "LegLeft", characterLegMesh(), vec3(-kHipX, kHipHeight, 0));
  GameObject* legR = part(model, "LegRight", characterLegMesh(), vec3(kHipX, kHipHeight, 0));
  anim->body = eng::Ref<GameObject>(body);
  anim->armLeft = eng::Ref<GameObject>(armL);
  anim->armRight = eng::Ref<GameObject>(armR);
  anim->legLeft = eng::Ref<GameObject>(legL);
  anim->legRight = eng::Ref<GameObject>(legR);
  buildPlayerLocator(root);

  // Held in front of and beside the character, looking at it; the start sequence flies
  // it to the start view.
  GameObject* cam = root->createChild("playerCamera");
  const vec3 eye(-2.4f, 2.3f, -3.0f), look(0.0f, 0.35f, 0.0f);
  const vec3 d = look - eye;
  cam->transform().localPosition = eye;
  // Turns the line of sight into pitch and yaw. Here d is (2.4, -1.95, 3), which gives about 27
  // degrees downwards and 39 degrees to the side.
  cam->transform().localRotation = eng::quatFromEuler(
      vec3(glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z))), glm::degrees(std::atan2(d.x, d.z)), 0.0f));
  auto* camera = cam->addComponent<eng::Camera>();
  camera->fieldOfView = 55.0f;
  auto* zoom = cam->addComponent<PinchZoom>();
  zoom->screenDpi = eng::services().dpi();
  zoom->perspectiveZoomSpeed = PinchZoom::speedForScreen(zoom->screenDpi);

  player->playerCamera = eng::Ref<GameObject>(cam);
  player->HandleCharacter = eng::Ref<GameObject>(model);
  player->anim = eng::Ref<Animator>(anim);
  return player;
}

}  // namespace corridors
