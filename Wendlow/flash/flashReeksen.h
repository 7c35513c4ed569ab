#pragma once
// The J-Link call sequences of flash write, read-back and erase, apart from
// the window so they can be run against the simulator without a display.
#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "probe/jlinkarm.h"

namespace flash {

struct SchrijfUitkomst {
    int schrijven = 0; // WriteMem
    int einde = 0;     // EndDownload
    bool gelukt() const { return einde >= 0 && schrijven >= 0; }
};

// One download cycle for the whole image, also for an empty one.
SchrijfUitkomst schrijf(const JLinkApi& jlink, uint32_t adres, const std::vector<uint8_t>& beeld);

// The text for a failing EndDownload result (any negative value).
wxString eindDownloadFout(int einde);

struct WisUitkomst {
    bool geenDevice = false; // no device selected in the library
    wxString deviceNaam;
    int runToestand = 0;         // IsHalted before the erase; < 0: unknown
    int gebieden = 0;            // flash areas overwritten; 0: the record names none
    bool maximumBereikt = false; // all 32 areas in use
    // An area reaching beyond the 32-bit address space: the record is bogus
    // and nothing was sent.
    bool ongeldigGebied = false;
    JLINKARM_FLASH_AREA gebied = {};
    int eersteSchrijfFout = 0; // first failing WriteMem result, 0 when none
    int einde = 0;             // EndDownload
    bool gelukt() const {
        return !geenDevice && !ongeldigGebied && gebieden > 0 && eersteSchrijfFout >= 0 &&
               einde >= 0;
    }
};

// Overwrites every flash area of the selected device with 0xFF in one
// download, halting the core first unless it is known to be halted. An area
// is written in pieces of `stuk` bytes from one buffer, so a bogus size in
// the library's record costs no memory.
WisUitkomst wis(const JLinkApi& jlink, uint32_t stuk = 64 * 1024);

} // namespace flash
