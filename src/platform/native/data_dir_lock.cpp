#include "platform/native/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DataDirLock::~DataDirLock() { release(); }

DataDirLock::Status DataDirLock::acquire(const std::string& dir, std::string& reason) {
  release();
  // Close-on-exec: a browser or helper the game starts must not inherit the lock.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return Status::Unavailable;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    reason = std::strerror(err);
    return err == EWOULDBLOCK ? Status::InUse : Status::Unavailable;
  }
  fd_ = fd;
  return Status::Held;
}

void DataDirLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
}

}  // namespace platform
