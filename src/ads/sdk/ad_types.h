#pragma once
// Value types of the advertising SDK stand-in: requests, errors, response
// information, paid values, rewards, consent parameters, and the event lists
// that ad objects raise. Small helper types, kept together.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corridors {

namespace adsdk {

enum class AdKind { Banner, Interstitial, Rewarded };
const char* adKindName(AdKind kind);  // "banner", "interstitial", "rewarded"

// Error codes of our house network.
enum ErrorCode : int {
  kErrorInternal = 0,
  kErrorInvalidRequest = 1,  // also: adverts may not be requested (no consent)
  kErrorNetwork = 2,
  kErrorNoFill = 3,
  kErrorAlreadyShown = 4,
  kErrorExpired = 5,
  kErrorAnotherAdShowing = 6,
  kErrorDestroyed = 7,
};

// Failure of a show (and the base of a load failure).
struct AdError {
  int code = kErrorInternal;
  std::string domain = "house-ads";
  std::string message;
  std::string toString() const;  // "Code: 3, Domain: house-ads, Message: ..."
};

struct ResponseInfo {
  std::string responseId;
  std::string network = "house-network";
  std::string creative;
  std::string toString() const;  // "ResponseId: ..., Network: ..., Creative: ..."
};

struct LoadAdError : AdError {
  std::optional<ResponseInfo> response;
  std::string toString() const;  // the AdError form, then ", Response: ..." when there is one
};

// Failure of a consent step.
struct FormError {
  int code = kErrorInternal;
  std::string message;
};

struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct AdRequest {
  std::set<std::string> keywords;
};

struct AdSize {
  int width = 320;  // density-independent pixels
  int height = 50;
  static AdSize banner() { return AdSize{320, 50}; }
};

enum class AdPosition { Bottom, Top };

enum class DebugGeography { Disabled, InsideEea, OutsideEea };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;  // in the order given
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> debugSettings;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
const char* consentStatusName(ConsentStatus status);  // "unknown", "required", "not_required", "obtained"

struct InitializationStatus {
  std::map<std::string, bool> adapterReady;
};

// What an ad is doing, as the SDK sees it.
enum class AdState { None, Loading, Loaded, Showing, Failed };
const char* adStateName(AdState state);  // "none", "loading", "loaded", "showing", "failed"

// A list of handlers, raised in the order they were added. Handlers may add
// handlers or destroy the ad that raises them.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void operator+=(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  void raise(Args... args) const {
    std::vector<Handler> copy = handlers_;
    for (auto& h : copy) h(args...);
  }
  void clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

// A number as a player would write it: 10 -> "10", 2.5 -> "2.5".
std::string formatNumber(double value);
// The same for a float, with as few digits as read back as that float: 96.3f -> "96.3".
std::string formatNumber(float value);

}  // namespace adsdk

}  // namespace corridors
