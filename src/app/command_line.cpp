/*
 * Turns argv into an Options value and settles which combinations of flags are accepted. CLI11
 * splits the arguments and checks the ranges of single numbers; rules that tie options together
 * are tested by hand afterwards, and a subcommand returns before the checks for opening the game
 * are reached. Dates, maze codes and lab settings arrive as text and are decoded here, so a bad
 * one ends with exit code 2 before the game starts.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/config.h"
#include "game/config_schema.h"
#include "game/mode_table.h"
#include "maze/codes/maze_code.h"
#include "maze/generator/lab_generator.h"

namespace corridors {

// CLI11's own help is switched off, so this text is kept in step by hand with the options
// registered in parseCommandLine. It ends in a newline, which is why the error printers add none
// after it.
std::string usageText() {
  return "usage:\n"
         "  corridors                                  play in a window, opening on \"Menu\"\n"
         "  corridors --data-dir DIR                   where settings.db, config.toml and logs live\n"
         "  corridors --script FILE [--headless]       a scripted run, in the window or without window and sound\n"
         "  corridors --scene Scene --mode M --level L open the play scene directly on that selection\n"
         "  corridors --daily YYYY-MM-DD               open the daily maze of that date (UTC)\n"
         "  corridors --seed N | --config FILE | --set key=value ...\n"
         "  corridors levels [--mode M] [--level L]    print level data\n"
         "  corridors levels --daily YYYY-MM-DD        print the daily maze of that date\n"
         "  corridors levels --lab W,H,STRAIGHT,LOOPS,SEED  print a maze lab maze and its rating\n"
         "  corridors levels --rate                    print the rating of every built-in level\n"
         "  corridors --maze CODE                      open the maze of a maze code\n"
         "  corridors levels --maze CODE               print the maze of a maze code\n"
         "  corridors verify --maze CODE --run RUN     check a recorded run on that maze\n"
         "  corridors backup                           print the data directory's backup code\n"
         "  corridors restore CODE [--replace] [--yes] restore a backup code (asks unless --yes)\n"
         "  corridors --version | --help\n";
}

std::string clipArgument(const std::string& arg) {
  constexpr std::size_t kMax = 200;
  std::size_t end = arg.size();
  if (end > kMax) {
    // arg[end] is the first byte left out. While it is a continuation byte the cut would split a
    // character, so the cut moves back: with a two-byte character at bytes 199 and 200, end goes
    // from 200 to 199 and the whole character is dropped.
    end = kMax;
    while (end > 0 && (static_cast<unsigned char>(arg[end]) & 0xC0) == 0x80) --end;  // not inside a UTF-8 character
  }
  std::string out = arg.substr(0, end);
  // Newlines are replaced too, which keeps the error on one line. The cast matters where char is
  // signed: UTF-8 bytes would otherwise be negative, compare below 0x20 and turn into '?'.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (end < arg.size()) out += "... (" + std::to_string(arg.size()) + " characters)";
  return out;
}

namespace {

// Five integers split by commas; the ranges are checked by the generator's own rule.
bool parseLabText(const std::string& text, LabSettings& out, std::string& error) {
  long long v[5];
  std::size_t at = 0;
  for (int i = 0; i < 5; ++i) {
    const std::size_t comma = text.find(',', at);
    const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // A comma must follow each of the first four parts and must not follow the fifth, so both
    // "9,9,50,0" and "9,9,50,0,1,2" are refused. A minus sign may only lead. With digits
    // guaranteed and at most 12 characters, stoll below can neither fail to convert nor overflow.
    if ((comma == std::string::npos) != (i == 4) || part.empty() || part.size() > 12 ||
        part.find_first_not_of("-0123456789") != std::string::npos || part.find('-', 1) != std::string::npos ||
        part == "-") {
      error = "--lab needs W,H,STRAIGHT,LOOPS,SEED (five integers), got '" + clipArgument(text) + "'";
      return false;
    }
    v[i] = std::stoll(part);
    at = comma + 1;
  }
  // The seed is stored in 32 unsigned bits, so it is checked before the cast; 4294967296 would
  // otherwise silently become seed 0.
  if (v[4] < 0 || v[4] > 4294967295ll) {
    error = "seed must be 0 to 4294967295, got " + std::to_string(v[4]);
    return false;
  }
  // Clamps before narrowing to int, so that a huge number cannot wrap into a plausible one:
  // 4294967305 reaches the range check as 1000000, not as 9.
  auto small = [](long long x) { return static_cast<int>(x < -1000000 ? -1000000 : x > 1000000 ? 1000000 : x); };
  out.width = small(v[0]);
  out.height = small(v[1]);
  out.straightness = small(v[2]);
  out.loops = small(v[3]);
  out.seed = static_cast<std::uint32_t>(v[4]);
  // An empty text means the settings are accepted, so the error doubles as the result. out has
  // been filled in either way and is only meaningful when this returns true.
  error = labSettingsProblem(out);
  return error.empty();
}

}  // namespace

// Many options are written straight into o while parsing, so after a return other than -1 it may
// be partly filled and should not be used. The order of the blocks matters: parse errors, then
// help and version, then the subcommands, then the rules for opening the game.
int parseCommandLine(int argc, char** argv, Options& o) {
  CLI::App app{"Corridors, a 3D maze game", "corridors"};
  app.set_help_flag();  // our own --help text
  bool help = false, version = false;
  app.add_flag("--help,-h", help);
  app.add_flag("--version", version);
  // The option pointers are kept because count() tells a flag that was given from one left out,
  // which the value alone cannot: an absent --data-dir and an empty one both leave an empty
  // string.
  auto* dataDirOpt = app.add_option("--data-dir", o.dataDir);
  app.add_option("--script", o.script);
  app.add_flag("--headless", o.headless);
  app.add_option("--scene", o.scene);
  int mode = 0, level = 0;
  // The ranges come from the mode table; a level past its own mode's count is refused later.
  const CLI::Range modes(0, modeCount() - 1), levelNumbers(1, maxLevelCount());
  auto* modeOpt = app.add_option("--mode", mode)->check(modes);
  auto* levelOpt = app.add_option("--level", level)->check(levelNumbers);
  std::uint64_t seed = 0;
  auto* seedOpt = app.add_option("--seed", seed);
  std::string daily;
  auto* dailyOpt = app.add_option("--daily", daily);
  auto* mazeOpt = app.add_option("--maze", o.maze);
  app.add_option("--config", o.configFile);
  // A vector option would otherwise take several words after one flag. This way each --set takes a
  // single key=value, and repeated flags add up in o.sets.
  app.add_option("--set", o.sets)->allow_extra_args(false);

  CLI::App* levels = app.add_subcommand("levels", "print level data");
  int lmode = 0, llevel = 0;
  auto* lmodeOpt = levels->add_option("--mode", lmode)->check(modes);
  auto* llevelOpt = levels->add_option("--level", llevel)->check(levelNumbers);
  std::string ldaily;
  auto* ldailyOpt = levels->add_option("--daily", ldaily);
  std::string llab;
  auto* llabOpt = levels->add_option("--lab", llab);
  auto* lrateOpt = levels->add_flag("--rate", o.levelsRate);
  auto* lmazeOpt = levels->add_option("--maze", o.levelsMaze);
  CLI::App* verify = app.add_subcommand("verify", "check a recorded run");
  verify->add_option("--maze", o.verifyMaze)->required();
  verify->add_option("--run", o.verifyRun)->required();

  CLI::App* backup = app.add_subcommand("backup", "print the backup code");
  CLI::App* restore = app.add_subcommand("restore", "restore a backup code");
  backup->fallthrough();  // --data-dir may follow the command
  restore->fallthrough();
  restore->add_option("code", o.restoreCode)->required();
  restore->add_flag("--replace", o.restoreReplace);
  restore->add_flag("--yes", o.restoreYes);

  auto bad = [](const std::string& message) {
    std::fprintf(stderr, "corridors: %s\n%s", message.c_str(), usageText().c_str());
    return 2;
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // Only the first line of the parser's message is kept. The cut comes before clipArgument,
    // which would turn the newlines into '?' and run the lines together.
    if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
    return bad(clipArgument(what));
  }
  if (help) {
    // A local Config holding just the declared keys is enough to describe them, so no config file
    // is read. A parse error still wins over --help, while --help wins over the combination checks
    // further down.
    eng::Config schema;
    declareGameConfig(schema);
    std::printf("%s\nconfig keys (config.toml in the data directory, --config FILE, --set key=value):\n%s",
                usageText().c_str(), schema.describe().c_str());
    return 0;
  }
  if (version) {
    std::printf("corridors %s\n", CORRIDORS_VERSION);
    return 0;
  }
  // Copied only when given, so the optionals record presence. Mode 0 is a valid mode and could not
  // serve as "not set".
  if (modeOpt->count()) o.mode = mode;
  if (levelOpt->count()) o.level = level;
  if (seedOpt->count()) o.seed = seed;
  // A day that exists, written YYYY-MM-DD.
  auto date = [&](const std::string& text, std::optional<CalendarDate>& out) {
    out = parseCalendarDate(text);
    return out.has_value();
  };
  // A code that does not read is one line, without the usage.
  auto badCode = [](const std::string& code) {
    // The decoded maze is thrown away here. runLevels and runVerify decode the same text again
    // without looking at ok, so they rely on this check having passed.
    const MazeCodeResult r = decodeMazeCode(code);
    if (r.ok) return false;
    std::fprintf(stderr, "corridors: %s\n", r.error.c_str());
    return true;
  };
  if (verify->parsed()) {
    o.verifyCommand = true;
    // Only the maze code is checked here; the run code is decoded in runVerify, which reports a
    // bad one as a "run: invalid" line on stdout.
    if (badCode(o.verifyMaze)) return 2;
    return -1;
  }
  if (backup->parsed() || restore->parsed()) {
    o.backupCommand = backup->parsed();
    o.restoreCommand = restore->parsed();
    if (!o.script.empty() || !o.scene.empty() || o.daily || dailyOpt->count())
      return bad("backup and restore go with --data-dir only");
    return -1;
  }
  if (levels->parsed()) {
    o.levelsCommand = true;
    if (lmodeOpt->count()) o.levelsMode = lmode;
    if (llevelOpt->count()) o.levelsLevel = llevel;
    if (ldailyOpt->count()) {
      if (!date(ldaily, o.levelsDaily))
        return bad("--daily needs a date YYYY-MM-DD that exists, got '" + clipArgument(ldaily) + "'");
      if (o.levelsMode || o.levelsLevel) return bad("levels --daily goes without --mode and --level");
    }
    // Each comparison adds 0 or 1, so a repeated flag still counts once: --daily with --rate makes
    // 2 and is refused. A sum of 0 is fine and leads to the plain listing by mode and level.
    const int picks =
        (ldailyOpt->count() > 0) + (llabOpt->count() > 0) + (lrateOpt->count() > 0) + (lmazeOpt->count() > 0);
    if (picks > 1) return bad("levels takes one of --daily, --lab, --rate and --maze");
    if (llabOpt->count()) {
      LabSettings lab;
      std::string why;
      if (!parseLabText(llab, lab, why)) return bad(why);
      if (o.levelsMode || o.levelsLevel) return bad("levels --lab goes without --mode and --level");
      o.levelsLab = lab;
    }
    if (o.levelsRate && (o.levelsMode || o.levelsLevel)) return bad("levels --rate goes without --mode and --level");
    if (lmazeOpt->count()) {
      if (o.levelsMode || o.levelsLevel || o.levelsDaily) return bad("levels --maze goes alone");
      if (badCode(o.levelsMaze)) return 2;
    }
    return -1;
  }
  if (dailyOpt->count()) {
    if (!date(daily, o.daily))
      return bad("--daily needs a date YYYY-MM-DD that exists, got '" + clipArgument(daily) + "'");
    if (!o.scene.empty() || o.mode || o.level) return bad("--daily goes without --scene, --mode and --level");
  }
  // An empty directory would silently mean the per-user one, as if the flag were absent.
  if (dataDirOpt->count() && o.dataDir.empty()) return bad("--data-dir needs a directory, got ''");
  // Asks count() rather than whether the text is empty, so --maze '' goes through the code check
  // instead of passing as an absent flag.
  if (mazeOpt->count()) {
    if (!o.scene.empty() || o.mode || o.level || o.daily)
      return bad("--maze goes without --scene, --mode, --level and --daily");
    if (badCode(o.maze)) return 2;
  }
  // Without a script runApp plays in the window, through a pointer that stays null in a headless
  // run, so this pair must be refused here.
  if (o.headless && o.script.empty()) return bad("--headless needs --script FILE");
  if (!o.scene.empty() && o.scene != "Scene" && o.scene != "Menu") return bad("--scene must be Menu or Scene");
  if ((o.mode || o.level) && o.scene.empty()) return bad("--mode and --level go with --scene");
  // Tests presence, not value, so --mode 0 satisfies it. runApp hands mode and level on for this
  // scene only.
  if (o.scene == "Scene" && (!o.mode || !o.level)) return bad("--scene Scene needs --mode M and --level L");
  for (const std::string& s : o.sets)
    if (s.find('=') == std::string::npos) return bad("--set needs key=value, got '" + clipArgument(s) + "'");
  return -1;
}

}  // namespace corridors
