/*
 * Checks how the config store layers its defaults, its files and single `key=value` settings, and
 * what it reports when input is refused. makeConfig gives a test case a fresh schema, TempDir
 * supplies real files, and hasError searches the error lines that a LogCapture has gathered. The
 * LogCapture has to exist before the call whose lines it should see. A load can succeed while
 * single keys in it are refused, so the return value, the log and the stored values are checked
 * separately.
 */
#include "engine/config.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using Value = eng::Config::Value;

// A small schema of every kind and rule.
eng::Config makeConfig() {
  eng::Config c;
  c.declareString("urls.store", "market://store", "Store page.");
  c.declareBool("ads.enabled", true, "Adverts on.");
  c.declareChoice("ads.network", "online", {"online", "offline", "flaky"}, "Simulated network.");
  c.declareDouble("ads.fill", 1.0, 0.0, 1.0, "Fill rate.");
  c.declareString("ads.keyword", "maze game", "Keyword.");
  // With position 0, rfind can match only at the start, so it serves as a prefix test. The default
  // `unit-1234` has nine characters and passes, while `unit-12` has seven and is refused further
  // down.
  c.declarePattern(
      "ads.unit", "unit-1234", [](const std::string& s) { return s.size() == 9 && s.rfind("unit-", 0) == 0; },
      "unit-<4 digits>", "Unit id.");
  c.declareInt("window.width", 720, 64, 16384, "Width.");
  return c;
}

// True when some error line mentions every part.
bool hasError(const eng::LogCapture& log, std::initializer_list<std::string> parts) {
  for (const auto& line : log.lines()) {
    if (line.level != eng::LogLevel::Error) continue;
    // The parts must all stand in the same error line; parts spread over two lines do not count.
    // Lines of other levels are skipped, so a warning with the right words is no match.
    bool all = true;
    for (const auto& p : parts) all = all && line.text.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

// Owns a new directory for one test and removes it with its contents at the end of the scope, also
// when an ASSERT returns early. Paths handed out by write are dead after that.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string rather than a
    // literal or c_str().
    std::string pattern = (fs::temp_directory_path() / "corridors-config-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The overload with an error code reports failure without throwing; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string write(const std::string& name, const std::string& text) const {
    std::string p = (path_ / name).string();
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(p) << text;
    return p;
  }

 private:
  fs::path path_;
};

// Follows single keys through the layers: `ads.fill` goes from 1.0 to 0.5, then 0.25, then 0.75,
// while `urls.store` is set by no layer and keeps its default. Each remaining key stops at a
// different layer, so a wrong order shows up in at least one of them.
TEST(Config, LayersOverrideInOrder) {
  TempDir dir;
  eng::Config c = makeConfig();
  std::string dataFile = dir.write("config.toml",
                                   "[ads]\nenabled = false\nnetwork = \"offline\"\nfill = 0.5\n"
                                   "[window]\nwidth = 800\n");
  std::string cliFile = dir.write("other.toml", "ads.network = \"flaky\"\nads.fill = 0.25\n");

  eng::LogCapture log;
  ASSERT_TRUE(c.loadFile(dataFile, false));
  // The flag says whether the file has to exist: true is for a file the user asked for, false for
  // one that may be absent.
  ASSERT_TRUE(c.loadFile(cliFile, true));
  ASSERT_TRUE(c.set("ads.fill=0.75"));
  EXPECT_TRUE(log.lines().empty());

  EXPECT_EQ(c.getString("urls.store"), "market://store");  // default
  EXPECT_FALSE(c.getBool("ads.enabled"));                  // config.toml
  EXPECT_EQ(c.getInt("window.width"), 800);                // config.toml
  EXPECT_EQ(c.getString("ads.network"), "flaky");          // --config
  EXPECT_DOUBLE_EQ(c.getDouble("ads.fill"), 0.75);         // --set
}

TEST(Config, MissingFilesAndSyntaxErrors) {
  TempDir dir;
  eng::Config c = makeConfig();
  eng::LogCapture log;
  // write creates an empty file and returns its path; the added suffix turns that into a path
  // where nothing exists.
  EXPECT_TRUE(c.loadFile(dir.write("x", "") + ".absent", false));  // no config.toml: fine, silent
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(c.loadFile("/nonexistent/corridors.toml", true));
  EXPECT_TRUE(hasError(log, {"/nonexistent/corridors.toml"}));

  // A file with a syntax error applies nothing, not even the keys before the error.
  log.clear();
  std::string broken = dir.write("broken.toml", "ads.enabled = false\nads.fill = = 3\n");
  EXPECT_FALSE(c.loadFile(broken, true));
  EXPECT_TRUE(hasError(log, {broken + ":2:"}));
  EXPECT_TRUE(c.getBool("ads.enabled"));
}

// Files the parser must never see: each is refused in one line and nothing of it applies.
TEST(Config, FilesThatCannotBeParsedSafelyAreRefusedBeforeParsing) {
  TempDir dir;
  // Builds a key of n parts: n = 3 with "." gives `ads.k.k`. The separator is a parameter so that
  // dots with spaces around them, which TOML allows, are counted too.
  auto parts = [](int n, const std::string& sep) {
    std::string s = "ads";
    for (int i = 1; i < n; ++i) s += sep + "k";
    return s;
  };
  // write is used here to get a path in the directory. The file itself has to go again, because
  // mkfifo fails when the path already exists.
  const std::string pipe = dir.write("pipe.toml", "");
  fs::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const std::string folder = dir.write("x", "") + ".d";
  fs::create_directory(folder);
  // The three regular files begin with a valid line that turns `ads.enabled` off, so a partial
  // load would be noticed. In the big one, the comment alone holds 1 << 20 = 1048576 characters,
  // and the other text takes the file over 1 MiB.
  struct Case {
    std::string path, reason;
  } cases[] = {
      {dir.write("deep.toml", "ads.enabled = false\n" + parts(50000, ".") + " = 1\n"), "more than 64 dotted parts"},
      {dir.write("header.toml", "ads.enabled = false\n[" + parts(50000, " . ") + "]\n"), "more than 64 dotted parts"},
      {dir.write("big.toml", "ads.enabled = false\n#" + std::string(1 << 20, 'x') + "\n"), "is larger than 1 MiB"},
      {pipe, "is a named pipe, not a file"},
      {folder, "is a directory, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    eng::Config config = makeConfig();
    eng::LogCapture log;
    // Opening a pipe for reading normally waits for a writer, and none comes here. The default
    // action of SIGALRM ends the process.
    alarm(20);  // a blocked open ends the run instead of hanging it
    // False excuses only a file that is absent. These paths exist, so refusing them still counts
    // as a failure.
    EXPECT_FALSE(config.loadFile(c.path, false));
    alarm(0);
    ASSERT_EQ(log.lines().size(), 1u);
    // The printed line is cut to 200 characters, since a message that quoted a key of 50000 parts
    // would flood the output.
    EXPECT_TRUE(hasError(log, {c.path, c.reason, "file ignored"})) << log.lines()[0].text.substr(0, 200);
    EXPECT_TRUE(config.getBool("ads.enabled"));
  }
  // Keys of ordinary depth, dots in strings and numbers included, still load.
  eng::Config config = makeConfig();
  eng::LogCapture log;
  // One hundred dots is more than the limit of 64 parts, but here they stand inside a string and,
  // below, in a comment, where they separate no keys. A check that merely counted dots would
  // refuse this file.
  const std::string dots(100, '.');
  EXPECT_TRUE(config.loadFile(
      dir.write("fine.toml", "ads.fill = 0.5\nads.keyword = \"" + dots + "\"\n# " + parts(100, ".") + "\n"), true));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(config.getString("ads.keyword"), dots);
}

// Each row holds one mistake in otherwise valid TOML, so exactly one error line is expected,
// naming the source, the key and the reason.
TEST(Config, UnknownKeysAndBadValuesAreReportedAndIgnored) {
  struct Case {
    const char* toml;
    const char* key;     // the key the error must name
    const char* reason;  // and a part of its reason
  };
  const Case cases[] = {
      {"ads.fill = 2.5", "ads.fill", "from 0 to 1"},
      {"ads.fill = -0.1", "ads.fill", "from 0 to 1"},
      {"ads.fill = nan", "ads.fill", "got nan"},
      {"ads.fill = inf", "ads.fill", "got inf"},
      {"ads.fill = \"0.5\"", "ads.fill", "got \"0.5\""},
      {"ads.enabled = \"yes\"", "ads.enabled", "true or false"},
      {"ads.enabled = 1", "ads.enabled", "true or false"},
      {"ads.enabled = [true]", "ads.enabled", "an array"},
      {"ads.network = \"wifi\"", "ads.network", "one of \"online\", \"offline\", \"flaky\""},
      {"ads.unit = \"unit-12\"", "ads.unit", "unit-<4 digits>"},
      {"urls.store = 5", "urls.store", "a string"},
      {"window.width = 1.5", "window.width", "whole number"},
      {"window.width = 10", "window.width", "from 64 to 16384"},
      {"window.width = 99999999999", "window.width", "from 64 to 16384"},
      {"[ads]\nenabeld = true", "ads.enabeld", "unknown key"},
      {"ads = 3", "'ads'", "unknown key"},
      {"[urls.store]\nx = 1", "urls.store", "a table"},
      {"[nothing]", "nothing", "unknown table"},
  };
  // A copy of the untouched values, taken once and compared with the config after each row.
  const auto defaults = makeConfig().all();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.toml);
    eng::Config c = makeConfig();
    eng::LogCapture log;
    // The text parses, so the load itself succeeds; the refused value shows only in the log.
    EXPECT_TRUE(c.loadText(k.toml, "test.toml"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(hasError(log, {"test.toml:", k.key, k.reason})) << log.lines()[0].text;
    // Compares the whole schema and not just the key at fault, so a bad value stored under another
    // key would be caught too.
    for (const auto& [key, value] : defaults) EXPECT_EQ(c.all().at(key), value) << key;
  }

  // Good keys around a bad one still apply.
  eng::Config c = makeConfig();
  eng::LogCapture log;
  EXPECT_TRUE(c.loadText("ads.enabled = false\nads.fill = 7\nwindow.width = 1024\n", "mixed.toml"));
  // The number is that of the faulty line: `ads.fill = 7` is the second of three, and the lines on
  // both sides of it take effect.
  EXPECT_TRUE(hasError(log, {"mixed.toml:2:", "ads.fill"}));
  EXPECT_FALSE(c.getBool("ads.enabled"));
  EXPECT_EQ(c.getInt("window.width"), 1024);
  EXPECT_DOUBLE_EQ(c.getDouble("ads.fill"), 1.0);
}

// Three spellings lead to the same kind of key: an inline table, a dotted key and a table header.
// `[urls]` followed by `store` ends up as `urls.store`.
TEST(Config, TomlTablesBecomeDottedKeys) {
  eng::Config c = makeConfig();
  eng::LogCapture log;
  ASSERT_TRUE(
      c.loadText("ads = { keyword = \"inline\", fill = 0 }\nwindow.width = 900\n"
                 "[urls]\nstore = \"market://other\"\n",
                 "t.toml"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(c.getString("ads.keyword"), "inline");
  EXPECT_DOUBLE_EQ(c.getDouble("ads.fill"), 0.0);  // an integer is a fine number
  EXPECT_EQ(c.getInt("window.width"), 900);
  EXPECT_EQ(c.getString("urls.store"), "market://other");
}

// The declared kind decides how the text is taken: `800` becomes a number for `window.width`,
// while `42` stays text for `ads.keyword`. Only the first `=` splits key from value, so `id=a=b`
// survives whole in the address.
TEST(Config, SetParsesTomlValuesElseBareText) {
  struct Case {
    const char* arg;
    const char* key;
    Value expected;  // the value after the call; the default when rejected
    bool applied;
  };
  const Case cases[] = {
      {"ads.enabled=false", "ads.enabled", false, true},
      {"ads.enabled = false", "ads.enabled", false, true},
      {"ads.fill=0.25", "ads.fill", 0.25, true},
      {"ads.fill=1", "ads.fill", 1.0, true},
      {"window.width=800", "window.width", 800, true},
      {"ads.network=offline", "ads.network", std::string("offline"), true},
      {"ads.keyword=\"quoted words\"", "ads.keyword", std::string("quoted words"), true},
      {"ads.keyword=bare words", "ads.keyword", std::string("bare words"), true},
      {"ads.keyword=42", "ads.keyword", std::string("42"), true},
      {"ads.keyword=true", "ads.keyword", std::string("true"), true},
      {"ads.keyword=", "ads.keyword", std::string(""), true},
      {"urls.store=market://details?id=a=b", "urls.store", std::string("market://details?id=a=b"), true},
      // A value that smuggles a second line stays one bare string.
      {"ads.keyword=x\nads.enabled = false", "ads.keyword", std::string("x\nads.enabled = false"), true},
      {"ads.enabled=yes", "ads.enabled", true, false},
      {"ads.enabled=1", "ads.enabled", true, false},
      {"window.width=wide", "window.width", 720, false},
      {"ads.fill=2", "ads.fill", 1.0, false},
      {"ads.network=\"wifi\"", "ads.network", std::string("online"), false},
      {"ads.nothing=1", "ads.nothing", Value(), false},
      {"ads.enabled", "ads.enabled", true, false},
      {"=3", "", Value(), false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.arg);
    eng::Config c = makeConfig();
    eng::LogCapture log;
    EXPECT_EQ(c.set(k.arg), k.applied);
    // Silence and success go together: an applied setting logs nothing, and a rejected one logs
    // something.
    EXPECT_EQ(log.lines().empty(), k.applied);
    // The row `=3` has an empty key, so there is no name to look for in its message.
    if (!k.applied && *k.key) {
      EXPECT_TRUE(hasError(log, {"--set", k.key}));
    }
    // `ads.nothing` is not in the schema and has no stored value to compare.
    if (c.has(k.key)) {
      EXPECT_EQ(c.all().at(k.key), k.expected);
    }
    // This guards the row with the line break: read as a whole document, its second line would
    // turn `ads.enabled` off. Rows that set that key themselves are left out.
    if (std::string(k.key) != "ads.enabled") {
      EXPECT_TRUE(c.getBool("ads.enabled"));  // nothing else changed
    }
  }
}

// A getter of the wrong kind converts nothing: `ads.enabled` is true, yet getInt gives 0, not 1.
// An undeclared key likewise gives the empty value of the type asked for, and both calls log an
// error.
TEST(Config, WrongGetterIsLoggedNotFatal) {
  eng::Config c = makeConfig();
  eng::LogCapture log;
  EXPECT_EQ(c.getInt("ads.enabled"), 0);
  EXPECT_EQ(c.getString("no.such"), "");
  EXPECT_TRUE(hasError(log, {"ads.enabled", "bool"}));
  EXPECT_TRUE(hasError(log, {"no.such"}));
}

TEST(Config, DescribeListsEveryKeyWithDefaultAndHelp) {
  std::string text = makeConfig().describe();
  // Values appear in TOML form, so the number keeps its decimal point as `1.0` and the string its
  // quotes. Only fragments are compared, which leaves layout and order free to change.
  for (const char* part : {"ads.enabled = true", "ads.fill = 1.0", "(a number from 0 to 1)", "Fill rate.",
                           "ads.network = \"online\"", "window.width = 720", "unit-<4 digits>"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

}  // namespace
