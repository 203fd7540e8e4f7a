#pragma once
// A title made of a prefix and another text: the win title "Level N" from the number the
// win step writes into textGameOver ("Daily N" on the daily maze).
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace corridors {

class TitleFromText : public eng::ComponentT<TitleFromText> {
 public:
  std::string prefix;
  eng::Ref<eng::UIText> source;
  // Every frame while its panel is shown.
  void update() override;
  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
