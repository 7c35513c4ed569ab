#include "trace/itm.h"

#include <cstring>
#include <wx/intl.h>

namespace itm {

namespace {
// Lines that wait for a timestamp that does not come go out undated.
constexpr size_t maxWachtend = 1024;
} // namespace

const char* naam(Record::FoutSoort fout) {
    switch (fout) {
    case Record::FoutSoort::Kop:
        return "bad header";
    case Record::FoutSoort::TeLang:
        return "over-long";
    case Record::FoutSoort::Afgebroken:
        return "truncated";
    case Record::FoutSoort::Geen:
        break;
    }
    return "";
}

void Decoder::voegToe(const uint8_t* data, size_t lengte, std::vector<Record>& uit) {
    doel = &uit;
    teller.bytes += lengte;
    size_t i = 0;
    while (i < lengte) {
        const uint8_t b = data[i];
        // Most of a stream is source packets read whole: taken here in one go
        // when the payload is in this piece and does not end in a zero byte
        // (which could begin a sync). Nothing before it may be held back.
        if ((b & 0x03) && stand == Stand::Kop && nullen == 0) {
            const size_t n = size_t{1} << ((b & 0x03) - 1);
            if (i + n < lengte && data[i + n] != 0) {
                const bool hardware = b & 0x04;
                Record r{hardware ? Record::Soort::Hardware : Record::Soort::Instrumentatie};
                r.poort = static_cast<uint8_t>(hardware ? b >> 3 : pagina * 32 + (b >> 3));
                r.grootte = static_cast<uint8_t>(n);
                for (size_t k = n; k > 0; --k)
                    r.waarde = r.waarde << 8 | data[i + k];
                if (hardware)
                    geef(r);
                else {
                    ++teller.pakketten;
                    teller.perPoort[r.poort] += n;
                    doel->push_back(r);
                }
                i += n + 1;
                continue;
            }
        }
        byte(b);
        ++i;
    }
    doel = nullptr;
}

void Decoder::einde(std::vector<Record>& uit) {
    doel = &uit;
    laatGaan();
    if (stand != Stand::Kop) {
        stand = Stand::Kop;
        fout(Record::FoutSoort::Afgebroken);
    }
    nullen = 0;
    doel = nullptr;
}

void Decoder::voegToe(const uint8_t* data, size_t lengte, const Uit& uit) {
    constexpr size_t stuk = 4096;
    for (size_t i = 0; i < lengte; i += stuk) {
        records.clear();
        voegToe(data + i, std::min(stuk, lengte - i), records);
        for (const Record& r : records)
            uit(r);
    }
}

void Decoder::einde(const Uit& uit) {
    records.clear();
    einde(records);
    for (const Record& r : records)
        uit(r);
}

void Decoder::byte(uint8_t b) {
    // A sync is at least 47 zero bits and then a one: five zero bytes and
    // 0x80 on the byte-framed wire, wherever the zeros began. They can only
    // begin in a packet's payload when that packet lost its end.
    if (b == 0x80 && nullen >= 5) {
        if (vast) {
            if (nullen - vastNullen < 5) {
                vast = false;
                fout(Record::FoutSoort::Afgebroken);
            } else {
                laatGaan();
            }
        }
        nullen = 0;
        pagina = 0;
        geef(Record{Record::Soort::Sync});
        return;
    }
    if (stand == Stand::Kop) {
        if (b == 0x00) {
            ++nullen; // a sync beginning, or padding
            return;
        }
        const uint64_t losseNullen = vast ? nullen - vastNullen : nullen;
        laatGaan();
        if (losseNullen >= 5)
            fout(Record::FoutSoort::Kop); // a sync that did not end
        nullen = 0;
        kop(b);
        return;
    }
    nullen = b == 0x00 ? nullen + 1 : 0;
    if (stand == Stand::Payload) {
        huidig.waarde |= uint64_t{b} << (8 * gelezen);
        if (++gelezen == nodig)
            klaar();
    } else {
        vervolg(b);
    }
}

// Header bytes, as the ARMv7-M architecture lays them out:
//   00000000        part of a sync
//   01110000        overflow
//   0ddd0000        local timestamp, the delta in ddd (1..6), no payload
//   11cc0000        local timestamp, relation cc, continuation bytes follow
//   10x10100        global timestamp 1 (0x94) or 2 (0xB4), continuation bytes follow
//   cddd1s00        extension ddd, source s, continuation bytes when c is set
//   aaaaa0ss        instrumentation, port aaaaa of the page, ss = 1, 2 or 4 bytes
//   aaaaa1ss        hardware source, discriminator aaaaa
// Everything else (10xx0000, and xxxx0100 but the two global timestamps) is reserved.
void Decoder::kop(uint8_t b) {
    huidig = Record{Record::Soort::Fout};
    gelezen = 0;
    if (b & 0x03) {
        const bool hardware = b & 0x04;
        huidig.soort = hardware ? Record::Soort::Hardware : Record::Soort::Instrumentatie;
        huidig.poort = static_cast<uint8_t>(hardware ? b >> 3 : pagina * 32 + (b >> 3));
        huidig.grootte = static_cast<uint8_t>(1u << ((b & 0x03) - 1));
        nodig = huidig.grootte;
        stand = Stand::Payload;
        return;
    }
    if (b == 0x70) {
        huidig.soort = Record::Soort::Overflow;
        klaar();
        return;
    }
    if ((b & 0x0F) == 0x00) {
        if (!(b & 0x80)) {
            huidig.soort = Record::Soort::LokaleTijd;
            huidig.waarde = (b >> 4) & 0x07;
            klaar();
        } else if (b & 0x40) {
            huidig.soort = Record::Soort::LokaleTijd;
            huidig.tc = (b >> 4) & 0x03;
            nodig = 4;
            stand = Stand::Vervolg;
        } else {
            fout(Record::FoutSoort::Kop);
        }
        return;
    }
    if (b == 0x94 || b == 0xB4) {
        huidig.soort = b == 0x94 ? Record::Soort::GlobaleTijd1 : Record::Soort::GlobaleTijd2;
        nodig = b == 0x94 ? 4 : 6;
        stand = Stand::Vervolg;
        return;
    }
    if ((b & 0x0B) == 0x08) {
        huidig.soort = Record::Soort::Extensie;
        huidig.waarde = (b >> 4) & 0x07;
        huidig.sh = b & 0x04;
        nodig = 4;
        if (b & 0x80)
            stand = Stand::Vervolg;
        else
            klaar();
        return;
    }
    fout(Record::FoutSoort::Kop);
}

// Continuation bytes: seven bits each, the top bit says whether another
// follows. The payload bits stand where each packet's definition puts them.
void Decoder::vervolg(uint8_t b) {
    const uint64_t bits = b & 0x7F;
    switch (huidig.soort) {
    case Record::Soort::Extensie:
        // After the header's three bits; the fourth byte carries eight and ends it.
        if (gelezen == 3) {
            huidig.waarde |= uint64_t{b} << 24;
            ++gelezen;
            klaar();
            return;
        }
        huidig.waarde |= bits << (3 + 7 * gelezen);
        break;
    case Record::Soort::GlobaleTijd1:
        // The fourth byte holds bits 25:21, then the clock-change and wrap flags.
        if (gelezen == 3) {
            huidig.waarde |= (bits & 0x1F) << 21;
            huidig.klokWissel = b & 0x20;
            huidig.wrap = b & 0x40;
        } else {
            huidig.waarde |= bits << (7 * gelezen);
        }
        break;
    default:
        huidig.waarde |= bits << (7 * gelezen);
        break;
    }
    ++gelezen;
    if (!(b & 0x80)) {
        klaar();
    } else if (gelezen >= nodig) {
        // This byte should have ended the packet: it is counted as the
        // error, and the next byte is read as a header.
        stand = Stand::Kop;
        fout(Record::FoutSoort::TeLang);
    }
}

void Decoder::klaar() {
    stand = Stand::Kop;
    if (huidig.soort == Record::Soort::Extensie && !huidig.sh)
        pagina = static_cast<uint8_t>(huidig.waarde & 0x07); // 8 pages of 32 ports
    if (nullen > 0) {
        vast = true;
        vastgehouden = huidig;
        vastNullen = nullen;
        return;
    }
    geef(huidig);
}

void Decoder::laatGaan() {
    if (vast) {
        vast = false;
        geef(vastgehouden);
    }
}

void Decoder::geef(const Record& r) {
    ++teller.pakketten;
    switch (r.soort) {
    case Record::Soort::Instrumentatie:
        teller.perPoort[r.poort] += r.grootte;
        break;
    case Record::Soort::Hardware:
        ++teller.hardware;
        if (r.poort == 0)
            ++teller.gebeurtenissen;
        else if (r.poort == 1)
            ++teller.uitzonderingen;
        else if (r.poort == 2)
            ++teller.pcMonsters;
        break;
    case Record::Soort::Overflow:
        ++teller.overflows;
        break;
    case Record::Soort::Sync:
        ++teller.syncs;
        break;
    default:
        break;
    }
    doel->push_back(r);
}

void Decoder::fout(Record::FoutSoort soort) {
    Record r{Record::Soort::Fout};
    r.fout = soort;
    ++teller.fouten;
    if (soort == Record::FoutSoort::Kop)
        ++teller.slechteKoppen;
    else if (soort == Record::FoutSoort::TeLang)
        ++teller.teLang;
    else
        ++teller.afgebroken;
    doel->push_back(r);
}

// ------------------------------------------------------------------- lines

namespace {
enum TekenSoort : uint8_t { Gewoon, Hex, Einde, Weg };
// How each byte of a port's text is shown: as it is, as \xNN, as the end of
// the line, or not at all.
const std::array<uint8_t, 256> tekenSoort = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        t[b] = b == '\t' || (b >= 0x20 && b < 0x7F) ? Gewoon : Hex;
    t['\n'] = Einde;
    t['\r'] = Weg;
    return t;
}();
} // namespace

void Regels::tekens(uint8_t poort, uint64_t waarde, uint8_t aantal, const Uit& uit) {
    Poort& p = poorten[poort];
    // Most packets: printable characters inside a line that has room.
    if (p.bezig && p.tekst.size() + aantal < maxRegel) {
        bool gewoon = true;
        for (uint8_t i = 0; i < aantal; ++i)
            gewoon = gewoon && tekenSoort[static_cast<uint8_t>(waarde >> (8 * i))] == Gewoon;
        if (gewoon) {
            for (uint8_t i = 0; i < aantal; ++i)
                p.tekst.push_back(static_cast<char>(waarde >> (8 * i)));
            return;
        }
    }
    for (; aantal > 0; --aantal, waarde >>= 8) {
        const auto b = static_cast<uint8_t>(waarde);
        if (!p.bezig) {
            p.bezig = true;
            p.gedateerd = false;
            ongedateerd.push_back(poort);
        }
        switch (tekenSoort[b]) {
        case Gewoon:
            p.tekst += static_cast<char>(b);
            break;
        case Hex: {
            static const char hex[] = "0123456789ABCDEF";
            const char code[] = {'\\', 'x', hex[b >> 4], hex[b & 0x0F]};
            p.tekst.append(code, sizeof code);
            break;
        }
        case Einde:
            sluitRegel(poort, uit);
            continue;
        default:
            continue;
        }
        if (p.tekst.size() >= maxRegel)
            sluitRegel(poort, uit);
    }
}

void Regels::voegToe(const uint8_t* data, size_t lengte, const Uit& uit) {
    constexpr size_t stuk = 1 << 16;
    for (size_t i = 0; i < lengte; i += stuk) {
        records.clear();
        decoder.voegToe(data + i, std::min(stuk, lengte - i), records);
        for (const Record& r : records)
            neem(r, uit);
    }
}

void Regels::einde(const Uit& uit) {
    records.clear();
    decoder.einde(records);
    for (const Record& r : records)
        neem(r, uit);
    for (size_t poort = 0; poort < poorten.size(); ++poort)
        if (poorten[poort].bezig)
            sluitRegel(static_cast<uint8_t>(poort), uit);
    geefWachtende(false, uit);
}

void Regels::verloop(std::chrono::steady_clock::time_point nu, const Uit& uit) {
    if (aantalWachtend == 0) {
        wachtSinds.reset();
        return;
    }
    if (!wachtSinds) {
        wachtSinds = nu;
        return;
    }
    if (nu - *wachtSinds < wachttijd)
        return;
    geefWachtende(false, uit);
    wachtSinds.reset();
}

void Regels::verloop(std::chrono::steady_clock::time_point nu, std::vector<wxString>& uit) {
    verloop(nu, [&uit](const std::string& r) {
        uit.push_back(wxString::FromAscii(r.data(), r.size()));
    });
}

namespace {
// Lines into a text block for the span of one call.
class NaarBlok {
public:
    NaarBlok(std::string*& blok, std::string& regels) : blok(blok) { blok = &regels; }
    ~NaarBlok() { blok = nullptr; }

private:
    std::string*& blok;
};
const Regels::Uit geenUit = [](const std::string&) {};
} // namespace

void Regels::voegToe(const uint8_t* data, size_t lengte, std::string& regels) {
    NaarBlok naar(blok, regels);
    voegToe(data, lengte, geenUit);
}

void Regels::verloop(std::chrono::steady_clock::time_point nu, std::string& regels) {
    NaarBlok naar(blok, regels);
    verloop(nu, geenUit);
}

void Regels::einde(std::string& regels) {
    NaarBlok naar(blok, regels);
    einde(geenUit);
}

void Regels::voegToe(const uint8_t* data, size_t lengte, std::vector<wxString>& uit) {
    voegToe(data, lengte, [&uit](const std::string& r) {
        uit.push_back(wxString::FromAscii(r.data(), r.size()));
    });
}

void Regels::einde(std::vector<wxString>& uit) {
    einde([&uit](const std::string& r) { uit.push_back(wxString::FromAscii(r.data(), r.size())); });
}

void Regels::neem(const Record& r, const Uit& uit) {
    if (r.soort == Record::Soort::Instrumentatie) {
        if (getoond(r.poort))
            tekens(r.poort, r.waarde, r.grootte, uit);
        return;
    }
    if (r.soort != Record::Soort::LokaleTijd)
        return;
    // This timestamp dates everything since the previous one.
    metTijd = true;
    tijd += r.waarde;
    for (uint8_t poort : ongedateerd) {
        Poort& p = poorten[poort];
        if (p.bezig && !p.gedateerd) {
            p.begin = tijd;
            p.gedateerd = true;
        }
    }
    ongedateerd.clear();
    geefWachtende(true, uit);
    wachtSinds.reset();
}

void Regels::sluitRegel(uint8_t poort, const Uit& uit) {
    Poort& p = poorten[poort];
    if (!metTijd || (p.gedateerd && aantalWachtend == 0)) {
        geefRegel(poort, p.begin, p.gedateerd, p.tekst, uit);
    } else {
        if (wachtend.empty())
            wachtend.resize(maxWachtend);
        if (aantalWachtend == maxWachtend) {
            const Wachtend& w = wachtend[eersteWachtend];
            geefRegel(w.poort, w.begin, w.gedateerd, w.tekst, uit);
            eersteWachtend = (eersteWachtend + 1) % maxWachtend;
            --aantalWachtend;
        }
        Wachtend& w = wachtend[(eersteWachtend + aantalWachtend++) % maxWachtend];
        w.poort = poort;
        w.begin = p.begin;
        w.gedateerd = p.gedateerd;
        w.tekst.swap(p.tekst);
    }
    p.tekst.clear();
    p.bezig = p.gedateerd = false;
}

// The waiting lines in order; with `dateer` those not yet dated get the
// time just arrived.
void Regels::geefWachtende(bool dateer, const Uit& uit) {
    for (; aantalWachtend > 0; --aantalWachtend) {
        const Wachtend& w = wachtend[eersteWachtend];
        geefRegel(w.poort, w.gedateerd || !dateer ? w.begin : tijd, w.gedateerd || dateer, w.tekst,
                  uit);
        eersteWachtend = (eersteWachtend + 1) % maxWachtend;
    }
}

namespace {
// A number in decimal at `doel`, without the cost of printf; the end.
// Two digits per division: timestamps are long numbers on every line.
char* decimaal(char* doel, uint64_t waarde) {
    static const char paren[] =
        "00010203040506070809101112131415161718192021222324252627282930313233"
        "34353637383940414243444546474849505152535455565758596061626364656667"
        "6869707172737475767778798081828384858687888990919293949596979899";
    // Written in place, from the last digit back.
    static const uint64_t machten[] = {10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull,
                                       10000000000000000ull,
                                       100000000000000000ull,
                                       1000000000000000000ull,
                                       10000000000000000000ull};
    unsigned cijfers = 1;
    while (cijfers < 20 && waarde >= machten[cijfers - 1])
        ++cijfers;
    char* const einde = doel + cijfers;
    char* c = einde;
    while (waarde >= 100) {
        const auto paar = static_cast<unsigned>(waarde % 100) * 2;
        waarde /= 100;
        *--c = paren[paar + 1];
        *--c = paren[paar];
    }
    if (waarde >= 10) {
        *--c = paren[waarde * 2 + 1];
        *--c = paren[waarde * 2];
    } else {
        *--c = static_cast<char>('0' + waarde);
    }
    return einde;
}
} // namespace

void Regels::geefRegel(uint8_t poort, uint64_t begin, bool gedateerd, const std::string& tekst,
                       const Uit& uit) {
    char kop[48];
    char* e = kop;
    *e++ = '[';
    e = decimaal(e, poort);
    *e++ = ']';
    *e++ = ' ';
    if (metTijd) {
        *e++ = '@';
        if (gedateerd)
            e = decimaal(e, begin);
        else
            *e++ = '?';
        *e++ = ' ';
    }
    if (blok) {
        blok->append(kop, static_cast<size_t>(e - kop));
        blok->append(tekst);
        blok->push_back('\n');
        return;
    }
    regel.assign(kop, static_cast<size_t>(e - kop));
    regel += tekst;
    uit(regel);
}

wxString Regels::samenvatting() const {
    const Tellers& t = tellers();
    uint64_t verborgen = 0;
    for (unsigned poort = 0; poort < 32; ++poort)
        if (!getoond(static_cast<uint8_t>(poort)))
            verborgen += t.perPoort[poort];
    using ull = unsigned long long;
    return wxString::Format(
        _("SWO raw trace: %llu packets in %llu bytes, %llu syncs, %llu overflows, %llu errors "
          "(%llu bad headers, %llu over-long, %llu truncated); %llu hardware packets (%llu "
          "exception trace, %llu PC samples, %llu event counters); %llu bytes of unticked ports "
          "not shown."),
        static_cast<ull>(t.pakketten), static_cast<ull>(t.bytes), static_cast<ull>(t.syncs),
        static_cast<ull>(t.overflows), static_cast<ull>(t.fouten),
        static_cast<ull>(t.slechteKoppen), static_cast<ull>(t.teLang),
        static_cast<ull>(t.afgebroken), static_cast<ull>(t.hardware),
        static_cast<ull>(t.uitzonderingen), static_cast<ull>(t.pcMonsters),
        static_cast<ull>(t.gebeurtenissen), static_cast<ull>(verborgen));
}

} // namespace itm
