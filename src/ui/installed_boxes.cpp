// The build's choice of the game's own dialogs or the page's boxes, for backups and for
// maze codes: installed before the first context is made, kept across fresh contexts.
#include "ui/code_entry.h"
#include "ui/progress_keeping.h"

namespace corridors {

namespace {

struct InstalledBoxes {
  ProgressKeeping keeping;
  CodeEntry codes;
};

InstalledBoxes& installed() {
  static InstalledBoxes boxes;
  return boxes;
}

}  // namespace

ProgressKeeping& progressKeeping() { return installed().keeping; }
CodeEntry& codeEntry() { return installed().codes; }

}  // namespace corridors
