/*
 * DeviceConfig keeps its fields as given, except the interface flag, which is stored as 1 or 0.
 * Its serial-number helpers parse text with leesSerienummer and log that function's message as an
 * error when the text is refused.
 */
#include "model/deviceConfig.h"
#include "model/getallen.h"

#include <wx/arrimpl.cpp>
#include <wx/intl.h>
#include <wx/log.h>

WX_DEFINE_OBJARRAY(DeviceConfigLijst);

DeviceConfig::DeviceConfig(const wxString& DebugTarget, int CPUFreq, bool DebugInterface,
                           bool Endianess, int FlashLaadAdres, int MemLaadGrootte,
                           const wxString& GDBInitScript, unsigned int SerNumberID,
                           const wxString& BestandPad)
    : DebugTarget(DebugTarget), CPUFreq(CPUFreq), DebugInterface(DebugInterface ? 1 : 0),
      Endianess(Endianess), FlashLaadAdres(FlashLaadAdres), MemLaadGrootte(MemLaadGrootte),
      GDBInitScript(GDBInitScript), SerNumberID(SerNumberID), BestandPad(BestandPad) {}

DeviceConfig::DeviceConfig(const DeviceConfig& ander) = default;
DeviceConfig& DeviceConfig::operator=(const DeviceConfig& ander) = default;
DeviceConfig::~DeviceConfig() = default;

wxString DeviceConfig::convSerialID() const {
    return wxString::Format("%u", SerNumberID);
}

void DeviceConfig::zetSerialID(const wxString& tekst) {
    wxString fout;
    // Refused text leaves SerNumberID unchanged.
    if (const auto waarde = leesSerienummer(tekst, fout))
        SerNumberID = *waarde;
    else
        wxLogError("%s", fout);
}

// Text that is no serial number logs the reason and answers false; "42" matches a stored 42, as
// does " 42 ", since blanks are ignored.
bool DeviceConfig::isSerialID(const wxString& tekst) const {
    wxString fout;
    const auto waarde = leesSerienummer(tekst, fout);
    if (!waarde)
        wxLogError("%s", fout);
    return waarde && *waarde == SerNumberID;
}
