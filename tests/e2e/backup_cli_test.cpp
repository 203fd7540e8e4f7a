// `corridors backup` and `corridors restore` through the real binary, between two data
// directories.
#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

// Without a newline, find gives npos and substr returns the whole text.
std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

TEST(BackupCli, ACodeCarriesOneDirectorysProgressToAnother) {
  const std::string dir = freshDir("backup-cli");
  // Two settings changed through the panel, as a player would.
  const std::string script = writeFile(dir, "s.txt",
                                       "press ButtonSettings\nframes 2\npress ButtonHighContrast\n"
                                       "press ButtonReducedMotion\nframes 2\n");
  // Directory a gets its values from a real run, so the backup reads what the game itself has
  // saved.
  GameRun play = runGame("--headless --set ads.enabled=false --data-dir " + dir + "/a --script " + script);
  ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
  GameRun backup = runGame("backup --data-dir " + dir + "/a");
  ASSERT_EQ(backup.exitCode, 0) << backup.err;
  const std::string code = firstLine(backup.out);
  // rfind with position 0 matches only at the start, so this is a prefix check.
  ASSERT_EQ(code.rfind("CORRIDORS-1-", 0), 0u) << backup.out;

  // Without --yes and no answer: shown, not applied.
  GameRun asked = runGame("restore " + code + " --data-dir " + dir + "/b");
  EXPECT_EQ(asked.exitCode, 1);
  EXPECT_NE(asked.out.find("High contrast: none -> 1"), std::string::npos) << asked.out;
  EXPECT_NE(asked.out.find("nothing restored"), std::string::npos) << asked.out;
  // This is the code of a directory with no values, so the unanswered restore has written nothing
  // to b.
  EXPECT_EQ(firstLine(runGame("backup --data-dir " + dir + "/b").out), "CORRIDORS-1--00000000");

  GameRun yes = runGame("restore " + code + " --yes --data-dir " + dir + "/b");
  EXPECT_EQ(yes.exitCode, 0) << yes.err;
  // Two values, one for each settings button pressed in the script.
  EXPECT_NE(yes.out.find("restored 2 values"), std::string::npos) << yes.out;
  // The same values give the same code, so equal codes show that b now holds what a holds.
  EXPECT_EQ(firstLine(runGame("backup --data-dir " + dir + "/b").out), code);
  GameRun again = runGame("restore " + code + " --yes --data-dir " + dir + "/b");
  // Restoring what is already there counts as success, so repeating a restore does no harm.
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_NE(again.out.find("nothing to change"), std::string::npos) << again.out;

  GameRun bad = runGame("restore " + code.substr(0, code.size() - 1) + "0 --yes --data-dir " + dir + "/b");
  // A damaged code exits with 1 even with --yes, so the flag answers the question but does not
  // skip the check.
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(firstLine(bad.err), "corridors: the backup code's check does not match: it is damaged or incomplete");
}

}  // namespace
