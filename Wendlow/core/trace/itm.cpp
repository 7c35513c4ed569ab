#include "trace/itm.h"

#include <wx/intl.h>

namespace itm {

// Header bytes, as the ARMv7-M architecture lays them out:
//   00000000        part of a sync (at least 47 zero bits, then a one)
//   01110000        overflow
//   0ddd0000        local timestamp, the value in ddd (1..6), no payload
//   11cc0000        local timestamp, continuation bytes follow
//   10x10100        global timestamp 1 (0x94) or 2 (0xB4), continuation bytes follow
//   xxxx1x00        extension, continuation bytes when bit 7 is set
//   aaaaa0ss        instrumentation, port aaaaa, ss = 1, 2 or 4 bytes
//   aaaaa1ss        hardware source, discriminator aaaaa
void Decoder::begin(uint8_t kop, const std::function<void(const Record&)>& uit) {
    huidig = Record{Record::Soort::Sync};
    gelezen = 0;
    if (kop == 0x00) {
        nullen = 1;
        stand = Stand::Nullen;
        return;
    }
    if (kop & 0x03) {
        huidig.soort = (kop & 0x04) ? Record::Soort::Hardware : Record::Soort::Instrumentatie;
        huidig.poort = kop >> 3;
        huidig.grootte = static_cast<uint8_t>(1u << ((kop & 0x03) - 1));
        nodig = huidig.grootte;
        stand = Stand::Payload;
        return;
    }
    if (kop == 0x70) {
        huidig.soort = Record::Soort::Overflow;
        klaar(uit);
        return;
    }
    if ((kop & 0x0F) == 0x00) {
        huidig.soort = Record::Soort::LokaleTijd;
        if (!(kop & 0x80)) {
            huidig.waarde = (kop >> 4) & 0x07;
            klaar(uit);
        } else {
            stand = Stand::Vervolg;
            nodig = 4;
        }
        return;
    }
    if (kop == 0x94 || kop == 0xB4) {
        huidig.soort = Record::Soort::GlobaleTijd;
        stand = Stand::Vervolg;
        nodig = kop == 0x94 ? 4 : 6;
        return;
    }
    if ((kop & 0x0B) == 0x08) {
        huidig.soort = Record::Soort::Extensie;
        huidig.waarde = (kop >> 4) & 0x07;
        if (kop & 0x80) {
            stand = Stand::Vervolg;
            nodig = 4;
        } else {
            klaar(uit);
        }
        return;
    }
    huidig.soort = Record::Soort::Fout;
    uit(huidig);
    nullen = 0;
    stand = Stand::Verloren;
}

void Decoder::klaar(const std::function<void(const Record&)>& uit) {
    ++teller.pakketten;
    switch (huidig.soort) {
    case Record::Soort::Instrumentatie:
        teller.perPoort[huidig.poort] += huidig.grootte;
        break;
    case Record::Soort::Hardware:
        ++teller.hardware;
        if (huidig.poort == 0)
            ++teller.gebeurtenissen;
        else if (huidig.poort == 1)
            ++teller.uitzonderingen;
        else if (huidig.poort == 2)
            ++teller.pcMonsters;
        break;
    case Record::Soort::Overflow:
        ++teller.overflows;
        break;
    default:
        break;
    }
    uit(huidig);
    stand = Stand::Kop;
}

void Decoder::voegToe(const uint8_t* data, size_t lengte,
                      const std::function<void(const Record&)>& uit) {
    teller.bytes += lengte;
    for (size_t i = 0; i < lengte; ++i) {
        const uint8_t b = data[i];
        switch (stand) {
        case Stand::Kop:
            begin(b, uit);
            break;
        case Stand::Payload:
            huidig.waarde |= uint32_t{b} << (8 * gelezen);
            if (++gelezen == nodig)
                klaar(uit);
            break;
        case Stand::Vervolg:
            if (gelezen < 4)
                huidig.waarde |= uint32_t{b & 0x7Fu} << (7 * gelezen);
            ++gelezen;
            if (!(b & 0x80)) {
                klaar(uit);
            } else if (gelezen >= nodig) {
                // Longer than this packet may be: out of step.
                huidig.soort = Record::Soort::Fout;
                uit(huidig);
                nullen = 0;
                stand = Stand::Verloren;
            }
            break;
        case Stand::Nullen:
        case Stand::Verloren:
            // A sync is at least 47 zero bits and a one: five zero bytes,
            // then a byte whose top bit ends it.
            if (b == 0x00) {
                ++nullen;
            } else if (nullen >= 5 && b == 0x80) {
                if (stand == Stand::Verloren)
                    ++teller.resyncs;
                huidig = Record{Record::Soort::Sync};
                nullen = 0;
                klaar(uit);
            } else if (stand == Stand::Nullen && nullen < 5) {
                // A few zero bytes are padding; this byte starts a packet.
                nullen = 0;
                stand = Stand::Kop;
                begin(b, uit);
            } else {
                nullen = 0;
                stand = Stand::Verloren;
            }
            break;
        }
    }
}

void Regels::teken(uint8_t poort, uint8_t b, std::vector<wxString>& uit) {
    Poort& p = poorten[poort];
    auto afsluiten = [&] {
        wxString lijn = wxString::Format("[%u] ", static_cast<unsigned>(poort));
        if (metTijd)
            lijn += wxString::Format("@%llu ", static_cast<unsigned long long>(p.begin));
        uit.push_back(lijn + p.tekst);
        p.tekst.clear();
        p.bezig = false;
    };
    if (!p.bezig) {
        p.bezig = true;
        p.begin = tijd;
    }
    if (b == '\n') {
        afsluiten();
        return;
    }
    if (b == '\r')
        return;
    if (b == '\t' || (b >= 0x20 && b < 0x7F))
        p.tekst += static_cast<char>(b);
    else
        p.tekst += wxString::Format("\\x%02X", static_cast<unsigned>(b));
    if (p.tekst.length() >= maxRegel)
        afsluiten();
}

void Regels::voegToe(const uint8_t* data, size_t lengte, std::vector<wxString>& uit) {
    decoder.voegToe(data, lengte, [&](const Record& r) {
        switch (r.soort) {
        case Record::Soort::Instrumentatie:
            if (poortMasker & (1u << r.poort))
                for (uint8_t i = 0; i < r.grootte; ++i)
                    teken(r.poort, static_cast<uint8_t>(r.waarde >> (8 * i)), uit);
            break;
        case Record::Soort::LokaleTijd:
            metTijd = true;
            tijd += r.waarde;
            break;
        default:
            break;
        }
    });
}

wxString Regels::samenvatting() const {
    const Tellers& t = tellers();
    uint64_t verborgen = 0;
    for (unsigned poort = 0; poort < 32; ++poort)
        if (!(poortMasker & (1u << poort)))
            verborgen += t.perPoort[poort];
    return wxString::Format(
        _("SWO raw trace: %llu packets in %llu bytes, %llu overflows, %llu resyncs; %llu "
          "hardware packets (%llu exception trace, %llu PC samples, %llu event counters); %llu "
          "bytes of unticked ports not shown."),
        static_cast<unsigned long long>(t.pakketten), static_cast<unsigned long long>(t.bytes),
        static_cast<unsigned long long>(t.overflows), static_cast<unsigned long long>(t.resyncs),
        static_cast<unsigned long long>(t.hardware),
        static_cast<unsigned long long>(t.uitzonderingen),
        static_cast<unsigned long long>(t.pcMonsters),
        static_cast<unsigned long long>(t.gebeurtenissen),
        static_cast<unsigned long long>(verborgen));
}

} // namespace itm
