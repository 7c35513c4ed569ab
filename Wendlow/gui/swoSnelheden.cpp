// The SWO speeds that suit the current target, asked once and then kept.
#include "gui/ids.h"
#include "gui/venster.h"

void JLinkVensterKlasse::showSWOInfo() {
    // The probe is asked only while no speeds are stored. Later calls just list the stored speeds,
    // even if the CPU clock has changed.
    const bool bekend = aantalSwoSnelheden != 0;
    // The clock is read before the job starts, so the worker does not touch the target list.
    const auto cpu = static_cast<uint32_t>(huidigeTarget().CPUFreq);
    startOpdracht(0, wxString(), [this, bekend, cpu](ProbeSessie& s, Voortgang&) {
        std::optional<std::vector<uint32_t>> nieuw;
        if (!bekend)
            nieuw = s.swoSnelheden(cpu);
        return std::function<void()>([this, nieuw] {
            if (nieuw) {
                // At most 512 speeds are kept: if 600 are reported, the first 512 are copied.
                aantalSwoSnelheden = static_cast<uint32_t>(std::min<size_t>(nieuw->size(), 512));
                std::copy_n(nieuw->begin(), aantalSwoSnelheden, swoSnelheden);
            }
            toonSWOSnelheden();
        });
    });
}

void JLinkVensterKlasse::toonSWOSnelheden() {
    // With no speeds stored, nothing is printed at all.
    if (aantalSwoSnelheden == 0)
        return;
    printGoed(_("Listing all accepted SWO frequencies :"));
    for (uint32_t i = 0; i < aantalSwoSnelheden; ++i)
        printGoed(wxString::Format(_("SWO Speed[%u] = %u kHz."), i, swoSnelheden[i]));
}

void JLinkVensterKlasse::bepaalSWOSnelhedenHandler(wxCommandEvent&) {
    showSWOInfo();
}
