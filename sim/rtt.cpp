/*
 * Simulates both ends of an RTT link over a byte vector standing for target RAM. The constructor
 * lays out the control block, the names and the ring buffers, and writes the ID last. bij then
 * advances time in poll-period steps. In each step the firmware side fills up buffers and drains
 * down buffer 0. Once start was called and zoek found the block, the library side also drains the
 * up buffers into one host string per channel. lees and schrijf move data between the caller and
 * those host strings or the down buffers.
 */
#include "rtt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sim {

namespace {
// Sixteen bytes: the text padded with zero bytes. Both the copy into RAM and the search compare
// all 16.
const char kenmerk[16] = "SEGGER RTT";

// Index 0 is "Terminal" in both directions and up 1 is "Log". The others get a prefix and their
// index: down 2 gives "Down2".
std::string buffernaam(bool op, uint32_t index) {
    if (index == 0)
        return "Terminal";
    if (op && index == 1)
        return "Log";
    return (op ? "Up" : "Down") + std::to_string(index);
}
} // namespace

Rtt::Rtt(const RttInstellingen& instellingen, std::vector<uint8_t>& ram, uint32_t ramStart,
         Klok::time_point nu)
    : in(instellingen), ram(ram), ramStart(ramStart), vorige(nu) {
    // With no configured address, the block goes 0x400 bytes above the start of RAM.
    adres = in.adres.value_or(ramStart + 0x400);
    // The block, then the names, then the buffers, as a linker would lay
    // out the firmware's static data.
    const uint32_t beschrijvingen = (in.opBuffers + in.neerBuffers) * beschrijvingGrootte;
    std::string namen;
    std::vector<uint32_t> naamAdres;
    // Each name's address is the end of the text so far. With 3 up and 3 down buffers, the names
    // start at adres+24+144 = adres+168 and take 9+4+4+9+6+6 = 38 bytes.
    for (uint32_t i = 0; i < in.opBuffers + in.neerBuffers; ++i) {
        naamAdres.push_back(adres + kopGrootte + beschrijvingen +
                            static_cast<uint32_t>(namen.size()));
        namen += buffernaam(i < in.opBuffers, i < in.opBuffers ? i : i - in.opBuffers);
        namen += '\0';
    }
    uint32_t vrij = adres + kopGrootte + beschrijvingen + static_cast<uint32_t>(namen.size());
    // Rounds up to a multiple of 4: in the example above, adres+206 becomes adres+208 when adres
    // is aligned.
    vrij = (vrij + 3) & ~3u;
    // Computed in 64 bits so large buffer sizes cannot wrap; the length passed to inRam is then
    // clamped to 32 bits.
    const uint64_t einde = uint64_t{vrij} + uint64_t{in.opBuffers} * in.opGrootte +
                           uint64_t{in.neerBuffers} * in.neerGrootte;
    // Nothing is written unless the block is aligned and its whole extent, names and buffers
    // included, lies in RAM. Otherwise bij returns at once.
    aanwezig = adres % 4 == 0 &&
               inRam(adres, static_cast<uint32_t>(std::min<uint64_t>(einde - adres, UINT32_MAX)));
    if (!aanwezig)
        return;
    std::copy(namen.begin(), namen.end(), ram.begin() + (naamAdres[0] - ramStart));
    // The counts follow the 16-byte ID, at +16 for up and +20 for down.
    zetWoord(adres + 16, in.opBuffers);
    zetWoord(adres + 20, in.neerBuffers);
    for (uint32_t i = 0; i < in.opBuffers + in.neerBuffers; ++i) {
        const bool op = i < in.opBuffers;
        // Descriptor words, in order: name address, buffer address, size, write offset, read
        // offset and flags. Only up buffers carry the configured mode in their flags. Buffers
        // follow one another from the aligned address.
        const uint32_t b = adres + kopGrootte + i * beschrijvingGrootte;
        const uint32_t grootte = op ? in.opGrootte : in.neerGrootte;
        zetWoord(b, naamAdres[i]);
        zetWoord(b + 4, vrij);
        zetWoord(b + 8, grootte);
        zetWoord(b + 12, 0);
        zetWoord(b + 16, 0);
        zetWoord(b + 20, op ? static_cast<uint32_t>(in.modus) : 0);
        vrij += grootte;
    }
    // The ID last: a host that sees it sees a whole block.
    std::memcpy(&byte(adres), kenmerk, sizeof kenmerk);
    // One pending string and one host string per up buffer, sized only when the block is present.
    wachtend.resize(in.opBuffers);
    host.resize(in.opBuffers);
}

// Little-endian. The caller must keep a..a+3 inside RAM.
uint32_t Rtt::woord(uint32_t a) const {
    const uint8_t* p = &ram[a - ramStart];
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void Rtt::zetWoord(uint32_t a, uint32_t w) {
    for (int i = 0; i < 4; ++i)
        byte(a + static_cast<uint32_t>(i)) = static_cast<uint8_t>(w >> (8 * i));
}

uint32_t Rtt::beschrijvingAdres(uint32_t index, bool op) const {
    // After a search, descriptors are read from the found block. Down descriptors follow all up
    // ones, so their index is offset by the up count stored in that block.
    const uint32_t blok = gevonden ? gevondenAdres : adres;
    return blok + kopGrootte + (op ? index : woord(blok + 16) + index) * beschrijvingGrootte;
}

void Rtt::bij(Klok::time_point nu, bool loopt) {
    if (!aanwezig || nu <= vorige)
        return;
    // A long pause is not caught up on beyond what a full buffer holds.
    if (nu - vorige > std::chrono::seconds(10))
        vorige = nu - std::chrono::seconds(10);
    // A host slower than the board (a sanitizer's build) must not fall ever
    // further behind: time it could not simulate soon enough is skipped, as
    // if the board had been that much slower.
    const auto wandKlokEinde = Klok::now() + std::chrono::milliseconds(50);
    // Steps of one poll period, the last one shorter: a gap of 2.5 ms runs as 1, 1 and 0.5 ms.
    for (Klok::time_point t = vorige; t < nu;) {
        if (Klok::now() > wandKlokEinde)
            break;
        const Klok::time_point volgende = std::min<Klok::time_point>(t + peilPeriode, nu);
        if (loopt)
            firmware(std::chrono::duration<double>(volgende - t).count());
        t = volgende;
        // The search starts only gevondenNaMs after start, then repeats every step until the block
        // is found.
        if (gestart && !gevonden && t - zoektSinds >= std::chrono::milliseconds(in.gevondenNaMs))
            zoek();
        if (gevonden)
            bibliotheekPeil();
    }
    vorige = nu;
}

uint32_t Rtt::vrijOp(uint32_t index) const {
    const uint32_t b = adres + kopGrootte + index * beschrijvingGrootte;
    const uint32_t grootte = woord(b + 8), schrijf = woord(b + 12), lees = woord(b + 16);
    // One byte always stays empty, so equal offsets mean empty. With size 16, write 5 and read 2,
    // the free space is 16-1-5+2 = 12; with read 7 and write 5 it is 1.
    return lees > schrijf ? lees - schrijf - 1 : grootte - 1 - schrijf + lees;
}

bool Rtt::firmwareSchrijf(uint32_t index, const std::string& tekst) {
    // An up buffer that does not exist takes nothing and never blocks.
    if (index >= in.opBuffers)
        return true;
    const uint32_t b = adres + kopGrootte + index * beschrijvingGrootte;
    const uint32_t buffer = woord(b + 4), grootte = woord(b + 8);
    uint32_t schrijf = woord(b + 12);
    const uint32_t vrij = vrijOp(index);
    std::string& rest = wachtend[index];
    rest += tekst;
    size_t n = rest.size();
    // In skip and trim mode, the pending string is empty again after every call. Only the other
    // (block) mode keeps leftovers in it and returns false.
    if (n > vrij) {
        // The firmware's own losses: no library can see them.
        if (in.modus == 0) { // skip: the whole write is lost
            rest.clear();
            return true;
        }
        // Any mode other than 0 and 1 writes what fits and keeps the rest for the next step.
        if (in.modus == 1) // trim: what fits
            rest.resize(vrij);
        n = vrij;
    }
    for (size_t i = 0; i < n;) {
        // Copies in two parts across the end of the ring: with size 16, write offset 14 and 5
        // bytes, it copies 2 bytes, then 3, and the write offset becomes 3.
        const size_t stuk = std::min<size_t>(n - i, grootte - schrijf);
        std::memcpy(&byte(buffer + schrijf), rest.data() + i, stuk);
        i += stuk;
        schrijf = static_cast<uint32_t>((schrijf + stuk) % grootte);
    }
    // The write offset is stored only after the bytes are in place.
    zetWoord(b + 12, schrijf);
    rest.erase(0, n);
    return rest.empty();
}

void Rtt::firmware(double seconden) {
    // Blocked in a write: nothing else happens until it is done.
    for (uint32_t i = 0; i < in.opBuffers; ++i)
        if (!wachtend[i].empty() && !firmwareSchrijf(i, std::string()))
            return;
    // Lines on down 0 come back.
    if (in.neerBuffers > 0) {
        const uint32_t b = beschrijvingAdres(0, false);
        const uint32_t buffer = woord(b + 4), grootte = woord(b + 8), schrijf = woord(b + 12);
        uint32_t lees = woord(b + 16);
        while (lees != schrijf) {
            const char c = static_cast<char>(byte(buffer + lees));
            lees = lees + 1 == grootte ? 0 : lees + 1;
            if (c == '\n') {
                // A blocked echo stops the read. The bytes after this newline stay in down 0, and
                // the pending reply blocks the firmware at the next step until the host drains up
                // 0.
                if (in.echo && !firmwareSchrijf(0, "echo: " + echoRegel + "\n")) {
                    echoRegel.clear();
                    break;
                }
                echoRegel.clear();
            } else if (c != '\r' && echoRegel.size() < 256) {
                echoRegel += c;
            }
        }
        // Storing the read offset frees that space for the host's next schrijf.
        zetWoord(b + 16, lees);
    }
    // A byte rate replaces the tick output entirely, since this branch always returns.
    if (in.bytesPerS > 0) {
        byteKrediet += static_cast<double>(in.bytesPerS) * seconden;
        // Numbered lines of 64 bytes, so a reader can count what it lost.
        while (byteKrediet >= 64) {
            // Into a full buffer a skipping or trimming firmware loses every
            // line: numbered on at once, as the firmware spends no host time.
            if (in.opBuffers == 0 ||
                (in.modus != 2 && wachtend[0].empty() && vrijOp(0) < (in.modus == 0 ? 64u : 1u))) {
                // Whole lines only: a credit of 200 loses floor(200/64) = 3 lines, advances the
                // number by 3 and keeps 8.
                const double verloren = std::floor(byteKrediet / 64);
                regelNummer += static_cast<uint64_t>(verloren);
                byteKrediet -= verloren * 64;
                return;
            }
            char regel[80];
            // Eight digits, a space, 54 padded characters and a newline make 64 bytes.
            std::snprintf(regel, sizeof regel, "%08llu %-54s\n",
                          static_cast<unsigned long long>(++regelNummer),
                          "a flood of numbered RTT text lines");
            byteKrediet -= 64;
            // The line's credit is already spent; what did not fit waits in the pending string.
            if (!firmwareSchrijf(0, regel))
                return;
        }
        return;
    }
    regelKrediet += in.regelsPerS * seconden;
    while (regelKrediet >= 1) {
        regelKrediet -= 1;
        ++tikken;
        std::string tik = "tick " + std::to_string(tikken) + "\n";
        // The literal is split so the digit after \xFF is not read as part of the hex escape.
        if (in.terminalWissel && tikken % 3 == 0)
            tik = "\xFF"
                  "1" +
                  tik +
                  "\xFF"
                  "0";
        if (!firmwareSchrijf(0, tik))
            return;
        // Every fifth tick also logs on up 1. Without that buffer, firmwareSchrijf returns true
        // and writes nothing.
        if (tikken % 5 == 0 &&
            !firmwareSchrijf(1, "log " + std::to_string(tikken / 5) + ": temperature 25 C\n"))
            return;
    }
}

void Rtt::zoek() {
    // A candidate must be 4-aligned, have all 16 bytes in RAM and match them.
    auto heeftKenmerk = [this](uint32_t a) {
        return a % 4 == 0 && inRam(a, sizeof kenmerk) &&
               std::memcmp(&byte(a), kenmerk, sizeof kenmerk) == 0;
    };
    // A given address is the only place checked; a miss leaves gevonden false, so the next step
    // tries it again.
    if (gevraagdAdres != 0) {
        if (heeftKenmerk(gevraagdAdres)) {
            gevonden = true;
            gevondenAdres = gevraagdAdres;
        }
        return;
    }
    std::vector<std::pair<uint32_t, uint32_t>> bereiken = zoekBereiken;
    if (bereiken.empty())
        bereiken.push_back({ramStart, static_cast<uint32_t>(ram.size())});
    // Starts at the first aligned address in the range, counting in 64 bits so a range at the top
    // of the address space ends without wrapping. A range that begins at 0x20000001 is first
    // checked at 0x20000004.
    for (const auto& [begin, grootte] : bereiken)
        for (uint64_t a = (begin + 3u) & ~3u; a + sizeof kenmerk <= uint64_t{begin} + grootte;
             a += 4)
            if (heeftKenmerk(static_cast<uint32_t>(a))) {
                gevonden = true;
                gevondenAdres = static_cast<uint32_t>(a);
                return;
            }
}

void Rtt::bibliotheekPeil() {
    // Limited to opBuffers because host has exactly that many strings, whatever count the block
    // claims.
    const uint32_t aantal = std::min(woord(gevondenAdres + 16), in.opBuffers);
    for (uint32_t i = 0; i < aantal; ++i) {
        const uint32_t b = beschrijvingAdres(i, true);
        const uint32_t buffer = woord(b + 4), grootte = woord(b + 8), schrijf = woord(b + 12);
        uint32_t lees = woord(b + 16);
        std::string& h = host[i];
        // The library empties the target's buffer whatever the host does
        // (a full one would stall or cost the firmware); what its own buffer
        // cannot take is lost, and counted as a host overflow.
        bool overgelopen = false;
        while (lees != schrijf) {
            // Reads up to the write offset, or to the end of the ring first: with size 1024, read
            // 1000 and write 10, it takes 24 bytes, wraps to 0, then takes 10.
            const uint32_t stuk = schrijf > lees ? schrijf - lees : grootte - lees;
            const size_t past = std::min<size_t>(stuk, hostBuffer - h.size());
            h.append(reinterpret_cast<const char*>(&byte(buffer + lees)), past);
            overgelopen = overgelopen || past < stuk;
            // Counts every byte taken from the target, including any the host buffer dropped.
            gelezen += stuk;
            lees = lees + stuk == grootte ? 0 : lees + stuk;
        }
        if (overgelopen)
            ++hostOverlopen;
        zetWoord(b + 16, lees);
    }
}

// A block address of 0 means search the ranges, or all of RAM when none are given. Restarting
// clears undelivered host data and always returns 0.
int Rtt::start(uint32_t blok, std::vector<std::pair<uint32_t, uint32_t>> bereiken,
               Klok::time_point nu) {
    gestart = true;
    gevonden = false;
    zoektSinds = nu;
    gevraagdAdres = blok;
    zoekBereiken = std::move(bereiken);
    for (std::string& h : host)
        h.clear();
    gelezen = verzonden = 0;
    // The overflow count is the library's since it was loaded, not this
    // session's.
    return 0;
}

int Rtt::stop() {
    // 1 when no session was running.
    const int r = gestart ? 0 : 1;
    gestart = gevonden = false;
    return r;
}

int Rtt::aantalBuffers(uint32_t richting) const {
    // -1 for no session or a direction other than 0 (up) and 1 (down); -2 while the block is not
    // yet found.
    if (!gestart || richting > 1)
        return -1;
    if (!gevonden)
        return -2;
    return static_cast<int>(woord(gevondenAdres + (richting == 0 ? 16 : 20)));
}

int Rtt::beschrijving(int index, uint32_t richting, char naam[32], uint32_t& grootte,
                      uint32_t& vlaggen) const {
    const int aantal = aantalBuffers(richting);
    if (aantal < 0)
        return aantal;
    if (index < 0 || index >= aantal)
        return -1;
    const uint32_t b = beschrijvingAdres(static_cast<uint32_t>(index), richting == 0);
    uint32_t n = woord(b);
    int i = 0;
    // Copies at most 31 characters, stopping at a zero byte or the end of RAM. The name is always
    // terminated.
    for (; i < 31 && inRam(n, 1) && ram[n - ramStart] != 0; ++i, ++n)
        naam[i] = static_cast<char>(ram[n - ramStart]);
    naam[i] = '\0';
    grootte = woord(b + 8);
    vlaggen = woord(b + 20);
    return 0;
}

Rtt::Status Rtt::status() const {
    Status s;
    // The 64-bit totals are reported truncated to 32 bits.
    s.verzonden = static_cast<uint32_t>(verzonden);
    s.gelezen = static_cast<uint32_t>(gelezen);
    s.overlopen = hostOverlopen;
    s.loopt = gestart;
    // The counts stay 0 until the block is found.
    if (gevonden) {
        s.op = static_cast<int>(woord(gevondenAdres + 16));
        s.neer = static_cast<int>(woord(gevondenAdres + 20));
    }
    return s;
}

int Rtt::lees(uint32_t index, char* doel, uint32_t grootte) {
    if (!gestart)
        return -1;
    // A search still under way is not an error: it reads nothing.
    if (!gevonden)
        return 0;
    if (index >= host.size() || static_cast<int>(index) >= aantalBuffers(0))
        return -1;
    std::string& h = host[index];
    // Takes from the front of the host string and removes what it hands out.
    const size_t n = std::min<size_t>(grootte, h.size());
    std::memcpy(doel, h.data(), n);
    h.erase(0, n);
    return static_cast<int>(n);
}

int Rtt::schrijf(uint32_t index, const char* bron, uint32_t grootte) {
    if (!gestart)
        return -1;
    if (!gevonden)
        return 0;
    if (static_cast<int>(index) >= aantalBuffers(1))
        return -1;
    const uint32_t b = beschrijvingAdres(index, false);
    const uint32_t buffer = woord(b + 4), omvang = woord(b + 8), lees = woord(b + 16);
    uint32_t schrijf = woord(b + 12);
    // Same free-space rule as vrijOp: one byte stays empty, so the host never fills the ring
    // completely.
    const uint32_t vrij = lees > schrijf ? lees - schrijf - 1 : omvang - 1 - schrijf + lees;
    const uint32_t n = std::min(vrij, grootte);
    for (uint32_t i = 0; i < n; ++i) {
        byte(buffer + schrijf) = static_cast<uint8_t>(bron[i]);
        schrijf = schrijf + 1 == omvang ? 0 : schrijf + 1;
    }
    // As on the firmware side, the write offset moves only after the bytes are written.
    zetWoord(b + 12, schrijf);
    verzonden += n;
    return static_cast<int>(n);
}

} // namespace sim
