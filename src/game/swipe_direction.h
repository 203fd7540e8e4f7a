#pragma once

namespace corridors {

// Screen directions of a swipe: Up is towards the top edge of the screen.

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

inline const char* toString(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
  }
  return "?";
}

}  // namespace corridors
