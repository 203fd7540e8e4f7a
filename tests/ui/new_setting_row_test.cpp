// A player setting is one row: a row declared for the run shows in the panel with its
// label, is stored under its key when pressed, read back by the next run, listed in
// `state` and known to backups, with no other code for it.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/state_report.h"
#include "game/backup_keys.h"
#include "menu_fixture.h"
#include "ui/settings_panel.h"

using namespace corridors;

namespace {

class NewSettingRowTest : public MenuFixture {
 protected:
  static void declareRows() {
    static constexpr SettingOption kLanguages[] = {{"En", "ButtonLanguageEn"}, {"Fr", "ButtonLanguageFr"}};
    PlayerSettings::declare({"SETTINGS_GHOSTS", SettingKind::Switch, 0, 1, 1, nullptr, nullptr, "Ghosts",
                             "ButtonGhosts", nullptr, 0, "ghosts"});
    PlayerSettings::declare({"SETTINGS_LANGUAGE", SettingKind::Choice, 0, 1, 0, nullptr, nullptr, "Language",
                             "Language", kLanguages, 2, "language"});
  }
  bool shown(const std::string& name) {
    eng::GameObject* o = eng::world().find(name);
    return o && o->activeInHierarchy();
  }
  // Turns the panel's pages until `name` shows (at most once round).
  void pageTo(const std::string& name) {
    for (int i = 0; i < 4 && !shown(name); ++i) press("ButtonSettingsMore");
    ASSERT_TRUE(shown(name)) << name << " is on no page";
  }
  std::string text(const std::string& name) {
    eng::GameObject* o = eng::world().find(name);
    for (eng::Transform* c : o->transform().children())
      if (auto* t = c->gameObject()->getComponent<eng::UIText>()) return t->text;
    auto* t = o->getComponent<eng::UIText>();
    return t ? t->text : "";
  }
  nlohmann::json settingsState() {
    registerSceneState();
    return eng::collectState()["settings"];
  }
};

TEST_F(NewSettingRowTest, ADeclaredRowIsInThePanelTheStoreStateAndBackups) {
  declareRows();
  openMenu();
  EXPECT_EQ(settingsState()["ghosts"], true) << "the row's default";
  EXPECT_EQ(settingsState()["language"], "en");
  press("ButtonSettings");
  pageTo("ButtonGhosts");
  EXPECT_EQ(eng::world().find("ButtonGhostsLabel")->getComponent<eng::UIText>()->text, "Ghosts");
  EXPECT_EQ(text("ButtonGhosts"), "On");
  press("ButtonGhosts");
  EXPECT_EQ(eng::settings().getInt("SETTINGS_GHOSTS", -1), 0);
  EXPECT_EQ(text("ButtonGhosts"), "Off");
  EXPECT_EQ(settingsState()["ghosts"], false);

  pageTo("ButtonLanguageFr");
  EXPECT_TRUE(shown("ButtonLanguageEn")) << "the options share their row";
  press("ButtonLanguageFr");
  EXPECT_EQ(eng::settings().getInt("SETTINGS_LANGUAGE", -1), 1);
  EXPECT_EQ(settingsState()["language"], "fr");

  // Every row stays on the card above Done, and the described rows keep their places.
  const float doneTop =
      eng::world().find("ButtonSettingsClose")->getComponent<eng::RectTransform>()->screenRect().max().y;
  EXPECT_GT(eng::world().find("ButtonLanguageFr")->getComponent<eng::RectTransform>()->screenRect().min.y, doneTop);
  EXPECT_EQ(settingsState()["haptics"], true);

  BackupKey info;
  ASSERT_TRUE(backupKeyInfo("SETTINGS_GHOSTS", info));
  EXPECT_EQ(info.what, "Ghosts");
  EXPECT_EQ(info.high, 1);

  newRunOnSameStore();
  declareRows();
  EXPECT_FALSE(PlayerSettings::on(PlayerSettings::find("SETTINGS_GHOSTS"))) << "read back by the next run";
  EXPECT_EQ(PlayerSettings::value(PlayerSettings::find("SETTINGS_LANGUAGE")), 1);
}

TEST_F(NewSettingRowTest, ARowDeclaredAfterTheStoreWasReadIsReadToo) {
  store("SETTINGS_GHOSTS", 0);
  store("SETTINGS_LANGUAGE", 5);           // out of range: the default, and the file left alone
  EXPECT_TRUE(PlayerSettings::haptics());  // the store is read
  eng::LogCapture capture;
  declareRows();
  EXPECT_FALSE(PlayerSettings::on(PlayerSettings::find("SETTINGS_GHOSTS")));
  EXPECT_EQ(PlayerSettings::value(PlayerSettings::find("SETTINGS_LANGUAGE")), 0);
  EXPECT_EQ(capture.texts().size(), 1u);
  EXPECT_EQ(eng::settings().getInt("SETTINGS_LANGUAGE", -1), 5);
  EXPECT_EQ(PlayerSettings::find("SETTINGS_NONE"), -1);
  EXPECT_FALSE(PlayerSettings::on(-1)) << "no row reads as off";
  PlayerSettings::set(-1, 1);  // and takes nothing
}

}  // namespace
