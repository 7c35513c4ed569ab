#pragma once
// What the program knows, apart from any window: the target records and the
// current one, the probe serial numbers, tool locations and the other
// settings, the connection and what was learnt connecting, which tools run,
// and the SWO speeds the library offered. Panels show it and change it only
// through it, and hear of every change; nothing is read back from a control.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include <wx/arrstr.h>

#include "model/deviceConfig.h"
#include "model/instellingenIndeling.h"

class Model {
public:
    enum class Wijziging {
        Targets,         // records added or removed (the current one may have moved)
        TargetGekozen,   // another record is current (or the list was loaded)
        TargetGewijzigd, // a field of the current record changed
        Probes,          // the serial number list
        Gereedschap,     // tool locations and whether each is known
        Instellingen,    // the other settings (interface, speed, GDB and SWO options)
        Verbinding,      // connected or not, and the target information
        Lopend,          // a tool started or ended
        Getypt,          // what is typed in a field, before it counts
    };
    using Luisteraar = std::function<void(Wijziging)>;

    Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // A listener is told after each change; the number forgets it again.
    int luister(Luisteraar luisteraar);
    void vergeet(int nummer);

    // ------------------------------------------------------------ settings
    // Reads the settings file; damage is told as warnings and replaced by
    // defaults. `stand` holds the defaults known only at run time. The
    // number of lines that told of damage.
    int laad(wxConfigBase& config, const instellingen::Standaarden& stand);
    // The values only (the edits of the current record included); the caller
    // writes the file. Nothing is written when nothing changed since the
    // file was read or last saved: thousands of target records cost seconds
    // to put into words, at every quit.
    void slaOp(wxConfigBase& config);

    const instellingen::ConfiguratieWaarden& waarden() const { return w; }
    void wijzigWaarden(const std::function<void(instellingen::ConfiguratieWaarden&)>& wijzig);

    // ------------------------------------------------------------- targets
    // The current record is edited as shown; the edits go into the stored
    // list when another record is chosen and when the settings are saved.
    // A record added meanwhile is made from the edits and leaves the stored
    // one as it was.
    const DeviceConfigLijst& deviceConfigLijst() const { return targets; }
    unsigned huidigeTargetIndex() const { return huidig; }
    const DeviceConfig& huidigeTarget() const { return bewerkt; }
    void wijzigHuidigeTarget(const std::function<void(DeviceConfig&)>& wijzig);
    void kiesTarget(unsigned index);
    // The new record becomes the current one.
    void voegTargetToe(const DeviceConfig& target);
    // The last record is never removed; false then.
    bool verwijderTarget(unsigned index);
    int vindDeviceConfigIndex(const wxString& naam) const;

    // Texts as typed, which count only once they are used: the device name
    // until it is added or chosen, the serial number until it is connected
    // to, the load address until it is used (a typing error is told then).
    struct Getypt {
        wxString target, serie, laadAdres;
    };
    const Getypt& getypt() const { return getypteTekst; }
    void zetGetypt(wxString Getypt::*veld, const wxString& tekst);
    // Whether a record has this device name, in any letter case.
    bool heeftTarget(const wxString& naam) const;
    bool targetBekend() const { return heeftTarget(getypteTekst.target); }

    // -------------------------------------------------------------- probes
    const wxArrayString& serialNummerLijst() const { return serienummers; }
    void zetSerieLijst(const wxArrayString& lijst);

    // --------------------------------------------------------------- tools
    // A location counts as known once it was chosen or found, not while it
    // holds its default.
    struct Bekend {
        bool segger = false, arm = false, ddd = false;
    };
    const Bekend& bekend() const { return gereedschap; }
    void zetSeggerDir(const wxString& map, bool bekend);
    void zetARMDir(const wxString& map, bool bekend);
    void zetDDDpad(const wxString& pad, bool bekend);

    // ---------------------------------------------------------- connection
    bool verbonden() const { return isVerbonden; }
    // The connect's outcome: the speed the probe reports and the lines of
    // the target information.
    void zetVerbonden(uint16_t snelheid, std::vector<wxString> targetInfo);
    void zetVerbroken();
    uint16_t huidigeSnelheid() const { return probeSnelheid; }
    const std::vector<wxString>& targetInfo() const { return info; }

    // Which tools run; the enabling rules read these.
    struct Lopend {
        bool gdbServer = false, swoClient = false, swoViewer = false, ddd = false;
        bool swoOpname = false; // SWO captured by the probe itself
        bool rtt = false;
        bool watch = false, geheugen = false; // reading while the core runs
    };
    const Lopend& lopend() const { return tools; }
    void zetLopend(bool Lopend::*tool, bool loopt);

    // The SWO speeds (kHz) the library offered for a device and CPU clock;
    // nothing once either differs from the current target's.
    std::optional<std::vector<uint32_t>> swoSnelheden() const;
    void bewaarSwoSnelheden(const wxString& device, uint32_t cpuFrequentie,
                            std::vector<uint32_t> snelheden);

private:
    void zetGereedschap(wxString& veld, bool& vlag, const wxString& pad, bool bekend);
    void meld(Wijziging wijziging);
    void neemTypenOver();
    void legVast(); // the edits into the stored record
    void voegSerieToeStil(const wxString& serie);

    std::vector<std::pair<int, Luisteraar>> luisteraars;
    int volgendNummer = 1;
    bool gewijzigd = true; // since the file was read or last saved

    instellingen::Standaarden stand;
    instellingen::ConfiguratieWaarden w;
    DeviceConfigLijst targets;
    unsigned huidig = 0;
    DeviceConfig bewerkt; // the current record as edited
    Getypt getypteTekst;
    wxArrayString serienummers;
    Bekend gereedschap;
    bool isVerbonden = false;
    uint16_t probeSnelheid = 0;
    std::vector<wxString> info;
    Lopend tools;
    struct SwoSnelheden {
        wxString device;
        uint32_t cpuFrequentie = 0;
        std::vector<uint32_t> kHz;
    };
    std::optional<SwoSnelheden> swo;
};

class Melder;

// The serial number to connect to: the typed one; when that is no number,
// the first listed one (which becomes the typed one, with lines saying so),
// else 0.
uint32_t leesUSBSerialID(Model& model, Melder& melder);
