#include "platform/native/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Close-on-exec: a browser or helper the game starts must not inherit the lock.
// Non-blocking: a named pipe in the store's place must not stall the start.
int openAny(const std::string& path, int extra) {
  for (int mode : {O_RDWR, O_RDONLY, O_WRONLY}) {
    const int fd = ::open(path.c_str(), mode | extra | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd >= 0 || errno != EACCES) return fd;
  }
  return -1;
}

// 0 when locked, else errno.
int lockExclusive(int fd) {
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

}  // namespace

DataDirLock::~DataDirLock() { release(); }

DataDirLock::Take DataDirLock::lockFile(std::string& reason) {
  // open() follows links, so a symlinked or hard-linked settings.db is locked as the file itself.
  const std::string path = dir_ + "/settings.db";
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    reason = "settings.db is not a regular file";
    return Take::Failed;
  }
  if (exists && std::find(files_.begin(), files_.end(),
                          std::make_pair<unsigned long long, unsigned long long>(st.st_dev, st.st_ino)) != files_.end())
    return Take::Locked;
  // A missing store is made here (SQLite takes an empty file as an empty database).
  const int fd = openAny(path, exists ? 0 : O_CREAT);
  if (fd < 0) {
    reason = std::string("settings.db: ") + std::strerror(errno);
    return Take::Failed;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    reason = "settings.db is not a regular file";
    return Take::Failed;
  }
  if (const int err = lockExclusive(fd); err != 0) {
    ::close(fd);
    reason = std::strerror(err);
    return err == EWOULDBLOCK ? Take::Busy : Take::Failed;
  }
  fds_.push_back(fd);
  files_.emplace_back(st.st_dev, st.st_ino);
  return Take::Locked;
}

DataDirLock::Status DataDirLock::acquire(const std::string& dir, std::string& reason) {
  release();
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    reason = ::stat(dir.c_str(), &st) != 0 ? std::strerror(errno) : "not a directory";
    return Status::Unavailable;
  }
  dir_ = dir;
  bool locked = false;
  std::string dirReason;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    dirReason = std::strerror(errno);  // a directory we may write but not read (mode 0333)
  } else if (const int err = lockExclusive(fd); err != 0) {
    ::close(fd);
    reason = std::strerror(err);
    if (err == EWOULDBLOCK) return Status::InUse;
    dirReason = reason;
  } else {
    fds_.push_back(fd);
    locked = true;
  }
  // A store that exists is locked too; a missing one only when the directory could not be.
  std::string fileReason;
  const bool storeExists = ::stat((dir + "/settings.db").c_str(), &st) == 0;
  if (storeExists || !locked) {
    switch (lockFile(fileReason)) {
      case Take::Locked: locked = true; break;
      case Take::Busy:
        release();
        reason = fileReason;
        return Status::InUse;
      case Take::Failed: break;
    }
  }
  if (locked) return Status::Held;
  reason = "the directory: " + dirReason + "; " + fileReason;
  release();
  return Status::Unavailable;
}

bool DataDirLock::lockCurrentFile() {
  if (dir_.empty()) return true;
  struct stat st {};
  if (::stat((dir_ + "/settings.db").c_str(), &st) != 0) return true;  // nothing there to lock
  std::string why;
  return lockFile(why) != Take::Busy;
}

void DataDirLock::release() {
  for (int fd : fds_) ::close(fd);  // closing the only descriptor drops its lock
  fds_.clear();
  files_.clear();
  dir_.clear();
}

}  // namespace platform
