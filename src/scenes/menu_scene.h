#pragma once
// The menu scene "Menu" as a scene editor would hold it, and its `state` keys.
#include <nlohmann/json.hpp>

// Builds the menu in the current world: camera, sound player, title, the difficulty
// and level panels, the twenty level buttons, the bottom bar, the menu controller.
void buildMenuScene();

// `panels` in the menu: {"difficulty": shown, "level": shown}; null outside it.
nlohmann::json menuPanelsState();
// `levels` in the menu: 20 x {"interactable", "star"}; star is the picture shown
// (0 to 3 stars), null on a locked level. Null outside the menu.
nlohmann::json menuLevelsState();
// `sound`: {"music", "sfx"}, the two switches.
nlohmann::json soundState();
