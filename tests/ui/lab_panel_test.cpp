// The maze lab's panel in the menu: opening and closing, presets, sliders and the seed
// changing the previewed maze, the settings stored and clamped.
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "maze/generator/lab_generator.h"
#include "menu_fixture.h"
#include "ui/lab_panel.h"

using namespace corridors;

namespace {

// Checks the panel against a maze that the test generates and rates itself from the same settings,
// so a preview left over from earlier settings shows up as a wrong par, decision count or rating.
class LabPanelTest : public MenuFixture {
 protected:
  static std::string text(const char* name) {
    eng::GameObject* o = eng::world().find(name);
    // A missing object or one without text gives "?", which fails the caller's comparison with a
    // readable value instead of dereferencing null.
    return o && o->getComponent<eng::UIText>() ? o->getComponent<eng::UIText>()->text : "?";
  }
  // What the panel should show for these settings, grown and rated apart from it.
  static MazeRating expected(const LabSettings& s) {
    GeneratedMaze m;
    std::string error;
    // EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in a
    // function that returns a rating.
    EXPECT_TRUE(generateLabMaze(s, m, error)) << error;
    return rateMaze(SlideGrid::fromRows(m.masks, m.beginX, m.beginY, m.endX, m.endY));
  }
  // The ASSERT checks in here end only this helper; the calling test carries on after a failure.
  static void expectShown(const LabSettings& s) {
    const nlohmann::json lab = labPanelState(LabPanel::instance);
    ASSERT_TRUE(lab.is_object());
    EXPECT_EQ(lab["width"], s.width);
    EXPECT_EQ(lab["height"], s.height);
    EXPECT_EQ(lab["straightness"], s.straightness);
    EXPECT_EQ(lab["loops"], s.loops);
    EXPECT_EQ(lab["seed"], s.seed);
    const MazeRating r = expected(s);
    EXPECT_EQ(lab["par"], r.par);
    EXPECT_EQ(lab["decisions"], r.decisions);
    EXPECT_EQ(lab["rating"], ratingNumber(r.tenths));
    EXPECT_EQ(text("Info"), "Par " + std::to_string(r.par) + "   " + std::to_string(r.decisions) + " decisions   " +
                                ratingWords(r.tenths) + " " + ratingNumber(r.tenths));
    const auto& sprite = LabPanel::instance->preview->sprite;
    ASSERT_TRUE(sprite && sprite->texture);
    // The preview's size follows the maze: 12 by 18 cells give a texture of 49 by 73.
    EXPECT_EQ(sprite->texture->width, 4 * s.width + 1);
    EXPECT_EQ(sprite->texture->height, 4 * s.height + 1);
  }
};

TEST_F(LabPanelTest, OpensFromTheMenuWithTheMediumPresetAndCloses) {
  openMenu();
  EXPECT_TRUE(labPanelState(LabPanel::instance).is_null());
  press("ButtonLab");
  expectShown(LabSettings{12, 18, 50, 0, 1});
  EXPECT_TRUE(eng::settings().all().empty()) << "nothing stored until a setting changes";
  escape();
  EXPECT_TRUE(labPanelState(LabPanel::instance).is_null());
  // Escape closes the lab alone and leaves the difficulty panel showing beneath it.
  EXPECT_TRUE(panels()["difficulty"]);
  press("ButtonLab");
  press("ButtonLabClose");
  EXPECT_TRUE(labPanelState(LabPanel::instance).is_null());
  press("ButtonEasy");
  const eng::GameObject* lab = eng::world().find("ButtonLab");
  // Either outcome passes: the button may be gone from the world or merely inactive.
  EXPECT_TRUE(!lab || !lab->activeInHierarchy()) << "the level panel's back button is there";
}

TEST_F(LabPanelTest, PresetsSlidersAndSeedChangeTheMazeAndAreStored) {
  openMenu();
  press("ButtonLab");
  struct Preset {
    const char* button;
    int w, h;
  };
  // Medium comes last because the panel already opens with it; pressed first, it could pass
  // without changing anything. It also leaves 12 by 18 as the starting point for the drags below.
  for (const Preset& p : {Preset{"ButtonLabSmall", 8, 12}, Preset{"ButtonLabLarge", 16, 24},
                          Preset{"ButtonLabHuge", 20, 30}, Preset{"ButtonLabMedium", 12, 18}}) {
    press(p.button);
    expectShown(LabSettings{p.w, p.h, 50, 0, 1});
    EXPECT_EQ(eng::settings().getInt("LAB_WIDTH", 0), p.w) << p.button;
    EXPECT_EQ(eng::settings().getInt("LAB_HEIGHT", 0), p.h) << p.button;
  }
  // Each drag begins where the current value sits: on a scale from 6 to 30, width 12 is at (12 -
  // 6) / 24 = 0.25 and height 18 at 0.5. The ends 1.0 and 0.0 then give 30 and 6, while 0.8 and
  // 0.3 give 80 and 30 percent.
  dragSlider("SliderLabWidth", 0.25f, 1.0f);
  dragSlider("SliderLabHeight", 0.5f, 0.0f);
  dragSlider("SliderLabStraightness", 0.5f, 0.8f);
  dragSlider("SliderLabLoops", 0.0f, 0.3f);
  expectShown(LabSettings{30, 6, 80, 30, 1});
  EXPECT_EQ(text("SliderLabStraightnessValue"), "80 %");
  EXPECT_EQ(text("SliderLabWidthValue"), "30");
  press("ButtonLabSeed");
  // The new seed is not known beforehand, so it is read from the panel and then used to grow the
  // expected maze.
  const std::uint32_t seed = labPanelState(LabPanel::instance)["seed"].get<std::uint32_t>();
  EXPECT_NE(seed, 1u);
  expectShown(LabSettings{30, 6, 80, 30, seed});
  EXPECT_EQ(text("Seed"), "Seed " + std::to_string(seed));

  // Only the settings store survives into the new run, so the same maze can appear again only if
  // all five settings were written.
  newRunOnSameStore();
  openMenu();
  press("ButtonLab");
  expectShown(LabSettings{30, 6, 80, 30, seed});
}

// A moving slider redraws the preview each frame but writes the store once, when it lets go.
TEST_F(LabPanelTest, AMovingSliderIsStoredWhenItLetsGo) {
  openMenu();
  press("ButtonLab");
  eng::GameObject* o = eng::world().find("SliderLabLoops");
  ASSERT_TRUE(o);
  const eng::Rect r = o->getComponent<eng::RectTransform>()->screenRect();
  auto at = [&](float v) { return glm::vec2(r.min.x + r.size.x * v, r.center().y); };
  eng::input().pointerDown(0, at(0.0f));
  step();
  eng::input().pointerMove(0, at(0.6f));
  step();
  EXPECT_EQ(labPanelState(LabPanel::instance)["loops"], 60);
  // Checked while the finger is still down: the panel already shows 60, but the key must not exist
  // until the release.
  EXPECT_FALSE(eng::settings().hasKey("LAB_LOOPS"));
  eng::input().pointerUp(0, at(0.6f));
  step();
  EXPECT_EQ(eng::settings().getInt("LAB_LOOPS", 0), 60);
}

TEST_F(LabPanelTest, StoredSettingsOutOfRangeAreShownClamped) {
  store("LAB_WIDTH", 99);
  store("LAB_HEIGHT", 2);
  store("LAB_STRAIGHT", 1000);
  store("LAB_LOOPS", -5);
  store("LAB_SEED", -1);  // the bits of the seed 4294967295
  openMenu();
  press("ButtonLab");
  // 99 comes down to 30, 2 up to 6, 1000 down to 100 and -5 up to 0; the seed is not clamped, as
  // its whole 32-bit range is valid.
  expectShown(LabSettings{30, 6, 100, 0, 4294967295u});
  EXPECT_EQ(text("SliderLabWidthValue"), "30");
  EXPECT_EQ(text("SliderLabLoopsValue"), "0 %");
  EXPECT_FLOAT_EQ(LabPanel::instance->sliderWidth->value(), 1.0f);
  EXPECT_FLOAT_EQ(LabPanel::instance->sliderHeight->value(), 0.0f);
  EXPECT_EQ(eng::settings().getInt("LAB_WIDTH", 0), 99) << "opening the panel writes nothing";
  press("ButtonLabSmall");
  // The preset sets only the size, yet the other settings are written too, already clamped. The
  // fallbacks 0 here and -1 for the loops differ from the expected values, so a key that was not
  // stored fails the check.
  EXPECT_EQ(eng::settings().getInt("LAB_STRAIGHT", 0), 100) << "a change keeps the clamped values";
  EXPECT_EQ(eng::settings().getInt("LAB_LOOPS", -1), 0);
}

}  // namespace
