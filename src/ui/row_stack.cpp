#include "ui/row_stack.h"

#include "engine/ui/ui_build.h"

namespace corridors::ui_kit {

RowStack::RowStack(eng::GameObject* card, std::string pagePrefix, float top, float bottom)
    : card_(card), prefix_(std::move(pagePrefix)), top_(top), bottom_(bottom), y_(top) {}

float RowStack::Row::centre() const { return top - height * 0.5f; }

eng::GameObject* RowStack::newPage() {
  pages_.push_back(eng::stretchChild(card_, prefix_ + std::to_string(pages_.size() + 1)));
  y_ = top_;
  return pages_.back();
}

RowStack::Row RowStack::add(float height) {
  // A row taller than a whole page still goes on a page of its own.
  // The first page comes with the first row, so fixed rows come before it on the card.
  if (pages_.empty() || (y_ - height < bottom_ && y_ < top_)) newPage();
  Row r{pages_.back(), y_, height};
  y_ -= height;
  return r;
}

RowStack::Row RowStack::fixed(float height) {
  Row r{card_, top_, height};
  top_ -= height;
  y_ = top_;
  return r;
}

RowStack::Row RowStack::foot(float height) const { return Row{card_, bottom_, height}; }

}  // namespace corridors::ui_kit
