/*
 * Turns script text into commands, one line at a time: the comment is cut off, the rest split at
 * blanks, the first word looked up in a table that bounds the argument count, and the arguments
 * sorted into text or numbers. Range checks come last, and the first bad line ends the parse with
 * its number and reason. ScriptRunner indexes and casts the numbers without testing them again, so
 * a limit loosened here reaches its casts directly.
 */
#include "app/script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/input.h"

namespace corridors {

namespace {

// The whole word must be consumed: "12px" stops at the p and fails. An overflow such as 1e999
// comes back infinite and is refused with "inf" and "nan".
bool toNumber(const std::string& w, double& out) {
  if (w.empty()) return false;
  char* end = nullptr;
  out = std::strtod(w.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// The bounds are inclusive and count the words after the command's name.
struct Shape {
  const char* name;
  int minArgs, maxArgs;
  const char* usage;
};

// A new row also needs a branch in ScriptRunner::exec, where a name without one does nothing and
// still succeeds. The minimum of 1 on the text commands is what lets the parser read words[0].
const Shape kShapes[] = {
    {"frames", 1, 1, "frames N"},
    {"wait", 1, 1, "wait S"},
    {"key", 1, 1, "key NAME"},
    {"pad", 1, 1, "pad NAME"},
    {"press", 1, 100, "press NAME"},
    {"tap", 2, 2, "tap X Y"},
    {"swipe", 4, 5, "swipe X1 Y1 X2 Y2 [N]"},
    {"touch", 4, 4, "touch down|move|up ID X Y"},
    {"pinch", 4, 5, "pinch X Y D1 D2 [N]"},
    {"state", 0, 0, "state"},
    {"screen", 2, 2, "screen W H"},
    {"screenshot", 1, 1, "screenshot FILE"},
    {"quit", 0, 0, "quit"},
    {"away", 1, 1, "away on|off"},
    {"type", 1, 100, "type TEXT"},
};

}  // namespace

// Appends to `out` as lines pass, so after a failure it still holds the commands before the bad
// line.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, ScriptError& error) {
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  const bool bom = source.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::istringstream in(bom ? source.substr(3) : source);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut comes before the split, so a # inside a name or text ends it too: "press Level #2"
    // looks for "Level".
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream ls(raw);
    std::vector<std::string> words;
    // A carriage return counts as a blank here, so files with CRLF line ends parse alike.
    for (std::string w; ls >> w;) words.push_back(w);
    if (words.empty()) continue;
    auto fail = [&](const std::string& reason) {
      error = {lineNo, reason};
      return false;
    };
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
      if (words[0] == s.name) shape = &s;
    if (!shape) return fail("unknown command '" + words[0] + "'");
    int args = static_cast<int>(words.size()) - 1;
    if (args < shape->minArgs || args > shape->maxArgs) return fail(std::string("expected '") + shape->usage + "'");

    ScriptCommand c;
    c.line = lineNo;
    c.name = words[0];
    c.words.assign(words.begin() + 1, words.end());
    // Which words are numbers, and their limits.
    std::size_t firstNumber = 0;
    // "press Level 1" gives the text "Level 1" and no numbers, as firstNumber is past the last
    // word. Runs of blanks shrink to one.
    if (c.name == "press" || c.name == "type") {  // object names and text may hold blanks ("Level 1")
      c.text = c.words[0];
      for (std::size_t i = 1; i < c.words.size(); ++i) c.text += " " + c.words[i];
      firstNumber = c.words.size();
    } else if (c.name == "key" || c.name == "pad" || c.name == "screenshot") {
      c.text = c.words[0];
      firstNumber = c.words.size();
    } else if (c.name == "touch") {
      c.text = c.words[0];
      if (c.text != "down" && c.text != "move" && c.text != "up") return fail("touch kind must be down, move or up");
      // The kind is skipped, so numbers[0] is the ID: "touch down 3 10 20" gives 3, 10, 20.
      firstNumber = 1;
    } else if (c.name == "away") {
      c.text = c.words[0];
      if (c.text != "on" && c.text != "off") return fail("away needs on or off");
      firstNumber = c.words.size();
    }
    for (std::size_t i = firstNumber; i < c.words.size(); ++i) {
      double v = 0;
      if (!toNumber(c.words[i], v)) return fail("'" + c.words[i] + "' is not a number");
      c.numbers.push_back(v);
    }
    auto whole = [](double v) { return std::floor(v) == v; };
    if (c.name == "frames" && (!whole(c.numbers[0]) || c.numbers[0] < 0 || c.numbers[0] > 10000000))
      return fail("frames needs a whole number from 0");
    if (c.name == "wait" && (c.numbers[0] < 0 || c.numbers[0] > 1e6)) return fail("wait needs seconds from 0");
    // Only the name is checked; the runner looks the key up again and ignores the result.
    if (c.name == "key") {
      eng::Key k;
      if (!eng::keyFromName(c.text, k))
        return fail("unknown key '" + c.text + "' (W A S D Q E Up Down Left Right Space Escape U Backspace Return)");
    }
    if (c.name == "pad") {
      eng::PadButton b;
      if (!eng::padButtonFromName(c.text, b))
        return fail("unknown controller button '" + c.text +
                    "' (DPadUp DPadDown DPadLeft DPadRight A B X Y Start LeftShoulder RightShoulder)");
    }
    // N may be left out, and the runner then takes 6. With 0 a pinch would never move to D2.
    if ((c.name == "swipe" && c.numbers.size() == 5) || (c.name == "pinch" && c.numbers.size() == 5)) {
      double n = c.numbers[4];
      if (!whole(n) || n < 1 || n > 100000) return fail("N must be a whole number from 1");
    }
    if (c.name == "touch" && (!whole(c.numbers[0]) || c.numbers[0] < 0 || c.numbers[0] > 1000))
      return fail("touch ID must be a whole number from 0 to 1000");
    if (c.name == "screen" && (!whole(c.numbers[0]) || !whole(c.numbers[1]) || c.numbers[0] < 16 || c.numbers[1] < 16 ||
                               c.numbers[0] > 8192 || c.numbers[1] > 8192))
      return fail("screen needs whole sizes from 16 to 8192");
    out.push_back(std::move(c));
  }
  return true;
}

}  // namespace corridors
