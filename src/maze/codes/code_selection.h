#pragma once
// A maze code as the next play scene's selection: the command line's --maze, the page's
// ?maze= and the menu's "Enter code" all go through here, so a code opens the same maze
// however it is given.
#include <string>

#include "maze/codes/maze_code.h"

namespace corridors {

// Selects the maze of a code as given; loads nothing. "" then, else the decoder's one line
// ("maze code: ..."), logged as an error, and the selection is left as it was.
std::string selectCodedMaze(const std::string& text);
// A catalogue level as choosing it in the menu would: the progress loaded, that mode's
// objects bound. False when there is no such level.
bool selectCatalogueLevel(int mode, int level);

}  // namespace corridors
