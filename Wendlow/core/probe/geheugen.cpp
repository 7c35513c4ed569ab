/*
 * Reads and writes target memory through the probe, within what the device info describes.
 * magLezen checks a range against the address space and the named flash and RAM areas. lees reads
 * a checked range in chunks, with progress and cancellation. leesLive reads one span directly, for
 * sampling while the core runs. schrijfRam refuses any range touching flash and can merge only the
 * masked bits into what the memory holds. Without device info, every range counts as in memory and
 * the flash size is unknown.
 */
#include "probe/geheugen.h"

#include <algorithm>
#include <iterator>
#include <wx/intl.h>

#include "flash/bereik.h"

// Both refusals happen before any read: first a range past the address space, then one outside
// every named area.
Uitkomst<Leeg> Geheugen::magLezen(uint32_t adres, uint64_t bytes) {
    if (const wxString fout = bereik::buitenAdresruimte(adres, bytes); !fout.empty())
        return basis.weiger<Leeg>(fout);
    if (!inGeheugen(adres, bytes))
        return basis.weiger<Leeg>(wxString::Format(_("%s KBytes from 0x%08x lie beyond the "
                                                     "memory of %s; nothing was read."),
                                                   kBytesTekst(bytes), adres, basis.device));
    return {};
}

Uitkomst<std::vector<uint8_t>> Geheugen::lees(uint32_t adres, uint64_t bytes,
                                              Voortgang& voortgang) {
    using U = Uitkomst<std::vector<uint8_t>>;
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<std::vector<uint8_t>>();
    if (const auto mag = magLezen(adres, bytes); !mag)
        return U::zoals(mag);
    // The whole buffer is allocated at once. Each chunk is read straight into it at offset gedaan,
    // so nothing is copied afterwards.
    std::vector<uint8_t> data(static_cast<size_t>(bytes));
    for (uint64_t gedaan = 0; gedaan < bytes; gedaan += stukGrootte) {
        voortgang.meld(Fase::Lezen, gedaan, bytes);
        if (voortgang.geannuleerd()) {
            basis.melder.waarschuwing(_("Reading from memory was cancelled."));
            return U::geannuleerd();
        }
        const auto n = static_cast<U32>(std::min<uint64_t>(stukGrootte, bytes - gedaan));
        // Anything but 0 is a failed read (the library answers 1).
        const int r =
            j->JLINKARM_ReadMem(static_cast<U32>(adres + gedaan), n, data.data() + gedaan);
        if (r != 0) {
            auto fout = basis.faal<std::vector<uint8_t>>(
                _("Error reading the requested data block from flash memory"), r);
            basis.melder.status(_("Memory read error"));
            return fout;
        }
    }
    // A final report at the full size completes the gauge, since the loop reports only before each
    // chunk.
    voortgang.meld(Fase::Lezen, bytes, bytes);
    return U::gedaan(std::move(data));
}

std::optional<uint64_t> Geheugen::flashGrootte() {
    const auto info = basis.deviceInfo();
    if (!info)
        return std::nullopt;
    uint64_t totaal = 0;
    // The areas are read until the first one of size 0, which ends the list. The sum is kept in 64
    // bits, so large areas cannot wrap it.
    for (size_t i = 0; i < std::size(info->aFlashArea) && info->aFlashArea[i].Size != 0; ++i)
        totaal += info->aFlashArea[i].Size;
    // When no area has a size, nullopt is returned. maximumVoor then falls back to the
    // address-space room alone.
    if (totaal == 0)
        return std::nullopt;
    return totaal;
}

bool Geheugen::inGeheugen(uint32_t adres, uint64_t bytes) {
    const auto info = basis.deviceInfo();
    if (!info)
        return true;
    bool genoemd = false;
    for (const auto* gebieden : {info->aFlashArea, info->aRAMArea}) {
        for (size_t i = 0; i < std::size(info->aFlashArea) && gebieden[i].Size != 0; ++i) {
            genoemd = true;
            // The range must fit wholly inside one area. For an area at 0x20000000 of 0x10000
            // bytes, 0x20 bytes from 0x2000FFF0 end at 0x20010010, which lies past 0x20010000, so
            // they do not fit.
            if (adres >= gebieden[i].Addr &&
                uint64_t{adres} + bytes <= uint64_t{gebieden[i].Addr} + gebieden[i].Size)
                return true;
        }
    }
    // When the device names no area at all, there is nothing to check against and every range is
    // accepted.
    return !genoemd;
}

int Geheugen::leesLive(uint32_t adres, uint32_t bytes, uint8_t* uit) {
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return -1;
    // ReadMemEx is used when the library provides it. The fallback turns ReadMem's 0 into the byte
    // count, so callers compare against the count in both cases.
    if (j->JLINKARM_ReadMemEx)
        return j->JLINKARM_ReadMemEx(adres, bytes, uit, 0);
    return j->JLINKARM_ReadMem(adres, bytes, uit) == 0 ? static_cast<int>(bytes) : -1;
}

Uitkomst<Leeg> Geheugen::schrijfRam(uint32_t adres, const std::vector<uint8_t>& nieuw,
                                    const std::vector<uint8_t>& masker) {
    // A copy is taken, so the masked merge below never changes the caller's vector.
    std::vector<uint8_t> bytes = nieuw;
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<Leeg>();
    if (const wxString fout = bereik::buitenAdresruimte(adres, bytes.size()); !fout.empty())
        return basis.weiger<Leeg>(fout);
    if (const auto info = basis.deviceInfo()) {
        const uint64_t eind = uint64_t{adres} + bytes.size();
        for (size_t i = 0; i < std::size(info->aFlashArea) && info->aFlashArea[i].Size != 0; ++i) {
            const auto& g = info->aFlashArea[i];
            // Any overlap with a flash area refuses the write. For flash at 0x08000000 of 0x20000
            // bytes, a 2-byte write at 0x0801FFFF overlaps, since its end 0x08020001 lies past the
            // flash start.
            if (adres < uint64_t{g.Addr} + g.Size && eind > g.Addr)
                return basis.weiger<Leeg>(wxString::Format(
                    _("0x%08X lies in flash: only RAM is written while the core runs."), adres));
        }
    }
    if (!inGeheugen(adres, bytes.size()))
        return basis.weiger<Leeg>(wxString::Format(
            _("0x%08X lies outside the memory of %s; nothing was written."), adres, basis.device));
    if (!masker.empty()) {
        std::vector<uint8_t> nu(bytes.size());
        const int r = leesLive(adres, static_cast<uint32_t>(nu.size()), nu.data());
        if (r != static_cast<int>(nu.size()))
            return basis.faal<Leeg>(
                wxString::Format(_("Could not read 0x%08X to change some of its bits (error code "
                                   "%d); nothing was written."),
                                 adres, r),
                r);
        for (size_t i = 0; i < bytes.size() && i < masker.size(); ++i)
            bytes[i] = static_cast<uint8_t>((nu[i] & ~masker[i]) | (bytes[i] & masker[i]));
    }
    const int r = j->JLINKARM_WriteMem(adres, static_cast<uint32_t>(bytes.size()), bytes.data());
    // The write counts as done only when the returned count equals the number of bytes. Anything
    // else is returned as the error code.
    if (r != static_cast<int>(bytes.size()))
        return basis.faal<Leeg>(
            wxString::Format(_("Could not write %zu bytes to 0x%08X (error code %d)."),
                             bytes.size(), adres, r),
            r);
    return {};
}
