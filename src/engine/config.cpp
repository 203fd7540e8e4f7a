// Sections: number and error texts | declaring keys | setting values | reading values | describing
#include "engine/config.h"

#include "engine/engine.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>

#include "engine/config_value.h"
#include "engine/log.h"

namespace eng {

namespace {

const char* kindName(Config::Kind kind) {
  switch (kind) {
    case Config::Kind::String: return "string";
    case Config::Kind::Bool: return "bool";
    case Config::Kind::Int: return "int";
    case Config::Kind::Double: return "number";
  }
  return "?";
}

// 15 significant digits with a '.' whatever the C locale says (printf rather than a
// stream: streams bring the whole locale library into the page).
std::string shortNumber(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s = buf;
  const char point = *std::localeconv()->decimal_point;
  if (point != '.')
    for (char& c : s)
      if (c == point) c = '.';
  return s;
}

// Adds ".0" to a finite whole number so it reads as a TOML float, not an integer: 3 gives 3.0,
// while 0.5 and 1e+20 already show their kind.
std::string numberText(double v) {
  std::string s = shortNumber(v);
  if (std::isfinite(v) && s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// What an error line echoes of outside input: about 200 characters at most.
std::string clipped(const std::string& s) {
  if (s.size() <= 200) return s;
  // Moves the cut back over UTF-8 continuation bytes so that no character is split: if one
  // character fills bytes 199 to 201, end goes from 200 to 199 and the whole character is dropped.
  std::size_t end = 200;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end) + "... (" + std::to_string(s.size()) + " characters)";
}

std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string trim(const std::string& s) {
  const char* space = " \t\r\n";
  auto b = s.find_first_not_of(space);
  // Empty or all-blank text ends here; past this point a non-space character exists, so the search
  // from the back must find one too.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(space) - b + 1);
}

}  // namespace

bool Config::hasPrefix(const std::string& prefix) const {
  // Keys are sorted, so if any key starts with the prefix, the first key not below it does; one
  // comparison settles it. With the prefix "net." a key "network" does not count.
  auto it = entries_.lower_bound(prefix);
  return it != entries_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

void Config::declare(const std::string& key, Entry entry) {
  // The value starts as the default, and the whole entry is replaced, so declaring a key again
  // also drops an override already applied to it. The default does not pass through accept(): the
  // caller must give one that meets the key's rule.
  entry.value = entry.defaultValue;
  entries_[key] = std::move(entry);
}

void Config::declareString(const std::string& key, const std::string& defaultValue, const std::string& help) {
  Entry e;
  e.kind = Kind::String;
  e.defaultValue = defaultValue;
  e.help = help;
  declare(key, std::move(e));
}

// An empty `allowed` list sets no restriction: accept() then takes any string.
void Config::declareChoice(const std::string& key, const std::string& defaultValue, std::vector<std::string> allowed,
                           const std::string& help) {
  Entry e;
  e.kind = Kind::String;
  e.defaultValue = defaultValue;
  e.allowed = std::move(allowed);
  e.help = help;
  declare(key, std::move(e));
}

// Only `check` decides what is accepted; `expected` is just the wording ruleText() shows for it.
void Config::declarePattern(const std::string& key, const std::string& defaultValue, StringCheck check,
                            const std::string& expected, const std::string& help) {
  Entry e;
  e.kind = Kind::String;
  e.defaultValue = defaultValue;
  e.check = std::move(check);
  e.expected = expected;
  e.help = help;
  declare(key, std::move(e));
}

void Config::declareBool(const std::string& key, bool defaultValue, const std::string& help) {
  Entry e;
  e.kind = Kind::Bool;
  e.defaultValue = defaultValue;
  e.help = help;
  declare(key, std::move(e));
}

// Both bounds are inclusive. INT_MIN or INT_MAX stands for an open side, which ruleText() leaves
// out.
void Config::declareInt(const std::string& key, int defaultValue, int min, int max, const std::string& help) {
  Entry e;
  e.kind = Kind::Int;
  e.defaultValue = defaultValue;
  e.min = min;
  e.max = max;
  e.help = help;
  declare(key, std::move(e));
}

void Config::declareDouble(const std::string& key, double defaultValue, double min, double max,
                           const std::string& help) {
  Entry e;
  e.kind = Kind::Double;
  e.defaultValue = defaultValue;
  e.min = min;
  e.max = max;
  e.help = help;
  declare(key, std::move(e));
}

bool Config::set(const std::string& assignment) {
  auto eq = assignment.find('=');
  // Splits at the first '=', so "a=b=c" sets a to "b=c". Without any '=', eq is npos and substr
  // takes the whole text, which the next test refuses.
  std::string key = trim(assignment.substr(0, eq));
  if (eq == std::string::npos || key.empty()) {
    logError("config: --set " + quote(clipped(assignment)) + ": expected key=value (ignored)");
    return false;
  }
  std::string text = assignment.substr(eq + 1);
  // The entry is looked up before the value is read because its kind decides how the text is
  // taken: 3 stays the text "3" for a string key but becomes a number for an int key. Text that
  // does not parse is passed on as a string, so a non-string key refuses it with an error that
  // echoes it.
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    logError("config: --set: unknown key '" + clipped(key) + "' (ignored)");
    return false;
  }
  Raw raw;
  bool parsed = readConfigValue(text, raw);
  // A string setting takes the text as typed unless it was quoted.
  if (!parsed || (it->second.kind == Kind::String && !std::holds_alternative<std::string>(raw))) raw = text;
  return apply(key, raw, "--set");
}

// Writes `out` only on acceptance. The sole conversion is from a whole number to a Double setting;
// an Int setting refuses 3.0, and no kind takes an Other.
bool Config::accept(const Entry& e, const Raw& raw, Value& out) {
  switch (e.kind) {
    case Kind::String: {
      auto s = std::get_if<std::string>(&raw);
      if (!s) return false;
      if (!e.allowed.empty()) {
        bool found = false;
        for (const auto& a : e.allowed) found = found || a == *s;
        if (!found) return false;
      }
      if (e.check && !e.check(*s)) return false;
      out = *s;
      return true;
    }
    case Kind::Bool: {
      auto b = std::get_if<bool>(&raw);
      if (!b) return false;
      out = *b;
      return true;
    }
    case Kind::Int: {
      auto i = std::get_if<long long>(&raw);
      // The range test must precede the cast: the bounds come from ints, so whatever passes fits
      // one. With a maximum of 10, 4294967297 is refused here instead of being narrowed to some
      // other number.
      if (!i || static_cast<double>(*i) < e.min || static_cast<double>(*i) > e.max) return false;
      out = static_cast<int>(*i);
      return true;
    }
    case Kind::Double: {
      double d;
      if (auto i = std::get_if<long long>(&raw))
        d = static_cast<double>(*i);
      else if (auto f = std::get_if<double>(&raw))
        d = *f;
      else
        return false;
      // NaN compares false with both bounds and would pass them, so the isfinite test is what
      // stops it; it also refuses infinity where a side is open.
      if (!std::isfinite(d) || d < e.min || d > e.max) return false;
      out = d;
      return true;
    }
  }
  return false;
}

// Files and --set both end here, so a later call overrides an earlier one. `where` names the
// source in the error.
bool Config::apply(const std::string& key, const Raw& raw, const std::string& where) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    logError("config: " + where + ": unknown key '" + clipped(key) + "' (ignored)");
    return false;
  }
  // The candidate goes into a local first, so a refused one leaves the entry's earlier value in
  // place.
  Value v;
  if (!accept(it->second, raw, v)) {
    logError("config: " + where + ": " + key + ": expected " + ruleText(it->second) + ", got " + rawText(raw) +
             " (ignored)");
    return false;
  }
  it->second.value = std::move(v);
  return true;
}

// A non-null result has the requested kind, and its value holds the matching alternative, since
// the declare functions and accept() store by kind. The getters rely on this for std::get, which
// throws on a mismatch.
const Config::Entry* Config::find(const std::string& key, Kind kind) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    logError("config: '" + key + "' is not a declared setting");
    return nullptr;
  }
  if (it->second.kind != kind) {
    logError(std::string("config: '") + key + "' is a " + kindName(it->second.kind) + " setting, not a " +
             kindName(kind));
    return nullptr;
  }
  return &it->second;
}

std::string Config::getString(const std::string& key) const {
  const Entry* e = find(key, Kind::String);
  return e ? std::get<std::string>(e->value) : std::string();
}
bool Config::getBool(const std::string& key) const {
  const Entry* e = find(key, Kind::Bool);
  return e ? std::get<bool>(e->value) : false;
}
int Config::getInt(const std::string& key) const {
  const Entry* e = find(key, Kind::Int);
  return e ? std::get<int>(e->value) : 0;
}
double Config::getDouble(const std::string& key) const {
  const Entry* e = find(key, Kind::Double);
  return e ? std::get<double>(e->value) : 0.0;
}

// Returns a snapshot: settings changed afterwards do not show in it.
std::map<std::string, Config::Value> Config::all() const {
  std::map<std::string, Value> out;
  for (const auto& [key, e] : entries_) out[key] = e.value;
  return out;
}

std::string Config::valueText(const Value& value) {
  if (auto s = std::get_if<std::string>(&value)) return quote(*s);
  if (auto b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
  return numberText(std::get<double>(value));
}

// Unlike valueText(), this clips strings, as the text comes from outside, and prints integers at
// full long long width, so an out-of-range number appears as it was given.
std::string Config::rawText(const Raw& raw) {
  if (auto s = std::get_if<std::string>(&raw)) return quote(clipped(*s));
  if (auto b = std::get_if<bool>(&raw)) return *b ? "true" : "false";
  if (auto i = std::get_if<long long>(&raw)) return std::to_string(*i);
  if (auto d = std::get_if<double>(&raw)) return numberText(*d);
  return std::get<Other>(raw).what;
}

std::string Config::ruleText(const Entry& e) {
  // Going through long long drops the decimals std::to_string gives a double: 5, not 5.000000.
  auto bound = [](double v) { return std::to_string(static_cast<long long>(v)); };
  switch (e.kind) {
    case Kind::String: {
      if (!e.allowed.empty()) {
        std::string s = "one of ";
        for (std::size_t i = 0; i < e.allowed.size(); ++i) s += (i ? ", " : "") + quote(e.allowed[i]);
        return s;
      }
      if (e.check) return "a string of the form " + e.expected;
      return "a string";
    }
    case Kind::Bool: return "true or false";
    case Kind::Int: {
      // A bound at the int limit counts as none, so 1 to INT_MAX reads "a whole number >= 1".
      bool lo = e.min > INT_MIN, hi = e.max < INT_MAX;
      if (lo && hi) return "a whole number from " + bound(e.min) + " to " + bound(e.max);
      if (lo) return "a whole number >= " + bound(e.min);
      if (hi) return "a whole number <= " + bound(e.max);
      return "a whole number";
    }
    case Kind::Double: {
      bool lo = std::isfinite(e.min), hi = std::isfinite(e.max);
      // Bounds use the short form, without the added ".0": "a number from 0 to 1".
      auto num = [](double v) { return shortNumber(v); };
      if (lo && hi) return "a number from " + num(e.min) + " to " + num(e.max);
      if (lo) return "a number >= " + num(e.min);
      if (hi) return "a number <= " + num(e.max);
      return "a finite number";
    }
  }
  return "?";
}

// Shows defaults rather than current values, so the text is the same whatever overrides have been
// applied. The map gives the keys in sorted order.
std::string Config::describe() const {
  std::string out;
  for (const auto& [key, e] : entries_) {
    out += key + " = " + valueText(e.defaultValue) + "    (" + ruleText(e) + ")\n";
    if (!e.help.empty()) out += "    " + e.help + "\n";
  }
  return out;
}

// Creates the config on first use, so keys can be declared without a set-up step.
Config& Engine::config() {
  if (!config_) config_ = std::make_unique<Config>();
  return *config_;
}

Config& config() { return Engine::get().config(); }

}  // namespace eng
