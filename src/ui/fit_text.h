#pragma once
// Shrinks a text's size so its longest line fits its rectangle's width (messages set
// by other code are not wrapped).
#include <string>

#include "engine/component.h"

namespace corridors {

class FitText : public eng::ComponentT<FitText> {
 public:
  float maxFontSize = 28.0f;
  float minFontSize = 16.0f;

  // Every frame: refits when the text changed.
  void update() override;

 private:
  std::string fitted_ = "\x01";
};

}  // namespace corridors
