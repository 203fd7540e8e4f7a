// Sections: UTF-8 | numbers | dates and times | the value reader (strings, arrays, inline tables)
#include "engine/config_value.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

namespace eng {

namespace {

constexpr int kMaxDepth = 256;           // nested arrays and tables, as the file reader allows
constexpr std::size_t kMaxDigits = 128;  // longest number the file reader takes

// Walks the text one sequence at a time: the lead byte gives the number of continuation bytes `n`,
// each of which adds six bits to `cp`. Stray continuation bytes, overlong forms, surrogates and
// values above 0x10FFFF fail.
bool validUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0)
      n = 1, cp = c & 0x1Fu;
    else if ((c & 0xF0) == 0xE0)
      n = 2, cp = c & 0x0Fu;
    else if ((c & 0xF8) == 0xF0)
      n = 3, cp = c & 0x07u;
    else
      return false;
    // The last continuation byte sits at i + n, so that index must exist. A three-byte lead at 0
    // in a two-byte text gives 0 + 2 >= 2 and fails before any read past the end.
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const unsigned char b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    // Smallest code point that needs n continuation bytes. The bytes C0 80 decode to 0, below
    // least[1] = 0x80, so this overlong form is rejected.
    const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// Expects a code point that hex() has already checked, since it tests neither surrogates nor the
// upper limit. 0x20AC takes the third branch and becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }
int hexValue(int c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Takes an int so that the -1 which Reader::at() gives at the end of the text does not count as a
// control character. Tab is allowed.
bool isControl(int c) { return (c >= 0 && c < 0x20 && c != '\t') || c == 0x7F; }
// Opening brackets, quotes and `=` are not here, so in `1[` they stay in the token and make the
// number fail.
bool isTerminator(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ']' || c == '}' || c == ',' || c == '#';
}
bool isBareKeyChar(int c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// Digits of `base` with single underscores between them: false on any other text.
bool digitsWithUnderscores(const std::string& t, int base, std::string& digits) {
  auto isBaseDigit = [base](char c) {
    const int v = hexValue(static_cast<unsigned char>(c));
    return v >= 0 && v < base && (base == 16 || isDigit(static_cast<unsigned char>(c)));
  };
  digits.clear();
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (t[k] == '_') {
      // An underscore needs a digit of the same base on both sides, so `_1`, `1_` and `1__0` all
      // fail.
      if (k == 0 || !isBaseDigit(t[k - 1]) || k + 1 >= t.size() || !isBaseDigit(t[k + 1])) return false;
      continue;
    }
    if (!isBaseDigit(t[k])) return false;
    digits += t[k];
  }
  return !digits.empty() && digits.size() <= kMaxDigits;
}

// Expects a non-empty token. A sign and a base prefix exclude each other: `+0x1` is read as
// decimal and fails on the `x`.
bool readInteger(const std::string& t, long long& out) {
  std::size_t k = 0;
  bool negative = false;
  int base = 10;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    k = 1;
  } else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'o' || t[1] == 'b')) {
    base = t[1] == 'x' ? 16 : t[1] == 'o' ? 8 : 2;
    k = 2;
  }
  std::string digits;
  if (!digitsWithUnderscores(t.substr(k), base, digits)) return false;
  if (base == 10 && digits.size() > 1 && digits[0] == '0') return false;  // no leading zeroes
  // The magnitude is built unsigned, and a negative number may go one further, to 2^63.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<long long>::max()) + (negative ? 1 : 0);
  std::uint64_t v = 0;
  for (char c : digits) {
    const auto d = static_cast<std::uint64_t>(hexValue(static_cast<unsigned char>(c)));
    // Tests before multiplying, so `v` cannot wrap. With v = 922337203685477580 and limit
    // 9223372036854775807, a last digit 7 gives a quotient equal to v and passes; 8 gives one less
    // and fails.
    if (v > (limit - d) / static_cast<std::uint64_t>(base)) return false;  // not representable in 64 bits
    v = v * static_cast<std::uint64_t>(base) + d;
  }
  // 2^63 has no positive long long to negate, so the minimum is assigned directly.
  if (negative && v == limit)
    out = std::numeric_limits<long long>::min();
  else
    out = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
  return true;
}

// Checks the grammar by hand and copies the text without underscores into `plain`, because strtod
// alone would accept forms such as `.5`, `5.` or hexadecimal floats. The token must not be empty;
// the sign is taken off first and applied to the result.
bool readFloat(const std::string& t, double& out) {
  std::size_t k = 0;
  const bool negative = t[0] == '-';
  if (t[0] == '+' || t[0] == '-') k = 1;
  const std::string rest = t.substr(k);
  if (rest == "inf" || rest == "nan") {
    out = rest == "inf" ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    if (negative && rest == "inf") out = -out;
    return true;
  }
  // Integer part (no leading zeroes), then a fraction, an exponent or both.
  std::string plain;
  char prev = 0, firstInteger = 0;
  bool seenPoint = false, seenExponent = false;
  for (char c : rest) {
    if (c == '_') {
      if (!isDigit(static_cast<unsigned char>(prev))) return false;
      prev = c;
      continue;
    }
    // With the test above, this keeps underscores strictly between digits: `1_.5` fails here,
    // `1._5` above.
    if (prev == '_' && !isDigit(static_cast<unsigned char>(c))) return false;
    if (c == '.') {
      if (!firstInteger || seenExponent || seenPoint) return false;
      seenPoint = true;
    } else if (c == 'e' || c == 'E') {
      if ((prev && !isDigit(static_cast<unsigned char>(prev))) || seenExponent) return false;
      // Setting seenPoint too ends the integer part, so the leading-zero rule skips the exponent:
      // `1e05` is accepted while `01e5` is not.
      seenPoint = seenExponent = true;
    } else if (c == '+' || c == '-') {
      if (!seenExponent || (prev != 'e' && prev != 'E')) return false;
    } else if (isDigit(static_cast<unsigned char>(c))) {
      if (!seenPoint) {
        if (!firstInteger)
          firstInteger = c;
        else if (firstInteger == '0')
          return false;
      }
    } else {
      return false;
    }
    plain += c;
    prev = c;
  }
  // The last character must be a digit, which rejects `1.`, `1e`, `1e+` and `1_`. The length limit
  // counts the point and the exponent as well as the digits.
  if (plain.empty() || plain.size() > kMaxDigits || !isDigit(static_cast<unsigned char>(prev))) return false;
  // strtod reads the C locale's decimal point.
  const char point = *std::localeconv()->decimal_point;
  for (char& c : plain)
    if (c == '.') c = point;
  char* end = nullptr;
  const double v = std::strtod(plain.c_str(), &end);
  // A number too large for a double comes back from strtod as infinity and is refused; only the
  // word `inf` yields one.
  if (end != plain.c_str() + plain.size() || std::isinf(v)) return false;
  out = negative ? -v : v;
  return true;
}

// Leaves `v` unset on failure, so callers must test the result before they use it, as the
// short-circuit chains below do.
bool twoDigits(const std::string& t, std::size_t at, unsigned& v) {
  if (at + 2 > t.size() || !isDigit(static_cast<unsigned char>(t[at])) ||
      !isDigit(static_cast<unsigned char>(t[at + 1])))
    return false;
  v = static_cast<unsigned>((t[at] - '0') * 10 + (t[at + 1] - '0'));
  return true;
}

// HH:MM:SS(.fraction), from `at`; `end` is where it stops.
bool readTime(const std::string& t, std::size_t at, std::size_t& end) {
  unsigned h, m, s;
  if (!twoDigits(t, at, h) || h > 23 || at + 2 >= t.size() || t[at + 2] != ':') return false;
  if (!twoDigits(t, at + 3, m) || m > 59 || at + 5 >= t.size() || t[at + 5] != ':') return false;
  if (!twoDigits(t, at + 6, s) || s > 59) return false;
  end = at + 8;
  if (end < t.size() && t[end] == '.') {
    std::size_t k = end + 1;
    while (k < t.size() && isDigit(static_cast<unsigned char>(t[k]))) ++k;
    // A point needs at least one digit after it and takes at most 64.
    if (k == end + 1 || k - end - 1 > 64) return false;
    end = k;
  }
  return true;
}

// A local date, a local time, or a date and time with an optional offset.
bool isDateOrTime(const std::string& t) {
  std::size_t end = 0;
  // A colon at index 2 can only begin a time, as a date has a digit there. The time must use up
  // the whole token.
  if (t.size() >= 3 && t[2] == ':') return readTime(t, 0, end) && end == t.size();
  unsigned y1, y2, mo, d;
  if (t.size() < 10 || !twoDigits(t, 0, y1) || !twoDigits(t, 2, y2) || t[4] != '-' || !twoDigits(t, 5, mo) ||
      t[7] != '-' || !twoDigits(t, 8, d))
    return false;
  const unsigned year = y1 * 100 + y2;
  // 2000 divides by 400 and is a leap year; 1900 divides by 100 but not by 400 and is not, so
  // 1900-02-29 fails below.
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  const unsigned days[] = {31, leap ? 29u : 28u, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1 || d > days[mo - 1]) return false;
  if (t.size() == 10) return true;
  if (t[10] != 'T' && t[10] != 't' && t[10] != ' ') return false;
  if (!readTime(t, 11, end)) return false;
  if (end == t.size()) return true;
  if ((t[end] == 'Z' || t[end] == 'z') && end + 1 == t.size()) return true;
  unsigned oh, om;
  // Only a full date with a time can carry an offset. It must be exactly six characters, as in
  // `+02:00`, with nothing after it.
  return (t[end] == '+' || t[end] == '-') && twoDigits(t, end + 1, oh) && oh <= 23 && end + 3 < t.size() &&
         t[end + 3] == ':' && twoDigits(t, end + 4, om) && om <= 59 && end + 6 == t.size();
}

// Recursive-descent reader over one text. All methods share the cursor `i_` and move it past what
// they accept; after a false the cursor may stand anywhere, so failure ends the whole read. It
// keeps a reference to the text, which must outlive it.
class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}

  bool document(Config::Raw& out) {
    spaces();
    if (!value(out, 0)) return false;
    // Then only a comment and blank lines: anything more is a second key or an error.
    for (;;) {
      spaces();
      if (!comment()) return false;
      if (atEnd()) return true;
      if (!newline()) return false;
    }
  }

 private:
  // Gives -1 past the end, which matches no character, so callers can look ahead without a bounds
  // check.
  int at(std::size_t k = 0) const { return i_ + k < s_.size() ? static_cast<unsigned char>(s_[i_ + k]) : -1; }
  bool atEnd() const { return i_ >= s_.size(); }
  void spaces() {
    while (at() == ' ' || at() == '\t') ++i_;
  }
  bool newline() {
    if (at() == '\n') {
      ++i_;
      return true;
    }
    if (at() == '\r' && at(1) == '\n') {
      i_ += 2;
      return true;
    }
    return false;
  }
  // True also when there is no comment. The line break is left for newline(), which refuses a
  // carriage return without a line feed.
  bool comment() {
    if (at() != '#') return true;
    for (++i_; !atEnd() && at() != '\n' && at() != '\r'; ++i_)
      if (isControl(at())) return false;
    return true;
  }
  // Spaces, comments and line breaks, as arrays allow between their values.
  bool gaps() {
    for (;;) {
      spaces();
      if (!comment()) return false;
      if (!newline()) return true;
    }
  }

  // Chooses the kind of value by its first character. Arrays and tables are checked in full, but
  // only their kind is stored in `out`. `depth` grows by one per nesting level and bounds the
  // recursion.
  bool value(Config::Raw& out, int depth) {
    if (depth > kMaxDepth) return false;
    const int c = at();
    if (c == '"' || c == '\'') {
      std::string text;
      if (!quoted(text, true)) return false;
      out = std::move(text);
      return true;
    }
    if (c == '[') {
      out = Config::Other{"an array"};
      return array(depth);
    }
    if (c == '{') {
      out = Config::Other{"a table"};
      return table(depth);
    }
    // A bare value runs to the next space, comma, bracket or comment.
    std::size_t end = i_;
    while (end < s_.size() && !isTerminator(static_cast<unsigned char>(s_[end]))) ++end;
    std::string token = s_.substr(i_, end - i_);
    // A date and a time may stand apart: "1979-05-27 07:32:00".
    if (token.size() == 10 && token[4] == '-' && end + 3 < s_.size() && s_[end] == ' ' &&
        isDigit(static_cast<unsigned char>(s_[end + 1])) && isDigit(static_cast<unsigned char>(s_[end + 2])) &&
        s_[end + 3] == ':') {
      std::size_t more = end + 1;
      while (more < s_.size() && !isTerminator(static_cast<unsigned char>(s_[more]))) ++more;
      token = s_.substr(i_, more - i_);
      end = more;
    }
    // Nothing stands before the terminator, as in `[,]` or an empty text.
    if (token.empty()) return false;
    i_ = end;
    if (token == "true" || token == "false") {
      out = token == "true";
      return true;
    }
    // Must come before the numbers: `1979-05-27` has no point or exponent and would go to
    // readInteger and fail.
    if (isDateOrTime(token)) {
      out = Config::Other{"a date or time"};
      return true;
    }
    const std::string unsigned_ = token[0] == '+' || token[0] == '-' ? token.substr(1) : token;
    // Tested first because hexadecimal digits include `e`: `0x1e` would otherwise be taken for a
    // float.
    const bool prefixed =
        token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'o' || token[1] == 'b');
    if (prefixed || (unsigned_ != "inf" && unsigned_ != "nan" && token.find_first_of(".eE") == std::string::npos)) {
      long long n;
      if (!readInteger(token, n)) return false;
      out = n;
      return true;
    }
    double f;
    if (!readFloat(token, f)) return false;
    out = f;
    return true;
  }

  // Reads exactly `digits` digits. Eight of them just fill 32 bits, so `cp` cannot overflow before
  // the range check.
  bool hex(int digits, std::uint32_t& cp) {
    cp = 0;
    for (int k = 0; k < digits; ++k) {
      const int v = hexValue(at());
      if (v < 0) return false;
      cp = cp * 16 + static_cast<std::uint32_t>(v);
      ++i_;
    }
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
  }

  // A quoted string; `multiline` allows the triple-quoted forms (not in keys).
  bool quoted(std::string& out, bool multiline) {
    const char quote = static_cast<char>(at());
    const bool basic = quote == '"';
    // In a key this stays false, so `""` is then an empty key and a third quote is an error.
    const bool triple = multiline && at(1) == quote && at(2) == quote;
    i_ += triple ? 3 : 1;
    if (triple) newline();  // a line break right after the quotes is not part of the text
    for (;;) {
      if (atEnd()) return false;
      const int c = at();
      if (c == quote) {
        if (!triple) {
          ++i_;
          return true;
        }
        if (at(1) == quote && at(2) == quote) {
          i_ += 3;
          // Up to two more quotes belong to the text.
          for (int extra = 0; extra < 2 && at() == quote; ++extra, ++i_) out += quote;
          return true;
        }
        out += quote;
        ++i_;
        continue;
      }
      // Both line endings are stored as a single '\n'. In a one-line string a line break falls
      // through to the control character check and fails.
      if (triple && (c == '\n' || c == '\r')) {
        if (!newline()) return false;
        out += '\n';
        continue;
      }
      if (basic && c == '\\') {
        ++i_;
        if (!escape(out, triple)) return false;
        continue;
      }
      if (isControl(c)) return false;
      out += static_cast<char>(c);
      ++i_;
    }
  }

  // Called with the cursor just past the backslash. Only double-quoted strings come here;
  // single-quoted ones keep backslashes as text.
  bool escape(std::string& out, bool triple) {
    const int c = at();
    ++i_;
    switch (c) {
      case 'b': out += '\b'; return true;
      case 't': out += '\t'; return true;
      case 'n': out += '\n'; return true;
      case 'f': out += '\f'; return true;
      case 'r': out += '\r'; return true;
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case 'u':
      case 'U': {
        std::uint32_t cp;
        if (!hex(c == 'u' ? 4 : 8, cp)) return false;
        appendUtf8(out, cp);
        return true;
      }
      default: break;
    }
    if (!triple || (c != ' ' && c != '\t' && c != '\n' && c != '\r')) return false;
    // A backslash at the end of a line drops the line break and the spaces after it.
    --i_;
    spaces();
    if (!newline()) return false;
    // Blank lines are dropped as well, so the text goes on at the next character that is not a
    // space, tab or line break.
    for (;;) {
      spaces();
      if (!newline()) return true;
    }
  }

  // The check for `]` at the top of the loop accepts both `[]` and a trailing comma, as in `[1,
  // 2,]`.
  bool array(int depth) {
    ++i_;
    for (;;) {
      if (!gaps()) return false;
      if (at() == ']') {
        ++i_;
        return true;
      }
      Config::Raw item;
      if (!value(item, depth + 1) || !gaps()) return false;
      if (at() == ',') {
        ++i_;
        continue;
      }
      if (at() != ']') return false;
      ++i_;
      return true;
    }
  }

  // Splits a dotted key into parts: `a."b.c"` gives `a` and `b.c`. Spaces around the dots are
  // skipped, and the cursor ends on what should be the `=`.
  bool key(std::vector<std::string>& path) {
    for (;;) {
      spaces();
      std::string part;
      if (at() == '"' || at() == '\'') {
        if (!quoted(part, false)) return false;
      } else {
        while (isBareKeyChar(at())) part += static_cast<char>(s_[i_++]);
        if (part.empty()) return false;
      }
      path.push_back(part);
      spaces();
      if (at() != '.') return true;
      ++i_;
    }
  }

  // An inline table on one line; a key may be given once, dotted keys make sub-tables.
  bool table(int depth) {
    ++i_;
    spaces();
    if (at() == '}') {
      ++i_;
      return true;
    }
    enum class Kind { Value, Table };
    // Every path given so far, with the tables that dotted keys imply. Nested inline tables have
    // their own map and count as values here.
    std::map<std::vector<std::string>, Kind> defined;
    for (;;) {
      std::vector<std::string> path;
      if (!key(path) || at() != '=') return false;
      // Each proper prefix must be a table. `{a.b=1, a.c=2}` passes, as `a` is a Table both times;
      // `{a=1, a.b=2}` fails, as `a` is already a Value.
      for (std::size_t n = 1; n < path.size(); ++n) {
        auto [it, fresh] = defined.emplace(std::vector<std::string>(path.begin(), path.begin() + n), Kind::Table);
        if (!fresh && it->second == Kind::Value) return false;
      }
      // Fails on a repeated key and on one already used as a table, as in `{a.b=1, a=2}`.
      if (!defined.emplace(path, Kind::Value).second) return false;
      ++i_;
      spaces();
      Config::Raw item;
      if (!value(item, depth + 1)) return false;
      spaces();
      // After a comma another key must follow, so a trailing comma fails in key(), unlike in an
      // array.
      if (at() == ',') {
        ++i_;
        continue;
      }
      if (at() != '}') return false;
      ++i_;
      return true;
    }
  }

  const std::string& s_;
  std::size_t i_ = 0;
};

}  // namespace

// UTF-8 is checked first, so the reader can copy bytes above 0x7F unexamined. The result is built
// in a local, and `out` keeps its old value on failure.
bool readConfigValue(const std::string& text, Config::Raw& out) {
  if (!validUtf8(text)) return false;
  Config::Raw v;
  if (!Reader(text).document(v)) return false;
  out = std::move(v);
  return true;
}

}  // namespace eng
