#pragma once
// A stable sort in place for the few elements of a frame's lists (cameras, canvases):
// std::stable_sort takes a temporary buffer from the heap on every call.
#include <cstddef>
#include <utility>

namespace eng {

template <class Vec, class Less>
void stableSortSmall(Vec& v, Less less) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    auto x = std::move(v[i]);
    std::size_t j = i;
    for (; j > 0 && less(x, v[j - 1]); --j) v[j] = std::move(v[j - 1]);
    v[j] = std::move(x);
  }
}

}  // namespace eng
