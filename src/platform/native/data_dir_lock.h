#pragma once
// One game process per data directory. Two processes on one settings.db would each
// write from their own copy in memory and silently undo each other's progress, so
// the second one refuses to start. The lock is flock() on the directory itself: the
// kernel drops it when the process ends in any way (a kill included), so a crashed
// game never blocks the next, and no lock file is left behind.
#include <string>

namespace platform {

class DataDirLock {
 public:
  enum class Status { Held, InUse, Unavailable };

  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Held: this process owns `dir` until release or exit. InUse: another process does.
  // Unavailable: the directory cannot be opened or locked (`reason` says why); the
  // store then meets the same problem and says so.
  Status acquire(const std::string& dir, std::string& reason);
  void release();

 private:
  int fd_ = -1;
};

}  // namespace platform
