#pragma once
// One game process per data directory. Two processes on one settings.db would each
// write from their own copy in memory and silently undo each other's progress, so
// the second one refuses to start. The locks are flock() on the database file itself
// (reached through any symlink or hard link, so another data directory linking to it
// meets the same lock) and on the data directory (which covers a store not made yet,
// or replaced during the run). The kernel drops them when the process ends in any way
// (a kill included), so a crashed game never blocks the next, and no lock file is left.
#include <string>
#include <vector>

namespace platform {

class DataDirLock {
 public:
  enum class Status { Held, InUse, Unavailable };

  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Held: this process owns `dir` until release or exit. InUse: another process does.
  // Unavailable: `dir` is not a directory, or neither it nor its settings.db can be
  // locked (`reason` says why): on a directory that exists the game must not run, as
  // nothing would stop a second one.
  Status acquire(const std::string& dir, std::string& reason);
  // Also locks the settings.db now in the directory, when the store made or replaced
  // it after acquire. False when another process holds it.
  bool lockCurrentFile();
  void release();

 private:
  enum class Take { Locked, Busy, Failed };
  Take lockFile(std::string& reason);

  std::string dir_;
  std::vector<int> fds_;
  std::vector<std::pair<unsigned long long, unsigned long long>> files_;  // (device, inode) locked
};

}  // namespace platform
