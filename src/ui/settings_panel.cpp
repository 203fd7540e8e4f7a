// Sections: widgets | handlers | pages and refresh | life cycle | the builder | escape and state
#include "ui/settings_panel.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "assets/play_ui_sprites.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "game/player_settings.h"
#include "ui/back_press.h"
#include "ui/progress_keeping.h"
#include "ui/row_stack.h"
#include "ui/widget_kit.h"

namespace corridors {

using eng::GameObject;
using glm::vec2;
using glm::vec4;

namespace {

constexpr unsigned kOff = 0xD9DCE6FF;  // a switch that is off, an unchosen side
constexpr float kCardWidth = 640, kCardHeight = 1060;
constexpr float kRowLeft = 40;       // from the card's left edge
constexpr float kControlRight = 40;  // from the card's right edge
constexpr float kToggle = 96;        // a switch's height: a touch target at arm's length
// 8 more than the pill's height, which is the gap between two rows of pills.
constexpr float kToggleRow = 104;
constexpr float kSwitchWidth = 180, kOptionWidth = 140, kOptionGap = 12;
constexpr float kRowsTop = -105;     // under the title
constexpr float kRowsBottom = -940;  // above Done
constexpr float kSliderRow = 150;
constexpr float kSliderLabel = 45;  // from a slider row's top to its label's middle
constexpr float kSectionGap = 15;   // between the volumes and the paged rows
constexpr float kFootRow = 100;     // Done (and More)
// Rows of wide buttons get 20 units between pills instead of 8.
constexpr float kButtonRow = kToggleRow + 12;

void click() { SettingsPanel::playClick(); }

// Rounds to the nearest percent, so a float a hair under 29 gives 29 and not 28.
int percentOf(float v) { return static_cast<int>(std::lround(v * 100.0f)); }
std::string percentText(int p) { return std::to_string(p) + " %"; }

eng::Button* makeButton(GameObject* o, std::function<void()> onClick) {
  return ui_kit::addButton(o, std::move(onClick), {0.85f, 0.85f, 0.85f, 1});
}

// A pill with a label; its colours and text are set by refresh.
eng::Button* pill(GameObject* parent, const std::string& name, const std::string& label, vec2 anchor, vec2 pivot,
                  vec2 size, vec2 pos, unsigned fill, std::function<void()> onClick) {
  GameObject* o = eng::placeChild(parent, name, anchor, pivot, size, pos);
  eng::addImage(o, pillSprite(96), rgbaColor(fill), true);
  eng::Button* b = makeButton(o, std::move(onClick));
  // The text must sit on a direct child of the pill: setPill() and showPage() look for it only one
  // level down.
  eng::addText(eng::stretchChild(o, "Label"), label, 32.0f, vec4(1));
  return b;
}

// y is the label's middle, measured from the parent's top edge and so negative. The parent may be
// the card or a page stretched over it; both give the same coordinates.
void rowLabel(GameObject* card, const std::string& name, const std::string& text, float y) {
  GameObject* o = eng::placeChild(card, name, {0, 1}, {0, 0.5f}, {360, 60}, {kRowLeft, y});
  eng::addText(o, text, 34.0f, rgbaColor(ui_look::kText), eng::TextAlign::Left);
}

// The label row and the slider under it; the value shows as "N %" at the row's right.
eng::Slider* slider(GameObject* card, const std::string& name, const std::string& label, float y, eng::UIText*& value) {
  // y is the middle of the label row; the slider's own middle lies 64 units lower. The caller gets
  // the value text back through the reference parameter.
  rowLabel(card, name + "Label", label, y);
  GameObject* v = eng::placeChild(card, name + "Value", {1, 1}, {1, 0.5f}, {200, 60}, {-kControlRight, y});
  value = eng::addText(v, "100 %", 32.0f, rgbaColor(ui_look::kTextSecondary), eng::TextAlign::Right);

  // A tall touch area around a thin track.
  GameObject* o =
      eng::placeChild(card, name, {0.5f, 1}, {0.5f, 0.5f}, {kCardWidth - 2 * kRowLeft - 24, 88}, {0, y - 64});
  // The invisible image gives the whole 536 by 88 area something to touch; the track, fill, knob
  // and dot drawn inside it are no raycast targets.
  eng::addImage(o, nullptr, vec4(0));
  auto* s = o->addComponent<eng::Slider>();
  // A hundred steps match the whole percents in which the volumes are stored.
  s->steps = 100;
  GameObject* track = eng::placeChild(o, "Track", {0, 0.5f}, {0, 0.5f}, {0, 24}, {0, 0});
  // Anchored to both sides, the track spans the touch area although it was placed with a width of
  // 0.
  eng::rectOf(track)->anchor({0, 0.5f}, {1, 0.5f});
  eng::addImage(track, pillSprite(24), rgbaColor(kOff), true)->raycastTarget = false;
  GameObject* fill = eng::placeChild(track, "Fill", {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
  eng::addImage(fill, pillSprite(24), rgbaColor(ui_look::kPrimary), true)->raycastTarget = false;
  GameObject* knob = eng::placeChild(o, "Knob", {0, 0.5f}, {0.5f, 0.5f}, {60, 60}, {0, 0});
  eng::addImage(knob, discSprite(), rgbaColor(ui_look::kPrimary))->raycastTarget = false;
  GameObject* dot = eng::placeChild(knob, "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {26, 26}, {0, 0});
  eng::addImage(dot, discSprite(), vec4(1))->raycastTarget = false;
  // The slider is handed its two moving parts, which start at the left end; the first value
  // reaches it from the refresh() at the end of buildSettingsPanel().
  s->fill = eng::Ref<GameObject>(fill);
  s->knob = eng::Ref<GameObject>(knob);
  return s;
}

// Fill and text colour change together, so chosen must be the state that the text names. For a
// switch it means on, for a choice it marks the selected side. A null button is skipped.
void setPill(eng::Button* b, bool chosen, const std::string& text, unsigned chosenFill) {
  if (!b) return;
  GameObject* o = b->gameObject();
  if (auto* img = o->getComponent<eng::UIImage>()) img->color = rgbaColor(chosen ? chosenFill : kOff);
  // Light text on the strong fill, dark text on the pale one: told apart by lightness too.
  for (eng::Transform* c : o->transform().children())
    if (auto* t = c->gameObject()->getComponent<eng::UIText>()) {
      t->text = text;
      t->color = chosen ? vec4(1) : rgbaColor(ui_look::kText);
    }
}

}  // namespace

// The sounds belong to the live panel, so without an instance the click is silent.
void SettingsPanel::playClick() {
  if (instance) playCue(instance->sounds.get(), SoundCue::Click);
}

// The handlers are static and find the panel through instance, so they can be passed as plain
// callbacks and do nothing but click when no panel is alive.
void SettingsPanel::ButtonSettings() {
  click();
  if (instance) instance->show(true);
}

void SettingsPanel::ButtonSettingsClose() {
  click();
  if (instance) instance->show(false);
}

// A switch flips its stored value and ignores option. A choice stores low + option, so with low =
// 1 the third pill (option 2) stores 3. A percent row changes nothing here, as its slider writes
// the value itself. A row outside the table is dropped after the click.
void SettingsPanel::ButtonSettingRow(int row, int option) {
  click();
  if (row < 0 || row >= PlayerSettings::rowCount()) return;
  const PlayerSettingRow& r = PlayerSettings::row(row);
  if (r.kind == SettingKind::Switch)
    PlayerSettings::set(row, PlayerSettings::value(row) != 0 ? 0 : 1);
  else if (r.kind == SettingKind::Choice)
    PlayerSettings::set(row, r.low + option);
  // Recolours the pills at once instead of at the next update().
  if (instance) instance->refresh();
}

void SettingsPanel::ButtonSettingsMore() {
  click();
  // The empty check also keeps the modulo below from dividing by zero.
  if (!instance || instance->pages.empty()) return;
  // Wraps round: with three pages the order is 0, 1, 2, 0.
  instance->showPage((instance->page + 1) % static_cast<int>(instance->pages.size()));
}

// Shows one page and hides the others; the title, volumes and foot buttons sit on the card itself
// and stay. An index without a page would hide them all, so callers pass 0 or a wrapped value. On
// the last page the button reads "Back", because its next press returns to the first: with two
// pages, index 0 gives "More" and index 1 gives "Back". With a single page there is no such
// button.
void SettingsPanel::showPage(int index) {
  page = index;
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (GameObject* p = pages[i].get()) p->setActive(static_cast<int>(i) == index);
  if (eng::Button* b = buttonMore.get())
    for (eng::Transform* c : b->gameObject()->transform().children())
      if (auto* t = c->gameObject()->getComponent<eng::UIText>())
        t->text = index + 1 < static_cast<int>(pages.size()) ? "More" : "Back";
}

bool SettingsPanel::shown() const { return panel && panel->activeSelf(); }

void SettingsPanel::show(bool on) {
  // Opening starts from the first page, and both calls come before setActive so the panel never
  // appears with old values or on the page left open last time. Closing leaves the page and
  // widgets as they are.
  if (on) {
    showPage(0);
    refresh();
  }
  if (GameObject* p = panel.get()) p->setActive(on);
}

// Copies the stored settings into the widgets. Entry i of rows belongs to row i of the settings
// table, and the loop stops at the shorter of the two.
void SettingsPanel::refresh() {
  for (int row = 0; row < static_cast<int>(rows.size()) && row < PlayerSettings::rowCount(); ++row) {
    const PlayerSettingRow& r = PlayerSettings::row(row);
    RowControls& c = rows[static_cast<std::size_t>(row)];
    const int v = PlayerSettings::value(row);
    switch (r.kind) {
      case SettingKind::Percent:
        // update() calls this each frame, so a slider being dragged is left alone; otherwise the
        // stored value would pull the knob from under the finger. A stored 75 becomes 0.75.
        if (eng::Slider* s = c.slider.get(); s && !s->dragging()) s->setValue(static_cast<float>(v) / 100.0f);
        if (eng::UIText* t = c.value.get()) t->text = percentText(v);
        break;
      case SettingKind::Switch: {
        // A forced switch shows on and stays put.
        const bool on = PlayerSettings::on(row);
        for (auto& b : c.buttons) {
          setPill(b.get(), on, on ? "On" : "Off", ui_look::kPrimary);
          // Set on every refresh in both directions, so the switch can be pressed again once it is
          // no longer forced.
          if (eng::Button* button = b.get()) button->interactable = !PlayerSettings::forced(row);
        }
        break;
      }
      case SettingKind::Choice:
        // Pill k stands for the value low + k: with low = 1 and a stored 2, pill 1 lights up. A
        // stored value outside the options lights none.
        for (std::size_t k = 0; k < c.buttons.size() && k < static_cast<std::size_t>(r.optionCount); ++k)
          setPill(c.buttons[k].get(), v == r.low + static_cast<int>(k), r.options[k].label, ui_look::kSecondary);
        break;
    }
  }
  // The answer may change while the panel is open, so it is asked again on each refresh. Without
  // ads the button stays hidden.
  if (GameObject* p = privacyOptions.get()) p->setActive(ads && ads->privacyOptionsAvailable());
}

// The panel that woke last receives the static handlers' calls.
void SettingsPanel::awake() { instance = this; }

void SettingsPanel::update() {
  // A hidden panel needs no updating, as show(true) refreshes it before it appears.
  if (!shown()) return;
  if (GameObject* p = privacyOptions.get()) p->setActive(ads && ads->privacyOptionsAvailable());
  refresh();  // a change made elsewhere (a script, the other scene's panel) shows at once
}

void SettingsPanel::onDestroy() {
  // Another panel may have taken the slot since, and it must not be cleared by this one's end.
  if (instance == this) instance = nullptr;
}

void SettingsPanel::RowControls::refs(eng::RefVisitor& v) {
  v("slider", slider);
  v("value", value);
  v("buttons", buttons);
}

void SettingsPanel::refs(eng::RefVisitor& v) {
  v("panel", panel);
  v("rows", rows);
  v("sliderMusic", sliderMusic);
  v("sliderSFX", sliderSFX);
  v("textMusic", textMusic);
  v("textSFX", textSFX);
  v("buttonJoystick", buttonJoystick);
  v("buttonQuickStart", buttonQuickStart);
  v("privacyOptions", privacyOptions);
  v("buttonMore", buttonMore);
  v("pages", pages);
}

// Builds the controller, the backdrop and card, the volume rows, the paged rows and then the foot
// buttons, and leaves the panel hidden. The volumes must come before the other rows, because
// RowStack takes fixed rows only before its first add(). ads may be null; otherwise it must
// outlive the panel, since both the controller and the privacy button keep the bare pointer.
SettingsPanel* buildSettingsPanel(GameObject* canvas, SoundCues* sounds, const AdsStatus* ads) {
  // The controller stays active while the panel is hidden, so it is there to open it.
  auto* sp = eng::placeChild(canvas, "SettingsPanel", {0, 0}, {0, 0}, {0, 0}, {0, 0})->addComponent<SettingsPanel>();
  sp->sounds = eng::Ref<SoundCues>(sounds);
  sp->ads = ads;
  GameObject* root = eng::stretchChild(canvas, "panelSettings");
  sp->panel = eng::Ref<GameObject>(root);
  eng::addImage(eng::stretchChild(root, "Backdrop"), nullptr, vec4(ui_look::kShade, 0.6f));  // takes the touches

  GameObject* card =
      eng::placeChild(root, "SettingsCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0, 0});
  ui_kit::shadowUnder(card, "Shadow", {0.5f, 0.5f}, {0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0, 0}, 24);
  // Opaque, unlike the other cards: the panel is dense and opens over other panels.
  eng::addImage(eng::stretchChild(card, "Face"), roundedPanelSprite(24), vec4(1), true);

  GameObject* title = eng::placeChild(card, "Title", {0.5f, 1}, {0.5f, 0.5f}, {560, 80}, {0, -70});
  eng::addText(title, "Settings", 56.0f, rgbaColor(ui_look::kText));

  // The volumes stay over every page; the rows past the card's foot go on the next page
  // ("More").
  ui_kit::RowStack stack(card, "SettingsPage", kRowsTop, kRowsBottom);
  const int count = PlayerSettings::rowCount();
  // Sized once for the whole table: an entry's index is then its row number, and the references
  // into the vector taken below stay valid.
  sp->rows.resize(static_cast<std::size_t>(count));
  for (int row = 0; row < count; ++row) {
    const PlayerSettingRow& r = PlayerSettings::row(row);
    // This pass takes only the sliders, wherever they stand in the table; the second pass takes
    // the rest.
    if (r.kind != SettingKind::Percent) continue;
    SettingsPanel::RowControls& c = sp->rows[static_cast<std::size_t>(row)];
    eng::UIText* value = nullptr;
    // The first row starts at -105, which puts its label's middle at -150 and the slider's at
    // -214; the next row starts at -255.
    eng::Slider* s = slider(card, r.name, r.label, stack.fixed(kSliderRow).top - kSliderLabel, value);
    c.slider = eng::Ref<eng::Slider>(s);
    c.value = eng::Ref<eng::UIText>(value);
    // Matched by key rather than row number, so the table can be reordered without breaking these
    // handles.
    if (std::strcmp(r.key, PlayerSettings::kMusicVolumeKey) == 0) {
      sp->sliderMusic = c.slider;
      sp->textMusic = c.value;
    } else if (std::strcmp(r.key, PlayerSettings::kSfxVolumeKey) == 0) {
      sp->sliderSFX = c.slider;
      sp->textSFX = c.value;
    }
    eng::Ref<eng::UIText> text = c.value;
    // Runs while the slider moves: it stores the percent and rewrites the text without waiting for
    // refresh(). It holds a Ref to the text, not the local pointer, and checks it at each call.
    s->onValueChanged = [row, text](float v) {
      PlayerSettings::set(row, percentOf(v), false);
      if (eng::UIText* t = text.get()) t->text = percentText(percentOf(v));
    };
    const bool clickAfter = r.clickOnRelease;
    s->onRelease = [row, clickAfter](float v) {
      // Stored before the click, so the sound is played with the new value already set.
      PlayerSettings::set(row, percentOf(v));
      if (clickAfter) click();
    };
  }
  // An empty fixed row serves as the gap. With two sliders the paged rows start at -105 - 300 - 15
  // = -420; five rows of 104 then end exactly at -940, which still fits, and a sixth opens a new
  // page.
  stack.fixed(kSectionGap);

  for (int row = 0; row < count; ++row) {
    const PlayerSettingRow& r = PlayerSettings::row(row);
    if (r.kind == SettingKind::Percent) continue;
    const ui_kit::RowStack::Row at = stack.add(kToggleRow);
    rowLabel(at.page, std::string(r.name) + "Label", r.label, at.centre());
    // A switch's one pill, or the options right-aligned, the last one rightmost (made first).
    const bool isSwitch = r.kind == SettingKind::Switch;
    const int n = isSwitch ? 1 : r.optionCount;
    std::vector<eng::Ref<eng::Button>>& buttons = sp->rows[static_cast<std::size_t>(row)].buttons;
    buttons.resize(static_cast<std::size_t>(n));
    for (int k = n - 1; k >= 0; --k) {
      // Steps left by 152 for each pill from the right: three options stand at -192 - 152 = -344,
      // -192 and -40.
      const float x = -kControlRight - static_cast<float>(n - 1 - k) * (kOptionWidth + kOptionGap);
      // A switch's single pill takes the row's name, and its "On" is replaced by refresh() as
      // needed.
      const SettingOption o = isSwitch ? SettingOption{"On", r.name} : r.options[k];
      // Stored under k although the pills are made last to first, because refresh() and
      // ButtonSettingRow() both count options from the left.
      buttons[static_cast<std::size_t>(k)] = eng::Ref<eng::Button>(
          pill(at.page, o.name, o.label, {1, 1}, {1, 0.5f}, {isSwitch ? kSwitchWidth : kOptionWidth, kToggle},
               {x, at.centre()}, isSwitch ? ui_look::kPrimary : ui_look::kSecondary,
               [row, k] { SettingsPanel::ButtonSettingRow(row, k); }));
    }
    // A choice with no options leaves buttons empty, and front() may not be called on that.
    if (n > 0 && std::strcmp(r.key, PlayerSettings::kJoystickShownKey) == 0) sp->buttonJoystick = buttons.front();
    if (n > 0 && std::strcmp(r.key, PlayerSettings::kQuickStartKey) == 0) sp->buttonQuickStart = buttons.front();
  }
  {
    // Progress that survives a new device.
    const ui_kit::RowStack::Row r = stack.add(kButtonRow);
    // Two pills of 280 centred at -146 and 146 leave 12 between them, the same as between options.
    // Their longer labels get a smaller font than pill() sets.
    for (eng::Button* b : {pill(r.page, "ButtonBackup", "Back up progress", {0.5f, 1}, {0.5f, 0.5f}, {280, kToggle},
                                {-146, r.centre()}, 0x3B5BDBFF,
                                [] {
                                  // The hook is looked up at the press, not when the panel is
                                  // built, so it may be installed later.
                                  if (progressKeeping().backup) progressKeeping().backup();
                                }),
                           pill(r.page, "ButtonRestore", "Restore progress", {0.5f, 1}, {0.5f, 0.5f}, {280, kToggle},
                                {146, r.centre()}, 0x3B5BDBFF, [] {
                                  if (progressKeeping().restore) progressKeeping().restore();
                                })})
      for (eng::Transform* c : b->gameObject()->transform().children())
        if (auto* t = c->gameObject()->getComponent<eng::UIText>()) t->fontSize = 28.0f;
  }
  {
    const ui_kit::RowStack::Row r = stack.add(kButtonRow);
    // Made whether or not the choices are available; refresh() only hides the button, so its row
    // keeps its space.
    eng::Button* privacy = pill(r.page, "ButtonPrivacyOptions", "Privacy choices", {0.5f, 1}, {0.5f, 0.5f},
                                {420, kToggle}, {0, r.centre()}, ui_look::kSecondary, [ads] {
                                  click();
                                  if (ads) ads->showPrivacyOptions();
                                });
    sp->privacyOptions = eng::Ref<GameObject>(privacy->gameObject());
  }

  // No page is chosen here, since show(true) calls showPage(0) before the panel is seen.
  for (GameObject* page : stack.pages()) sp->pages.push_back(eng::Ref<GameObject>(page));
  // The foot row starts at the pages' bottom line, so the buttons' middle is at -940 - 50 = -990.
  const float footY = stack.foot(kFootRow).centre();
  // Done shares the foot with More only when there is a second page; otherwise it is wider and
  // centred, and buttonMore stays unset.
  if (stack.pages().size() > 1) {
    pill(card, "ButtonSettingsClose", "Done", {0.5f, 1}, {0.5f, 0.5f}, {280, 96}, {-150, footY}, ui_look::kPrimary,
         SettingsPanel::ButtonSettingsClose);
    sp->buttonMore = eng::Ref<eng::Button>(pill(card, "ButtonSettingsMore", "More", {0.5f, 1}, {0.5f, 0.5f}, {280, 96},
                                                {150, footY}, ui_look::kSecondary, SettingsPanel::ButtonSettingsMore));
  } else {
    pill(card, "ButtonSettingsClose", "Done", {0.5f, 1}, {0.5f, 0.5f}, {420, 96}, {0, footY}, ui_look::kPrimary,
         SettingsPanel::ButtonSettingsClose);
  }

  // Replaces the fixed fills and texts the pills were made with by the stored settings.
  sp->refresh();
  // Hides the root only; the controller is its sibling on the canvas.
  root->setActive(false);
  if (progressKeeping().build) progressKeeping().build(canvas, sounds);  // over the panel
  return sp;
}

// Returns true when the back press was used up, so the caller should not act on it again. The
// press is looked at only while the panel is shown.
bool closeSettingsOnEscape(SettingsPanel* sp) {
  if (!sp || !sp->shown() || !backPressed()) return false;
  // The backup dialog lies over this panel and closes first: one press closes one layer, and the
  // next closes the settings.
  if (progressKeeping().closeOnBack && progressKeeping().closeOnBack()) return true;
  sp->show(false);
  return true;
}

// A null panel counts as not shown.
bool settingsPanelShown(const SettingsPanel* panel) { return panel && panel->shown(); }

}  // namespace corridors
