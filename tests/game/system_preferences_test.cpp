// The system's wishes (reduced motion, more contrast) start the switches, until the
// player has set them.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/settings_store.h"
#include "game/player_settings.h"
#include "support/fresh_game_test.h"

using namespace corridors;

namespace {

class SystemPreferencesTest : public FreshGameTest {};

// Each switch is decided on its own: in the fourth case the stored 0 beats the system for motion,
// while contrast, not stored, still follows it.
TEST_F(SystemPreferencesTest, TheSystemDecidesOnlyWhileThePlayerHasNotChosen) {
  const struct {
    bool systemMotion, systemContrast;
    int storedMotion, storedContrast;  // -1: not stored
    bool motion, contrast;
  } cases[] = {
      {false, false, -1, -1, false, false}, {true, false, -1, -1, true, false}, {false, true, -1, -1, false, true},
      {true, true, 0, -1, false, true},     {true, true, 0, 0, false, false},   {false, false, 1, 1, true, true},
  };
  for (const auto& c : cases) {
    // A new engine for each case, so that no choice stored by the case before is left over.
    eng::Engine::reset();
    auto s = std::make_unique<eng::RecordingServices>();
    s->reducedMotion = c.systemMotion;
    s->moreContrast = c.systemContrast;
    eng::Engine::get().setServices(std::move(s));
    // -1 must not be written: a stored value counts as the player's choice, and these cases need
    // the key to be absent.
    if (c.storedMotion >= 0) eng::settings().setInt(PlayerSettings::kReducedMotionKey, c.storedMotion);
    if (c.storedContrast >= 0) eng::settings().setInt(PlayerSettings::kHighContrastKey, c.storedContrast);
    EXPECT_EQ(PlayerSettings::reducedMotion(), c.motion) << c.systemMotion << c.storedMotion;
    EXPECT_EQ(PlayerSettings::highContrast(), c.contrast) << c.systemContrast << c.storedContrast;
  }
  // Turned off by the player while the system asks for it: stays off.
  eng::Engine::reset();
  auto s = std::make_unique<eng::RecordingServices>();
  s->moreContrast = true;
  eng::Engine::get().setServices(std::move(s));
  // Shows that the system's wish was in force before the player's choice; the choice must then
  // outlast a reload with that wish unchanged.
  EXPECT_TRUE(PlayerSettings::highContrast());
  PlayerSettings::setHighContrast(false);
  PlayerSettings::reload();
  EXPECT_FALSE(PlayerSettings::highContrast());
}

}  // namespace
