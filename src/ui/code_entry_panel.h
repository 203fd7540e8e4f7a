#pragma once
// The menu's "Enter code" in the window and headless runs: a dialog with a text field for
// a maze code (typed on the device's keyboard or pasted), Paste, Open and Back. A code
// that opens selects its maze and loads the play scene, as --maze and ?maze= do; one that
// does not shows the decoder's line under the field and opens nothing.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widgets.h"
#include "game/sound_cues.h"

namespace corridors {

class CodeEntryPanel : public eng::ComponentT<CodeEntryPanel> {
 public:
  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::TextField> field;
  eng::Ref<eng::UIText> message;
  eng::Ref<SoundCues> sounds;  // its buttons' click (none: silent)

  bool shown() const { return panel && panel->activeSelf(); }
  // Opens empty, the field focused (a phone's keyboard comes up).
  void open();
  void close();
  void paste();
  // Opens the maze of the field's code, or says why not.
  void submit();
  const std::string& error() const { return error_; }

  // update: every frame; Escape (or a pad's B) closes the dialog.
  void update() override;
  void refs(eng::RefVisitor& v);

  // A line under the field ("" clears it).
  void say(const std::string& line);

 private:
  std::string error_;  // the decoder's line shown, "" for none
};

// What a maze code may hold as typed: Crockford's symbols (upper case), hyphens; 0 for
// anything else. I, L and O are kept: the decoder reads them as 1, 1 and 0.
char32_t mazeCodeCharacter(char32_t c);

// Builds the hidden dialog as the last child of `canvas` (named "CodeEntry").
CodeEntryPanel* buildCodeEntryPanel(eng::GameObject* canvas, SoundCues* sounds = nullptr);
// Puts this dialog behind the menu's "Enter code" (code_entry.h), and its state.
void installCodeEntryPanel();

// `codeEntry` of the state output: null while hidden, else {"text", "error"} (error null
// while none is shown).
nlohmann::json codeEntryState();

}  // namespace corridors
