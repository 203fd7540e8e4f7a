#pragma once
// The game's one typeface, compiled into the program so text never depends on fonts
// installed on the device. Its glyph atlas is baked at build time (tools/font_baker).
#include <memory>

#include "engine/ui/font.h"

namespace corridors {

// The bundled font, read on first use and shared afterwards (null only if the baked
// bytes in the program were damaged, which the build's own tests would catch).
const std::shared_ptr<eng::Font>& bundledFont();

// Makes the bundled font the default one when none is set.
void installBundledFont();

}  // namespace corridors
