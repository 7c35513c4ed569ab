/*
 * Builds the settings for one command-line run from a wxFileConfig file that is read but never
 * saved. leesInstellingen opens the named or default file, loads its configuration values and
 * target records through the instellingen helpers, lets kiesRecord pick a record, then lays the
 * command-line options over the result. vindToolchain locates the ARM toolchain, preferring the
 * configured directory over the PATH.
 */
#include "cli/instellingen.h"

#include <algorithm>
#include <vector>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "model/instellingenIndeling.h"
#include "wxBasis/configuratie.h"

namespace cli {

// The configured directory wins when its bin holds an executable arm-none-eabi-objcopy. Otherwise
// the PATH is searched and the directory above the found file's folder is returned, e.g.
// /usr/bin/arm-none-eabi-objcopy gives /usr. When neither finds it, the configured value comes
// back unchanged.
wxString vindToolchain(const wxString& ingesteld) {
    if (wxFileName::IsFileExecutable(ingesteld + "/bin/arm-none-eabi-objcopy"))
        return ingesteld;
    wxPathList pad;
    pad.AddEnvList("PATH");
    const wxString gevonden = pad.FindAbsoluteValidPath("arm-none-eabi-objcopy");
    return gevonden.empty() ? ingesteld : wxFileName(gevonden).GetPath().BeforeLast('/');
}

namespace {
// Only records the file really holds count: without them no device is
// chosen for the user.
std::vector<DeviceConfig> targets(wxFileConfig& config, const instellingen::Standaarden& stand) {
    config.SetPath(instellingen::targetGroep);
    std::vector<DeviceConfig> uit;
    // Without the count key no records are read, so a file lacking it yields an empty list.
    if (config.HasEntry(instellingen::aantalTargetsSleutel)) {
        const long aantal = instellingen::leesGetal(config, instellingen::aantalTargetsSleutel, 1);
        for (long i : instellingen::targetIndices(config, aantal))
            uit.push_back(instellingen::laadTarget(config, static_cast<int>(i), stand));
    }
    return uit;
}

// The record --target names, else the current one; false with the reason.
bool kiesRecord(const Opties& o, wxFileConfig& config, const std::vector<DeviceConfig>& lijst,
                const wxString& pad, Instellingen& uit, wxString& fout) {
    // The target option needs an existing file and a record whose DebugTarget equals the given
    // name exactly; with duplicate names the first match wins.
    if (o.target) {
        if (!wxFileName::FileExists(pad)) {
            fout = wxString::Format("There is no settings file %s: --target names a record in "
                                    "it.",
                                    pad);
            return false;
        }
        const auto gevonden = std::find_if(lijst.begin(), lijst.end(), [&](const DeviceConfig& t) {
            return t.DebugTarget == *o.target;
        });
        if (gevonden == lijst.end()) {
            fout = wxString::Format("No target %s in %s.", *o.target, pad);
            return false;
        }
        uit.target = *gevonden;
        uit.record = *o.target;
    } else if (!lijst.empty()) {
        // An out-of-range current index falls back to the first record: with three records, a
        // stored 5 or -1 picks index 0.
        const long huidig = instellingen::leesGetal(config, instellingen::huidigeTargetSleutel, 0);
        uit.target = lijst[huidig >= 0 && static_cast<size_t>(huidig) < lijst.size()
                               ? static_cast<size_t>(huidig)
                               : 0];
        uit.record = uit.target.DebugTarget;
    } else if (!o.device && o.opdracht != Opdracht::Lijst) {
        fout = "no device: give --device or --target, or save a target in the window.";
        return false;
    }
    return true;
}
} // namespace

std::optional<Instellingen> leesInstellingen(const Opties& o, wxString& fout) {
    const wxString pad = o.config.empty() ? wxFileConfig::GetLocalFileName("Wendlow") : o.config;
    wxFileConfig config(wxEmptyString, wxEmptyString, pad, wxEmptyString, wxCONFIG_USE_LOCAL_FILE,
                        wxBasis::byteGetrouw());
    config.DisableAutoSave(); // the command line never writes settings
    // A file named on purpose must hold settings; one that yields nothing
    // usable would quietly mean a default device.
    if (!o.config.empty() && config.GetNumberOfEntries(true) == 0) {
        fout = wxString::Format("The settings file %s holds no settings.", pad);
        return std::nullopt;
    }
    instellingen::Standaarden stand;
    stand.thuisMap = wxGetHomeDir();
    instellingen::ConfiguratieWaarden waarden;
    instellingen::laadConfiguratie(config, waarden, stand);
    const std::vector<DeviceConfig> lijst = targets(config, stand);

    Instellingen uit;
    // The default target is the base; kiesRecord replaces it only when it picks a record, so a
    // device option with no records keeps the default's other fields.
    uit.target = instellingen::standaardTarget(stand);
    if (!kiesRecord(o, config, lijst, pad, uit, fout))
        return std::nullopt;
    uit.pad = pad;
    // The IP option forces Ethernet; otherwise the file's interface value 1 selects it.
    uit.ethernet = o.ip || waarden.JLinkVerbindingInterface == 1;
    uit.snelheid = o.snelheid.value_or(waarden.Snelheid);
    uit.armDir = vindToolchain(waarden.ARMDir);
    // A zero mask in the file falls back to the lowest bit alone.
    uit.swoMasker = waarden.SWOMaskBits ? waarden.SWOMaskBits : 1;
    // The options apply last, so device, serial number and SWD override whatever record was
    // chosen.
    if (o.device)
        uit.target.DebugTarget = *o.device;
    if (o.serie)
        uit.target.SerNumberID = *o.serie;
    if (o.swd)
        uit.target.DebugInterface = *o.swd ? 1 : 0;
    return uit;
}

} // namespace cli
