// The settings panel's backup and restore, on the real menu: the code goes to the
// platform, a restore shows its changes and writes them only when confirmed, and the
// menu then shows the restored progress.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/services.h"
#include "engine/state_report.h"
#include "engine/ui/text_field.h"
#include "game/player_settings.h"
#include "game/progress_backup.h"
#include "menu_fixture.h"
#include "ui/backup_dialog.h"

using namespace corridors;

namespace {

class BackupDialogTest : public MenuFixture {
 protected:
  void SetUp() override {
    installBackupDialog();
    MenuFixture::SetUp();
  }
  eng::RecordingServices& services() { return static_cast<eng::RecordingServices&>(eng::services()); }
  std::string text() const {
    const nlohmann::json d = backupDialogState();
    return d.is_null() ? "" : d["text"].get<std::string>();
  }
  // The backup and restore buttons are on the panel's second page.
  void openSettings() {
    openMenu();
    press("ButtonSettings");
    press("ButtonSettingsMore");
  }
};

TEST_F(BackupDialogTest, BackUpThenRestoreOnAnotherDeviceBringsTheProgressBack) {
  store("LEVEL_EASY", 2);
  store("LEVEL_EASY0", 3);
  store("LEVEL_EASY1", 1);
  store("BEST_TIME_EASY0", 61500);
  openSettings();
  press("ButtonBackup");
  const std::string code = services().clipboard;
  EXPECT_EQ(code, encodeBackup(eng::settings().all()));
  EXPECT_NE(text().find(code.substr(0, 30)), std::string::npos) << text();
  EXPECT_NE(text().find("Kept for this run"), std::string::npos);
  press("ButtonBackupClose");
  EXPECT_TRUE(backupDialogState().is_null());

  // A new device: nothing stored, the same clipboard.
  eng::setSettings(nullptr);
  openSettings();
  press("ButtonRestore");
  EXPECT_NE(text().find("Easy levels completed: none -> 2"), std::string::npos) << text();
  EXPECT_NE(text().find("Easy 1 best time: none -> 1:01.5"), std::string::npos) << text();
  EXPECT_FALSE(eng::settings().hasKey("LEVEL_EASY")) << "nothing is written before the player confirms";
  press("ButtonRestoreApply");
  step(2);
  EXPECT_EQ(eng::settings().all(),
            (std::map<std::string, int>{
                {"BEST_TIME_EASY0", 61500}, {"LEVEL_EASY", 2}, {"LEVEL_EASY0", 3}, {"LEVEL_EASY1", 1}}));
  press("ButtonEasy");
  EXPECT_EQ(grid().substr(0, 7), "3 1 0 L") << "the menu shows the restored stars";
}

TEST_F(BackupDialogTest, RestoreKeepsTheBestUnlessReplaceIsChosenAndRefusesBadCodes) {
  store("LEVEL_EASY0", 3);
  services().clipboard = encodeBackup({{"LEVEL_EASY0", 1}, {"SETTINGS_HIGH_CONTRAST", 1}});
  openSettings();
  press("ButtonRestore");
  EXPECT_EQ(text().find("Easy 1 stars"), std::string::npos) << "a lower star is no change: " << text();
  press("ButtonRestoreReplace");
  EXPECT_NE(text().find("Easy 1 stars: 3 -> 1"), std::string::npos) << text();
  press("ButtonRestoreReplace");  // back to keeping the best
  press("ButtonRestoreApply");
  step(2);
  EXPECT_EQ(eng::settings().getInt("LEVEL_EASY0", 0), 3);
  EXPECT_EQ(eng::settings().getInt("SETTINGS_HIGH_CONTRAST", 0), 1);
  EXPECT_EQ(PlayerSettings::state()["highContrast"], true) << "the setting applies at once";

  services().clipboard = "CORRIDORS-9-AAAA-00000000";
  openSettings();
  press("ButtonRestore");
  EXPECT_NE(text().find("newer version"), std::string::npos) << text();
  EXPECT_FALSE(eng::shownButtons().contains("ButtonRestoreApply"));
  EXPECT_TRUE(eng::shownButtons().contains("ButtonBackupClose"));
  escape();  // Escape (or a pad's B) closes the dialog first
  EXPECT_TRUE(backupDialogState().is_null());
  EXPECT_TRUE(eng::shownButtons().contains("ButtonBackup")) << "the settings panel stays";
}

TEST_F(BackupDialogTest, RestoreTakesATypedOrPastedCodeInItsField) {
  const std::string code = encodeBackup({{"LEVEL_EASY", 2}, {"LEVEL_EASY0", 3}, {"LEVEL_EASY1", 1}});
  services().clipboard = "my secret note";  // not a backup code: never shown
  openSettings();
  press("ButtonRestore");
  ASSERT_FALSE(backupDialogState().is_null());
  EXPECT_NE(text().find("Paste or type a backup code"), std::string::npos) << text();
  auto* field = eng::world().find("FieldBackupCode")->getComponent<eng::TextField>();
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(field->focused()) << "the keyboard comes up at once";

  // Typed in two goes: no plan until the code is whole, then at once.
  eng::input().typeText(code.substr(0, 12));
  step();
  EXPECT_NE(text().find("Paste or type"), std::string::npos) << text();
  EXPECT_FALSE(eng::shownButtons().contains("ButtonRestoreApply"));
  eng::input().typeText(code.substr(12) + "\n");
  step();
  EXPECT_EQ(field->text(), code);
  EXPECT_NE(text().find("Easy levels completed: none -> 2"), std::string::npos) << text();
  EXPECT_TRUE(eng::shownButtons().contains("ButtonRestoreApply"));

  // A wrong symbol: Return says why, nothing can be applied.
  eng::input().keyDown(eng::Key::Backspace);
  eng::input().typeText("x");
  eng::input().keyDown(eng::Key::Return);
  step();
  EXPECT_NE(text().find("This code cannot be restored"), std::string::npos) << text();
  EXPECT_FALSE(eng::shownButtons().contains("ButtonRestoreApply"));

  // Paste puts the clipboard's code in place of what was typed.
  services().clipboard = code;
  press("ButtonRestorePaste");
  step();
  EXPECT_EQ(field->text(), code);
  press("ButtonRestoreApply");
  step(2);
  EXPECT_EQ(eng::settings().getInt("LEVEL_EASY", 0), 2);
  EXPECT_EQ(eng::settings().getInt("LEVEL_EASY0", 0), 3);
}

}  // namespace
