// Sections: text helpers | encode | decode | plan and apply
#include "game/progress_backup.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "engine/settings_store.h"
#include "game/backup_keys.h"

namespace corridors {

// ---------------------------------------------------------------- text helpers

namespace {

// The trailing dash belongs to the prefix, so the format number starts right after it.
const char kPrefix[] = "CORRIDORS-";
// The position of a character is its 6-bit value. The dash is one of them, so a payload may
// contain dashes itself, which decodeBackup has to allow for.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Bitwise CRC-32 without a table, low bit first.
std::uint32_t crc32(const std::string& s) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial is
    // applied only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::string hex8(std::uint32_t v) {
  static const char digits[] = "0123456789abcdef";
  std::string out(8, '0');
  // Fills from the last digit backwards, so small values keep their leading zeros: 0x1a gives
  // "0000001a". The decoder insists on 8 digits.
  for (int i = 7; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 15u];
  return out;
}

std::string base64url(const std::string& in) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char b : in) {
    // Bits already written are not cleared; they drift out of the top, and the mask below picks
    // only the 6 wanted ones.
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 63u];
    }
  }
  // Leftover bits are padded with zeros on the right: the single byte "A" (01000001) becomes
  // 010000 and 010000, written "QQ".
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63u];
  return out;
}

bool unbase64url(const std::string& in, std::string& out) {
  out.clear();
  std::uint32_t acc = 0;
  int bits = 0;
  for (char ch : in) {
    // Searches 64 characters, leaving out the array's closing zero, so a zero character in the
    // input is refused.
    const char* at = std::find(kAlphabet, kAlphabet + 64, ch);
    if (at == kAlphabet + 64) return false;
    acc = (acc << 6) | static_cast<std::uint32_t>(at - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFFu);
    }
  }
  return bits < 6;  // a lone trailing character holds no byte
}

// Accepts digits with an optional leading minus, nothing else: no plus sign, no spaces, no lone
// "-". Leaves out untouched on failure.
bool wholeNumber(const std::string& s, int& out) {
  // 11 characters is the length of "-2147483648", the longest int. A value such as 2147483648
  // passes here and fails the range test below.
  if (s.empty() || s.size() > 11) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] >= '0' && s[i] <= '9') && !(i == 0 && s[i] == '-' && s.size() > 1)) return false;
  errno = 0;
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (errno != 0 || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Times read as m:ss.t, as the game shows them.
std::string valueText(const std::string& key, int v) {
  if (key.find("TIME") == std::string::npos || v <= 0) return std::to_string(v);
  // The value is in milliseconds and is cut, not rounded, to tenths: 83450 gives 834 tenths, so 1
  // minute, 23 seconds and 4 tenths, "1:23.4".
  const int tenths = v / 100;
  const int sec = (tenths / 10) % 60, min = tenths / 600;
  return std::to_string(min) + ":" + (sec < 10 ? "0" : "") + std::to_string(sec) + "." + std::to_string(tenths % 10);
}

std::string payloadOf(const std::map<std::string, int>& values) {
  std::string p;
  // The map's order makes equal values give equal text. The last line ends in a newline too, and
  // decodeBackup refuses a payload without it.
  for (const auto& [k, v] : values) p += k + "=" + std::to_string(v) + "\n";
  return p;
}

}  // namespace

// ---------------------------------------------------------------- encode

std::string encodeBackup(const std::map<std::string, int>& values) {
  const std::string payload = payloadOf(values);
  // The check covers the plain lines, not their base64url form, so decoding has to come before
  // checking.
  return kPrefix + std::to_string(kBackupFormat) + "-" + base64url(payload) + "-" + hex8(crc32(payload));
}

// ---------------------------------------------------------------- decode

bool decodeBackup(const std::string& text, std::map<std::string, int>& out, std::string& error) {
  // Works from the outside in: prefix, format, check, then the lines. Values go into out as they
  // are read, and a failure at any line empties it again, so the caller never sees half a backup.
  out.clear();
  auto fail = [&](const std::string& why) {
    out.clear();
    error = why;
    return false;
  };
  // Pasted codes come wrapped and padded.
  std::string code;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') code += c;
  const std::size_t prefix = sizeof(kPrefix) - 1;
  if (code.compare(0, prefix, kPrefix) != 0)
    return fail("this is not a backup code (it starts with " + std::string(kPrefix) + ")");
  // The first dash after the prefix ends the format number.
  const std::size_t dash = code.find('-', prefix);
  int format = 0;
  if (dash == std::string::npos || !wholeNumber(code.substr(prefix, dash - prefix), format) || format < 1)
    return fail("the backup code has no format number");
  // Tested ahead of the check, so a code in a later format asks for an update instead of being
  // called damaged.
  if (format > kBackupFormat)
    return fail("the backup code was made by a newer version of the game (format " + std::to_string(format) +
                "); update the game to restore it");
  // The last dash starts the check, since hex digits contain none; everything between the two
  // dashes is payload. If both searches find the same dash, the check is left empty and refused
  // below.
  const std::size_t last = code.rfind('-');
  const std::string check = last > dash ? code.substr(last + 1) : "";
  if (check.size() != 8 || check.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return fail("the backup code is incomplete: its check is missing");
  std::string payload;
  if (!unbase64url(code.substr(dash + 1, last - dash - 1), payload))
    return fail("the backup code is damaged (bad characters)");
  std::string want = check;
  // hex8 writes lower case, so a check typed in capitals is lowered before comparing.
  std::transform(want.begin(), want.end(), want.begin(), [](char c) { return c >= 'A' && c <= 'F' ? c + 32 : c; });
  if (hex8(crc32(payload)) != want) return fail("the backup code's check does not match: it is damaged or incomplete");

  std::size_t at = 0;
  while (at < payload.size()) {
    std::size_t nl = payload.find('\n', at);
    if (nl == std::string::npos) return fail("the backup code is damaged (an unfinished line)");
    const std::string line = payload.substr(at, nl - at);
    at = nl + 1;
    const std::size_t eq = line.find('=');
    int value = 0;
    if (eq == std::string::npos || eq == 0 || !wholeNumber(line.substr(eq + 1), value))
      return fail("the backup code holds a line that is no KEY=VALUE");
    const std::string key = line.substr(0, eq);
    BackupKey info;
    if (!backupKeyInfo(key, info)) return fail("the backup code holds an unknown key: " + key);
    if (value < info.low || value > info.high)
      return fail("the backup code's value " + std::to_string(value) + " of " + key + " is outside " +
                  std::to_string(info.low) + ".." + std::to_string(info.high));
    if (!out.emplace(key, value).second) return fail("the backup code holds " + key + " twice");
  }
  return true;
}

// ---------------------------------------------------------------- plan and apply

std::vector<BackupChange> planRestore(const std::map<std::string, int>& current,
                                      const std::map<std::string, int>& incoming, bool replace) {
  std::vector<BackupChange> out;
  // Remembers the decision for each group, so that all its parts are taken or left together and
  // pieces of two groups are never mixed.
  std::map<std::string, bool> takeGroup;
  for (const auto& [key, value] : incoming) {
    BackupKey info;
    if (!backupKeyInfo(key, info)) continue;  // decodeBackup refuses these
    if (info.merge == BackupMerge::GroupPart) {
      const std::string group = backupGroup(key);
      auto g = takeGroup.find(group);
      if (g == takeGroup.end())
        g = takeGroup.emplace(group, replace || backupTakesGroup(group, current, incoming)).first;
      // The stored group is kept whole; this key gets no entry.
      if (!g->second) continue;
    }
    auto it = current.find(key);
    std::optional<int> before;
    if (it != current.end()) before = it->second;
    // Stands as it is when replacing or when nothing is stored yet; the merge rules need two
    // values to compare.
    int after = value;
    if (!replace && before) {
      const int b = *before;
      switch (info.merge) {
        case BackupMerge::Higher: after = std::max(b, value); break;
        case BackupMerge::Lower: after = std::min(b, value); break;
        // Zero or less means no record yet, so a plain minimum would lose the real one: 0 against
        // 500 gives 500, whichever side holds the 0.
        case BackupMerge::LowerRecord: after = b <= 0 ? value : value <= 0 ? b : std::min(b, value); break;
        case BackupMerge::Incoming:
        case BackupMerge::GroupPart: break;
      }
    }
    // Unchanged keys are left out, so an empty result means the restore would write nothing.
    if (before && *before == after) continue;
    const std::string from = before ? valueText(key, *before) : "none";
    if (info.merge == BackupMerge::GroupPart) {
      // One line a group, on the piece that says what it is; the rest go silently with it.
      const bool says =
          key.size() > 2 && (key.compare(key.size() - 2, 2, "_T") == 0 || key.rfind("_SIZE") != std::string::npos);
      // An empty text still stands for a key to be written; only its line for the player is
      // missing.
      out.push_back({key, before, after, says ? info.what + ": taken from the code" : ""});
      continue;
    }
    out.push_back({key, before, after, info.what + ": " + from + " -> " + valueText(key, after)});
  }
  return out;
}

// Writes the after values as planned, without comparing the store with before again.
// PlayerSettings keeps its loaded values until its reload() is called.
void applyRestore(eng::SettingsStore& store, const std::vector<BackupChange>& changes) {
  store.beginBatch();
  for (const BackupChange& c : changes) store.setInt(c.key, c.after);
  store.endBatch();
}

}  // namespace corridors
