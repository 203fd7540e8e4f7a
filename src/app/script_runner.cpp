/*
 * Plays parsed commands by putting input into eng::input() and stepping the game through the
 * driver. `press`, `tap`, `swipe`, `pinch` and `type` run the frames they need, while `key`,
 * `pad`, `touch` and `away` run none and leave that to a later command. A window closed in
 * mid-command ends the run like `quit`, with code 0; an error prints its line and ends it with 2.
 */
#include "app/script_runner.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/state_report.h"
#include "engine/ui/rect_transform.h"

namespace corridors {

namespace {
// `pinch` uses IDs 0 and 1, so a `touch` with ID 0 moves the same finger as these commands.
constexpr int kScriptFinger = 0;
}

bool ScriptRunner::frames(long long n) {
  for (long long i = 0; i < n; ++i)
    if (!driver_.frame()) return false;
  return true;
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& c : commands) {
    std::string error;
    bool quit = false;
    if (!exec(c, error, quit)) {
      print_("script:" + std::to_string(c.line) + ": " + error);
      return 2;
    }
    if (quit) break;
  }
  return 0;
}

bool ScriptRunner::exec(const ScriptCommand& c, std::string& error, bool& quit) {
  eng::Input& in = eng::input();
  const auto& n = c.numbers;
  // Returns true on purpose: false would make run() report a failing line.
  auto closed = [&] {
    quit = true;
    return true;
  };
  if (c.name == "frames") {
    if (!frames(static_cast<long long>(n[0]))) return closed();
  } else if (c.name == "wait") {
    // Frames until S more seconds of frame time have passed.
    long long count = static_cast<long long>(std::ceil(n[0] / kFrameSeconds - 1e-6));
    // `wait 0.5` comes to just under 30 and is rounded up to 30 frames; `wait 0.01` comes to 0.6
    // and takes one. The millionth taken off keeps a quotient a hair above a whole number from
    // costing an extra frame.
    if (!frames(count)) return closed();
  } else if (c.name == "key") {
    eng::Key k;
    // parseScript has already refused unknown names, so the result needs no test.
    eng::keyFromName(c.text, k);
    in.keyDown(k);
  } else if (c.name == "pad") {
    eng::PadButton b;
    eng::padButtonFromName(c.text, b);
    in.padDown(b);
  } else if (c.name == "type") {
    // Into the focused text field, in the one frame it runs.
    in.typeText(c.text);
    if (!frames(1)) return closed();
  } else if (c.name == "press") {
    eng::GameObject* o = eng::world().find(c.text);
    eng::RectTransform* rt = o ? o->getComponent<eng::RectTransform>() : nullptr;
    if (!o || !rt) {
      error = "no shown UI object named '" + c.text + "'";
      return false;
    }
    // Taken once, so the release lands where the press did even if the object moves in the frame
    // between.
    glm::vec2 p = rt->screenRect().center();
    in.pointerDown(kScriptFinger, p);
    if (!frames(1)) return closed();
    in.pointerUp(kScriptFinger, p);
    if (!frames(1)) return closed();
  } else if (c.name == "tap") {
    glm::vec2 p(n[0], n[1]);
    in.pointerDown(kScriptFinger, p);
    if (!frames(1)) return closed();
    in.pointerUp(kScriptFinger, p);
    if (!frames(1)) return closed();
  } else if (c.name == "swipe") {
    glm::vec2 a(n[0], n[1]), b(n[2], n[3]);
    // `swipe 0 0 60 0` presses at x 0, moves through 10, 20, 30, 40 and 50, and releases at 60,
    // seven frames in all. With N = 1 there are no moves.
    int steps = n.size() > 4 ? static_cast<int>(n[4]) : 6;
    in.pointerDown(kScriptFinger, a);
    if (!frames(1)) return closed();
    for (int i = 1; i < steps; ++i) {
      in.pointerMove(kScriptFinger, a + (b - a) * (static_cast<float>(i) / steps));
      if (!frames(1)) return closed();
    }
    in.pointerUp(kScriptFinger, b);
    if (!frames(1)) return closed();
  } else if (c.name == "away") {
    // As if the window lost focus or the page went to the background (on), or came back.
    in.setAway(c.text == "on");
  } else if (c.name == "touch") {
    // No frame runs here, so several `touch` lines in a row put their fingers into the same frame.
    int id = static_cast<int>(n[0]);
    glm::vec2 p(n[1], n[2]);
    if (c.text == "down")
      in.pointerDown(id, p);
    else if (c.text == "move")
      in.pointerMove(id, p);
    else
      in.pointerUp(id, p);
  } else if (c.name == "pinch") {
    glm::vec2 centre(n[0], n[1]);
    float d1 = static_cast<float>(n[2]), d2 = static_cast<float>(n[3]);
    int steps = n.size() > 4 ? static_cast<int>(n[4]) : 6;
    // `d` is the distance between the fingers, half of it on either side of the centre: `pinch 100
    // 50 40 80` starts at x 80 and 120 and ends at 60 and 140.
    auto place = [&](float d, bool down) {
      glm::vec2 off(d * 0.5f, 0);
      if (down) {
        in.pointerDown(0, centre - off);
        in.pointerDown(1, centre + off);
      } else {
        in.pointerMove(0, centre - off);
        in.pointerMove(1, centre + off);
      }
    };
    place(d1, true);
    if (!frames(1)) return closed();
    // Unlike the swipe's loop this one includes the last step, so the fingers reach D2 a frame
    // before they lift.
    for (int i = 1; i <= steps; ++i) {
      place(d1 + (d2 - d1) * (static_cast<float>(i) / steps), false);
      if (!frames(1)) return closed();
    }
    glm::vec2 off(d2 * 0.5f, 0);
    in.pointerUp(0, centre - off);
    in.pointerUp(1, centre + off);
    if (!frames(1)) return closed();
  } else if (c.name == "state") {
    // Downloaded text (feed names, links) need not be UTF-8: print such bytes as U+FFFD.
    print_("state: " + eng::collectState().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  } else if (c.name == "screen") {
    driver_.setScreen(static_cast<int>(n[0]), static_cast<int>(n[1]));
  } else if (c.name == "screenshot") {
    // The driver's reason becomes the script's error; a headless run refuses here and so ends with
    // code 2.
    if (!driver_.screenshot(c.text, error)) return false;
  } else if (c.name == "quit") {
    quit = true;
  }
  return true;
}

}  // namespace corridors
