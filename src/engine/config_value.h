#pragma once
// One `key=value` value read the way TOML reads the document `v = VALUE`, without a TOML
// library: the page takes every setting this way, and a TOML parser with the stream and
// locale machinery its floats need is a large share of a WebAssembly build. Files
// (config.toml) are read in engine/config_file.cpp.
#include <string>

#include "engine/config.h"

namespace eng {

// True, with `out` set, when `text` is exactly one TOML value, optionally followed by a
// comment and blank lines: a string, boolean, integer or float, or Config::Other for an
// array, an inline table or a date/time. False where TOML rejects `v = TEXT` or finds a
// second key in it.
bool readConfigValue(const std::string& text, Config::Raw& out);

}  // namespace eng
