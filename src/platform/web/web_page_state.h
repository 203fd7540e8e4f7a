#pragma once
// The page's own run-wide state, kept by the engine context like the game's slots.
#include <map>
#include <memory>
#include <string>

#include "engine/context_slots.h"

namespace eng {
class ImageDecodeJob;
}

namespace eng::web {

struct WebPageState {
  // The test hooks' answers, each valid until its next call.
  std::string stateText, levelText, dailyText, openCodeText;
  // The browser's storage troubles are told once.
  bool storageRefusalTold = false, storageMissingLogged = false;
  // Picture decodes waiting for the page's worker, by the id the page gave them.
  std::map<int, std::shared_ptr<ImageDecodeJob>> decoding;
};

inline WebPageState& webPageState() { return contextSlots().get<WebPageState>(); }

}  // namespace eng::web
