/*
 * Turns game events into vibration patterns, sent through one helper that asks for the player's
 * setting each time, so a changed switch counts from the next event.
 */
#include "game/haptics.h"

#include <vector>

#include "engine/engine.h"
#include "game/player_settings.h"

namespace corridors {

namespace {
void vibrate(const std::vector<int>& pattern) {
  if (PlayerSettings::haptics()) eng::services().vibrate(pattern);
}
}  // namespace

void Haptics::stop() { vibrate({5}); }
void Haptics::blocked() { vibrate({10}); }
void Haptics::win() { vibrate({30, 60, 30, 60, 80}); }

}  // namespace corridors
