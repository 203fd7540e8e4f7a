#pragma once
// The settings panel's "Back up progress" and "Restore progress": a dialog over the
// panel that shows the backup code (and hands it to the platform to keep), or takes one
// in its text field (typed or pasted) and shows what a restore would change, applied only
// when the player confirms.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widgets.h"
#include "game/sound_cues.h"

namespace corridors {

class BackupDialog : public eng::ComponentT<BackupDialog> {
 public:
  struct Statics {  // on the context
    BackupDialog* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::UIText> title, body;
  // Its handlers' click, on the sounds the set-up handed over (none: silent).
  static void playClick();
  eng::Ref<SoundCues> sounds;

  eng::Ref<eng::GameObject> applyButton, replaceButton;
  eng::Ref<eng::UIText> replaceLabel;
  eng::Ref<eng::TextField> codeField;  // the restore's code
  eng::Ref<eng::GameObject> pasteButton;

  // Button handlers (objects named after them).
  static void ButtonBackup();          // shows the code
  static void ButtonRestore();         // the field for a code (with one the platform has at hand)
  static void ButtonRestorePaste();    // the clipboard's text in place of the field's
  static void ButtonRestoreApply();    // writes the plan shown
  static void ButtonRestoreReplace();  // between keeping the best and taking the code as it is
  static void ButtonBackupClose();

  // A code to restore from (the page hands in what the player pasted or chose).
  void offerRestore(const std::string& code);
  bool shown() const { return panel && panel->activeSelf(); }
  // The field's code was edited: its plan once it reads.
  void fieldChanged();
  void close();

  void awake() override { instance = this; }
  void onDestroy() override;
  void refs(eng::RefVisitor& v);

 private:
  void showPlan();
  void showField(bool on);
  std::map<std::string, int> incoming_;
  bool replace_ = false;
};

// Builds the hidden dialog as the last child of `canvas`.
BackupDialog* buildBackupDialog(eng::GameObject* canvas, SoundCues* sounds = nullptr);
// Puts this dialog behind the settings panel's buttons (progress_keeping.h), and its
// `backupDialog` into the state output.
void installBackupDialog();
// `backupDialog` of the state output: null while hidden, else its title and text.
nlohmann::json backupDialogState();

}  // namespace corridors
