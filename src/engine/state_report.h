#pragma once
// The `state` object of scripted runs (and the browser's test hook): each subsystem adds
// its keys through a provider.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

using StateProvider = std::function<nlohmann::json()>;

// The context's providers, in the order their keys were first added.
struct StateProviders {
  std::vector<std::pair<std::string, StateProvider>> list;
};

// The provider for `key` (replaces an earlier one with the same key). Keys print in the
// order they were first added.
void addStateProvider(const std::string& key, StateProvider provider);
nlohmann::json collectState();

// Every shown, interactable button: name -> [x, y, width, height] in screen pixels, origin bottom-left.
nlohmann::json shownButtons();
// Every shown, interactable slider, the same way.
nlohmann::json shownSliders();

}  // namespace eng
