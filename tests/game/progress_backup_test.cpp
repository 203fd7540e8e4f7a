// Backup codes: what goes in comes out, every kind of bad code is refused with its
// reason, and a restore never lowers progress unless told to replace.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/settings_store.h"
#include "game/backup_keys.h"
#include "game/progress_backup.h"

using namespace corridors;

namespace {

using Values = std::map<std::string, int>;

const Values kProgress = {{"LEVEL_EASY", 3},         {"LEVEL_EASY0", 3},
                          {"LEVEL_EASY2", 1},        {"BEST_TIME_EASY0", 41000},
                          {"BEST_SLIDES_EASY0", 12}, {"Hint_Count", 3},
                          {"IS__GUIDE", 0},          {"DAILY_TIME20261225", 90500},
                          {"DAILY_DAYS", 1},         {"SETTINGS_MUSIC_VOLUME", 40},
                          {"LEVEL_HARD19", 2}};

// A code with this payload and a correct check, as a newer or a damaged game might write.
std::string codeOf(const std::string& lines, int format = 1) {
  // The encoder's own framing over a map cannot make bad lines, so build the text the
  // same way by hand: base64url of the lines and their CRC-32.
  static const char a[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string body;
  unsigned acc = 0;
  int bits = 0;
  for (unsigned char b : lines) {
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) body += a[(acc >> (bits -= 6)) & 63u];
  }
  if (bits) body += a[(acc << (6 - bits)) & 63u];
  unsigned c = 0xFFFFFFFFu;
  for (unsigned char b : lines) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  char check[9];
  std::snprintf(check, sizeof check, "%08x", ~c);
  return "CORRIDORS-" + std::to_string(format) + "-" + body + "-" + check;
}

TEST(ProgressBackup, ACodeGivesBackEveryKeyAndSurvivesWrappingAndBlanks) {
  const std::string code = encodeBackup(kProgress);
  EXPECT_EQ(code, codeOf("BEST_SLIDES_EASY0=12\nBEST_TIME_EASY0=41000\nDAILY_DAYS=1\nDAILY_TIME20261225=90500\n"
                         "Hint_Count=3\nIS__GUIDE=0\nLEVEL_EASY=3\nLEVEL_EASY0=3\nLEVEL_EASY2=1\nLEVEL_HARD19=2\n"
                         "SETTINGS_MUSIC_VOLUME=40\n"))
      << "the format is the one described";
  Values back;
  std::string why;
  ASSERT_TRUE(decodeBackup(code, back, why)) << why;
  EXPECT_EQ(back, kProgress);
  // Pasted from a message: broken over lines, spaces around.
  std::string wrapped = "  ";
  for (std::size_t i = 0; i < code.size(); i += 20) wrapped += code.substr(i, 20) + "\r\n";
  ASSERT_TRUE(decodeBackup(wrapped, back, why)) << why;
  EXPECT_EQ(back, kProgress);
  // Nothing stored yet is a code too.
  ASSERT_TRUE(decodeBackup(encodeBackup({}), back, why)) << why;
  EXPECT_TRUE(back.empty());
}

TEST(ProgressBackup, BadCodesAreRefusedSayingWhy) {
  std::string good = encodeBackup(kProgress);
  std::string flipped = good;
  flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
  const struct {
    std::string code, reason;
  } cases[] = {
      {"", "not a backup code"},
      {"hello", "not a backup code"},
      {"CORRIDORS-x-abc-00000000", "no format number"},
      {codeOf("LEVEL_EASY=1\n", 2), "newer version of the game (format 2)"},
      {good.substr(0, good.size() - 9), "check is missing"},  // cut off
      {good.substr(0, good.size() - 4), "check is missing"},
      {flipped, "check does not match"},
      {good.substr(0, good.size() - 1) + "g", "check is missing"},
      {good.substr(0, 30) + "*" + good.substr(31), "bad characters"},
      {codeOf("NO_SUCH_KEY=1\n"), "unknown key: NO_SUCH_KEY"},
      {codeOf("LEVEL_EASY20=1\n"), "unknown key: LEVEL_EASY20"},  // Easy has 20 levels: 0..19
      {codeOf("LEVEL_EASY01=1\n"), "unknown key: LEVEL_EASY01"},
      {codeOf("DAILY_TIME20260230=5\n"), "unknown key: DAILY_TIME20260230"},  // no such day
      {codeOf("LEVEL_EASY=21\n"), "value 21 of LEVEL_EASY is outside 0..20"},
      {codeOf("LEVEL_EASY3=-1\n"), "value -1 of LEVEL_EASY3 is outside"},
      {codeOf("SETTINGS_SFX_VOLUME=101\n"), "value 101 of SETTINGS_SFX_VOLUME is outside 0..100"},
      {codeOf("IS__GUIDE=2\n"), "outside 0..1"},
      {codeOf("Hint_Count=99999999999\n"), "no KEY=VALUE"},
      {codeOf("Hint_Count=three\n"), "no KEY=VALUE"},
      {codeOf("=3\n"), "no KEY=VALUE"},
      {codeOf("Hint_Count=3"), "unfinished line"},
      {codeOf("Hint_Count=3\nHint_Count=4\n"), "Hint_Count twice"},
  };
  for (const auto& c : cases) {
    Values out = {{"stale", 1}};
    std::string why;
    EXPECT_FALSE(decodeBackup(c.code, out, why)) << c.code;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.code << ": " << why;
    EXPECT_TRUE(out.empty()) << c.code;
  }
}

// Every key this game's features store goes into a backup; a best run and an own maze are
// taken or left whole, never mixed with what is here.
TEST(ProgressBackup, GroupsAreTakenWholeAndEveryStoredKindIsKnown) {
  for (const char* key : {"SETTINGS_QUICK_START", "SETTINGS_HAPTICS", "LAST_MODE_PLAYED", "TIP_QUICK_START", "LAB_SEED",
                          "RUN_EASY0_T", "RUN_EASY0_0", "RUN_DAILY20270104_N", "OWN3_SIZE", "OWN49_NAME0"}) {
    BackupKey info;
    EXPECT_TRUE(backupKeyInfo(key, info)) << key;
  }
  for (const char* key : {"RUN_EASY20_T", "OWN50_SIZE", "OWN3_", "OWNX_SIZE"}) {
    BackupKey info;
    EXPECT_FALSE(backupKeyInfo(key, info)) << key;
  }
  const Values here = {{"RUN_EASY0_T", 40000}, {"RUN_EASY0_S", 30},  {"RUN_EASY0_N", 8}, {"RUN_EASY0_0", 11},
                       {"RUN_EASY0_1", 12},    {"OWN0_SIZE", 70000}, {"OWN0_NAME0", 5}};
  struct Case {
    int time, slides;
    bool replace, taken;
  } cases[] = {
      {39000, 40, false, true},   // faster: the code's run
      {40000, 29, false, true},   // as fast, fewer slides
      {40000, 30, false, false},  // no better: ours stays
      {41000, 10, false, false},  //
      {41000, 10, true, true},    // replace takes the code's
  };
  for (const Case& c : cases) {
    const Values code = {{"RUN_EASY0_T", c.time}, {"RUN_EASY0_S", c.slides}, {"RUN_EASY0_N", 4},   {"RUN_EASY0_0", 99},
                         {"OWN0_SIZE", 80000},    {"OWN0_NAME0", 6},         {"OWN1_SIZE", 80000}, {"OWN1_NAME0", 7}};
    Values v = here;
    for (const BackupChange& ch : planRestore(here, code, c.replace)) v[ch.key] = ch.after;
    EXPECT_EQ(v.at("RUN_EASY0_0"), c.taken ? 99 : 11) << c.time << " " << c.slides;
    EXPECT_EQ(v.at("RUN_EASY0_T"), c.taken ? c.time : 40000);
    EXPECT_EQ(v.at("RUN_EASY0_N"), c.taken ? 4 : 8) << "the run's length goes with its bytes";
    EXPECT_EQ(v.at("OWN0_NAME0"), c.replace ? 6 : 5) << "a slot in use keeps its maze";
    EXPECT_EQ(v.at("OWN1_NAME0"), 7) << "a free slot takes the code's maze";
  }
}

TEST(ProgressBackup, ARestoreMergesWithoutLoweringAndReplaceTakesTheCode) {
  const Values here = {{"LEVEL_EASY", 5},          {"LEVEL_EASY0", 1},     {"LEVEL_EASY1", 3},
                       {"BEST_TIME_EASY0", 39000}, {"BEST_TIME_EASY1", 0}, {"BEST_SLIDES_EASY0", 15},
                       {"Hint_Count", 5},          {"IS__GUIDE", 1},       {"SETTINGS_MUSIC_VOLUME", 80}};
  const Values code = {
      {"LEVEL_EASY", 3},          {"LEVEL_EASY0", 3},           {"LEVEL_EASY1", 2},        {"LEVEL_EASY2", 1},
      {"BEST_TIME_EASY0", 41000}, {"BEST_TIME_EASY1", 52000},   {"BEST_SLIDES_EASY0", 12}, {"Hint_Count", 2},
      {"IS__GUIDE", 0},           {"SETTINGS_MUSIC_VOLUME", 40}};
  auto after = [&](bool replace) {
    Values v = here;
    for (const BackupChange& c : planRestore(here, code, replace)) v[c.key] = c.after;
    return v;
  };
  const Values merged = after(false);
  const struct {
    const char* key;
    int merged, replaced;
  } rows[] = {
      {"LEVEL_EASY", 5, 3},               // completed count: the higher
      {"LEVEL_EASY0", 3, 3},              // stars: the higher
      {"LEVEL_EASY1", 3, 2},              //
      {"LEVEL_EASY2", 1, 1},              // not here yet: the code's
      {"BEST_TIME_EASY0", 39000, 41000},  // records: the better
      {"BEST_TIME_EASY1", 52000, 52000},  // 0 is no record
      {"BEST_SLIDES_EASY0", 12, 12},      //
      {"Hint_Count", 5, 2},               //
      {"IS__GUIDE", 0, 0},                // the guide once seen stays seen
      {"SETTINGS_MUSIC_VOLUME", 40, 40},  // settings: the code's choice
  };
  const Values replaced = after(true);
  for (const auto& r : rows) {
    EXPECT_EQ(merged.at(r.key), r.merged) << r.key;
    EXPECT_EQ(replaced.at(r.key), r.replaced) << r.key;
  }
  // Only what changes is planned, and it says so in words.
  const std::vector<BackupChange> plan = planRestore(here, code, false);
  for (const BackupChange& c : plan) EXPECT_NE(here.count(c.key) ? here.at(c.key) : -1, c.after) << c.key;
  bool saidTime = false;
  for (const BackupChange& c : plan) saidTime = saidTime || c.text == "Easy 2 best time: 0 -> 0:52.0";
  EXPECT_TRUE(saidTime);
  EXPECT_TRUE(planRestore(code, code, false).empty());
  EXPECT_TRUE(planRestore(code, code, true).empty());

  eng::MemorySettingsStore store;
  for (const auto& [k, v] : here) store.setInt(k, v);
  applyRestore(store, plan);
  EXPECT_EQ(store.all(), merged);
}

}  // namespace
