#pragma once
// Whether a TCP port is free for a server of ours, asked before the server
// is started so that a port held by a left-over server is told plainly
// instead of by a server that fails.
#include <cstdint>

namespace poort {

// True when nothing can listen on the port: another program holds it.
// `alleenLokaal`: the server listens on loopback only, else on every address.
bool isBezet(uint16_t nummer, bool alleenLokaal);

} // namespace poort
