#pragma once
// The `state` report of the game's scenes: every key a scripted run's `state` prints
// beside the engine's own (`scene`, `frame`, `time`, `buttons`).
#include <nlohmann/json.hpp>

namespace corridors {

// Registers every key's provider with the engine.
void registerSceneState();

// `panels` holds the menu's panels in the menu, the play panels in play.
// In the menu: {"difficulty": shown, "level": shown}; null outside it.
nlohmann::json menuPanelsState();
// In play: {"ui", "win", "pause", "guide", "video"} -> shown; null outside it.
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
// `levels` in the menu: 20 x {"interactable", "star"}; star is the picture shown
// (0 to 3 stars), null on a locked level. Null outside the menu.
nlohmann::json menuLevelsState();
// `sound`: {"music", "sfx"}, the two switches.
nlohmann::json soundState();

}  // namespace corridors
