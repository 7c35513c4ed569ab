#pragma once
// A run of wendlow-cli from its arguments to its exit status: the command
// line read, the command's unit found in the table, what it needs set up
// (the settings, the library, a connected probe), the command run, and the
// result line.
#include <string>
#include <vector>

namespace cli {

// The arguments after the program's name, as the bytes they are.
int voerUit(const std::vector<std::string>& argumenten);

} // namespace cli
