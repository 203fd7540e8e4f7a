// The menu's "Enter code" on the real menu: codes as a phone types them, paste, the
// decoder's line for a code that does not open, and nothing opened then.
#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "engine/services.h"
#include "engine/state_report.h"
#include "engine/ui/text_field.h"
#include "menu_fixture.h"
#include "ui/code_entry_panel.h"

using namespace corridors;

namespace {

class CodeEntryPanelTest : public MenuFixture {
 protected:
  void SetUp() override {
    installCodeEntryPanel();
    MenuFixture::SetUp();
  }
  eng::RecordingServices& services() { return static_cast<eng::RecordingServices&>(eng::services()); }
  eng::TextField* field() { return eng::world().find("FieldMazeCode")->getComponent<eng::TextField>(); }
  void type(const std::string& text) {
    eng::input().typeText(text);
    step();
  }
};

TEST_F(CodeEntryPanelTest, TheFilterTakesWhatACodeHolds) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"1-02mn", "1-02MN"},            // case and hyphens as a player types them
      {" 1 02 MN\n", "102MN"},         // blanks and a line break of a paste
      {"10u2", "102"},                 // U is no symbol of the code
      {"1o2l", "1O2L"},                // O and L stay: the decoder reads them as 0 and 1
      {"\xC3\xA9\xE2\x82\xAC!?", ""},  // nothing outside the alphabet
  };
  openMenu();
  press("ButtonEnterCode");
  for (const Case& c : cases) {
    field()->setText("");
    type(c.typed);
    EXPECT_EQ(field()->text(), c.kept) << c.typed;
  }
}

TEST_F(CodeEntryPanelTest, BadCodesSayTheDecodersLineAndOpenNothing) {
  struct Case {
    const char* code;
    const char* line;
  } cases[] = {
      {"102MP", "maze code: does not check (a symbol is wrong, missing or two are swapped)"},
      {"", "maze code: empty"},
      {"1", "maze code: truncated"},
  };
  openMenu();
  press("ButtonEnterCode");
  for (const Case& c : cases) {
    field()->setText(c.code);
    press("ButtonCodeOpen");
    step(2);
    EXPECT_EQ(eng::Engine::get().sceneName(), "Menu") << c.code;
    EXPECT_EQ(codeEntryState(), (nlohmann::json{{"text", c.code}, {"error", c.line}})) << c.code;
    EXPECT_TRUE(field()->focused()) << "the field is ready for another try";
  }
}

TEST_F(CodeEntryPanelTest, PasteFillsTheFieldAndBackCloses) {
  openMenu();
  EXPECT_TRUE(codeEntryState().is_null());
  press("ButtonEnterCode");
  EXPECT_TRUE(field()->focused()) << "the keyboard comes up at once";
  EXPECT_TRUE(eng::shownButtons().contains("ButtonCodeOpen"));
  EXPECT_TRUE(eng::Engine::get().ui().focus.modalShown()) << "the dialog covers the menu";
  type("ZZ");
  services().clipboard = "1-02mn\n";
  press("ButtonCodePaste");
  step();
  EXPECT_EQ(field()->text(), "1-02MN") << "in place of what was typed";
  press("ButtonCodeBack");
  EXPECT_TRUE(codeEntryState().is_null());
  EXPECT_FALSE(eng::Engine::get().ui().focus.modalShown());
  press("ButtonEnterCode");
  EXPECT_EQ(field()->text(), "") << "a new entry starts empty";
}

}  // namespace
