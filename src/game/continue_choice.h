#pragma once
// What the menu's Continue button opens: the newest unlocked level not yet finished of the
// mode played last (none played yet: of the lowest mode not finished). The mode is kept
// under kLastModeKey each time a level of a mode opens.
namespace corridors {

struct ContinueChoice {
  int mode = 0;
  int level = 1;
};

class LastModePlayed {
 public:
  static constexpr const char* kLastModeKey = "LAST_MODE_PLAYED";  // a mode's index; none: no level opened yet
  static void remember(int mode);
  // -1 when none is stored or the stored value names no mode.
  static int get();
};

// From the stored progress; every mode finished: the last level of the mode played last.
ContinueChoice continueChoice();

}  // namespace corridors
