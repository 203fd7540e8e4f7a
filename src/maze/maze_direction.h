#pragma once

namespace corridors {

// The four sides of a cell. A move North decreases the row, East increases the column.
// The numbers are also the bit positions of the wall mask (1 << direction).

enum class MazeDirection : int { North = 0, East = 1, South = 2, West = 3, None = 4 };

}  // namespace corridors
