/*
 * Holds readConfigValue to the behaviour of the toml++ parser over a long table of valid values
 * and near misses. fromTomlParser turns a text into the expected Raw, or none, same compares that
 * with what the reader produced, and describe words both sides of a mismatch. A second test pins
 * some results by hand, without asking the parser.
 */
#include "engine/config_value.h"

#include <gtest/gtest.h>

#include <toml++/toml.h>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using Raw = eng::Config::Raw;

// What a TOML parser makes of the document `v = TEXT`: the one value, or none when the
// document is not valid or holds more than that key.
std::optional<Raw> fromTomlParser(const std::string& text) {
  toml::table t;
#if TOML_EXCEPTIONS
  // toml++ has two build modes: with exceptions, parse returns a table and throws on bad input;
  // without them, it returns a result that must be tested before its table is taken.
  try {
    t = toml::parse("v = " + text);
  } catch (const toml::parse_error&) {
    return std::nullopt;
  }
#else
  toml::parse_result result = toml::parse("v = " + text);
  if (!result) return std::nullopt;
  t = std::move(result).table();
#endif
  // The text is pasted in unescaped, so a line break in it can add more keys. `1\nw = 2` is a
  // valid document with two keys and is turned down here, while `1\nv = 2` already fails in the
  // parser as a duplicate.
  if (t.size() != 1 || !t.contains("v")) return std::nullopt;
  const toml::node& n = *t.get("v");
  if (auto v = n.as_string()) return Raw(v->get());
  if (auto v = n.as_boolean()) return Raw(v->get());
  // The library stores a 64-bit integer whose type may be long on some platforms; the cast names
  // the alternative of Raw exactly.
  if (auto v = n.as_integer()) return Raw(static_cast<long long>(v->get()));
  if (auto v = n.as_floating_point()) return Raw(v->get());
  // For arrays and tables only the kind is kept, not the contents, because no setting accepts them
  // and the name is enough for an error message.
  if (n.is_array()) return Raw(eng::Config::Other{"an array"});
  if (n.is_table()) return Raw(eng::Config::Other{"a table"});
  // Dates, times and date-times are the kinds left over, and they share one description.
  return Raw(eng::Config::Other{"a date or time"});
}

// Used for failure messages only. to_string prints six decimals, so two floats can look the same
// here and still differ: 1e-5 shows as 0.000010.
std::string describe(const std::optional<Raw>& r) {
  if (!r) return "(not a value)";
  if (auto s = std::get_if<std::string>(&*r)) return "string \"" + *s + "\"";
  if (auto b = std::get_if<bool>(&*r)) return *b ? "true" : "false";
  if (auto i = std::get_if<long long>(&*r)) return "int " + std::to_string(*i);
  if (auto d = std::get_if<double>(&*r)) return "float " + std::to_string(*d);
  return std::get<eng::Config::Other>(*r).what;
}

// Equality strict enough for this comparison: two missing values match, and a missing one never
// matches a present one.
bool same(const std::optional<Raw>& a, const std::optional<Raw>& b) {
  if (!a || !b) return !a && !b;
  // The kind has to agree before the value is looked at, so the integer 1 and the float 1.0 are
  // different.
  if (a->index() != b->index()) return false;
  if (auto x = std::get_if<double>(&*a)) {
    const double y = std::get<double>(*b);
    // NaN is unequal even to itself, so two of them are matched explicitly and their sign is
    // ignored. Zero needs the opposite care: -0.0 == 0.0 holds, and only signbit tells them apart.
    return (std::isnan(*x) && std::isnan(y)) || (*x == y && std::signbit(*x) == std::signbit(y));
  }
  // Only the descriptions are compared, so `[]` and `[1, 2]` count as the same.
  if (auto x = std::get_if<eng::Config::Other>(&*a)) return x->what == std::get<eng::Config::Other>(*b).what;
  if (auto x = std::get_if<std::string>(&*a)) return *x == std::get<std::string>(*b);
  if (auto x = std::get_if<bool>(&*a)) return *x == std::get<bool>(*b);
  return std::get<long long>(*a) == std::get<long long>(*b);
}

// Every `--set` value form, and the near misses of each, read as the file reader reads them.
TEST(ConfigValue, ReadsEveryValueAsTheTomlParserDoes) {
  // clang-format off
  const char* cases[] = {
      // booleans and bare words
      "true", "false", "True", "truex", "true false", "yes", "", " ", "bare words", "x", "-",
      // integers
      "0", "+0", "-0", "7", "-17", "1_000", "1__000", "_1", "1_", "012", "+012", "00", "9223372036854775807",
      "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "99999999999999999999", "0x1F",
      "0xdead_beef", "0x", "0x_1", "0X1F", "+0x1", "-0x1", "0x7FFFFFFFFFFFFFFF", "0x8000000000000000",
      "0x00000000000000000001", "0o17", "0o8", "0b101", "0b2", "0b", "1a", "12abc", "1 2", "1,2",
      // floats
      "0.5", "+0.5", "-0.5", "1.0", "3.14159", "1e5", "1E5", "1e+5", "1e-5", "1.5e3", "1e06", "1_000.5", "1.5_5",
      "1._5", "1_.5", "1.", ".5", "+.5", "1..0", "1.0.0", "1e", "1e+", "1ee5", "1e5.0", "1.e5", "0.0", "-0.0",
      "00.5", "01.5", "0e0", "1e400", "-1e400", "1e-400", "inf", "+inf", "-inf", "nan", "+nan", "-nan", "Inf",
      "NaN", "infinity", "in", "inf5", "0.1e-1_0",
      // strings
      "\"text\"", "\"\"", "\"with \\\"quotes\\\"\"", "\"tab\\there\"", "\"a\\nb\"", "\"\\u00e9\"",
      "\"\\U0001F600\"", "\"\\uD800\"", "\"\\U00110000\"", "\"\\x41\"", "\"\\e\"", "\"\\q\"", "\"bad \\", "\"open",
      "\"a\" x", "\"a\"\"b\"", "\"new\nline\"", "\"ctl\x01\"", "\"tab\tok\"", "\"caf\xc3\xa9\"", "\"bad \xff\"",
      "\"\xed\xa0\x80\"", "\"\xc0\xaf\"", "'literal \\n'", "''", "'open", "'a'b'", "'new\nline'",
      "\"\"\"multi\nline\"\"\"", "\"\"\"\nfirst break dropped\"\"\"", "\"\"\"a\\\n   b\"\"\"",
      "\"\"\"a\\  \n\n  b\"\"\"", "\"\"\"a\\ b\"\"\"", "\"\"\"ends \"\"\"\"\"", "\"\"\"ends \"\"\"\"\"\"",
      "\"\"\"x\r\ny\"\"\"", "\"\"\"x\ry\"\"\"", "'''multi\nliteral'''", "'''\nx'''", "'''ends '''''",
      "'''ends ''''''", "\"\"\"open", "'''open",
      // dates and times
      "1979-05-27", "1979-05-27T07:32:00", "1979-05-27t07:32:00", "1979-05-27 07:32:00", "1979-05-27T07:32:00Z",
      "1979-05-27T07:32:00z", "1979-05-27T07:32:00-07:00", "1979-05-27T07:32:00.999999+01:30", "07:32:00",
      "07:32:00.5", "07:32", "24:00:00", "07:60:00", "07:32:60", "1979-13-01", "1979-00-10", "1979-02-29",
      "2000-02-29", "1900-02-29", "1979-04-31", "1979-05-27T25:00:00", "1979-05-27T07:32:00+24:00",
      "1979-05-27X07:32:00", "1979-05-27 x", "1979-05", "79-05-27", "07:32:00Z",
      // arrays and inline tables
      "[]", "[1, 2]", "[1, \"a\", [true]]", "[1,]", "[,]", "[1,,2]", "[1 2]", "[\n1,\n2\n]", "[1, # note\n2]",
      "[1", "]", "[[]]", "{}", "{ a = 1 }", "{a=1,b=\"x\"}", "{ a = 1, }", "{ a = 1 b = 2 }", "{ a = 1, a = 2 }",
      "{ a.b = 1, a.c = 2 }", "{ a.b = 1, a = 2 }", "{ a = 1, a.b = 2 }", "{ a = { x = 1 }, a.y = 2 }",
      "{ \"quoted key\" = 1 }", "{ 'lit' = 1 }", "{ = 1 }", "{ a = }", "{ a = 1\n}", "{ a b = 1 }",
      "{ 1-2_x = 3 }", "{ a = [1, {b = 2}] }", "{", "}",
      // after the value: comments, blank lines, more keys
      "1 # note", "1# note", "1 #", "\"x\" # note", "1\n", "1\n\n  \n", "1\n# only a comment\n", "1\r\n", "1\r",
      "1\nw = 2", "1\n[table]", "1\nv = 2", "1 # bad \x01 comment", "x\nads.enabled = false", "1\n\xff",
  };
  // clang-format on
  for (const char* text : cases) {
    // PrintToString escapes line breaks and control characters, which keeps the trace of such rows
    // readable.
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    const std::optional<Raw> expected = fromTomlParser(text);
    Raw got;
    // The value counts only when the reader returns true; otherwise the row stands for no value at
    // all, as with the parser.
    const std::optional<Raw> read = eng::readConfigValue(text, got) ? std::optional<Raw>(got) : std::nullopt;
    EXPECT_TRUE(same(read, expected)) << "read " << describe(read) << ", the TOML parser gives " << describe(expected);
  }
}

// A few readings spelled out, so that a parser and this reader agreeing on a wrong answer
// would still show.
TEST(ConfigValue, GivesTheValuesThemselves) {
  Raw r;
  ASSERT_TRUE(eng::readConfigValue("0.25", r));
  EXPECT_EQ(std::get<double>(r), 0.25);
  ASSERT_TRUE(eng::readConfigValue("-9223372036854775808", r));
  // The lowest value has no positive counterpart: its digits without the sign are one more than
  // the maximum, so a reader that builds the positive number first and then negates it would
  // overflow.
  EXPECT_EQ(std::get<long long>(r), std::numeric_limits<long long>::min());
  ASSERT_TRUE(eng::readConfigValue("0xff_ff", r));
  EXPECT_EQ(std::get<long long>(r), 0xffff);
  ASSERT_TRUE(eng::readConfigValue("\"a\\tb\\u00e9\"", r));
  // The escape for U+00E9 becomes the two UTF-8 bytes C3 A9.
  EXPECT_EQ(std::get<std::string>(r), "a\tb\xc3\xa9");
  ASSERT_TRUE(eng::readConfigValue("\"\"\"\n  one\\\n  two\"\"\"", r));
  // The line break right after the opening quotes is dropped, but the two spaces before `one`
  // stay. The backslash at the line end removes the break and the indentation that follows, which
  // joins `one` and `two`.
  EXPECT_EQ(std::get<std::string>(r), "  onetwo");
  ASSERT_TRUE(eng::readConfigValue("[1, 2] # two", r));
  EXPECT_EQ(std::get<eng::Config::Other>(r).what, "an array");
  // A known value is put in first, so that a failed read that wrote to its output would be seen.
  r = true;
  EXPECT_FALSE(eng::readConfigValue("market://details?id=a", r));
  EXPECT_TRUE(std::get<bool>(r)) << "untouched when the text is not a value";
}

}  // namespace
