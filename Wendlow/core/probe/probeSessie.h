#pragma once
// All probe work of the program, apart from any window: connect and
// identify, interface speed, run control, probe listing, firmware update,
// SWO speeds, flash write, read-back, erase and verify. It speaks to the
// J-Link library through the loader, tells what happens through a Melder
// (the same lines the window logs) and reports long work through a
// Voortgang that can also ask it to stop.
//
// One thread at a time: the library is one global session. The window runs
// this on its worker thread, the command line on its only thread.
#include <cstdint>
#include <optional>
#include <vector>
#include <wx/string.h>

#include "probe/coreIdentificatie.h"
#include "probe/jlinkLader.h"
#include "probe/melder.h"
#include "probe/probeSlot.h"

class ProbeSessie {
public:
    ProbeSessie(JLinkLader& lader, Melder& melder);

    // The library, loaded at the first use (with a line naming the file and
    // its version); null after an error line saying what to do.
    const JLinkApi* bibliotheek();

    // Connecting. The serial number has been read by the caller.
    struct VerbindOpties {
        bool ethernet = false;
        uint32_t serie = 0;
        wxString device;
        bool swd = true;
        uint16_t snelheid = 0;           // 0 automatic, 0xFFFF adaptive, else kHz
        uint32_t cpuFrequentie = 0;      // Hz, for the SWO speeds
        bool swoSnelhedenBekend = false; // then they are not asked again
        bool wachtOpProbe = false;       // wait while another Wendlow has the probe
    };
    struct VerbindUitkomst {
        bool verbonden = false;
        bool usbProbeOntbreekt = false; // the caller names the serial number
        bool bezet = false;             // another Wendlow has the probe (said in a line)
        bool geannuleerd = false;
        uint16_t snelheid = 0;                             // kHz, as the probe reports it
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
    VerbindUitkomst verbind(const VerbindOpties& opties, Voortgang& voortgang);
    // Closes the library's session, if there is a library, and lets other
    // Wendlow processes have the probe.
    void verbreek();

    // Run control, with their log lines; false after an error line (the run
    // state unreadable, the library's reset failing).
    bool halt();
    bool go();
    bool reset(int type, unsigned vertragingMs);

    // The SWO speeds (kHz) the library offers for the CPU clock, with the
    // count line; nothing after an error line.
    std::optional<std::vector<uint32_t>> swoSnelheden(uint32_t cpuFrequentie);

    // SWO captured by the probe itself (SWD, no GDB server). The speed in
    // kHz, 0 for the fastest the core's clock allows; the lines say which,
    // or why the capture did not start.
    bool swoBegin(uint32_t cpuFrequentie, uint32_t snelheidKhz, uint32_t poortMasker);
    // Adds what the probe captured since the last call, at most `maximum`
    // bytes; false after an error line.
    bool swoLees(std::vector<uint8_t>& uit, size_t maximum);
    void swoEinde();

    // RTT: the target's ring buffers, read and written by the library in the
    // background while the core runs. Where the control block is: found by
    // the library in RAM (or in one range), or at a known address.
    struct RttBlok {
        enum class Soort { Automatisch, Adres, Bereik } soort = Soort::Automatisch;
        uint32_t adres = 0;            // Adres, or the range's start
        uint32_t grootte = 0;          // Bereik
        wxString beschrijving() const; // where it is sought, for the lines
    };
    struct RttBuffer {
        wxString naam;
        uint32_t grootte = 0, vlaggen = 0;
    };
    struct RttStatus {
        uint64_t overgedragen = 0;
        int overlopen = 0;
    };
    // START, after the library has been told the address or range; false
    // after an error line (also when this library has no RTT).
    bool rttBegin(const RttBlok& blok);
    // Whether the library has found the block: 1 found (the buffers filled),
    // 0 still searching, -1 after an error line.
    int rttGevonden(std::vector<RttBuffer>& op, std::vector<RttBuffer>& neer);
    // Adds what up buffer `kanaal` holds, at most `maximum` bytes; false
    // after an error line.
    bool rttLees(uint32_t kanaal, std::vector<uint8_t>& uit, size_t maximum);
    // Bytes the down buffer took (maybe fewer than given), or -1 after an
    // error line.
    int rttSchrijf(uint32_t kanaal, const uint8_t* data, size_t lengte);
    std::optional<RttStatus> rttStatus();
    // The line that says the block was not found in time, and where it was sought.
    void rttNietGevonden(const RttBlok& blok, int seconden);
    void rttEinde();
    // Whether the library has RTT; false after the line that says it has not.
    bool rttMogelijk();
    static bool heeftRtt(const JLinkApi& j) {
        return j.JLINK_RTTERMINAL_Control && j.JLINK_RTTERMINAL_Read && j.JLINK_RTTERMINAL_Write;
    }

    // The watch's reads and writes, while the core runs. A read answers the
    // bytes read, or < 0 without a line (the watch shows which range failed).
    int leesLive(uint32_t adres, uint32_t bytes, uint8_t* uit);
    // Into RAM only: flash, and memory the device lacks, are refused with a line.
    bool schrijfRam(uint32_t adres, const std::vector<uint8_t>& bytes);

    // The probes on USB, on the network or both. Nothing after a warning or
    // an error line that says why.
    std::optional<std::vector<JLINKARM_EMU_CONNECT_INFO>> probes(bool usb, bool ip);
    void updateFirmware();

    // Flash. The image is converted with the toolchain under `armDir`.
    struct BeeldOpties {
        wxString bestand;
        wxString armDir;
        uint32_t adres = 0;
    };
    struct SchrijfUitkomst {
        bool gelukt = false;
        bool geannuleerd = false; // before anything was sent
        // Refused before anything was read or written: the image does not
        // fit (the address space, the device's flash).
        bool geweigerd = false;
        uint64_t bytes = 0;
        double seconden = 0;
    };
    // Converts, halts the core and writes; with `verifieer` the flash is
    // read back and compared after a successful write. An empty image is an
    // error; one that does not fit is refused before it is read or written.
    SchrijfUitkomst schrijf(const BeeldOpties& opties, bool verifieer, Voortgang& voortgang);

    struct VerifieerUitkomst {
        bool gelukt = false; // the comparison could be made
        bool gelijk = false;
        bool geannuleerd = false;
        bool geweigerd = false; // the range lies outside the memory: nothing was read
        uint64_t bytes = 0;
        uint32_t eersteVerschil = 0;
        uint64_t verschillendeBytes = 0;
    };
    VerifieerUitkomst verifieer(const BeeldOpties& opties, Voortgang& voortgang);
    // The verify that followed the last write, when one was asked for.
    const std::optional<VerifieerUitkomst>& laatsteVerificatie() const { return naSchrijven; }

    // Whether the range lies in one memory area (flash or RAM) of the
    // connected device; true when the library names none to check against.
    bool inGeheugen(uint32_t adres, uint64_t bytes);

    // The bytes of all the connected device's flash areas; nothing when the
    // library names none.
    std::optional<uint64_t> flashGrootte();

    // Reads `bytes` from `adres` in chunks; nothing after an error line (or
    // a cancel, which is said too). A range beyond the address space or the
    // device's memory is refused before anything is read.
    std::optional<std::vector<uint8_t>> lees(uint32_t adres, uint64_t bytes, Voortgang& voortgang);

    // Erases every flash area of the selected device, one area at a time.
    bool wis(Voortgang& voortgang);

    // A conversion on its own ("Save As"): 0 done, 1 nothing to do, 2 failed.
    int converteer(const wxString& armDir, const wxString& bron, const wxString& doel);

    static constexpr uint32_t stukGrootte = 64 * 1024;

private:
    const JLinkApi& api();   // once the library is loaded
    uint32_t swoPoorten = 0; // of the capture that runs
    std::optional<std::vector<uint32_t>> swoSnelhedenHz(uint32_t cpuFrequentie);
    bool voerOpdrachtUit(const wxString& opdracht);
    void toonProbe();
    wxString toonBibliotheek(); // the version text
    wxString toonFirmware();    // the firmware text
    // The image as raw bytes, converted through a private temporary folder;
    // at most `maximum` bytes (a raw image is measured before it is read),
    // else nothing, with `teGroot` set after the line that says so.
    std::optional<std::vector<uint8_t>> laadBeeld(const BeeldOpties& opties, uint64_t maximum,
                                                  bool& teGroot);
    // What the image may hold at its address: the device's flash, and what
    // is left of the address space.
    uint64_t maximumVoor(uint32_t adres);
    // Whether a range may be read; if not, the line that says why.
    bool magLezen(uint32_t adres, uint64_t bytes);
    VerifieerUitkomst vergelijk(const BeeldOpties& opties, const std::vector<uint8_t>& beeld,
                                Voortgang& voortgang);

    JLinkLader& lader;
    Melder& melder;
    JLinkCoreIdentificatie identificatie;
    ProbeSlot slot;  // held while a session is open
    wxString device; // as connected, for a record that names none
    std::optional<VerifieerUitkomst> naSchrijven;
};
