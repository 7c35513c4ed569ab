/*
 * Writes an image to flash and erases all flash areas through the J-Link API table, reporting
 * progress to a Voortgang and warnings to a Melder. schrijf uses either one download whose phases
 * the library reports through a callback, or a series of 64 KiB-aligned downloads it counts
 * itself. The callback cannot carry context, so schrijf stores its Voortgang and Melder in a
 * thread-local record for the duration of the call. wis halts the core and writes 0xFF over each
 * area the device record lists, one download per area.
 */
#include "flash/flashReeksen.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <wx/intl.h>

namespace flash {

namespace {
// The library's progress callback has no room for our context: it is the
// write in progress on this thread (the library calls back on the thread
// that downloads, and only one thread calls the library).
struct LopendeDownload {
    // Null when no download is in progress; opVoortgang then ignores callbacks.
    Voortgang* voortgang = nullptr;
    Melder* melder = nullptr;
    uint64_t totaal = 0;
    bool begonnen = false; // erasing or programming has begun
    // Makes the "cannot be interrupted" warning appear at most once per download.
    bool onderbrekingGemeld = false;
};
thread_local LopendeDownload lopend;

void meldOnderbreking(LopendeDownload& d) {
    // Only called while a download is in progress, so both pointers are set.
    if (d.voortgang->geannuleerd() && !d.onderbrekingGemeld) {
        d.onderbrekingGemeld = true;
        d.melder->waarschuwing(
            _("The flash download cannot be interrupted safely; it will finish."));
    }
}

// The library's own steps and their percentages, as it tells them: they
// say nothing of bytes.
void opVoortgang(const char* fase, const char*, int procent) {
    if (!lopend.voortgang || !fase)
        return;
    // Phase names are matched exactly; an unknown phase reports no step, but a pending stop is
    // still answered below.
    static const std::pair<const char*, Stap> stappen[] = {{"Compare", Stap::Vergelijken},
                                                           {"Erase", Stap::Wissen},
                                                           {"Program", Stap::Programmeren},
                                                           {"Verify", Stap::Verifieren}};
    for (const auto& [naam, stap] : stappen) {
        if (std::strcmp(naam, fase) != 0)
            continue;
        // Once Erase or Program is reported, a failing EndDownload means flash may be partly
        // written.
        if (stap == Stap::Wissen || stap == Stap::Programmeren)
            lopend.begonnen = true;
        // The library's percentage is clamped, so a value such as 105 is reported as 100.
        lopend.voortgang->meldStap(Fase::Schrijven, stap, std::clamp(procent, 0, 100));
    }
    meldOnderbreking(lopend);
}

struct DownloadContext {
    // totaal is stored, and both flags start out false for each download.
    DownloadContext(Voortgang& v, Melder& m, uint64_t totaal) {
        lopend = LopendeDownload{&v, &m, totaal};
    }
    // The record is reset on every exit from schrijf, so a later stray callback finds no
    // Voortgang.
    ~DownloadContext() { lopend = LopendeDownload{}; }
};
} // namespace

SchrijfUitkomst schrijf(const JLinkApi& jlink, uint32_t adres, const std::vector<uint8_t>& beeld,
                        Voortgang& voortgang, Melder& melder) {
    SchrijfUitkomst uitkomst;
    // A stop is honoured only here, before any download; after this point the write always runs to
    // its end.
    if (voortgang.geannuleerd()) {
        uitkomst.geannuleerd = true;
        return uitkomst;
    }
    const uint64_t totaal = beeld.size();
    DownloadContext context(voortgang, melder, totaal);

    // The branch depends on whether the library exports the callback setter.
    if (jlink.JLINK_SetFlashProgProgressCallback) {
        jlink.JLINK_SetFlashProgProgressCallback(opVoortgang);
        jlink.JLINKARM_BeginDownload(0);
        uitkomst.schrijven =
            jlink.JLINKARM_WriteMem(adres, static_cast<U32>(beeld.size()), beeld.data());
        uitkomst.einde = jlink.JLINKARM_EndDownload();
        // The callback is removed before context goes out of scope, so it never sees a cleared
        // record mid-download.
        jlink.JLINK_SetFlashProgProgressCallback(nullptr);
        uitkomst.deels = uitkomst.einde < 0 && lopend.begonnen;
    } else {
        // Pieces that end on 64 KiB boundaries: each download is a real
        // step of the work, so counting them is honest progress.
        voortgang.meld(Fase::Schrijven, 0, totaal);
        uint64_t gedaan = 0;
        do {
            const uint64_t plaats = uint64_t{adres} + gedaan;
            // grens is the next 64 KiB boundary. For example, adres 0x08001000 gives a first piece
            // of 0xF000 bytes; every later piece starts on a boundary and is up to 0x10000 bytes.
            const uint64_t grens = (plaats / 0x10000 + 1) * 0x10000;
            // With an empty image, n is 0, and the do-while still makes one download of zero
            // bytes.
            const auto n = static_cast<U32>(std::min<uint64_t>(grens - plaats, totaal - gedaan));
            jlink.JLINKARM_BeginDownload(0);
            const int w =
                jlink.JLINKARM_WriteMem(static_cast<U32>(plaats), n, beeld.data() + gedaan);
            const int e = jlink.JLINKARM_EndDownload();
            // Only the failing value replaces the running sum. A partial write counts only if
            // EndDownload failed after at least one earlier piece succeeded.
            if (w < 0 || e < 0) {
                uitkomst.schrijven = w < 0 ? w : uitkomst.schrijven;
                uitkomst.einde = e < 0 ? e : uitkomst.einde;
                uitkomst.deels = e < 0 && gedaan > 0;
                break;
            }
            // On success, schrijven and einde end up as the totals over all pieces.
            uitkomst.schrijven += w;
            uitkomst.einde += e;
            gedaan += n;
            voortgang.meld(Fase::Schrijven, gedaan, totaal);
            meldOnderbreking(lopend);
        } while (gedaan < totaal);
    }
    // This final report also covers the callback path, which otherwise reports only percentages
    // per phase.
    if (uitkomst.gelukt())
        voortgang.meld(Fase::Schrijven, totaal, totaal);
    return uitkomst;
}

wxString eindDownloadFout(int einde) {
    switch (einde) {
    case JLINK_FLASH_ERR_GENERIC:
        return _("Segger JLink generic error.");
    case JLINK_FLASH_ERR_COMPARE:
        return _("Error during compare phase (checking if flash content already matches the "
                 "programming data)");
    case JLINK_FLASH_ERR_PROGRAM:
        return _("Error during program/erase phase");
    case JLINK_FLASH_ERR_VERIFY:
        return _("Error during verification phase.");
    default:
        // Any other code, positive or negative, is shown as its number.
        return wxString::Format(_("The flash download ended with error code %d."), einde);
    }
}

WisUitkomst wis(const JLinkApi& jlink, Voortgang& voortgang, uint32_t stuk) {
    WisUitkomst uitkomst;
    // A null name asks for the selected device; -1 means none is selected.
    const int index = jlink.JLINKARM_DEVICE_GetIndex(nullptr);
    if (index == -1) {
        uitkomst.geenDevice = true;
        return uitkomst;
    }
    uitkomst.runToestand = jlink.JLINKARM_IsHalted();
    // Halted unless IsHalted reports a positive value; a negative (unknown) state also halts.
    if (uitkomst.runToestand <= 0)
        jlink.JLINKARM_Halt();

    JLINKARM_DEVICE_INFO info = {};
    info.SizeOfStruct = sizeof info;
    jlink.JLINKARM_DEVICE_GetInfo(index, &info);
    uitkomst.deviceNaam = info.sName ? wxString::FromUTF8(info.sName) : wxString();

    std::vector<JLINKARM_FLASH_AREA> gebieden;
    // The list ends at the first area of size 0, or after the last slot of the array.
    for (const JLINKARM_FLASH_AREA& gebied : info.aFlashArea) {
        if (gebied.Size == 0)
            break;
        // For example, Addr 0xFFFF0000 with Size 0x20000 ends past 4 GiB, so the whole record is
        // refused before anything is written.
        if (uint64_t{gebied.Addr} + gebied.Size > (uint64_t{1} << 32)) {
            uitkomst.ongeldigGebied = true;
            uitkomst.gebied = gebied;
            return uitkomst;
        }
        gebieden.push_back(gebied);
    }
    uitkomst.gebieden = static_cast<int>(gebieden.size());
    // True when no slot of size 0 ended the list.
    uitkomst.maximumBereikt = gebieden.size() == std::size(info.aFlashArea);

    // One buffer of stuk bytes is reused for every write, however large an area claims to be.
    const std::vector<uint8_t> leeg(stuk, 0xFF);
    uint64_t totaal = 0, gedaanBytes = 0;
    for (const JLINKARM_FLASH_AREA& gebied : gebieden)
        totaal += gebied.Size;
    for (size_t i = 0; i < gebieden.size(); ++i) {
        const JLINKARM_FLASH_AREA& gebied = gebieden[i];
        // The area is announced before the stop check, so a stop shows which area was left out.
        voortgang.meldStap(Fase::Wissen, Stap::Wissen, -1,
                           wxString::Format(_("area %zu of %zu, %u KiB at 0x%08x"), i + 1,
                                            gebieden.size(), gebied.Size / 1024, gebied.Addr));
        if (voortgang.geannuleerd()) {
            uitkomst.geannuleerd = true;
            break;
        }
        // After a refused write the rest of the area is not sent; the
        // download is still ended, so the library leaves its download state.
        jlink.JLINKARM_BeginDownload(0);
        for (uint64_t gedaan = 0; gedaan < gebied.Size; gedaan += stuk) {
            // For example, an 0x18000-byte area with the default stuk gives writes of 0x10000 and
            // 0x8000 bytes.
            const auto n = static_cast<U32>(std::min<uint64_t>(stuk, gebied.Size - gedaan));
            const int w =
                jlink.JLINKARM_WriteMem(static_cast<U32>(gebied.Addr + gedaan), n, leeg.data());
            if (w < 0) {
                uitkomst.eersteSchrijfFout = w;
                break;
            }
        }
        // EndDownload runs even after a failing write; either failure stops the erase, and gewist
        // counts only fully erased areas.
        uitkomst.einde = jlink.JLINKARM_EndDownload();
        if (uitkomst.eersteSchrijfFout < 0 || uitkomst.einde < 0)
            break;
        ++uitkomst.gewist;
        gedaanBytes += gebied.Size;
    }
    // Progress is reported in bytes of completed areas only, so a stopped or failed erase shows
    // less than totaal.
    voortgang.meld(Fase::Wissen, gedaanBytes, totaal);
    return uitkomst;
}

} // namespace flash
