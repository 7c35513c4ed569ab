#pragma once
// The texts made from the table of commands, so they cannot drift from what
// the program takes: the bash completion and the man page's synopsis.
#include <string>

namespace cli {

// A bash completion script for wendlow-cli.
std::string bashAanvulling();
// The SYNOPSIS section's lines in roff, one command each.
std::string manSynopsis();

} // namespace cli
