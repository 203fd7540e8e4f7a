#pragma once
// Reading a script file for --script: a regular file of at most 16 MiB. A larger one
// is refused before it is read, rather than parsed into gigabytes of commands.
#include <cstddef>
#include <string>

namespace corridors {

constexpr std::size_t kMaxScriptBytes = 16u * 1024u * 1024u;

// False with the reason ("is a directory", "is larger than 16 MiB", the system's
// error) when the script cannot be used.
bool readScriptFile(const std::string& path, std::string& out, std::string& error);

}  // namespace corridors
