// Every committed seed and regression input through its fuzz target, in every build,
// so a fixed crash stays fixed even where no fuzzer runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

// Without the environment variable the path is relative, so the test finds its inputs only when it
// is started from the source root.
fs::path fuzzDir() {
  const char* src = std::getenv("CORRIDORS_SOURCE_DIR");
  return fs::path(src ? src : ".") / "tests" / "fuzz";
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Replay : public ::testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(Replay, CorpusAndRegressionsPass) {
  const fuzz::NamedTarget& t = GetParam();
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fuzzDir() / kind / t.name;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      // Names that start with a dot are passed over, so a placeholder kept in an otherwise empty
      // directory does not count as an input and hide the check at the end.
      if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
      const std::string data = slurp(entry.path());
      ++inputs;
      // A target returns an empty string for a pass and a description of the problem otherwise, so
      // a failure prints that text beside the input's path.
      EXPECT_EQ(t.run(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), "")
          << kind << "/" << t.name << "/" << entry.path().filename().string();
    }
  }
  // A missing directory is skipped without a word above, so this check is what fails for a new
  // target without inputs or for a wrong source directory.
  EXPECT_GT(inputs, 0) << "no seed inputs for " << t.name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(fuzz::targets()),
                         [](const ::testing::TestParamInfo<fuzz::NamedTarget>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and no
                           // duplicates, which limits how a target may be named.
                           return std::string(info.param.name);
                         });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fuzz::quietLog();
  return RUN_ALL_TESTS();
}
