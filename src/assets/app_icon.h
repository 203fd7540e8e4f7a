#pragma once
// The game's icon for home screens and desktop menus, painted from the maze emblem: the
// emblem on a tile of the sky's colours. PNGs of it are made at build time (tools/icon_maker).
#include <string>

#include "engine/image.h"

namespace corridors {

enum class AppIconShape {
  Rounded,   // a rounded tile with clear corners (desktop menus, browsers' "any" icons)
  Maskable,  // fills the square; the emblem stays inside the circle a launcher may crop to
};

// A square icon `size` pixels across (16 .. 1024), rows top to bottom.
eng::Image paintAppIcon(int size, AppIconShape shape);

// "any" / "maskable", the words a web app manifest uses; false for other words.
bool appIconShapeFromName(const std::string& name, AppIconShape& shape);

}  // namespace corridors
