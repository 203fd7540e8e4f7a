#pragma once
// The game's one typeface, compiled into the program so text never depends on fonts
// installed on the device.
#include <cstddef>
#include <utility>

// TrueType bytes of the bundled font (static storage: valid for the whole run).
std::pair<const unsigned char*, std::size_t> bundledFont();
