// The settings panel's rows as a stack over pages: the new switches stored at once, More
// and Back between the pages, every switch a full-size target, and no two rows overlapping.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "ui/settings_panel.h"

using namespace corridors;

namespace {

// Drives the settings panel through the real menu, pressing buttons by object name and then
// looking at what is visible, what the store holds and where things lie on screen. The tests share
// the menu fixture and two helpers, one for visibility and one for screen rectangles. Each test
// opens the menu and then the panel before it touches a control, and turns pages with the same
// button in both directions.
class SettingsPagesTest : public MenuFixture {
 protected:
  bool shown(const char* name) {
    // A name that is not found counts as hidden, so a true result proves that the object exists
    // and is active.
    eng::GameObject* o = eng::world().find(name);
    return o && o->activeInHierarchy();
  }
  eng::Rect rectOf(const char* name) {
    // Nothing is checked for null here, so the name must belong to an existing object with a
    // RectTransform.
    return eng::world().find(name)->getComponent<eng::RectTransform>()->screenRect();
  }
};

TEST_F(SettingsPagesTest, QuickStartAndVibrationOnTheirPagesStoredAtOnce) {
  openMenu();
  press("ButtonSettings");
  ASSERT_TRUE(shown("ButtonQuickStart"));
  EXPECT_FALSE(shown("ButtonHaptics")) << "on the second page";
  press("ButtonQuickStart");
  EXPECT_EQ(eng::settings().getInt(PlayerSettings::kQuickStartKey, -1), 1);
  EXPECT_TRUE(PlayerSettings::quickStart());

  press("ButtonSettingsMore");
  EXPECT_FALSE(shown("ButtonQuickStart"));
  ASSERT_TRUE(shown("ButtonHaptics"));
  EXPECT_TRUE(shown("SliderMusic")) << "the volumes stay on every page";
  press("ButtonHaptics");
  EXPECT_EQ(eng::settings().getInt(PlayerSettings::kHapticsKey, -1), 0);
  EXPECT_FALSE(PlayerSettings::haptics());
  press("ButtonSettingsMore");  // the last page's "Back"
  EXPECT_TRUE(shown("ButtonQuickStart"));
  press("ButtonSettingsMore");
  press("ButtonSettingsClose");
  press("ButtonSettings");
  EXPECT_TRUE(shown("ButtonQuickStart")) << "opens on the first page";
}

TEST_F(SettingsPagesTest, UnderReducedMotionQuickStartShowsOnAndStaysPut) {
  PlayerSettings::setReducedMotion(true);
  openMenu();
  press("ButtonSettings");
  SettingsPanel* sp = SettingsPanel::instance;
  EXPECT_FALSE(sp->buttonQuickStart->interactable);
  press("ButtonQuickStart");
  // The press must store nothing, yet quickStart() below is true: the answer comes from reduced
  // motion, not from a stored choice.
  EXPECT_FALSE(eng::settings().hasKey(PlayerSettings::kQuickStartKey));
  EXPECT_TRUE(PlayerSettings::quickStart());
  EXPECT_EQ(PlayerSettings::state()["quickStart"], true);
}

// At 720 x 1280: switches 96 high, rows apart, all on the card above Done.
TEST_F(SettingsPagesTest, EverySwitchIsAFullSizeTargetAndRowsNeverOverlap) {
  openMenu();
  press("ButtonSettings");
  const float doneTop = rectOf("ButtonSettingsClose").max().y;
  for (int page = 0; page < 2; ++page) {
    std::vector<eng::Rect> rows;
    for (const char* name : {"ButtonJoystick", "ButtonJoystickLeft", "ButtonHighContrast", "ButtonReducedMotion",
                             "ButtonQuickStart", "ButtonHaptics"}) {
      if (!shown(name)) continue;
      const eng::Rect r = rectOf(name);
      EXPECT_GE(r.size.y, 96.0f) << name;
      EXPECT_GT(r.min.y, doneTop) << name << " runs into Done";
      // Edges may touch. With y growing upwards, a row is clear of another when its top is at or
      // below the other's bottom, or the reverse.
      for (const eng::Rect& o : rows) EXPECT_TRUE(r.max().y <= o.min.y || r.min.y >= o.max().y) << name << " overlaps";
      rows.push_back(r);
    }
    EXPECT_FALSE(rows.empty());
    // Shows the second page for the next pass; after the last pass it leads back to the first.
    press("ButtonSettingsMore");
  }
}

}  // namespace
