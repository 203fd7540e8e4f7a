// Sections: the page's side (query parameters, messages) | the frame | test hooks | backup and
// restore | levels for tests
// The game in a browser: the shared start-up (app/game_run.h) on the web platform, the
// frame loop handed to requestAnimationFrame, the page's messages, its test hooks,
// corridors_state(), corridors_level() and corridors_daily(), and corridors_stop() for
// when another tab takes the game.
//
// The page (web/index.html) passes settings as query parameters: ?set=key=value, as
// often as needed, like the desktop's --set; ?daily=YYYY-MM-DD opens that date's daily
// maze, like the desktop's --daily; ?maze=CODE the maze of a maze code, like --maze.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_run.h"
#include "app/start_marks.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/state_report.h"
#include "game/calendar_date.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "game/super_int.h"
#include "maze/codes/maze_code.h"
#include "maze/daily/daily_level.h"
#include "maze/levels/level_dump.h"
#include "platform/web/web_page_state.h"
#include "platform/web/web_platform.h"
#include "ui/code_entry.h"
#include "ui/progress_keeping.h"

using namespace corridors;

namespace {

// The page's side (web/index.html): hide the loading indicator, or show a message.
// clang-format off
EM_JS(void, corridors_page_ready, (), {
  if (window.corridorsPage) window.corridorsPage.ready();
});
// clang-format on

// clang-format off
EM_JS(void, corridors_page_message, (const char* text), {
  if (window.corridorsPage) window.corridorsPage.message(UTF8ToString(text));
});
// clang-format on

// The first complete menu frame (its fades ended), for benchmarks: when it was presented,
// on the page's clock (performance.now()).
// clang-format off
EM_JS(void, corridors_page_complete, (double ms), {
  if (window.corridors) window.corridors.completeTime = ms;
});
// clang-format on

// The ?daily=YYYY-MM-DD parameter of the page's address (the desktop's --daily); "" if none.
// clang-format off
EM_JS(char*, corridors_query_daily, (), {
  var d = String();
  try {
    d = new URLSearchParams(window.location.search).get('daily') || String();
  } catch (e) {
  }
  var n = lengthBytesUTF8(d) + 1;
  var p = _malloc(n);
  stringToUTF8(d, p, n);
  return p;
});
// clang-format on

// The ?maze=CODE parameter of the page's address (the desktop's --maze); "" if none.
// clang-format off
EM_JS(char*, corridors_query_maze, (), {
  var d = String();
  try {
    d = new URLSearchParams(window.location.search).get('maze') || String();
  } catch (e) {
  }
  var n = lengthBytesUTF8(d) + 1;
  var p = _malloc(n);
  stringToUTF8(d, p, n);
  return p;
});
// clang-format on

// A notice over the game that a tap puts away (web_settings_store.cpp has its body).
extern "C" void corridors_page_notice(const char* text);

// The ?set=key=value parameters of the page's address, as a JSON array.
// clang-format off
EM_JS(char*, corridors_query_sets, (), {
  var sets = [];
  try {
    sets = new URLSearchParams(window.location.search).getAll('set');
  } catch (e) {
  }
  var s = JSON.stringify(sets);
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// clang-format on

std::unique_ptr<eng::web::WebPlatform> gPlatform;
std::unique_ptr<corridors::GameRun> gRun;
double gLastMs = 0;
bool gShownFirstFrame = false;
StartMarks gMarks;
bool gToldContextLost = false;

std::vector<std::string> querySets() {
  char* p = corridors_query_sets();
  nlohmann::json j = nlohmann::json::parse(p ? p : "[]", nullptr, false);
  std::free(p);
  std::vector<std::string> out;
  if (j.is_array())
    for (auto& v : j)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

// A bad date is reported and the menu opens instead.
std::optional<CalendarDate> queryDaily() {
  char* p = corridors_query_daily();
  const std::string text = p ? p : "";
  std::free(p);
  if (text.empty()) return std::nullopt;
  std::optional<CalendarDate> date = parseCalendarDate(text);
  if (!date) eng::logError("daily=" + text + " is not a date YYYY-MM-DD that exists; opening the menu");
  return date;
}

// A code that does not open is said on the page and the menu opens instead.
std::string queryMaze() {
  char* p = corridors_query_maze();
  const std::string text = p ? p : "";
  std::free(p);
  if (text.empty()) return text;
  const corridors::MazeCodeResult r = corridors::decodeMazeCode(text);
  std::string why = r.error;
  if (why.empty()) return text;
  eng::logError(why + "; opening the menu");
  const std::string prefix = "maze code: ";
  if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
  corridors_page_notice(("This maze code does not open: " + why + ". Tap to close.").c_str());
  return "";
}

bool gStopped = false;  // the game moved to another tab

void onGesture() {
  if (!gStopped) eng::audio().resume();
}

void frame() {
  const double now = emscripten_get_now();
  const float dt = corridors::GameRun::clampFrameSeconds((now - gLastMs) / 1000.0);
  gLastMs = now;
  gRun->frame(dt);
  if (gMarks.frame(eng::Engine::get().drewFrame(), emscripten_get_now()) == StartMarks::Mark::Complete)
    corridors_page_complete(gMarks.complete());
  if (!gShownFirstFrame) {
    gShownFirstFrame = true;
    corridors_page_ready();
  }
  if (gPlatform->contextLost() && !gToldContextLost) {
    gToldContextLost = true;
    corridors_page_message("The graphics stopped working. Reload the page to go on; your progress is kept.");
  }
}

// Button rectangles as a browser's input sees them: CSS pixels from the canvas's
// top-left corner (screen pixels have their origin bottom-left).
nlohmann::json buttonsInCss(const nlohmann::json& buttons) {
  nlohmann::json out = nlohmann::json::object();
  if (!gPlatform || !buttons.is_object()) return out;
  const glm::ivec2 size = gPlatform->size();
  const glm::dvec2 css = gPlatform->cssSize();
  if (size.x <= 0 || size.y <= 0) return out;
  const double sx = css.x / size.x, sy = css.y / size.y;
  auto rnd = [](double v) { return std::round(v * 10.0) / 10.0; };
  for (auto it = buttons.begin(); it != buttons.end(); ++it) {
    const nlohmann::json& r = it.value();
    if (!r.is_array() || r.size() != 4 || !std::all_of(r.begin(), r.end(), [](auto& v) { return v.is_number(); }))
      continue;
    const double x = r[0].get<double>(), y = r[1].get<double>(), w = r[2].get<double>(), h = r[3].get<double>();
    out[it.key()] = {rnd(x * sx), rnd((size.y - (y + h)) * sy), rnd(w * sx), rnd(h * sy)};
  }
  return out;
}

}  // namespace

// The test hook behind window.corridors.state(): the scripted run's `state` object as
// JSON text, with `buttons` in CSS pixels. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* corridors_state() {
  std::string& text = eng::web::webPageState().stateText;
  nlohmann::json j = eng::collectState();
  j["buttons"] = buttonsInCss(j.value("buttons", nlohmann::json::object()));
  text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}

// The page's side of one game per address (web/index.html): another tab took the game.
// Frames and sound stop here for good; the page then blocks every storage write, so
// nothing this tab still holds lands over what the other one stores.
extern "C" EMSCRIPTEN_KEEPALIVE void corridors_stop() {
  gStopped = true;
  emscripten_cancel_main_loop();
  // clang-format off
  EM_ASM({
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx) AL.currentCtx.audioCtx.suspend();
  });
  // clang-format on
}

// Backup and restore in the page's own boxes (web/access.js), which make and read the
// codes; the game hands over what is stored and writes what the player confirmed.
// clang-format off
EM_JS(void, corridors_page_progress, (const char* what, const char* store), {
  var a = window.corridorsAccess;
  if (a && a[UTF8ToString(what)]) a[UTF8ToString(what)](JSON.parse(UTF8ToString(store)));
});
EM_JS(char*, corridors_take_restore, (), {
  var t = String((window.corridorsAccess && window.corridorsAccess.takeRestore()) || String());
  var n = lengthBytesUTF8(t) + 1;
  var p = _malloc(n);
  stringToUTF8(t, p, n);
  return p;
});
// clang-format on

namespace {

void pageProgress(const char* what) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : eng::settings().all()) j[key] = value;
  corridors_page_progress(what, j.dump().c_str());
}

bool storedKeyName(const std::string& k) {
  if (k.empty() || k.size() > 64) return false;
  for (char c : k)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

// The changes the player confirmed in the page's restore box, {"KEY": value, ...}: written
// in one batch, then the run reads them back and the menu shows them.
extern "C" EMSCRIPTEN_KEEPALIVE void corridors_restore_apply() {
  char* p = corridors_take_restore();
  nlohmann::json j = nlohmann::json::parse(p ? p : "{}", nullptr, false);
  std::free(p);
  if (!j.is_object()) return;
  {
    eng::SettingsBatch batch;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (storedKeyName(it.key()) && it.value().is_number_integer()) {
        const long long v = it.value().get<long long>();
        if (v >= INT_MIN && v <= INT_MAX) eng::settings().setInt(it.key(), static_cast<int>(v));
      }
  }
  PlayerSettings::reload();
  ScoreCOntrol::hintCount->Load();
  ScoreCOntrol::isGuide->Load();
  eng::loadScene("Menu");
}

// The page's one-time offer of the audio guide (at the first Tab) was taken up.
extern "C" EMSCRIPTEN_KEEPALIVE void corridors_audio_guide(int on) { PlayerSettings::setAudioGuide(on != 0); }

// A built-in level in the format of `corridors levels --mode M --level L` (empty when
// there is no such level), so browser tests can walk a maze.
extern "C" EMSCRIPTEN_KEEPALIVE const char* corridors_level(int mode, int level) {
  std::string& text = eng::web::webPageState().levelText;
  std::optional<std::string> dump = dumpLevels(mode, level);
  text = dump ? *dump : std::string();
  return text.c_str();
}

// A daily maze in the format of `corridors levels --daily YYYY-MM-DD`, the date given as
// the number YYYYMMDD (empty when there is no such day): the page's maze, as it grows here.
extern "C" EMSCRIPTEN_KEEPALIVE const char* corridors_daily(int yyyymmdd) {
  std::string& text = eng::web::webPageState().dailyText;
  std::optional<CalendarDate> date = dateFromNumber(yyyymmdd);
  text = date ? dumpDailyLevel(*date) : std::string();
  return text.c_str();
}

// The menu's "Enter code" in the page's own box (web/access.js, the browser's text input):
// Open hands the code over here.
// clang-format off
EM_JS(void, corridors_code_box, (), {
  var a = window.corridorsAccess;
  if (a && a.code) a.code();
});
EM_JS(char*, corridors_take_code, (), {
  var t = String((window.corridorsAccess && window.corridorsAccess.takeCode()) || String());
  var n = lengthBytesUTF8(t) + 1;
  var p = _malloc(n);
  stringToUTF8(t, p, n);
  return p;
});
// clang-format on

// Opens the maze of the box's code, as ?maze= does: "" then, else the decoder's line for
// the box to show. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* corridors_open_code() {
  std::string& why = eng::web::webPageState().openCodeText;
  char* p = corridors_take_code();
  why = openCodedMaze(p ? p : "");
  std::free(p);
  return why.c_str();
}

int main() {
  // Plain lines go to the console's log, errors to its error list.
  eng::setLogSink([](eng::LogLevel level, const std::string& text) {
    if (level == eng::LogLevel::Error)
      std::fprintf(stderr, "error: %s\n", text.c_str());
    else
      std::printf("log: %s\n", text.c_str());
  });

  corridors::RunSetup setup;
  setup.sets = querySets();
  setup.daily = queryDaily();
  if (!setup.daily) setup.maze = queryMaze();
  gPlatform = std::make_unique<eng::web::WebPlatform>();
  gRun = std::make_unique<corridors::GameRun>(*gPlatform);
  std::string error;
  switch (gRun->start(setup, error)) {
    case corridors::GameRun::Start::Running: break;
    case corridors::GameRun::Start::NoWindow:
      eng::logError(error);
      corridors_page_message("This browser cannot show the game: WebGL 2 is not available.");
      return 1;
    case corridors::GameRun::Start::NoScene: corridors_page_message("The game could not start."); return 1;
  }
  gPlatform->setGestureHandler(&onGesture);
  progressKeeping().backup = [] { pageProgress("backup"); };
  progressKeeping().restore = [] { pageProgress("restore"); };
  codeEntry().open = [] { corridors_code_box(); };
  gLastMs = emscripten_get_now();
  // Returns at once; the runtime stays alive and calls frame() on each animation frame.
  emscripten_set_main_loop(&frame, 0, false);
  return 0;
}
