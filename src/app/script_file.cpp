#include "app/script_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace corridors {

bool readScriptFile(const std::string& path, std::string& out, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "is a directory";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  // Read at most one byte past the limit: a pipe or a growing file has no size to ask.
  out.clear();
  char buf[64 * 1024];
  while (in && out.size() <= kMaxScriptBytes) {
    in.read(buf, sizeof buf);
    out.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  if (out.size() > kMaxScriptBytes) {
    out.clear();
    error = "is larger than 16 MiB";
    return false;
  }
  if (in.bad()) {
    error = "read error";
    return false;
  }
  return true;
}

}  // namespace corridors
