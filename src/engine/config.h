#pragma once
// Settings supplied by whoever builds or runs the game (addresses, ad unit ids,
// the simulated ad network...). Keys are declared with a type, a default and a
// rule; then layers override them, lowest first: the defaults, config.toml in
// the data directory, --config FILE, each --set key=value. An unknown key or a
// bad value is logged as an error naming the key and the reason, and the
// earlier value stays.
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Config {
 public:
  enum class Kind { String, Bool, Int, Double };
  using Value = std::variant<std::string, bool, int, double>;
  // True when the text is acceptable for a pattern-checked string.
  using StringCheck = std::function<bool(const std::string&)>;

  // Declaring a key twice replaces the first declaration.
  void declareString(const std::string& key, const std::string& defaultValue, const std::string& help);
  void declareChoice(const std::string& key, const std::string& defaultValue, std::vector<std::string> allowed,
                     const std::string& help);
  // `expected` tells the reader the form, e.g. "house-app-pub-<16 digits>/<10 digits>".
  void declarePattern(const std::string& key, const std::string& defaultValue, StringCheck check,
                      const std::string& expected, const std::string& help);
  void declareBool(const std::string& key, bool defaultValue, const std::string& help);
  void declareInt(const std::string& key, int defaultValue, int min, int max, const std::string& help);
  void declareDouble(const std::string& key, double defaultValue, double min, double max, const std::string& help);

  // A TOML file (engine/config_file.cpp). Returns false when it cannot be read or
  // parsed (then nothing of it applies); problems with single keys are logged and
  // skipped. A missing file is an error only when `mustExist`.
  bool loadFile(const std::string& path, bool mustExist);
  // TOML text; `source` names it in messages.
  bool loadText(const std::string& text, const std::string& source);
  // "key=value" from --set. The value is read as a TOML value when it is one
  // (true, 3, 0.5, "quoted"), else as the bare text; a string key takes the
  // bare text as given. Returns false (logged) when nothing was applied.
  bool set(const std::string& assignment);

  bool has(const std::string& key) const { return entries_.count(key) != 0; }
  // Asking for an undeclared key or the wrong kind is a bug: logged, and an
  // empty value returned.
  std::string getString(const std::string& key) const;
  bool getBool(const std::string& key) const;
  int getInt(const std::string& key) const;
  double getDouble(const std::string& key) const;

  std::map<std::string, Value> all() const;  // every key and its current value
  // Every key with its type, default and help, for --help and the README.
  std::string describe() const;

  static std::string valueText(const Value& value);  // TOML form: "text", true, 3, 0.5

  // A value as TOML gives it, before a key's rule accepts or refuses it.
  struct Other {  // a TOML value of no declared kind (array, table, date)
    std::string what;
  };
  using Raw = std::variant<std::string, bool, long long, double, Other>;

 private:
  struct Entry {
    Kind kind = Kind::String;
    Value defaultValue;
    Value value;
    std::vector<std::string> allowed;
    StringCheck check;
    std::string expected;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    std::string help;
  };
  void declare(const std::string& key, Entry entry);
  const Entry* find(const std::string& key, Kind kind) const;
  bool hasPrefix(const std::string& prefix) const;
  static bool accept(const Entry& entry, const Raw& candidate, Value& out);
  bool apply(const std::string& key, const Raw& candidate, const std::string& where);
  static std::string ruleText(const Entry& entry);
  static std::string rawText(const Raw& raw);
  friend struct ConfigLoader;

  std::map<std::string, Entry> entries_;
};

// The run's configuration (the context's), filled by the app at start-up.
Config& config();

}  // namespace eng
