// Config files: TOML documents read into the config's declared keys. Apart from
// engine/config.cpp so that a build that reads no files (the page) links no TOML parser.
#include <toml++/toml.h>

#include <fstream>
#include <string>

#include "engine/config.h"
#include "engine/log.h"

namespace eng {

namespace {
// Inclusive limit: a file of exactly 1048576 bytes still loads.
constexpr std::size_t kMaxConfigBytes = 1 << 20;
}  // namespace

// Reads TOML into the config; kept here so config.h stays free of toml++.
struct ConfigLoader {
  static Config::Raw toRaw(const toml::node& n) {
    if (auto v = n.as_string()) return v->get();
    if (auto v = n.as_boolean()) return v->get();
    // toml++ stores integers as std::int64_t, which is long on some platforms, so the cast settles
    // on long long.
    if (auto v = n.as_integer()) return static_cast<long long>(v->get());
    if (auto v = n.as_floating_point()) return v->get();
    switch (n.type()) {
      case toml::node_type::array: return Config::Other{"an array"};
      case toml::node_type::table: return Config::Other{"a table"};
      default: return Config::Other{"a date or time"};
    }
  }

  // Flattens nested tables into dotted keys by recursion: width = 800 under [window] reaches apply
  // as window.width. Keys come in the table's sorted order, not the file's.
  static void walk(Config& config, const toml::table& table, const std::string& prefix, const std::string& source) {
    for (auto&& [k, node] : table) {
      std::string key = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
      std::string where = source + ":" + std::to_string(node.source().begin.line);
      // A key the config itself has is not descended into, so a table given for it goes to apply
      // as Other.
      if (auto sub = node.as_table(); sub && !config.has(key)) {
        // An empty table gives the recursion nothing to apply, so an unknown one is reported here
        // or it would pass silently.
        if (sub->empty() && !config.hasPrefix(key + "."))
          logError("config: " + where + ": unknown table '" + key + "' (ignored)");
        walk(config, *sub, key, source);
        continue;
      }
      config.apply(key, toRaw(node), where);
    }
  }

  // Parses one document; false (logged) on a syntax error.
  static bool parse(const std::string& text, const std::string& source, toml::table& out) {
    auto report = [&](const toml::parse_error& e) {
      const std::string where =
          source + ":" + std::to_string(e.source().begin.line) + ":" + std::to_string(e.source().begin.column);
      logError("config: " + where + ": " + std::string(e.description()) + "; file ignored");
    };
#if TOML_EXCEPTIONS
    try {
      out = toml::parse(text, source);
    } catch (const toml::parse_error& e) {
      report(e);
      return false;
    }
#else
    toml::parse_result result = toml::parse(text, source);
    // Without exceptions the result holds either a table or an error, so table() may be taken only
    // after this test.
    if (!result) {
      report(result.error());
      return false;
    }
    out = std::move(result).table();
#endif
    return true;
  }
};

bool Config::loadFile(const std::string& path, bool mustExist) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (mustExist) logError("config: cannot read " + path);
    return !mustExist;
  }
  std::string text;
  char buf[4096];
  // The last read usually comes up short and fails, yet leaves bytes to keep: 5000 bytes arrive as
  // 4096, then 904 with the stream failed.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxConfigBytes) {
      logError("config: " + path + " is larger than 1 MiB; file ignored");
      return false;
    }
  }
  // End of file and a read error both end the loop; badbit tells them apart.
  if (in.bad()) {
    logError("config: cannot read " + path);
    return false;
  }
  return loadText(text, path);
}

bool Config::loadText(const std::string& text, const std::string& source) {
  toml::table table;
  // The whole text is parsed before a key is applied, so a syntax error leaves the config as it
  // was.
  if (!ConfigLoader::parse(text, source, table)) return false;
  ConfigLoader::walk(*this, table, "", source);
  return true;
}

}  // namespace eng
