#pragma once

namespace corridors {
// Parses the command line, wires platform + engine + scenes and runs. Returns the exit code.
int runApp(int argc, char** argv);
}  // namespace corridors
