#pragma once
// RTT: the target's ring buffers, read and written by the library in the
// background while the core runs. The control block is found by the library
// in RAM (or in one range), or is at a known address.
#include <cstdint>
#include <optional>
#include <vector>

#include "probe/sessieBasis.h"

class Rtt {
public:
    explicit Rtt(SessieBasis& basis) : basis(basis) {}

    struct Blok {
        enum class Soort { Automatisch, Adres, Bereik } soort = Soort::Automatisch;
        uint32_t adres = 0;            // Adres, or the range's start
        uint32_t grootte = 0;          // Bereik
        wxString beschrijving() const; // where it is sought, for the lines
    };
    struct Buffer {
        wxString naam;
        uint32_t grootte = 0, vlaggen = 0;
    };
    // The library's counts since START (they wrap at 4 GiB): bytes read
    // from the target's up buffers, bytes sent into its down buffers, and
    // how often its own host buffer could not take what it read (data lost
    // because the program did not read it in time).
    struct Status {
        uint32_t gelezen = 0, verzonden = 0;
        int overlopen = 0;
    };

    // Whether the library has RTT; false after the line that says it has not.
    bool mogelijk();
    static bool heeftRtt(const JLinkApi& j) {
        return j.JLINK_RTTERMINAL_Control && j.JLINK_RTTERMINAL_Read && j.JLINK_RTTERMINAL_Write;
    }
    // START, after the library has been told the address or range; false
    // after an error line (also when this library has no RTT).
    bool begin(const Blok& blok);
    // Whether the library has found the block: 1 found (the buffers filled),
    // 0 still searching, -1 after an error line.
    int gevonden(std::vector<Buffer>& op, std::vector<Buffer>& neer);
    // Adds what up buffer `kanaal` holds, at most `maximum` bytes; false
    // after an error line.
    bool lees(uint32_t kanaal, std::vector<uint8_t>& uit, size_t maximum);
    // Bytes the down buffer took (maybe fewer than given), or -1 after an
    // error line.
    int schrijf(uint32_t kanaal, const uint8_t* data, size_t lengte);
    std::optional<Status> status();
    // The line that says the block was not found in time, and where it was sought.
    void nietGevonden(const Blok& blok, int seconden);
    void einde();

private:
    SessieBasis& basis;
};
