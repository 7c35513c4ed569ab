/*
 * Wraps the library's SWO functions. snelhedenHz() lists the speeds a CPU clock allows, and kies()
 * picks one of them. begin() starts the probe's capture at that speed and keeps the stimulus port
 * mask, lees() drains captured bytes, and einde() stops the capture with that same mask. Each step
 * that fails says its line before returning.
 */
#include "probe/swo.h"

#include <algorithm>
#include <wx/intl.h>

Uitkomst<std::vector<uint32_t>> Swo::snelhedenHz(uint32_t cpuFrequentie) {
    using U = Uitkomst<std::vector<uint32_t>>;
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<std::vector<uint32_t>>();
    // Room for 512 speeds; a larger count is cut to the array, so the list holds at most 512.
    std::vector<U32> snelheden(512);
    const int aantal = j->JLINKARM_SWO_GetCompatibleSpeeds(cpuFrequentie, 0, snelheden.data(),
                                                           static_cast<U32>(snelheden.size()));
    if (aantal < 0)
        return basis.faal<std::vector<uint32_t>>(
            _("Could not determine compatible SWO speeds for the current target."), aantal);
    snelheden.resize(std::min<size_t>(static_cast<size_t>(aantal), snelheden.size()));
    basis.melder.goed(wxString::Format(_("Found %u possible SWO speeds."),
                                       static_cast<unsigned>(snelheden.size())));
    return U::gedaan(std::vector<uint32_t>(snelheden.begin(), snelheden.end()));
}

Uitkomst<std::vector<uint32_t>> Swo::snelheden(uint32_t cpuFrequentie) {
    auto snelheden = snelhedenHz(cpuFrequentie);
    // Integer division truncates: 333333 Hz becomes 333 kHz, which kies() with alleenKhz matches
    // back to 333333 Hz.
    if (snelheden)
        for (uint32_t& s : *snelheden)
            s /= 1000; // the library speaks Hz, the program kHz
    return snelheden;
}

Uitkomst<uint32_t> Swo::kies(uint32_t cpu, uint32_t snelheid, bool alleenKhz) {
    using U = Uitkomst<uint32_t>;
    // Checked before the library is asked, so a clock below 1 MHz never reaches it and no count
    // line is said.
    if (cpu < 1000000)
        return basis.weiger<uint32_t>(wxString::Format(
            _("SWO capture needs the target's CPU frequency (at least 1 MHz), not %u Hz: the SWO "
              "clock is divided from it."),
            cpu));
    const auto snelheden = snelhedenHz(cpu);
    if (!snelheden)
        return U::zoals(snelheden);
    if (snelheden->empty())
        return basis.weiger<uint32_t>(wxString::Format(
            _("The library offers no SWO speed for a CPU clock of %u Hz: SWO capture was not "
              "started."),
            cpu));
    // The list runs from fast to slow, so 0 gets the fastest speed.
    if (snelheid == 0)
        return U::gedaan(snelheden->front());
    for (uint32_t hz : *snelheden)
        if (alleenKhz ? hz / 1000 == snelheid : hz == snelheid)
            return U::gedaan(hz);
    // The speeds either side of the one asked for (the list runs from fast to slow).
    const uint32_t gevraagd = alleenKhz ? snelheid * 1000 : snelheid;
    // Walking the descending list, boven keeps the last speed above the one asked for, which is
    // the nearest faster, and onder keeps the first one not above it. With 4000000, 2000000 and
    // 1000000 Hz and 1500000 asked, they are 2000000 and 1000000.
    uint32_t boven = 0, onder = 0;
    for (uint32_t hz : *snelheden) {
        if (hz > gevraagd)
            boven = hz;
        else if (!onder)
            onder = hz;
    }
    wxString naast;
    // Either may be 0 when the asked speed lies outside the list; a 0 is left out of the line.
    for (uint32_t hz : {boven, onder})
        if (hz)
            naast += (naast.empty() ? "" : _(" or ")) + wxString::Format(_("%u Hz"), hz);
    return basis.weiger<uint32_t>(wxString::Format(
        _("%u %s is not an SWO speed the probe can make from a CPU clock of %u Hz; the nearest "
          "are %s."),
        snelheid, alleenKhz ? _("kHz") : _("Hz"), cpu, naast));
}

bool Swo::begin(uint32_t cpu, uint32_t snelheid, bool alleenKhz, uint32_t poortMasker) {
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return false;
    Melder& melder = basis.melder;
    // All four are checked here, so once begin() has succeeded lees() calls Control and Read with
    // no check of its own.
    if (!j->JLINKARM_SWO_EnableTarget || !j->JLINKARM_SWO_DisableTarget ||
        !j->JLINKARM_SWO_Control || !j->JLINKARM_SWO_Read) {
        melder.fout(_("This J-Link library cannot capture SWO itself (it has no "
                      "JLINKARM_SWO_EnableTarget); use the SWO viewer or the GDB server's SWO "
                      "ports."));
        return false;
    }
    const auto gekozen = kies(cpu, snelheid, alleenKhz);
    if (!gekozen)
        return false;
    // Anything but 0 is a failure, as other users of the library take it.
    const int r = j->JLINKARM_SWO_EnableTarget(cpu, *gekozen, 0, poortMasker);
    if (r != 0) {
        melder.fout(wxString::Format(_("SWO capture through the probe could not start (error "
                                       "code %d): it needs a target connected over SWD."),
                                     r));
        return false;
    }
    // Kept for einde(), which disables the same ports.
    poorten = poortMasker;
    melder.goed(wxString::Format(_("SWO capture through the probe at %u Hz (CPU clock %u Hz, "
                                   "stimulus ports 0x%08X)."),
                                 *gekozen, cpu, poortMasker));
    return true;
}

bool Swo::lees(std::vector<uint8_t>& uit, size_t maximum) {
    const JLinkApi& j = basis.api();
    const int klaar = j.JLINKARM_SWO_Control(JLINKARM_SWO_CMD_GET_NUM_BYTES, nullptr);
    if (klaar < 0) {
        basis.melder.fout(
            wxString::Format(_("SWO capture through the probe failed (error code %d)."), klaar));
        return false;
    }
    // Nothing waiting is not an error, and nothing is added.
    if (klaar == 0)
        return true;
    U32 aantal = static_cast<U32>(std::min<size_t>(static_cast<size_t>(klaar), maximum));
    const size_t begin = uit.size();
    uit.resize(begin + aantal);
    j.JLINKARM_SWO_Read(uit.data() + begin, 0, &aantal);
    // The count the library answers is cut to the room given, so the vector keeps no bytes that
    // were not read.
    aantal = std::min<U32>(aantal, static_cast<U32>(uit.size() - begin));
    uit.resize(begin + aantal);
    // Reading leaves the bytes in the library's buffer: they go once read.
    j.JLINKARM_SWO_Control(JLINKARM_SWO_CMD_FLUSH, &aantal);
    return true;
}

void Swo::einde() {
    const JLinkApi* j = basis.bibliotheek();
    if (j && j->JLINKARM_SWO_DisableTarget)
        if (const int r = j->JLINKARM_SWO_DisableTarget(poorten); r != 0)
            basis.melder.waarschuwing(
                wxString::Format(_("The probe did not stop its SWO capture (error code %d)."), r));
    // Cleared even when disabling failed or no capture ran.
    poorten = 0;
}
