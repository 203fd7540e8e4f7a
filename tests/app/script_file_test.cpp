/*
 * Feeds readScriptFile real files and paths in a temporary directory and checks its result, its
 * error text and that a refused path leaves the text empty.
 */
#include "app/script_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

using namespace corridors;

namespace {

namespace fs = std::filesystem;

TEST(ScriptFile, ReadsUpTo16MiBAndRefusesDirectoriesAndLargerFiles) {
  std::string pattern = (fs::temp_directory_path() / "corridors-script-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the name is read after it.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  auto make = [&](const char* name, std::size_t bytes) {
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is used.
    std::ofstream(dir / name, std::ios::binary) << std::string(bytes, '\n');
    return (dir / name).string();
  };
  // The limit itself is accepted and one byte more is refused.
  struct Case {
    std::string path;
    bool ok;
    const char* error;
  } cases[] = {
      {make("small.txt", 10), true, ""},
      {make("limit.txt", corridors::kMaxScriptBytes), true, ""},
      {make("over.txt", corridors::kMaxScriptBytes + 1), false, "is larger than 16 MiB"},
      {dir.string(), false, "is a directory"},
      {(dir / "missing.txt").string(), false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text, error;
    EXPECT_EQ(corridors::readScriptFile(c.path, text, error), c.ok);
    EXPECT_EQ(error, c.error);
    if (c.ok)
      EXPECT_EQ(text.size(), fs::file_size(c.path));
    else
      EXPECT_TRUE(text.empty());
  }
  fs::remove_all(dir);
}

}  // namespace
