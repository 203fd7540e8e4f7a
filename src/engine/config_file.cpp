// Config files: TOML documents read into the config's declared keys. Apart from
// engine/config.cpp so that a build that reads no files (the page) links no TOML parser.
#include <toml++/toml.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>

#include "engine/config.h"
#include "engine/log.h"

namespace eng {

namespace {

constexpr std::size_t kMaxConfigBytes = 1 << 20;
// The TOML parser nests a table per part of a dotted key, recursively: tens of
// thousands of parts overflow the stack. No game key has more than a few.
constexpr int kMaxKeyParts = 64;

// Skips a string starting at text[i] (a quote); returns the index past its end.
std::size_t skipString(const std::string& text, std::size_t i) {
  const char q = text[i];
  const bool multi = text.compare(i, 3, std::string(3, q)) == 0;
  i += multi ? 3 : 1;
  while (i < text.size()) {
    if (q == '"' && text[i] == '\\') {
      i += 2;
    } else if (multi && text.compare(i, 3, std::string(3, q)) == 0) {
      return i + 3;
    } else if (!multi && (text[i] == q || text[i] == '\n')) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return i;
}

// The most parts of a dotted name (key, table header) in the text, counted before
// parsing. Values have at most one dot outside strings (1.5), so they never count high.
int deepestKey(const std::string& text) {
  auto bare = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '+'; };
  int parts = 0, deepest = 0;
  bool afterPart = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"' || c == '\'' || bare(c)) {
      if (!afterPart) parts = parts == 0 ? 1 : parts + 1;
      deepest = std::max(deepest, parts);
      afterPart = true;
      if (c == '"' || c == '\'') {
        i = skipString(text, i);
      } else {
        while (i < text.size() && bare(text[i])) ++i;
      }
      continue;
    } else if (c == '.' && afterPart) {
      afterPart = false;  // the next part adds one
    } else if (c != ' ' && c != '\t') {
      parts = 0;
      afterPart = false;
    }
    ++i;
  }
  return deepest;
}

const char* fileKind(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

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
  // Checked before opening, and opened non-blocking: a named pipe would stall the start.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (mustExist) logError("config: cannot read " + path);
    return !mustExist;
  }
  auto refuse = [&](const std::string& why) {
    logError("config: " + path + " " + why + "; file ignored");
    return false;
  };
  if (!S_ISREG(st.st_mode)) return refuse(std::string("is ") + fileKind(st.st_mode) + ", not a file");
  if (static_cast<unsigned long long>(st.st_size) > kMaxConfigBytes) return refuse("is larger than 1 MiB");
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    logError("config: cannot read " + path);
    return false;
  }
  std::string text;
  bool failed = ::fstat(fd, &st) != 0;
  if (!failed && !S_ISREG(st.st_mode)) {  // swapped between the check and the open
    ::close(fd);
    return refuse(std::string("is ") + fileKind(st.st_mode) + ", not a file");
  }
  char buf[4096];
  while (!failed) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = n < 0;
      break;
    }
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > kMaxConfigBytes) {
      ::close(fd);
      return refuse("is larger than 1 MiB");
    }
  }
  ::close(fd);
  if (failed) {
    logError("config: cannot read " + path);
    return false;
  }
  return loadText(text, path);
}

bool Config::loadText(const std::string& text, const std::string& source) {
  if (deepestKey(text) > kMaxKeyParts) {
    logError("config: " + source + " has a key of more than " + std::to_string(kMaxKeyParts) +
             " dotted parts; file ignored");
    return false;
  }
  toml::table table;
  if (!ConfigLoader::parse(text, source, table)) return false;
  ConfigLoader::walk(*this, table, "", source);
  return true;
}

}  // namespace eng
