#pragma once
// The play scene "Scene" as a scene editor would hold it: light, camera views, the
// stage of each mode, the maze and player templates, the canvas with the play, guide,
// win, pause and video panels, the joystick, the swipe detector and the sound player,
// with every field of the play controller and the camera manager set up.

// Builds the scene into the current world (the engine calls it on loading "Scene").
void buildPlayScene();

#include <nlohmann/json.hpp>

// `state` keys of the play scene.
// `panels` in play: {"ui", "win", "pause", "guide", "video"} -> shown; null outside it.
nlohmann::json playPanelsState();
// `player`: {"cell": [x, z], "canMove", "heading", "running"}, or null without a player.
nlohmann::json playerState();
// `camera`: {"index", "fov"} of the viewing camera; null outside the play scene.
nlohmann::json cameraState();
// `hintMarkersShown`: whether the live maze shows its solution path.
nlohmann::json hintMarkersState();
// `counts`: live objects {"maze", "player", "stage", "startMarker", "endMarker",
// "hintList", "playerCamera"} (all 0 outside the play scene).
nlohmann::json liveCountsState();
