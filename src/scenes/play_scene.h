#pragma once

namespace corridors {

// The play scene "Scene" as a scene editor would hold it: light, camera views, the
// stage of each mode, the maze and player templates, the canvas with the play, guide,
// win, pause and video panels, the joystick, the swipe detector and the sound player,
// with every field of the play controller and the camera manager set up (its `state`
// keys are in scenes/scene_state.h).

// Builds the scene into the current world (the engine calls it on loading "Scene").
void buildPlayScene();

}  // namespace corridors
