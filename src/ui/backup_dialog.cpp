/*
 * Turns the settings store into a backup code for the player to keep, or reads such a code and
 * writes its values back. The static button handlers reach the one dialog through `instance`,
 * which awake() sets and onDestroy() clears. A restore goes in steps: the code is decoded into
 * incoming_, showPlan() lists what it would change under the mode in replace_, and only
 * ButtonRestoreApply() writes to the store. Both of these call planRestore() with the same
 * incoming_ and replace_, so neither may change without showPlan() running again.
 */
#include "ui/backup_dialog.h"

#include <algorithm>
#include <vector>

#include "assets/look_palette.h"
#include "engine/engine.h"
#include "engine/ref_visitor.h"
#include "engine/settings_store.h"
#include "engine/ui/ui_build.h"
#include "game/player_settings.h"
#include "game/progress_backup.h"
#include "game/score_control.h"
#include "game/super_int.h"
#include "ui/fit_text.h"
#include "ui/progress_keeping.h"
#include "ui/widget_kit.h"

namespace corridors {

using eng::GameObject;
using glm::vec2;
using glm::vec4;

namespace {

constexpr unsigned kButton = 0x3B5BDBFF;  // white text at 5.7 : 1
// How many changes the plan spells out before the rest become "and N more".
constexpr std::size_t kShownChanges = 8;
// Characters in a row of the code's preview, which has at most three rows, so 90 characters.
constexpr std::size_t kCodeLine = 30;
constexpr std::size_t kMaxCodeLength = 65536;
constexpr const char* kAskForCode = "Paste or type a backup code\n(it starts with CORRIDORS-).";

// What a backup code may hold as typed: base64url, its hyphens and digits; blanks and line
// breaks of a paste are left out (the decoder ignores them too).
char32_t backupCodeCharacter(char32_t c) {
  const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  return ok ? c : 0;
}

// Works on its own copy, so the caller's code keeps its blanks. Only the start is tested: "CORRI
// DORS-x" passes, and whether the rest reads is left to decodeBackup().
bool looksLikeBackup(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }),
          s.end());
  return s.rfind("CORRIDORS-", 0) == 0;
}

void click() { BackupDialog::playClick(); }

void setText(const eng::Ref<eng::UIText>& t, const std::string& s) {
  if (eng::UIText* x = t.get()) x->text = s;
}

void setShown(const eng::Ref<GameObject>& o, bool on) {
  if (GameObject* x = o.get()) x->setActive(on);
}

}  // namespace

void BackupDialog::playClick() {
  if (instance) playCue(instance->sounds.get(), SoundCue::Click);
}

void BackupDialog::ButtonBackup() {
  click();
  BackupDialog* d = instance;
  if (!d || !d->panel) return;
  const std::string code = encodeBackup(eng::settings().all());
  // The platform gets the whole code here. What it returns is a line for the player, added under
  // the preview when it is not empty.
  const std::string kept = eng::services().offerBackupCode(code);
  std::string text =
      "Keep this code to take your progress\nto another device (" + std::to_string(code.size()) + " characters):\n\n";
  // Only a preview is shown: of a 200-character code, characters 0 to 89 appear in three rows,
  // followed by "...". A code of 90 or fewer is shown whole and without the dots.
  for (std::size_t i = 0; i < code.size() && i < 3 * kCodeLine; i += kCodeLine)
    text += code.substr(i, kCodeLine) + "\n";
  if (code.size() > 3 * kCodeLine) text += "...\n";
  if (!kept.empty()) text += "\n" + kept;
  // An earlier restore may have left the field, its smaller body and the two restore buttons
  // showing, so this and the lines below put each of them back.
  d->showField(false);
  setText(d->title, "Back up progress");
  setText(d->body, text);
  setShown(d->applyButton, false);
  setShown(d->replaceButton, false);
  d->panel->setActive(true);
}

void BackupDialog::ButtonRestore() {
  click();
  BackupDialog* d = instance;
  if (!d || !d->panel) return;
  d->showField(true);
  // Drops what an earlier, unconfirmed restore decoded, so it cannot be applied from this new
  // start.
  d->incoming_.clear();
  if (eng::TextField* f = d->codeField.get()) {
    f->setText("");
    f->focus();
  }
  // A backup code the platform has at hand (the window's clipboard) goes in the field;
  // other text on the clipboard is not shown.
  std::string code;
  // Both must hold: the platform supplied some text, and it begins like a backup code.
  // offerRestore() then fills in the texts and opens the panel itself, hence the early return.
  if (eng::services().requestRestoreCode(code) && looksLikeBackup(code)) {
    if (eng::TextField* f = d->codeField.get()) f->setText(code);
    d->offerRestore(code);
    return;
  }
  setText(d->title, "Restore progress");
  setText(d->body, kAskForCode);
  setShown(d->applyButton, false);
  setShown(d->replaceButton, false);
  d->panel->setActive(true);
}

void BackupDialog::ButtonRestorePaste() {
  click();
  BackupDialog* d = instance;
  if (!d) return;
  // Emptied first so that the pasted text replaces the old one and does not join it, and focused
  // before paste() so that the typing has a field to land in.
  if (eng::TextField* f = d->codeField.get()) {
    f->setText("");
    f->focus();  // the clipboard's text arrives as typing
  }
  eng::services().paste();
}

// Switches the card between its two layouts. The body's lower edge stays put, 550 below the card's
// top: 220 + 330 with the field, 110 + 440 without it. Hiding the field also takes its focus, so
// keys no longer go to it.
void BackupDialog::showField(bool on) {
  if (eng::TextField* f = codeField.get()) f->gameObject()->setActive(on);
  setShown(pasteButton, on);
  if (!on)
    if (eng::TextField* f = codeField.get()) f->blur();
  // The body takes the field's place while there is none.
  if (eng::UIText* b = body.get())
    if (auto* rt = b->gameObject()->getComponent<eng::RectTransform>())
      rt->size(on ? vec2(590, 330) : vec2(590, 440)).at(on ? vec2(0, -220) : vec2(0, -110));
}

// While typing: the plan as soon as the field holds a whole code; the reason it does not
// read only on Return.
void BackupDialog::fieldChanged() {
  eng::TextField* f = codeField.get();
  if (!f) return;
  // Decoded into a local map, so incoming_ takes over only values from a code that read in full.
  std::map<std::string, int> values;
  std::string why;
  if (decodeBackup(f->text(), values, why)) {
    incoming_ = values;
    // An edited code starts again in the mode that keeps the best, whatever was chosen for the one
    // before.
    replace_ = false;
    showPlan();
    return;
  }
  // The text no longer reads as a code, so the values of the last good one are dropped and both
  // buttons hidden; otherwise Restore could apply a plan that does not match the field.
  incoming_.clear();
  setText(body, kAskForCode);
  setShown(applyButton, false);
  setShown(replaceButton, false);
}

// Opens the panel on both outcomes, so it also works while the dialog is hidden. A code that fails
// shows the decoder's reason with no button to apply it.
void BackupDialog::offerRestore(const std::string& code) {
  std::string why;
  replace_ = false;
  if (!decodeBackup(code, incoming_, why)) {
    setText(title, "Restore progress");
    setText(body, "This code cannot be restored:\n" + why);
    setShown(applyButton, false);
    setShown(replaceButton, false);
    if (panel) panel->setActive(true);
    return;
  }
  showPlan();
}

void BackupDialog::showPlan() {
  // Planned against the store as it is now, so the list shows differences from this device and not
  // the code's whole content.
  const std::vector<BackupChange> plan = planRestore(eng::settings().all(), incoming_, replace_);
  setText(title, "Restore progress");
  std::string text;
  if (plan.empty()) {
    text = "Nothing to change: this device\nalready holds everything in the code.";
  } else {
    text = replace_ ? "Taking the code as it is would change:\n" : "Restoring would change:\n";
    // A change may have an empty text: it is not listed but is still part of the plan. Hence
    // `shown` counts apart from `i`, and `said` counts only the entries with text. Of 12 changes
    // with 2 empty, 10 are said, 8 are listed and the last line reads "and 2 more".
    for (std::size_t i = 0, shown = 0; i < plan.size() && shown < kShownChanges; ++i)
      if (!plan[i].text.empty()) {
        text += plan[i].text + "\n";
        ++shown;
      }
    const std::size_t said = static_cast<std::size_t>(
        std::count_if(plan.begin(), plan.end(), [](const BackupChange& c) { return !c.text.empty(); }));
    if (said > kShownChanges) text += "and " + std::to_string(said - kShownChanges) + " more";
  }
  setText(body, text);
  setShown(applyButton, !plan.empty());
  // Stays even when the plan is empty, because the other mode may still find something to change
  // in the same code.
  setShown(replaceButton, true);
  // The label names the mode a tap would switch to, not the one in use.
  setText(replaceLabel, replace_ ? "Keep the best" : "Replace");
  if (panel) panel->setActive(true);
}

void BackupDialog::ButtonRestoreReplace() {
  click();
  if (BackupDialog* d = instance) {
    d->replace_ = !d->replace_;
    d->showPlan();
  }
}

void BackupDialog::ButtonRestoreApply() {
  click();
  BackupDialog* d = instance;
  if (!d) return;
  // The plan is not kept from showPlan() but made again from the same code and mode, against the
  // store at this moment.
  applyRestore(eng::settings(), planRestore(eng::settings().all(), d->incoming_, d->replace_));
  d->incoming_.clear();
  // What the run keeps in memory follows the store again; the menu shows it afresh.
  PlayerSettings::reload();
  ScoreCOntrol::hintCount->Load();
  ScoreCOntrol::isGuide->Load();
  d->close();
  eng::loadScene("Menu");
}

void BackupDialog::ButtonBackupClose() {
  click();
  if (BackupDialog* d = instance) d->close();
}

// Closing gives up the restore: the decoded values go and the store is left as it was.
// ButtonRestoreApply() also ends here, after it has written.
void BackupDialog::close() {
  incoming_.clear();
  if (eng::TextField* f = codeField.get()) f->blur();
  if (GameObject* p = panel.get()) p->setActive(false);
}

void BackupDialog::onDestroy() {
  // A newer dialog may have awoken before this one is destroyed, as when a scene is loaded again;
  // its pointer must then be left alone.
  if (instance == this) instance = nullptr;
}

void BackupDialog::refs(eng::RefVisitor& v) {
  v("panel", panel);
  v("title", title);
  v("body", body);
  v("applyButton", applyButton);
  v("replaceButton", replaceButton);
  v("replaceLabel", replaceLabel);
  v("codeField", codeField);
  v("pasteButton", pasteButton);
}

BackupDialog* buildBackupDialog(GameObject* canvas, SoundCues* sounds) {
  // The component sits on an object of its own beside the panel, so switching the panel off does
  // not switch off the component's object.
  auto* d = eng::placeChild(canvas, "BackupDialog", {0, 0}, {0, 0}, {0, 0}, {0, 0})->addComponent<BackupDialog>();
  d->sounds = eng::Ref<SoundCues>(sounds);
  GameObject* root = eng::stretchChild(canvas, "panelBackup");
  d->panel = eng::Ref<GameObject>(root);
  ui_kit::backdrop(root);
  GameObject* card = ui_kit::dialogCard(root, "BackupCard", {640, 760}, {0, 20});
  // Opaque, as the settings card it opens over: its rows must not show through.
  for (eng::Transform* c : card->transform().children())
    if (auto* face = c->gameObject()->getComponent<eng::UIImage>(); face && c->gameObject()->name == "Face")
      face->color.a = 1.0f;
  d->title = eng::Ref<eng::UIText>(
      ui_kit::cardText(card, "Title", "", 40.0f, ui_look::kText, -60, 580)->getComponent<eng::UIText>());
  eng::TextField* field =
      eng::buildTextField(card, "FieldBackupCode", {0.5f, 1}, {0.5f, 0.5f}, {400, 96}, {-85, -150}, 28.0f);
  field->placeholder = "CORRIDORS-1-...";
  field->filter = backupCodeCharacter;
  field->maxLength = kMaxCodeLength;
  // The field's callbacks hold a reference and test it on each call, so they do nothing when the
  // dialog is gone.
  const eng::Ref<BackupDialog> self(d);
  field->onChanged = [self] {
    if (BackupDialog* x = self.get()) x->fieldChanged();
  };
  field->onSubmit = [self] {
    if (BackupDialog* x = self.get(); x && x->codeField) x->offerRestore(x->codeField->text());
  };
  d->codeField = eng::Ref<eng::TextField>(field);
  d->pasteButton = eng::Ref<GameObject>(ui_kit::pillButton(card, "ButtonRestorePaste", "Paste", kButton, {210, 230},
                                                           {170, 96}, BackupDialog::ButtonRestorePaste));
  GameObject* b = eng::placeChild(card, "Body", {0.5f, 1}, {0.5f, 1}, {590, 440}, {0, -110});
  d->body = eng::Ref<eng::UIText>(eng::addText(b, "", 28.0f, rgbaColor(ui_look::kText)));
  d->body->valign = eng::TextVAlign::Top;
  b->addComponent<FitText>()->minFontSize = 20.0f;  // a long record's line
  GameObject* apply = ui_kit::pillButton(card, "ButtonRestoreApply", "Restore", kButton, {-150, -220}, {260, 96},
                                         BackupDialog::ButtonRestoreApply);
  GameObject* replace = ui_kit::pillButton(card, "ButtonRestoreReplace", "Replace", kButton, {150, -220}, {260, 96},
                                           BackupDialog::ButtonRestoreReplace);
  d->applyButton = eng::Ref<GameObject>(apply);
  d->replaceButton = eng::Ref<GameObject>(replace);
  // The label is a child made inside pillButton(), so it is looked up here; showPlan() needs it to
  // change the wording.
  for (eng::Transform* c : replace->transform().children())
    if (auto* t = c->gameObject()->getComponent<eng::UIText>()) d->replaceLabel = eng::Ref<eng::UIText>(t);
  ui_kit::pillButton(card, "ButtonBackupClose", "Close", kButton, {0, -320}, {420, 96},
                     BackupDialog::ButtonBackupClose);
  root->setActive(false);
  return d;
}

nlohmann::json backupDialogState() {
  BackupDialog* d = BackupDialog::instance;
  if (!d || !d->shown()) return nullptr;
  return {{"title", d->title ? d->title->text : ""}, {"text", d->body ? d->body->text : ""}};
}

void installBackupDialog() {
  ProgressKeeping& k = progressKeeping();
  k.backup = BackupDialog::ButtonBackup;
  k.restore = BackupDialog::ButtonRestore;
  k.build = [](GameObject* canvas, SoundCues* sounds) { buildBackupDialog(canvas, sounds); };
  // True only when an open dialog was closed, so the caller can tell whether Back has been used
  // up.
  k.closeOnBack = [] {
    BackupDialog* d = BackupDialog::instance;
    if (!d || !d->shown()) return false;
    d->close();
    return true;
  };
  k.state = backupDialogState;
}

}  // namespace corridors
