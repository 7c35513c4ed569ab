/*
 * Keeps one range of target memory as last sampled, split into reads that each stay inside one
 * KiB-aligned chunk, with a changed flag per byte and a success flag per chunk. zet() sizes the
 * buffers and forgets earlier reads. plekken() gives the reads a sampler should make. neem() takes
 * the newest sample of those reads and updates bytes and flags. mislukt() and rij() report from
 * that state, and tell "never read" apart from "read failed".
 */
#include "watch/geheugenBeeld.h"

#include <algorithm>

namespace watch {

void GeheugenBeeld::zet(uint32_t adres, uint32_t lengte) {
    begin = adres;
    lengte = std::min(lengte, maximum);
    bytes.assign(lengte, 0);
    anders.assign(lengte, 0);
    // One flag per chunk the range touches. Begin 0x20000300 with 0x800 bytes spans chunks 0x80000
    // to 0x80002, so there are three flags. A zero length gives none.
    goed.assign(lengte ? stukVan(lengte - 1) + 1 : 0, 0);
    gelezenOoit = false;
}

std::vector<Bemonsteraar::Plek> GeheugenBeeld::plekken() const {
    std::vector<Bemonsteraar::Plek> uit;
    // The addresses are 64-bit so a range ending at the top of the 4 GiB space does not wrap. Each
    // read stops at the next chunk boundary, which gives 0x100, 0x400 and 0x300 bytes for the
    // example above.
    for (uint64_t a = begin, eind = uint64_t{begin} + lengte(); a < eind;) {
        const uint64_t volgende = std::min(eind, (a / stuk + 1) * stuk);
        uit.push_back({static_cast<uint32_t>(a), static_cast<uint32_t>(volgende - a)});
        a = volgende;
    }
    return uit;
}

void GeheugenBeeld::neem(const Monsters& m) {
    if (m.aantal() == 0 || m.breedte != lengte() || m.lezingen != goed.size())
        return; // of another range
    const size_t laatste = m.aantal() - 1;
    const uint8_t* nieuw = m.rij(laatste);
    // The flags are copied before they are overwritten, because a byte counts as changed only when
    // its chunk was good in both reads.
    const std::vector<uint8_t> was = goed;
    for (uint32_t k = 0; k < goed.size(); ++k)
        goed[k] = m.goed(laatste, k) ? 1 : 0;
    for (uint32_t i = 0; i < lengte(); ++i) {
        const size_t k = stukVan(i);
        // Changed: read now and before, and different.
        anders[i] = goed[k] && was[k] && gelezenOoit && bytes[i] != nieuw[i];
        // A failed chunk keeps its older bytes, and geldig() hides them.
        if (goed[k])
            bytes[i] = nieuw[i];
    }
    gelezenOoit = true;
}

std::vector<std::pair<uint32_t, uint32_t>> GeheugenBeeld::mislukt() const {
    std::vector<std::pair<uint32_t, uint32_t>> uit;
    if (!gelezenOoit)
        return uit;
    const auto plek = plekken();
    for (size_t k = 0; k < goed.size(); ++k) {
        if (goed[k])
            continue;
        const uint32_t van = plek[k].adres, tot = plek[k].adres + (plek[k].grootte - 1);
        // Adjacent failed chunks merge into one first–last pair.
        if (!uit.empty() && uit.back().second + 1 == van)
            uit.back().second = tot;
        else
            uit.emplace_back(van, tot);
    }
    return uit;
}

wxString GeheugenBeeld::rij(size_t r) const {
    const uint32_t van = static_cast<uint32_t>(r * 16);
    const uint32_t tot = std::min<uint32_t>(lengte(), van + 16);
    wxString hex, tekst;
    for (uint32_t i = van; i < van + 16; ++i) {
        if (i >= tot) {
            hex += "   ";
            continue;
        }
        // Not read yet is not the same as could not be read.
        if (!gelezenOoit || !geldig(i)) {
            hex += gelezenOoit ? "?? " : "-- ";
            tekst += ' ';
            continue;
        }
        hex += wxString::Format("%02X ", bytes[i]);
        tekst += bytes[i] >= 0x20 && bytes[i] < 0x7F ? wxUniChar(bytes[i]) : wxUniChar('.');
    }
    return wxString::Format("%08X  ", begin + van) + hex + " |" + tekst + "|";
}

} // namespace watch
