// The SWO speeds that suit the current target, asked once and then kept.
#include "window/venster.h"

// Returns the cached count when it is nonzero, so the library is asked only once; a failed query
// stores zero, which means the next call asks again.
uint32_t JLinkVensterKlasse::leesSWOInfo() {
    if (aantalSwoSnelheden != 0)
        return aantalSwoSnelheden;
    const JLinkApi* j = jlink();
    if (!j)
        return 0;
    const uint32_t cpuFrequentie = static_cast<uint32_t>(huidigeTarget().CPUFreq);
    // Fills swoSnelheden with the speeds suited to the target's CPU frequency, with 512 passed as
    // the capacity.
    const int aantal = j->JLINKARM_SWO_GetCompatibleSpeeds(cpuFrequentie, 0, swoSnelheden, 512);
    if (aantal < 0) {
        printFout(_("Could not determine compatible SWO speeds for the current target."));
        aantalSwoSnelheden = 0;
        return 0;
    }
    // The count is clamped to that capacity: a reported 600 keeps 512 entries.
    aantalSwoSnelheden = static_cast<uint32_t>(std::min(aantal, 512));
    printGoed(wxString::Format(_("Found %u possible SWO speeds."), aantalSwoSnelheden));
    for (uint32_t i = 0; i < aantalSwoSnelheden; ++i)
        swoSnelheden[i] /= 1000; // the library speaks Hz, the program kHz
    return aantalSwoSnelheden;
}

// Prints nothing more when no speeds are known; leesSWOInfo has already reported a failed query.
void JLinkVensterKlasse::showSWOInfo() {
    const uint32_t aantal = leesSWOInfo();
    if (aantal == 0)
        return;
    printGoed(_("Listing all accepted SWO frequencies :"));
    for (uint32_t i = 0; i < aantal; ++i)
        printGoed(wxString::Format(_("SWO Speed[%u] = %u kHz."), i, swoSnelheden[i]));
}

void JLinkVensterKlasse::bepaalSWOSnelhedenHandler(wxCommandEvent&) {
    showSWOInfo();
}
