// The device id kept in the data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "platform/sdl/sdl_services.h"

namespace {

namespace fs = std::filesystem;

// Only upper-case hex passes, so "0123456789abcdef0123456789abcdef" fails here despite its 32
// digits; ids must already be normalised when returned.
bool wellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

class DeviceId : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the cases apart when they run in parallel processes. The seed can
    // repeat between runs, so leftovers are removed before the directory is made.
    dir = fs::temp_directory_path() /
          ("corridors-device-id-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Gives the first line without its newline, or an empty string when the file is missing, which
  // never equals a well-formed id.
  std::string read() {
    std::ifstream in(dir / "device-id");
    std::string s;
    std::getline(in, s);
    return s;
  }
  fs::path dir;
};

TEST_F(DeviceId, MadeOnceAndKept) {
  std::string first = eng::sdl::loadOrCreateDeviceId(dir.string());
  EXPECT_TRUE(wellFormed(first)) << first;
  EXPECT_EQ(read(), first);
  EXPECT_EQ(eng::sdl::loadOrCreateDeviceId(dir.string()), first);
  fs::remove(dir / "device-id");
  EXPECT_NE(eng::sdl::loadOrCreateDeviceId(dir.string()), first);  // random, not derived from the machine
}

TEST_F(DeviceId, ABadFileIsReplacedAndLowerCaseIsNormalised) {
  { std::ofstream(dir / "device-id") << "0123456789abcdef0123456789abcdef\n"; }
  // The stored id is kept, only upper-cased, and the file's trailing newline is not part of it.
  EXPECT_EQ(eng::sdl::loadOrCreateDeviceId(dir.string()), "0123456789ABCDEF0123456789ABCDEF");
  { std::ofstream(dir / "device-id") << "not an id"; }
  eng::LogCapture log;
  std::string id = eng::sdl::loadOrCreateDeviceId(dir.string());
  EXPECT_TRUE(wellFormed(id));
  // The replacement must also reach the disk, or the next load would make yet another id.
  EXPECT_EQ(read(), id);
  EXPECT_TRUE(log.containsError("device-id file is not valid; making a new id"));
}

TEST_F(DeviceId, WithoutAWritableDirectoryTheIdStillWorks) {
  // A plain file where the directory should be.
  { std::ofstream(dir / "file") << "x"; }
  eng::LogCapture log;
  EXPECT_TRUE(wellFormed(eng::sdl::loadOrCreateDeviceId((dir / "file").string())));
  EXPECT_TRUE(wellFormed(eng::sdl::loadOrCreateDeviceId("")));
  // One line for both calls together; the count does not tell which of them logged it.
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
