#pragma once
// Layout of the settings file. Every key is declared once, with its name,
// stored form and default; loading and saving both walk these declarations,
// so the two can never disagree about a key.
#include <cstdint>
#include <vector>
#include <wx/config.h>

#include "model/deviceConfig.h"

namespace instellingen {

// Defaults that are only known at run time. Constructed as is, the tool
// locations are the ones that count as "not set".
struct Standaarden {
    wxString seggerDir = "/opt/SEGGER";
    wxString armDir = "/usr/local";
    wxString dddPad = "/usr/local/bin";
    wxString thuisMap; // the user's home directory
};

// The program settings of /Configuratie, named by their keys.
struct ConfiguratieWaarden {
    int JLinkVerbindingInterface = 0;
    wxString SeggerDir, ARMDir, DDDpad, SWOBestandDir, favorieteFabrikant;
    uint16_t Snelheid = 0;
    int Niceness = 0;
    bool DebugLocalhost = false;
    int Debugpoort = 0;
    bool GDBStartTargetHalt = false, GDBVerifyAan = false, GDBSingleRun = false,
         GDBSilentRun = false, SWOAutoSnelheid = false;
    int SWORauwPoort = 0, SWOFormattedPoort = 0;
    uint32_t SWOMaskBits = 0;
    int SWOFrequency = 0;
    bool VerifyNaSchrijven = false;
    // RTT: where the control block is (0 searched in RAM, 1 at RTTBlok's
    // address, 2 in RTTBlok's START:SIZE range, 3 at the image's _SEGGER_RTT
    // symbol), how typed lines end (0 LF,
    // 1 CR+LF, 2 nothing), and the host's time before every line.
    int RTTBlokSoort = 0;
    wxString RTTBlok;
    int RTTRegelEinde = 0;
    bool RTTTijden = false;
    // The watch: its variables (expressions separated by ';'), the rate
    // chosen (0 1 Hz … 3 1000 Hz, 4 as fast as possible), and whether
    // sampling starts as soon as a probe is connected.
    wxString WatchVariabelen;
    int WatchTempo = 2;
    bool WatchBijVerbinden = false;
};

inline const char* const configuratieGroep = "/Configuratie";
inline const char* const targetGroep = "/Configuratie/Targets";
inline const char* const aantalTargetsSleutel = "NumberOfTargets";
inline const char* const huidigeTargetSleutel = "CurrentTarget";

void laadConfiguratie(wxConfigBase& config, ConfiguratieWaarden& waarden, const Standaarden& stand);
void slaConfiguratieOp(wxConfigBase& config, const ConfiguratieWaarden& waarden);

// Target record i of /Configuratie/Targets (the current group must be that group).
DeviceConfig standaardTarget(const Standaarden& stand);
DeviceConfig laadTarget(wxConfigBase& config, int i, const Standaarden& stand);
void slaTargetOp(wxConfigBase& config, int i, const DeviceConfig& target);
// The records to load for a stored count. A count the group cannot hold is
// damage (a count of 2^31 would keep the start-up busy for hours): then only
// the records that have keys are taken, with a warning.
std::vector<long> targetIndices(wxConfigBase& config, long aantal);

// Stored forms of a number.
long leesGetal(const wxConfigBase& config, const wxString& sleutel, long standaard);

} // namespace instellingen
