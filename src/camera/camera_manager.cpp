/*
 * Keeps one viewing camera per level and flies it between two preset poses, and dresses the maze's
 * walls, floor and markers. init() picks the two poses for the current mode and takes the player's
 * camera as the viewer, so it must run before setNextCamera() has anything to move. setMaterial()
 * turns the level into a material index, which applyMaterials() combines with the high-contrast
 * setting; update() repeats that step whenever the settings revision changes.
 */
#include "camera/camera_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/interface_ref.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "engine/render/camera.h"
#include "engine/tween.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "maze/maze.h"

namespace corridors {

namespace {

constexpr float kSwitchSeconds = 1.0f;

eng::GameObject* pick(const std::vector<eng::Ref<eng::GameObject>>& views, int mode, const char* what) {
  if (mode < 0 || mode >= static_cast<int>(views.size())) {
    eng::logError(std::string("CameraManager: no ") + what + " for mode " + std::to_string(mode));
    return nullptr;
  }
  return views[static_cast<std::size_t>(mode)].get();
}

// Writes the renderer's own material and, where it has one, the slot it points to, so the two
// never disagree after a change.
void give(eng::MeshRenderer* r, const std::shared_ptr<eng::Material>& m) {
  if (!r) return;
  r->material = m;
  if (r->materialSlot) *r->materialSlot = m;
}

}  // namespace

void CameraManager::awake() { instance = this; }
void CameraManager::start() { instance = this; }

// Clears instance only if it still points here, so a manager that has already taken over stays
// registered.
void CameraManager::onDestroy() {
  if (instance == this) instance = nullptr;
  // The marker materials are shared by every scene: leave them as they were made.
  for (std::size_t k = 0; k < markerUnlit_.size() && k < materialsMarker.size(); ++k)
    if (materialsMarker[k]) materialsMarker[k]->unlit = markerUnlit_[k];
}

void CameraManager::init(Maze* levelMaze, PlayerPlacement* levelPlayer) {
  const int mode = ScoreCOntrol::mcurrentMode;
  camera1 = eng::Ref<eng::GameObject>(pick(camera1Array, mode, "first view"));
  camera2 = eng::Ref<eng::GameObject>(pick(camera2Array, mode, "second view"));
  maze = eng::Ref<Maze>(levelMaze);
  player = levelPlayer ? eng::interfaceRef(levelPlayer->placedObject(), levelPlayer) : eng::Ref<PlayerPlacement>();
  camera3 = eng::Ref<eng::GameObject>(levelPlayer ? levelPlayer->playerCameraObject() : nullptr);
  if (eng::GameObject* c = camera3.get())
    c->setActive(true);
  else
    eng::logError("CameraManager: the player has no camera");
  // The first setNextCamera() steps 1 to 2, which wraps to 0, so the first flight goes to camera1.
  indexCamera = 1;
}

void CameraManager::setNextCamera() {
  indexCamera = indexCamera + 1;
  if (indexCamera >= 2) indexCamera = 0;
  eng::GameObject* target = indexCamera == 0 ? camera1.get() : camera2.get();
  // Both views are switched off because they only lend their position, angles and field of view;
  // camera3 does the showing.
  if (eng::GameObject* c = camera1.get()) c->setActive(false);
  if (eng::GameObject* c = camera2.get()) c->setActive(false);
  eng::GameObject* viewer = camera3.get();
  if (!viewer) return;
  viewer->setActive(true);
  if (!target) return;
  const float seconds = kSwitchSeconds * PlayerSettings::flightScale();
  eng::tweens().moveTo(viewer, target->transform().position(), seconds);
  eng::tweens().rotateToEuler(viewer, target->transform().eulerAngles(), seconds);
  auto* from = viewer->getComponent<eng::Camera>();
  auto* to = target->getComponent<eng::Camera>();
  if (from && to) eng::tweens().fovTo(from, to->fieldOfView, seconds);
}

void CameraManager::setMaterial() {
  eng::logInfo("Level " + std::to_string(ScoreCOntrol::mcurrentLevel));
  // The second modulo keeps the index in 0..3 for negative levels too: 7 gives 3, and -1 gives -1
  // + 4 = 3.
  const int i = ((ScoreCOntrol::mcurrentLevel % 4) + 4) % 4;
  eng::logInfo("aaaa : " + std::to_string(i));
  materialIndex_ = i;
  applyMaterials();
}

void CameraManager::applyMaterials() {
  // Recorded on every pass, so update() does not reapply the same revision each frame.
  appliedRevision_ = PlayerSettings::revision();
  const int i = materialIndex_;
  const bool contrast = PlayerSettings::highContrast();
  if (contrast && materialWallHighContrast)
    give(rendWall.get(), materialWallHighContrast);
  else if (i < static_cast<int>(materialsWall.size()))
    give(rendWall.get(), materialsWall[static_cast<std::size_t>(i)]);
  if (contrast && materialFloorHighContrast)
    give(rendFloor.get(), materialFloorHighContrast);
  else if (i < static_cast<int>(materialsFloor.size()))
    give(rendFloor.get(), materialsFloor[static_cast<std::size_t>(i)]);
  // Taken before the loop below overwrites the flags; a snapshot made under high contrast would
  // lose the original values that onDestroy() restores.
  if (markerUnlit_.size() != materialsMarker.size()) {
    markerUnlit_.clear();
    for (const auto& m : materialsMarker) markerUnlit_.push_back(m && m->unlit);
  }
  for (std::size_t k = 0; k < materialsMarker.size(); ++k)
    if (materialsMarker[k]) materialsMarker[k]->unlit = contrast || markerUnlit_[k];
}

void CameraManager::update() {
  // A negative index means no level material has been chosen, so there is nothing to reapply.
  if (materialIndex_ >= 0 && appliedRevision_ != PlayerSettings::revision()) applyMaterials();
}

void CameraManager::refs(eng::RefVisitor& v) {
  v("camera1", camera1);
  v("camera2", camera2);
  v("camera3", camera3);
  v("camera1Array", camera1Array);
  v("camera2Array", camera2Array);
  v("rendWall", rendWall);
  v("rendFloor", rendFloor);
}

}  // namespace corridors
