#pragma once
// What the simulated board's firmware sends over SWO, as ITM packets on the
// wire: the same stream for the GDB server stand-in's raw port and for the
// library's own SWO capture.
#include <cstdint>
#include <string>

namespace sim {

class ItmBron {
public:
    // `cyclesPerTik`: the CPU cycles between two ticks, the local timestamps' delta.
    explicit ItmBron(uint32_t cyclesPerTik) : cycles(cyclesPerTik) {}

    // The synchronisation the stream begins with: 47 zero bits and a one.
    static std::string sync();
    // One tick of the firmware: "tick N" on port 0, now and then a line on
    // ports 1 and 2 and a PC sample, every `overflowElke` ticks (0: never)
    // an overflow, and last the local timestamp that dates them. Ports not
    // in `poortMasker` are disabled in the ITM and send nothing.
    std::string tik(unsigned overflowElke = 50, uint32_t poortMasker = 0xFFFFFFFF);
    // The same tick as the GDB server's formatted port shows it.
    std::string tekst() const;

private:
    uint32_t cycles;
    long nummer = 0;
};

} // namespace sim
