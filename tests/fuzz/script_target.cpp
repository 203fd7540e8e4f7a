// Scripts: the parser accepts only lines the runner can execute, and an accepted
// script runs against the real game (the menu, or the play scene when the text starts
// with "#play") for at most a few seconds of frames without a crash.
#include <cmath>
#include <set>

#include "app/script.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/state_report.h"
#include "fresh_game.h"
#include "fuzz_targets.h"
#include "scenes/scene_registry.h"

using namespace corridors;

namespace fuzz {

namespace {

// checkCommand allows a single "frames" command to ask for ten million frames, so without this cap
// one short input could stall the whole run.
constexpr long long kFrameBudget = 300;

// Steps the engine until the budget is spent, then reports the window closed.
class BudgetDriver : public corridors::FrameDriver {
 public:
  // Exactly 300 calls step the engine; the next one returns false without stepping.
  bool frame() override {
    if (left_ <= 0) return false;
    --left_;
    eng::Engine::get().step(corridors::ScriptRunner::kFrameSeconds);
    return true;
  }
  // Only the recording services have a size to change; with other services the request has no
  // effect.
  void setScreen(int width, int height) override {
    if (auto* s = dynamic_cast<eng::RecordingServices*>(&eng::services())) s->size = {width, height};
  }
  bool screenshot(const std::string&, std::string& error) override {
    error = "headless";
    return false;
  }

 private:
  long long left_ = kFrameBudget;
};

bool whole(double v) { return std::floor(v) == v; }

// Returns an empty string when the command keeps the rules. The limits are written out here apart
// from the parser, so a change to what parseScript accepts has to be made here too.
std::string checkCommand(const corridors::ScriptCommand& c) {
  const auto& n = c.numbers;
  // This has to come first: whole() is true for infinity, and "tap" checks only how many numbers
  // there are, not their values.
  for (double v : n)
    if (!std::isfinite(v)) return "a number that is not finite";
  // Each branch calls this before it reads n[0] or beyond, and the short-circuit && keeps a
  // command with too few numbers from being indexed out of range.
  auto count = [&](std::size_t lo, std::size_t hi) { return n.size() >= lo && n.size() <= hi; };
  const std::string& k = c.name;
  if (k == "frames") return count(1, 1) && whole(n[0]) && n[0] >= 0 && n[0] <= 1e7 ? "" : "frames out of shape";
  if (k == "wait") return count(1, 1) && n[0] >= 0 && n[0] <= 1e6 ? "" : "wait out of shape";
  if (k == "key") {
    eng::Key key;
    return n.empty() && eng::keyFromName(c.text, key) ? "" : "key out of shape";
  }
  if (k == "press") return n.empty() && !c.text.empty() ? "" : "press out of shape";
  if (k == "tap") return count(2, 2) ? "" : "tap out of shape";
  if (k == "swipe" || k == "pinch") {
    if (!count(4, 5)) return k + " out of shape";
    // The fifth number, the steps, is optional: four numbers pass as they are, while a fifth of 0
    // or 2.5 is refused.
    return n.size() == 4 || (whole(n[4]) && n[4] >= 1 && n[4] <= 100000) ? "" : k + " steps out of range";
  }
  if (k == "touch") {
    if (!count(3, 3) || (c.text != "down" && c.text != "move" && c.text != "up")) return "touch out of shape";
    return whole(n[0]) && n[0] >= 0 && n[0] <= 1000 ? "" : "touch id out of range";
  }
  if (k == "screen")
    return count(2, 2) && whole(n[0]) && whole(n[1]) && n[0] >= 16 && n[1] >= 16 && n[0] <= 8192 && n[1] <= 8192
               ? ""
               : "screen out of shape";
  if (k == "state" || k == "quit") return n.empty() ? "" : k + " takes nothing";
  if (k == "screenshot") return n.empty() && !c.text.empty() ? "" : "screenshot out of shape";
  // A command added to the parser needs its own branch above, or each script that uses it ends
  // here.
  return "an unknown command was accepted: " + k;
}

}  // namespace

std::string script(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<corridors::ScriptCommand> commands;
  corridors::ScriptError error;
  if (!corridors::parseScript(text, commands, error)) {
    // Refusing a script is a good result, provided the error gives a line counted from 1 and a
    // reason.
    if (error.line < 1 || error.reason.empty()) return "a rejected script names no line or reason";
    return "";
  }
  int last = 0;
  for (const auto& c : commands) {
    // Starting from 0 and demanding a strict rise means the first line is at least 1 and no two
    // commands share a line.
    if (c.line <= last) return "line numbers out of order";
    last = c.line;
    std::string problem = checkCommand(c);
    if (!problem.empty()) return "line " + std::to_string(c.line) + ": " + problem;
  }
  // Texts over 8192 bytes still have their parsing checked; they are only not run.
  if (commands.empty() || size > 8192) return "";

  freshGame();
  // rfind with position 0 can match only at the start, so this is a prefix test that does not
  // search the rest of the text.
  const bool play = text.rfind("#play", 0) == 0;
  bool opened = play ? openPlaySceneDirect(0, 1) : eng::Engine::get().loadSceneNow("Menu");
  std::string problem = opened ? "" : "the scene did not open";
  if (opened) {
    BudgetDriver driver;
    std::string printed;
    corridors::ScriptRunner runner(driver, [&](const std::string& line) { printed = line; });
    const int rc = runner.run(commands);
    // Both 0 and 2 are accepted as ways for a run to end; any other code is reported as a problem.
    if (rc != 0 && rc != 2) problem = "the runner returned " + std::to_string(rc);
  }
  // Reached also when the scene did not open, so each freshGame is paired with an endGame before
  // the next input.
  endGame();
  return problem;
}

}  // namespace fuzz
