/*
 * Starts the shared panel pointer at null, meaning no play scene.
 */
#include "game/play_panels.h"

PlayPanels* PlayPanels::instance = nullptr;
