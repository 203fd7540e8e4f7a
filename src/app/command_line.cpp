#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/config.h"
#include "game/config_schema.h"
#include "game/mode_table.h"

namespace corridors {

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
         "  corridors backup                           print the data directory's backup code\n"
         "  corridors restore CODE [--replace] [--yes] restore a backup code (asks unless --yes)\n"
         "  corridors --version | --help\n";
}

int parseCommandLine(int argc, char** argv, Options& o) {
  CLI::App app{"Corridors, a 3D maze game", "corridors"};
  app.set_help_flag();  // our own --help text
  bool help = false, version = false;
  app.add_flag("--help,-h", help);
  app.add_flag("--version", version);
  app.add_option("--data-dir", o.dataDir);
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
  app.add_option("--config", o.configFile);
  app.add_option("--set", o.sets)->allow_extra_args(false);

  CLI::App* levels = app.add_subcommand("levels", "print level data");
  int lmode = 0, llevel = 0;
  auto* lmodeOpt = levels->add_option("--mode", lmode)->check(modes);
  auto* llevelOpt = levels->add_option("--level", llevel)->check(levelNumbers);
  std::string ldaily;
  auto* ldailyOpt = levels->add_option("--daily", ldaily);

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
    if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
    return bad(what);
  }
  if (help) {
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
  if (modeOpt->count()) o.mode = mode;
  if (levelOpt->count()) o.level = level;
  if (seedOpt->count()) o.seed = seed;
  // A day that exists, written YYYY-MM-DD.
  auto date = [&](const std::string& text, std::optional<CalendarDate>& out) {
    out = parseCalendarDate(text);
    return out.has_value();
  };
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
      if (!date(ldaily, o.levelsDaily)) return bad("--daily needs a date YYYY-MM-DD that exists, got '" + ldaily + "'");
      if (o.levelsMode || o.levelsLevel) return bad("levels --daily goes without --mode and --level");
    }
    return -1;
  }
  if (dailyOpt->count()) {
    if (!date(daily, o.daily)) return bad("--daily needs a date YYYY-MM-DD that exists, got '" + daily + "'");
    if (!o.scene.empty() || o.mode || o.level) return bad("--daily goes without --scene, --mode and --level");
  }
  if (o.headless && o.script.empty()) return bad("--headless needs --script FILE");
  if (!o.scene.empty() && o.scene != "Scene" && o.scene != "Menu") return bad("--scene must be Menu or Scene");
  if ((o.mode || o.level) && o.scene.empty()) return bad("--mode and --level go with --scene");
  if (o.scene == "Scene" && (!o.mode || !o.level)) return bad("--scene Scene needs --mode M and --level L");
  for (const std::string& s : o.sets)
    if (s.find('=') == std::string::npos) return bad("--set needs key=value, got '" + s + "'");
  return -1;
}

}  // namespace corridors
