/*
 * Checks that a data directory has one lock holder at a time, both between objects in one process
 * and between processes, and that the lock ends with release() or with the holder's death. A
 * forked child reports over a pipe once it holds the lock, which fixes the order of the two
 * processes. The second test reaches one store file from two directories and expects the same
 * exclusion.
 */
#include "platform/native/data_dir_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Status = platform::DataDirLock::Status;

std::string tempDir() {
  std::string pattern = (fs::temp_directory_path() / "corridors-lock-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : "";
}

TEST(DataDirLock, OneHolderAtATimeAndFreedWhenTheHolderIsKilled) {
  const std::string dir = tempDir();
  ASSERT_FALSE(dir.empty());
  std::string why;
  {
    platform::DataDirLock first, second;
    EXPECT_EQ(first.acquire(dir, why), Status::Held);
    EXPECT_EQ(second.acquire(dir, why), Status::InUse);
    first.release();
    EXPECT_EQ(second.acquire(dir, why), Status::Held);
  }
  // A holder killed outright: the kernel frees the lock, nothing is left behind.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::DataDirLock held;
    std::string r;
    char c = held.acquire(dir, r) == Status::Held ? 1 : 0;
    if (write(fds[1], &c, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char c = 0;
  // Blocks until the child has tried for the lock, so the InUse below cannot be a matter of
  // timing.
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  platform::DataDirLock mine;
  EXPECT_EQ(mine.acquire(dir, why), Status::InUse);
  kill(child, SIGKILL);
  // kill() only sends the signal; waiting until the child is gone makes sure its lock is freed
  // before the next acquire.
  waitpid(child, nullptr, 0);
  EXPECT_EQ(mine.acquire(dir, why), Status::Held);
  EXPECT_TRUE(fs::is_empty(dir));
  close(fds[0]);
  close(fds[1]);

  EXPECT_EQ(mine.acquire(dir + "/missing", why), Status::Unavailable);
  EXPECT_FALSE(why.empty());
  fs::remove_all(dir);
}

// The store reached from another data directory is the same store: the lock is on
// the file itself, through any link, and a store made after the lock is locked too.
TEST(DataDirLock, AStoreLinkedFromAnotherDirectoryIsInUse) {
  struct Case {
    const char* name;
    bool hard;
    bool madeAfterTheLock;
  } cases[] = {{"symlink", false, false}, {"hard link", true, false}, {"hard link to a store made later", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string a = tempDir(), b = tempDir();
    ASSERT_FALSE(a.empty() || b.empty());
    const std::string store = a + "/settings.db";
    if (!c.madeAfterTheLock) std::ofstream(store) << "";
    std::string why;
    platform::DataDirLock first, second;
    ASSERT_EQ(first.acquire(a, why), Status::Held);
    // There was no file to lock when the directory was acquired, so the new file is locked by a
    // call of its own before the other directory links to it.
    if (c.madeAfterTheLock) {
      std::ofstream(store) << "";
      EXPECT_TRUE(first.lockCurrentFile());
    }
    if (c.hard)
      fs::create_hard_link(store, b + "/settings.db");
    else
      fs::create_symlink(store, b + "/settings.db");
    EXPECT_EQ(second.acquire(b, why), Status::InUse);
    first.release();
    EXPECT_EQ(second.acquire(b, why), Status::Held);
    fs::remove_all(a);
    fs::remove_all(b);
  }
}

}  // namespace
