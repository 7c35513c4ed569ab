#pragma once
// One target set-up: device name, core clock, interface, byte order, image,
// load address, read-back size, GDB script and the probe that belongs to it.
#include <wx/dynarray.h>
#include <wx/string.h>

class DeviceConfig {
public:
    DeviceConfig(const wxString& DebugTarget, int CPUFreq, bool DebugInterface, bool Endianess,
                 int FlashLaadAdres, int MemLaadGrootte, const wxString& GDBInitScript,
                 unsigned int SerNumberID, const wxString& BestandPad);
    DeviceConfig(const DeviceConfig& ander);
    DeviceConfig& operator=(const DeviceConfig& ander);
    ~DeviceConfig();

    // Serial numbers are unsigned: 2^31 and above print as on the probe's label.
    wxString convSerialID() const;
    void zetSerialID(const wxString& tekst);
    bool isSerialID(const wxString& tekst) const;

    wxString DebugTarget;
    int CPUFreq;        // Hz, whatever unit the window shows
    int DebugInterface; // 0 JTAG, 1 SWD
    bool Endianess;     // true: big endian
    int FlashLaadAdres; // used as an unsigned 32-bit address
    int MemLaadGrootte; // KiB
    wxString GDBInitScript;
    unsigned int SerNumberID; // 0: not set
    wxString BestandPad;
};

WX_DECLARE_OBJARRAY(DeviceConfig, DeviceConfigLijst);
