#pragma once
// RTT on the simulated board, both ends of it. The firmware's end: a
// control block in the target's RAM ("SEGGER RTT", the buffer counts, then
// the up and down descriptors of 24 bytes each, their names and buffers),
// written to while the core runs. The library's end: after START it looks
// for the block in RAM, then copies what the firmware wrote into a host
// buffer per up channel and writes into the down buffers, all through the
// same RAM a ReadMem sees.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "configuratie.h"

namespace sim {

class Rtt {
public:
    using Klok = std::chrono::steady_clock;
    // The firmware starts: its control block goes into `ram` (which begins
    // at `ramStart`) when it fits there.
    Rtt(const RttInstellingen& instellingen, std::vector<uint8_t>& ram, uint32_t ramStart,
        Klok::time_point nu);

    // Brings both ends up to `nu`; the firmware ran in between when `loopt`.
    void bij(Klok::time_point nu, bool loopt);

    // The library's side, the results as its functions give them.
    int start(uint32_t blok, std::vector<std::pair<uint32_t, uint32_t>> bereiken,
              Klok::time_point nu);
    int stop();
    int aantalBuffers(uint32_t richting) const;
    int beschrijving(int index, uint32_t richting, char naam[32], uint32_t& grootte,
                     uint32_t& vlaggen) const;
    // As the library counts: bytes sent to the target (down), bytes read
    // from it (up), and how often its host buffer could not take them.
    struct Status {
        uint32_t verzonden = 0, gelezen = 0;
        int overlopen = 0;
        bool loopt = false;
        int op = 0, neer = 0;
    };
    Status status() const;
    int lees(uint32_t index, char* doel, uint32_t grootte);
    int schrijf(uint32_t index, const char* bron, uint32_t grootte);

private:
    static constexpr uint32_t kopGrootte = 24, beschrijvingGrootte = 24;
    static constexpr std::chrono::microseconds peilPeriode{1000}; // the library's background poll
    static constexpr size_t hostBuffer = 1 << 20;

    uint32_t woord(uint32_t a) const;
    void zetWoord(uint32_t a, uint32_t w);
    uint8_t& byte(uint32_t a) { return ram[a - ramStart]; }
    bool inRam(uint32_t a, uint32_t n) const {
        return a >= ramStart && a - ramStart <= ram.size() && n <= ram.size() - (a - ramStart);
    }
    uint32_t beschrijvingAdres(uint32_t index, bool op) const;
    // The firmware writes into up buffer `index` as its mode says; false
    // when it has to wait (block mode).
    bool firmwareSchrijf(uint32_t index, const std::string& tekst);
    // Bytes the firmware can still put into up buffer `index`.
    uint32_t vrijOp(uint32_t index) const;
    void firmware(double seconden);
    void bibliotheekPeil();
    void zoek();

    RttInstellingen in;
    std::vector<uint8_t>& ram;
    uint32_t ramStart;
    uint32_t adres = 0;
    bool aanwezig = false; // the block fits in RAM

    // Firmware.
    Klok::time_point vorige;
    double regelKrediet = 0, byteKrediet = 0;
    uint64_t tikken = 0, regelNummer = 0;
    int terminal = 0;
    std::string echoRegel;
    std::vector<std::string> wachtend; // per up buffer, in block mode

    // Library.
    bool gestart = false, gevonden = false;
    Klok::time_point zoektSinds;
    uint32_t gevraagdAdres = 0;
    std::vector<std::pair<uint32_t, uint32_t>> zoekBereiken;
    uint32_t gevondenAdres = 0;
    std::vector<std::string> host; // per up buffer
    uint64_t verzonden = 0, gelezen = 0;
    int hostOverlopen = 0;
};

} // namespace sim
