#pragma once
// The ITM/DWT packet stream of the SWO wire, as the GDB server's raw SWO port
// delivers it, decoded into records and then into lines of text per
// stimulus port. Plain functions over bytes: the stream may be cut anywhere
// between reads, and a broken stream resynchronises on the next sync packet.
// Nothing here grows without bound.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include <wx/string.h>

namespace itm {

struct Record {
    enum class Soort {
        Instrumentatie, // software source: `poort`, `data` (1, 2 or 4 bytes)
        Hardware,       // DWT source: `poort` is the discriminator
        Overflow,
        Sync,
        LokaleTijd,  // `waarde` is the delta
        GlobaleTijd, // `waarde` holds the bits it carried
        Extensie,
        Fout, // a header no packet has: the stream is out of step until a sync
    };
    Soort soort;
    uint8_t poort = 0;
    uint8_t grootte = 0;
    uint32_t waarde = 0; // payload as a little-endian number
};

struct Tellers {
    uint64_t pakketten = 0, bytes = 0, overflows = 0, resyncs = 0;
    uint64_t hardware = 0, uitzonderingen = 0, pcMonsters = 0, gebeurtenissen = 0;
    std::array<uint64_t, 32> perPoort{}; // instrumentation bytes per port
};

class Decoder {
public:
    // Feeds bytes; every complete packet is handed to `uit`.
    void voegToe(const uint8_t* data, size_t lengte, const std::function<void(const Record&)>& uit);
    const Tellers& tellers() const { return teller; }

private:
    void begin(uint8_t kop, const std::function<void(const Record&)>& uit);
    void klaar(const std::function<void(const Record&)>& uit);

    enum class Stand { Kop, Payload, Vervolg, Nullen, Verloren };
    Stand stand = Stand::Kop;
    Record huidig{Record::Soort::Sync};
    size_t nodig = 0;   // payload bytes still to come
    size_t gelezen = 0; // payload bytes so far
    size_t nullen = 0;  // zero bytes of a sync so far
    Tellers teller;
};

// Lines of text per stimulus port: "[N] text", with "@T" after the port when
// the stream carries local timestamps (T: their sum when the line began).
// Bytes that are not printable are shown as \xNN; a line longer than
// `maxRegel` characters is cut there.
class Regels {
public:
    Regels() = default;
    explicit Regels(size_t maxRegel) : maxRegel(maxRegel) {}
    // Which ports are shown; the others are counted only.
    void zetMasker(uint32_t masker) { poortMasker = masker; }
    void voegToe(const uint8_t* data, size_t lengte, std::vector<wxString>& uit);
    const Tellers& tellers() const { return decoder.tellers(); }
    // One line that sums the stream up.
    wxString samenvatting() const;

private:
    void teken(uint8_t poort, uint8_t byte, std::vector<wxString>& uit);

    Decoder decoder;
    size_t maxRegel = 4096;
    uint32_t poortMasker = 0xFFFFFFFF;
    bool metTijd = false;
    uint64_t tijd = 0;
    struct Poort {
        wxString tekst;
        uint64_t begin = 0;
        bool bezig = false;
    };
    std::array<Poort, 32> poorten;
};

} // namespace itm
