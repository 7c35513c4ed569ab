#pragma once
// The SWO line from the board to the probe, for the library's own capture:
// the firmware's ITM stream (ticks only while the core runs), an ITM FIFO
// that overflows when the firmware sends faster than the line carries, the
// line paced by its speed (UART, ten bits a byte), bit errors now and then,
// and the probe's buffer, which the host reads without emptying it and
// flushes separately.
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "configuratie.h"
#include "itmBron.h"

namespace sim {

class SwoDraad {
public:
    using Klok = std::chrono::steady_clock;
    // `passend`: the speed is one the core's clock can make; otherwise the
    // probe samples the line at the wrong rate and reads junk.
    SwoDraad(const SwoInstellingen& instellingen, uint32_t cpuHz, uint32_t swoHz,
             uint32_t poortMasker, bool passend, Klok::time_point nu);

    // Brings the line up to `nu`; the core ran in between when `loopt`.
    void bij(Klok::time_point nu, bool loopt);
    size_t beschikbaar() const { return buffer.size(); }
    // Copies from the buffer without taking anything out of it.
    size_t lees(uint8_t* doel, size_t vanaf, size_t aantal) const;
    void verwijder(size_t aantal);

private:
    void stuur(double tot); // moves bytes over the line until wire time `tot`

    SwoInstellingen in;
    ItmBron bron;
    double bytesPerSeconde;
    uint32_t masker;
    bool passend;
    Klok::time_point vorige;
    double firmwareTijd = 0; // seconds the core has run
    double draadTijd = 0;    // seconds since the start, as far as the line has come
    double draadKrediet = 0; // fractional bytes the line may still send
    long tikken = 0;
    std::string onderweg; // sent by the firmware, not yet over the line
    std::string buffer;   // in the probe
    uint64_t overgedragen = 0;
    std::mt19937 toeval{20261213};
};

} // namespace sim
