/*
 * Checks parseScript on source text alone, with no game or platform started. Good scripts are
 * compared command by command: the name, the word or text argument, the numbers and the source
 * line. Bad scripts must return false and fill a ScriptError that points at the failing line.
 */
#include <gtest/gtest.h>

#include "app/script.h"

using namespace corridors;

namespace {

using corridors::parseScript;
using corridors::ScriptCommand;
using corridors::ScriptError;

TEST(Script, ParsesCommandsCommentsAndBlankLines) {
  std::vector<ScriptCommand> cmds;
  ScriptError err;
  ASSERT_TRUE(
      parseScript("# warm up\nframes 10\n\nkey Space  # restart\nswipe 100 100 300 100\n"
                  "touch down 2 5 6\npinch 360 640 100 300 8\nstate\npress ButtonEasy\npress Level  12\nquit\n",
                  cmds, err))
      << err.message();
  // Eleven lines go in, but the comment line and the blank one yield no command.
  ASSERT_EQ(cmds.size(), 9u);
  EXPECT_EQ(cmds[0].name, "frames");
  EXPECT_EQ(cmds[0].numbers[0], 10);
  EXPECT_EQ(cmds[1].text, "Space");
  EXPECT_EQ(cmds[1].line, 4);
  // The swipe's optional last number is left out here, and no default is added in its place.
  EXPECT_EQ(cmds[2].numbers.size(), 4u);
  EXPECT_EQ(cmds[3].text, "down");
  EXPECT_EQ(cmds[3].numbers, (std::vector<double>{2, 5, 6}));
  EXPECT_EQ(cmds[5].name, "state");
  EXPECT_EQ(cmds[6].text, "ButtonEasy");
  // The two blanks in the source become one, and 12 stays part of the name instead of going to
  // numbers.
  EXPECT_EQ(cmds[7].text, "Level 12") << "names with blanks";

  ASSERT_TRUE(parseScript("away on\naway off\n", cmds, err)) << err.message();
  EXPECT_EQ(cmds.back().text, "off");
  EXPECT_TRUE(cmds.back().numbers.empty());

  // Typed text keeps its words (numbers too), single blanks between them.
  std::vector<ScriptCommand> typing;
  ASSERT_TRUE(parseScript("type 1-02  mn 7\nkey Return\n", typing, err)) << err.message();
  ASSERT_EQ(typing.size(), 2u);
  EXPECT_EQ(typing[0].text, "1-02 mn 7");
  EXPECT_TRUE(typing[0].numbers.empty());
  EXPECT_EQ(typing[1].text, "Return");
}

TEST(Script, AByteOrderMarkOnlyAtTheStartIsAccepted) {
  std::vector<ScriptCommand> cmds;
  ScriptError err;
  // The literal is split because a hex escape takes in every hex digit that follows: joined up,
  // \xBF would swallow the f of frames.
  ASSERT_TRUE(
      parseScript("\xEF\xBB\xBF"
                  "frames 2\nstate\n",
                  cmds, err))
      << err.message();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].name, "frames");
  EXPECT_EQ(cmds[0].line, 1);
  EXPECT_FALSE(
      parseScript("frames 2\n\xEF\xBB\xBF"
                  "state\n",
                  cmds, err));
  EXPECT_EQ(err.line, 2);
}

TEST(Script, BadLinesNameTheLine) {
  // The line is the one at fault, counted from 1 with blank and comment lines included, which is
  // why the screen case expects 4.
  struct Case {
    const char* source;
    int line;
    const char* reasonPart;
  } cases[] = {
      {"frames 1\nfly 3\n", 2, "unknown command"},
      {"frames\n", 1, "expected 'frames N'"},
      {"frames 2.5\n", 1, "whole number"},
      {"frames -1\n", 1, "whole number"},
      {"wait soon\n", 1, "not a number"},
      {"key F\n", 1, "unknown key"},
      {"pad Select\n", 1, "unknown controller button"},
      {"pad\n", 1, "expected 'pad NAME'"},
      {"tap 1\n", 1, "expected 'tap X Y'"},
      {"swipe 1 2 3 4 0\n", 1, "N must be"},
      {"touch press 0 1 1\n", 1, "touch kind"},
      {"state now\n", 1, "expected 'state'"},
      {"\n\n# c\nscreen 0 100\n", 4, "screen needs"},
      {"tap 1 nan\n", 1, "not a number"},
      {"away\n", 1, "expected 'away on|off'"},
      {"away soon\n", 1, "away needs on or off"},
      {"type\n", 1, "expected 'type TEXT'"},
      {"key Enter\n", 1, "unknown key"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so an error left by the previous one can't satisfy the checks.
    std::vector<ScriptCommand> cmds;
    ScriptError err;
    EXPECT_FALSE(parseScript(c.source, cmds, err)) << c.source;
    EXPECT_EQ(err.line, c.line) << c.source;
    EXPECT_NE(err.reason.find(c.reasonPart), std::string::npos) << c.source << " -> " << err.reason;
    // Searching back from position 0 can match only at the very start, so this is a prefix test:
    // the fly case must begin with "script:2: ".
    EXPECT_EQ(err.message().rfind("script:" + std::to_string(c.line) + ": ", 0), 0u);
  }
}

}  // namespace
