/*
 * Takes a maze code in a dialog, typed or pasted, and opens its maze. installCodeEntryPanel()
 * hangs the dialog on codeEntry(): `build` makes it hidden, while `open` and `state` find it again
 * by its object's name. Return and the Open button both lead to submit(), where an empty answer
 * from openCodedMaze() closes the panel and any other is shown by say() for another try. An edit
 * of the field clears that message.
 */
#include "ui/code_entry_panel.h"

#include "assets/look_palette.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "engine/ui/ui_build.h"
#include "game/sound_cues.h"
#include "maze/codes/maze_code.h"
#include "ui/back_press.h"
#include "ui/code_entry.h"
#include "ui/widget_kit.h"

namespace corridors {

using eng::GameObject;
using glm::vec2;

namespace {

// Both the builder and findPanel() use this name; the panel is found only while they agree.
constexpr const char* kObjectName = "CodeEntry";
// Serves as the message box's width and as the limit in wrapped(), so the rows broken there fit
// the box.
constexpr float kMessageWidth = 560;

CodeEntryPanel* findPanel() {
  GameObject* o = eng::world().find(kObjectName);
  return o ? o->getComponent<CodeEntryPanel>() : nullptr;
}

// The decoder's line broken at blanks into lines of the card's width.
std::string wrapped(const std::string& line, float size) {
  // Fills each row with as many words as fit. The test for an empty row means a word wider than
  // the limit gets a row to itself and is never split, with no blank row before it. Without a font
  // nothing can be measured, so the line comes back unbroken.
  eng::Font* font = eng::defaultFont();
  if (!font) return line;
  std::string out, row;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(at, end - at);
    const std::string longer = row.empty() ? word : row + " " + word;
    if (!row.empty() && font->measure(longer, size) > kMessageWidth) {
      out += row + "\n";
      row = word;
    } else {
      row = longer;
    }
    at = end + 1;
  }
  return out + row;
}

}  // namespace

// Capitals come first, so the later tests see one case only: 'k' becomes 'K', while 'u' becomes
// 'U' and is turned down. Digits and hyphens pass as they are; 0 stands for a character that is
// not taken.
char32_t mazeCodeCharacter(char32_t c) {
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  if ((c >= '0' && c <= '9') || c == '-') return c;
  return c >= 'A' && c <= 'Z' && c != 'U' ? c : 0;
}

// error_ keeps the line unbroken for the state report; only the text on the card gets the line
// breaks.
void CodeEntryPanel::say(const std::string& line) {
  error_ = line;
  if (message) message->text = wrapped(line, message->fontSize);
}

void CodeEntryPanel::open() {
  // Each opening starts afresh, without the message or the text of the last try.
  say("");
  if (eng::TextField* f = field.get()) {
    f->setText("");
    f->focus();
  }
  if (GameObject* p = panel.get()) p->setActive(true);
}

void CodeEntryPanel::close() {
  if (eng::TextField* f = field.get()) f->blur();
  if (GameObject* p = panel.get()) p->setActive(false);
}

void CodeEntryPanel::paste() {
  // The clipboard's code in place of what was typed. The tap on Paste took the focus:
  // it goes back, so the text (typing, as it arrives) lands in the field.
  if (eng::TextField* f = field.get()) {
    f->setText("");
    f->focus();
  }
  eng::services().paste();
}

void CodeEntryPanel::submit() {
  eng::TextField* f = field.get();
  if (!f) return;
  const std::string why = openCodedMaze(f->text());
  if (why.empty()) {
    close();
    return;
  }
  say(why);
  // A tap on Open takes the focus from the field; it is given back so the player can correct the
  // code at once. The text is left as typed.
  f->focus();
}

void CodeEntryPanel::update() {
  // Back counts only while the panel is shown, so a press meant for the menu is not acted on here.
  if (shown() && backPressed()) close();
}

void CodeEntryPanel::refs(eng::RefVisitor& v) {
  v("panel", panel);
  v("field", field);
  v("message", message);
}

void installCodeEntryPanel() {
  CodeEntry& e = codeEntry();
  e.open = [] {
    if (CodeEntryPanel* p = findPanel()) p->open();
  };
  e.build = [](GameObject* canvas, SoundCues* sounds) { buildCodeEntryPanel(canvas, sounds); };
  e.state = codeEntryState;
}

CodeEntryPanel* buildCodeEntryPanel(GameObject* canvas, SoundCues* sounds) {
  // The component's object stands beside the panel, not in it: `root` is switched off below, and
  // this object must stay active for update() and findPanel().
  auto* d = eng::placeChild(canvas, kObjectName, {0, 0}, {0, 0}, {0, 0}, {0, 0})->addComponent<CodeEntryPanel>();
  d->sounds = eng::Ref<SoundCues>(sounds);
  GameObject* root = eng::stretchChild(canvas, "panelCodeEntry");
  d->panel = eng::Ref<GameObject>(root);
  ui_kit::backdrop(root);
  // In the upper half: a phone's keyboard comes up over the lower one.
  GameObject* card = ui_kit::dialogCard(root, "CodeCard", {640, 520}, {0, 280});
  for (eng::Transform* c : card->transform().children())  // opaque: the accent line keeps its contrast
    if (auto* face = c->gameObject()->getComponent<eng::UIImage>(); face && c->gameObject()->name == "Face")
      face->color.a = 1.0f;
  ui_kit::cardText(card, "Title", "Enter code", 44.0f, ui_look::kText, -64, 580);
  ui_kit::cardText(card, "Hint", "Type or paste a maze code", 28.0f, ui_look::kTextSecondary, -120, 600);
  eng::TextField* f = eng::buildTextField(card, "FieldMazeCode", {0.5f, 1}, {0.5f, 0.5f}, {560, 100}, {0, -210}, 40);
  f->placeholder = "e.g. 10H2-K";
  f->filter = mazeCodeCharacter;
  f->maxLength = kMazeCodeMaxLength;
  // Shared by the callbacks below, each of which tests it before use, so a late call finds null
  // and does nothing.
  eng::Ref<CodeEntryPanel> self(d);
  f->onSubmit = [self] {
    if (CodeEntryPanel* p = self.get()) p->submit();
  };
  f->onChanged = [self] {  // a new try: the old line goes
    if (CodeEntryPanel* p = self.get()) p->say("");
  };
  d->field = eng::Ref<eng::TextField>(f);
  GameObject* m = eng::placeChild(card, "Message", {0.5f, 1}, {0.5f, 0.5f}, {kMessageWidth, 102}, {0, -318});
  d->message = eng::Ref<eng::UIText>(eng::addText(m, "", 28.0f, rgbaColor(ui_look::kAccentText)));
  const vec2 button{180, 96};
  ui_kit::pillButton(card, "ButtonCodeBack", "Back", ui_look::kSecondaryStrong, {-200, -196}, button, [self] {
    if (CodeEntryPanel* p = self.get()) {
      playCue(p->sounds.get(), SoundCue::Click);
      p->close();
    }
  });
  ui_kit::pillButton(card, "ButtonCodePaste", "Paste", ui_look::kSecondaryStrong, {0, -196}, button, [self] {
    if (CodeEntryPanel* p = self.get()) {
      playCue(p->sounds.get(), SoundCue::Click);
      p->paste();
    }
  });
  ui_kit::pillButton(card, "ButtonCodeOpen", "Open", ui_look::kPrimary, {200, -196}, button, [self] {
    if (CodeEntryPanel* p = self.get()) {
      playCue(p->sounds.get(), SoundCue::Click);
      p->submit();
    }
  });
  root->setActive(false);
  return d;
}

nlohmann::json codeEntryState() {
  CodeEntryPanel* p = findPanel();
  if (!p || !p->shown()) return nullptr;
  // The error is the unbroken line from say(); an empty one is printed as null.
  const std::string& e = p->error();
  return {{"text", p->field ? p->field->text() : ""},
          {"error", e.empty() ? nlohmann::json(nullptr) : nlohmann::json(e)}};
}

}  // namespace corridors
