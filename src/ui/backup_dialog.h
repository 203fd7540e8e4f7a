#pragma once
// The settings panel's "Back up progress" and "Restore progress": a dialog over the
// panel that shows the backup code (and hands it to the platform to keep), or what a
// restore would change, applied only when the player confirms.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace corridors {

class BackupDialog : public eng::ComponentT<BackupDialog> {
 public:
  struct Statics {  // on the context
    BackupDialog* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::UIText> title, body;
  eng::Ref<eng::GameObject> applyButton, replaceButton;
  eng::Ref<eng::UIText> replaceLabel;

  // Button handlers (objects named after them).
  static void ButtonBackup();          // shows the code
  static void ButtonRestore();         // asks the platform for a code
  static void ButtonRestoreApply();    // writes the plan shown
  static void ButtonRestoreReplace();  // between keeping the best and taking the code as it is
  static void ButtonBackupClose();

  // A code to restore from (the page hands in what the player pasted or chose).
  void offerRestore(const std::string& code);
  bool shown() const { return panel && panel->activeSelf(); }
  void close();

  void awake() override { instance = this; }
  void onDestroy() override;
  void refs(eng::RefVisitor& v);

 private:
  void showPlan();
  std::map<std::string, int> incoming_;
  bool replace_ = false;
};

// Builds the hidden dialog as the last child of `canvas`.
BackupDialog* buildBackupDialog(eng::GameObject* canvas);
// Puts this dialog behind the settings panel's buttons (progress_keeping.h), and its
// `backupDialog` into the state output.
void installBackupDialog();
// `backupDialog` of the state output: null while hidden, else its title and text.
nlohmann::json backupDialogState();

}  // namespace corridors
