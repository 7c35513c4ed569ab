#pragma once
// What the two tool stand-ins share: stop on SIGTERM, line-buffered output,
// TCP listeners on loopback and a steady ITM text stream.
#include <atomic>
#include <string>
#include <vector>

namespace standin {

extern std::atomic<bool> stoppen;
void vangSignalen();

// A listening socket, or -1 with a message on stderr.
int luister(int poort, bool alleenLokaal);
int accepteer(int luisteraar); // -1 when nobody waits
// Sends to every client; clients that went away are closed and dropped.
void stuurAanIedereen(std::vector<int>& clients, const std::string& tekst);

// A whole number from an option value; false on anything else.
bool getal(const std::string& tekst, long long& waarde);

} // namespace standin
