#pragma once
// SWO through the library: the speeds a CPU clock allows, and the probe's
// own capture of the SWO line (SWD, no GDB server).
#include <cstdint>
#include <vector>

#include "probe/sessieBasis.h"

class Swo {
public:
    explicit Swo(SessieBasis& basis) : basis(basis) {}

    // The speeds (kHz) the library offers for the CPU clock, with the count line.
    Uitkomst<std::vector<uint32_t>> snelheden(uint32_t cpuFrequentie);
    // The same in Hz, as the library gives them: exact divisors of the clock.
    Uitkomst<std::vector<uint32_t>> snelhedenHz(uint32_t cpuFrequentie);

    // The speed a capture runs at (Hz): the one asked for when the probe
    // can make it exactly from the CPU clock (with `alleenKhz`, the one of
    // that many kHz), the fastest for 0. Refused, with the nearest speeds
    // it can make, otherwise; also a CPU clock below 1 MHz or one that
    // gives no speed at all.
    Uitkomst<uint32_t> kies(uint32_t cpuFrequentie, uint32_t snelheid, bool alleenKhz);
    // Starts the probe's capture at a speed chosen as kies() does; the lines
    // say which, or why it did not start.
    bool begin(uint32_t cpuFrequentie, uint32_t snelheid, bool alleenKhz, uint32_t poortMasker);
    // Adds what the probe captured since the last call, at most `maximum`
    // bytes; false after an error line.
    bool lees(std::vector<uint8_t>& uit, size_t maximum);
    void einde();

private:
    SessieBasis& basis;
    uint32_t poorten = 0; // of the capture that runs
};
