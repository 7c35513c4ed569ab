#pragma once
// The J-Link call sequences of flash write and erase, apart from any window
// so they can be run against the simulator without a display.
#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "probe/jlinkarm.h"
#include "probe/melder.h"

namespace flash {

struct SchrijfUitkomst {
    int schrijven = 0;        // WriteMem: bytes taken, or the first failure
    int einde = 0;            // EndDownload: bytes programmed, or the first failure
    bool geannuleerd = false; // stopped before the download began
    bool deels = false;       // failed once erasing or programming had begun
    bool gelukt() const { return !geannuleerd && einde >= 0 && schrijven >= 0; }
};

// Writes the image. Where the library has a progress callback this is one
// download whose phases (Compare, Erase, Program, Verify) are told as
// progress; otherwise downloads of pieces that end on 64 KiB boundaries,
// counted as they go. A stop can be asked until the first download begins;
// asked later, `melder` says once that the download will finish, and it
// does. An empty image still makes one download cycle.
SchrijfUitkomst schrijf(const JLinkApi& jlink, uint32_t adres, const std::vector<uint8_t>& beeld,
                        Voortgang& voortgang, Melder& melder);

// The text for a failing EndDownload result (any negative value).
wxString eindDownloadFout(int einde);

struct WisUitkomst {
    bool geenDevice = false; // no device selected in the library
    wxString deviceNaam;
    int runToestand = 0;         // IsHalted before the erase; < 0: unknown
    int gebieden = 0;            // flash areas in the record; 0: the record names none
    int gewist = 0;              // of those, erased
    bool maximumBereikt = false; // all 32 areas in use
    // An area reaching beyond the 32-bit address space: the record is bogus
    // and nothing was sent.
    bool ongeldigGebied = false;
    JLINKARM_FLASH_AREA gebied = {};
    int eersteSchrijfFout = 0; // first failing WriteMem result, 0 when none
    int einde = 0;             // the first failing EndDownload, else the last
    bool geannuleerd = false;  // stopped between areas
    bool gelukt() const {
        return !geenDevice && !ongeldigGebied && gebieden > 0 && gewist == gebieden &&
               eersteSchrijfFout >= 0 && einde >= 0;
    }
};

// Overwrites every flash area of the selected device with 0xFF, one area
// per download so each is done when told (as bytes of all the areas) and a
// stop can come between them;
// the core is halted first unless it is known to be halted. An area is
// written in pieces of `stuk` bytes from one buffer, so a bogus size in the
// library's record costs no memory.
WisUitkomst wis(const JLinkApi& jlink, Voortgang& voortgang, uint32_t stuk = 64 * 1024);

} // namespace flash
