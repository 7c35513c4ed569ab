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
    bool gelukt() const { return einde >= 0 && schrijven != -1; }
};

// One download cycle for the whole image, also for an empty one.
SchrijfUitkomst schrijf(const JLinkApi& jlink, uint32_t adres, const std::vector<uint8_t>& beeld);

// The text for a failing EndDownload result (any negative value).
wxString eindDownloadFout(int einde);

struct WisUitkomst {
    bool geenDevice = false; // no device selected in the library
    wxString deviceNaam;
    int gebieden = 0;            // flash areas overwritten
    bool maximumBereikt = false; // all 32 areas in use
    int eersteSchrijfFout = 0;   // first failing WriteMem result, 0 when none
    int einde = 0;               // EndDownload
    bool gelukt() const { return !geenDevice && eersteSchrijfFout >= 0 && einde >= 0; }
};

// Overwrites every flash area of the selected device with 0xFF in one
// download, halting the core first if it runs.
WisUitkomst wis(const JLinkApi& jlink);

} // namespace flash
