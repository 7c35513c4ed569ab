#pragma once
// The ITM/DWT packet stream of the SWO wire (the GDB server's raw SWO port,
// or the probe's own capture), decoded into records and then into lines of
// text per stimulus port. Plain functions over bytes: the stream may be cut
// anywhere between reads and gives the same records. A real line is not
// clean: captures begin inside a packet, bits flip, the probe's buffer
// overflows. The decoder finds a sync wherever it starts, and after a byte
// that fits no packet it counts the error and goes on at the next byte.
// Nothing here grows without bound.
#include <array>
#include <chrono>
#include <optional>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>

namespace itm {

struct Record {
    enum class Soort {
        Instrumentatie, // software source: `poort` (page × 32 + port), `data` of 1, 2 or 4 bytes
        Hardware,       // DWT source: `poort` is the discriminator
        Overflow,
        Sync,
        LokaleTijd,   // `waarde` is the delta since the previous one, `tc` its relation
        GlobaleTijd1, // `waarde` holds bits 25:0 as far as carried; `wrap`, `klokWissel`
        GlobaleTijd2, // `waarde` holds bits 63:26 (shifted down) as far as carried
        Extensie,     // `waarde` and `sh`; with sh = 0 the stimulus port page
        Fout,         // bytes that fit no packet: `fout` says how
    };
    enum class FoutSoort : uint8_t {
        Geen,
        Kop,        // a byte that is no packet header (or no end of a sync)
        TeLang,     // more continuation bytes than the packet can have
        Afgebroken, // a packet cut short by a sync or by the end of the stream
    };
    Soort soort;
    uint8_t poort = 0;
    uint8_t grootte = 0; // payload bytes of a source packet
    uint8_t tc = 0;
    bool wrap = false, klokWissel = false, sh = false;
    FoutSoort fout = FoutSoort::Geen;
    uint64_t waarde = 0; // a source packet's payload as a little-endian number
};

const char* naam(Record::FoutSoort fout);

struct Tellers {
    uint64_t pakketten = 0, bytes = 0, overflows = 0, syncs = 0;
    uint64_t fouten = 0, slechteKoppen = 0, teLang = 0, afgebroken = 0;
    uint64_t hardware = 0, uitzonderingen = 0, pcMonsters = 0, gebeurtenissen = 0;
    std::array<uint64_t, 256> perPoort{}; // instrumentation bytes per stimulus port
};

class Decoder {
public:
    using Uit = std::function<void(const Record&)>;
    // Feeds bytes; every complete packet is appended to `uit`. A packet that
    // ends in zero bytes is handed on with the next byte that is not part of
    // a sync, because those zeros may turn out to be the start of one.
    void voegToe(const uint8_t* data, size_t lengte, std::vector<Record>& uit);
    // The stream ended: what was held back goes out, a packet still open is
    // reported cut short.
    void einde(std::vector<Record>& uit);
    // The same, one call per record.
    void voegToe(const uint8_t* data, size_t lengte, const Uit& uit);
    void einde(const Uit& uit);
    const Tellers& tellers() const { return teller; }

private:
    void byte(uint8_t b);
    void kop(uint8_t b);
    void vervolg(uint8_t b);
    void klaar();
    void geef(const Record& r);
    void fout(Record::FoutSoort soort);
    void laatGaan();

    enum class Stand { Kop, Payload, Vervolg };
    Stand stand = Stand::Kop;
    Record huidig{Record::Soort::Sync};
    size_t nodig = 0;    // payload bytes a source packet still needs, or a continuation at most
    size_t gelezen = 0;  // payload bytes so far
    uint8_t pagina = 0;  // the stimulus port page of the last extension
    uint64_t nullen = 0; // zero bytes in a row, wherever they stand
    // A complete packet whose last `vastNullen` bytes are zero.
    bool vast = false;
    Record vastgehouden{Record::Soort::Sync};
    uint64_t vastNullen = 0;
    Tellers teller;
    std::vector<Record>* doel = nullptr; // where the records of this call go
    std::vector<Record> records;         // for the one-call-per-record form
};

// Lines of text per stimulus port: "[N] text", with "@T" after the port when
// the stream carries local timestamps. A local timestamp dates the packets
// before it, so once the stream has shown timestamps a line waits for the one
// that dates its first byte (T is the sum of the deltas up to it). Bytes that
// are not printable are shown as \xNN, so a line is plain ASCII; a line
// longer than `maxRegel` characters is cut there.
class Regels {
public:
    using Uit = std::function<void(const std::string& regel)>;
    Regels() = default;
    explicit Regels(size_t maxRegel) : maxRegel(maxRegel) {}
    // Which of the ports 0 to 31 are shown; the others are counted only.
    // Ports of higher pages are always shown.
    void zetMasker(uint32_t masker) { poortMasker = masker; }
    void voegToe(const uint8_t* data, size_t lengte, const Uit& uit);
    // The stream ended: lines still waiting for their time, and unfinished
    // ones, go out ("@?" where no timestamp came).
    void einde(const Uit& uit);
    // Told now and then while a stream runs: lines that have waited for a
    // timestamp for `wachttijd` go out undated (a firmware's last line
    // before it stops has no timestamp after it).
    static constexpr std::chrono::milliseconds wachttijd{100};
    void verloop(std::chrono::steady_clock::time_point nu, const Uit& uit);
    void verloop(std::chrono::steady_clock::time_point nu, std::vector<wxString>& uit);
    // The same, each line with its line feed at the end of `regels`: no
    // call and no copy per line, for a fast reader of a whole capture.
    void voegToe(const uint8_t* data, size_t lengte, std::string& regels);
    void verloop(std::chrono::steady_clock::time_point nu, std::string& regels);
    void einde(std::string& regels);
    // The same, the lines as the toolkit's texts.
    void voegToe(const uint8_t* data, size_t lengte, std::vector<wxString>& uit);
    void einde(std::vector<wxString>& uit);
    const Tellers& tellers() const { return decoder.tellers(); }
    // One line that sums the stream up.
    wxString samenvatting() const;

private:
    struct Poort {
        std::string tekst;
        uint64_t begin = 0;
        bool bezig = false, gedateerd = false;
    };
    struct Wachtend {
        uint8_t poort;
        std::string tekst;
        uint64_t begin;
        bool gedateerd;
    };
    void neem(const Record& r, const Uit& uit);
    void tekens(uint8_t poort, uint64_t waarde, uint8_t aantal, const Uit& uit);
    void sluitRegel(uint8_t poort, const Uit& uit);
    void geefWachtende(bool dateer, const Uit& uit);
    void geefRegel(uint8_t poort, uint64_t begin, bool gedateerd, const std::string& tekst,
                   const Uit& uit);
    bool getoond(uint8_t poort) const { return poort >= 32 || (poortMasker & (1u << poort)); }

    Decoder decoder;
    std::vector<Record> records;
    size_t maxRegel = 4096;
    uint32_t poortMasker = 0xFFFFFFFF;
    bool metTijd = false;
    uint64_t tijd = 0;
    std::array<Poort, 256> poorten;
    std::vector<uint8_t> ongedateerd; // ports whose line began after the last timestamp
    // Finished lines, in order, some waiting for their time: a ring whose
    // texts keep their room for the lines after them.
    std::vector<Wachtend> wachtend;
    size_t eersteWachtend = 0, aantalWachtend = 0;
    // Since when lines wait, as verloop() saw it; unset: none waited then.
    std::optional<std::chrono::steady_clock::time_point> wachtSinds;
    std::string regel;           // the line being handed out
    std::string* blok = nullptr; // where lines go instead, with their line feeds
};

} // namespace itm
