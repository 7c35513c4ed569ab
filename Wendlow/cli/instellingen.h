#pragma once
// What the settings file holds for a run of wendlow-cli, the command line's
// options applied: the target record, the probe's interface and speed, the
// toolchain. The file is read, never written.
#include <cstdint>
#include <optional>
#include <wx/string.h>

#include "cli/cliOpties.h"
#include "model/deviceConfig.h"

namespace cli {

struct Instellingen {
    DeviceConfig target{wxString(), 0, false, false, 0, 0, wxString(), 0, wxString()};
    bool ethernet = false;
    uint16_t snelheid = 0;
    wxString armDir;
    wxString record;        // the target record used, empty: none
    wxString pad;           // of the settings file
    uint32_t swoMasker = 1; // the SWO channels ticked
};

// Nothing, with the reason in `fout`, when the file or the options name no
// usable target.
std::optional<Instellingen> leesInstellingen(const Opties& o, wxString& fout);

// The toolchain the settings name, or else the one on the PATH (a CI machine
// has Debian's in /usr/bin).
wxString vindToolchain(const wxString& ingesteld);

} // namespace cli
