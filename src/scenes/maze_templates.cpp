/*
 * Builds one inactive-by-purpose set of prototypes under a single template root and wires them
 * together by reference. Each part gets its object, its component and its renderer; the maze comes
 * last because its fields point at the cell, wall, target and hint list made before it. The hint
 * list in turn points at the hint, and the trail at its tile, so those also have to exist first.
 */
#include "scenes/maze_templates.h"

#include "assets/maze_assets.h"
#include "assets/trail_assets.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "maze/hint.h"
#include "maze/hint_list.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/maze_wall.h"
#include "maze/target.h"
#include "maze/target_look.h"
#include "maze/trail.h"

namespace corridors {

namespace {

// Puts a renderer on the object and hands it its mesh and material. The slot is a shared pointer
// to a material pointer held elsewhere; the floor and the walls pass one, and the other parts
// leave it null.
eng::MeshRenderer* addRenderer(eng::GameObject* o, std::shared_ptr<eng::Mesh> mesh,
                               std::shared_ptr<eng::Material> material,
                               std::shared_ptr<std::shared_ptr<eng::Material>> slot = nullptr) {
  auto* r = o->addComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  r->materialSlot = std::move(slot);
  return r;
}

}  // namespace

Maze* createMazeTemplates() {
  using eng::GameObject;
  GameObject* root = GameObject::createTemplate("Maze Templates");

  GameObject* cellObject = root->createChild("Maze Cell");
  auto* cell = cellObject->addComponent<MazeCell>();
  // The first floor material is the starting one; the slot is handed over beside it.
  addRenderer(cellObject, floorTileMesh(), floorMaterials()[0], floorSlot());

  GameObject* wallObject = root->createChild("Maze Wall");
  auto* wall = wallObject->addComponent<MazeWall>();
  addRenderer(wallObject, wallMesh(), wallMaterials()[0], wallSlot());

  GameObject* targetObject = root->createChild("Target");
  auto* target = targetObject->addComponent<Target>();
  auto* look = targetObject->addComponent<TargetLook>();
  GameObject* startLook = targetObject->createChild("Start Look");
  addRenderer(startLook, startMarkerMesh(), startMarkerMaterial());
  GameObject* endLook = targetObject->createChild("End Look");
  addRenderer(endLook, endMarkerMesh(), endMarkerMaterial());
  endLook->transform().localPosition = glm::vec3(0.0f, -0.5f, 0.0f);  // the exit marker stands 0.5 above the floor
  // The marker stands on the exit cell's east edge; its tile and beacon on the cell itself.
  GameObject* exitTile = endLook->createChild("Exit Tile");
  // The tile hangs under the end look, so the offsets add up: it lies at (-0.5, -0.5, 0) from the
  // target, half a cell back from the edge to the middle. The beacon below uses the same offset.
  exitTile->transform().localPosition = glm::vec3(-0.5f, 0.0f, 0.0f);
  addRenderer(exitTile, exitTileMesh(), exitTileMaterial());
  GameObject* beacon = endLook->createChild("Exit Beacon");
  beacon->transform().localPosition = glm::vec3(-0.5f, 0.0f, 0.0f);
  addRenderer(beacon, exitBeaconMesh(), exitBeaconMaterial());
  // Neither look shows until the marker knows which one it is (its first update).
  startLook->setActive(false);
  endLook->setActive(false);
  // The look component reaches its two children through these references, so a new look needs a
  // field set here as well as a child object.
  look->startLook = eng::Ref<GameObject>(startLook);
  look->endLook = eng::Ref<GameObject>(endLook);

  GameObject* hintObject = root->createChild("Hint");
  auto* hint = hintObject->addComponent<Hint>();
  addRenderer(hintObject, hintMarkerMesh(), hintMarkerMaterial());

  GameObject* hintListObject = root->createChild("HintList");
  auto* hintList = hintListObject->addComponent<HintList>();
  // The list refers to the hint's template beside it, not to a child of its own.
  hintList->hintProto = eng::Ref<Hint>(hint);

  GameObject* trailTile = root->createChild("Trail Tile");
  addRenderer(trailTile, trailTileMesh(), trailMaterial());

  GameObject* mazeObject = root->createChild("Maze");
  auto* maze = mazeObject->addComponent<Maze>();
  // The trail sits on the maze's own object and takes its tile from the template made just above.
  mazeObject->addComponent<Trail>()->tileProto = eng::Ref<GameObject>(trailTile);
  maze->cellProto = eng::Ref<MazeCell>(cell);
  maze->wallProto = eng::Ref<MazeWall>(wall);
  maze->targetProto = eng::Ref<Target>(target);
  maze->hintListProto = eng::Ref<HintList>(hintList);
  return maze;
}

}  // namespace corridors
