#pragma once
// The two fixed views of each difficulty, which the player's camera flies between, and
// the floor and wall materials of each level.
#include <memory>
#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "maze/player_placement.h"

namespace corridors {

class Maze;

class CameraManager : public eng::ComponentT<CameraManager> {
 public:
  struct Statics {  // on the context
    CameraManager* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  eng::Ref<eng::GameObject> camera1;  // first view of the current difficulty
  eng::Ref<eng::GameObject> camera2;  // second view; the start sequence flies there
  eng::Ref<eng::GameObject> camera3;  // the viewing camera: the player's camera
  int indexCamera = 0;                // 0 = camera1, 1 = camera2
  // The level's maze and player, handed over by init: what the look marks follow.
  eng::Ref<Maze> maze;
  eng::Ref<PlayerPlacement> player;

  std::vector<eng::Ref<eng::GameObject>> camera1Array;  // by mode
  std::vector<eng::Ref<eng::GameObject>> camera2Array;
  std::vector<std::shared_ptr<eng::Material>> materialsFloor;  // by level mod 4
  std::vector<std::shared_ptr<eng::Material>> materialsWall;
  // The renderers that receive the level's materials. When one draws a shared material
  // slot (the maze's templates do), the slot takes the material too, so every floor or
  // wall of the maze shows it.
  eng::Ref<eng::MeshRenderer> rendWall;
  eng::Ref<eng::MeshRenderer> rendFloor;
  // Shown instead of the level's pair while the player's high contrast is on.
  std::shared_ptr<eng::Material> materialFloorHighContrast;
  std::shared_ptr<eng::Material> materialWallHighContrast;
  // Markers drawn unlit under high contrast, so their colours keep full strength over
  // the dark floor.
  std::vector<std::shared_ptr<eng::Material>> materialsMarker;

  // The views of the current mode, with the level's maze and player (either may be null).
  void init(Maze* levelMaze, PlayerPlacement* levelPlayer);
  void setNextCamera();
  void setMaterial();

  // Creation and start: becomes the instance (the play controller asks for the
  // materials in its own start step).
  void awake() override;
  void start() override;
  // update: every frame; a changed contrast setting swaps the materials at once.
  void update() override;
  void onDestroy() override;
  void refs(eng::RefVisitor& v);

 private:
  void applyMaterials();
  int materialIndex_ = -1;  // the level's, once setMaterial has run
  int appliedRevision_ = -1;
  std::vector<bool> markerUnlit_;  // the markers' own unlit flags
};

}  // namespace corridors
