// Libraries opened at run time: a missing one or a missing function is a reason, never a
// crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/native/shared_library.h"

namespace {

TEST(SharedLibrary, OpensBindsAndSaysWhatIsMissing) {
  platform::SharedLibrary missing;
  std::string error;
  EXPECT_FALSE(missing.open("libcorridors-no-such-library.so.7", error));
  EXPECT_NE(error.find("libcorridors-no-such-library.so.7"), std::string::npos) << error;
  decltype(&::getpid) fn = nullptr;
  EXPECT_FALSE(missing.bind(fn, "getpid", error));

  platform::SharedLibrary libc;
  error.clear();
  ASSERT_TRUE(libc.open("libc.so.6", error)) << error;
  ASSERT_TRUE(libc.bind(fn, "getpid", error)) << error;
  EXPECT_EQ(fn(), ::getpid());
  EXPECT_FALSE(libc.bind(fn, "corridors_no_such_function", error));
  EXPECT_EQ(fn, nullptr);
  EXPECT_EQ(error, "libc.so.6 has no corridors_no_such_function");
}

}  // namespace
