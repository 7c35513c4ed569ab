#pragma once
// Connecting to a probe and identifying what answers behind it, as a
// sequence of named steps; listing the probes; the probe's firmware.
// While connected, the probe is locked against other Wendlow processes.
#include <cstdint>
#include <optional>
#include <vector>

#include "probe/coreIdentificatie.h"
#include "probe/probeSlot.h"
#include "probe/sessieBasis.h"
#include "probe/swo.h"

class Verbinding {
public:
    Verbinding(SessieBasis& basis, Swo& swo) : basis(basis), swo(swo) {}

    struct Opties {
        bool ethernet = false;
        uint32_t serie = 0;
        wxString device;
        bool swd = true;
        uint16_t snelheid = 0;           // 0 automatic, 0xFFFF adaptive, else kHz
        uint32_t cpuFrequentie = 0;      // Hz, for the SWO speeds
        bool swoSnelhedenBekend = false; // then they are not asked again
        bool wachtOpProbe = false;       // wait while another Wendlow has the probe
    };
    // What answered.
    struct Verbonden {
        uint32_t serie = 0;    // the probe's own serial number (also when 0 named it)
        uint16_t snelheid = 0; // kHz, as the probe reports it
        std::optional<std::vector<uint32_t>> swoSnelheden; // kHz, when asked and given
        std::vector<wxString> boom; // the identification, in order, under "ARM processor"
        // The same as numbers and plain texts.
        uint32_t coreCode = 0, idCode = 0;
        wxString kern;    // the core's name, "Cortex-M3"
        wxString familie; // the STM32 family, empty when unknown
        std::optional<uint32_t> uniekID;
        std::optional<unsigned> spanningMv;
        wxString dllVersie, firmware;
    };
    // Fails after the lines that say why (another Wendlow has the probe, no
    // probe with that number, the target does not answer, ...); whatever
    // failed after the library opened the probe, it is closed again.
    Uitkomst<Verbonden> verbind(const Opties& opties, Voortgang& voortgang);
    // Closes the library's session, if there is a library, and lets other
    // Wendlow processes have the probe.
    void verbreek();

    // The probes on USB, on the network or both; none found is said with a
    // warning and is no failure.
    Uitkomst<std::vector<JLINKARM_EMU_CONNECT_INFO>> probes(bool usb, bool ip);
    Uitkomst<Leeg> updateFirmware();

private:
    using Stap = Uitkomst<Leeg> (Verbinding::*)(const Opties&, Voortgang&, Verbonden&);
    Uitkomst<Leeg> bepaalSerie(const Opties& o, Voortgang& v, Verbonden& uit);
    Uitkomst<Leeg> neemProbe(const Opties& o, Voortgang& v, Verbonden&);
    Uitkomst<Leeg> kiesProbe(const Opties& o, Voortgang& v, Verbonden&);
    Uitkomst<Leeg> open(const Opties& o, Voortgang& v, Verbonden&);
    Uitkomst<Leeg> kiesDevice(const Opties& o, Voortgang& v, Verbonden&);
    Uitkomst<Leeg> kiesInterface(const Opties& o, Voortgang& v, Verbonden& uit);
    Uitkomst<Leeg> zetSnelheid(const Opties& o, Voortgang& v, Verbonden& uit);
    Uitkomst<Leeg> zetGeheugenKaartTerug(const Opties& o, Voortgang& v, Verbonden&);
    Uitkomst<Leeg> toonVersies(const Opties& o, Voortgang& v, Verbonden& uit);
    Uitkomst<Leeg> identificeer(const Opties& o, Voortgang& v, Verbonden& uit);
    wxString toonFirmware();

    SessieBasis& basis;
    Swo& swo;
    JLinkCoreIdentificatie identificatie;
    ProbeSlot slot;       // held while a session is open
    bool geopend = false; // the library has the probe open
};
