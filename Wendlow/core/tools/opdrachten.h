#pragma once
// Command lines of the external tools, as argument vectors: one element per
// option and per value, so a device name or path with blanks stays whole.
#include <cstdint>
#include <vector>
#include <wx/filename.h>
#include <wx/string.h>

class wxProcess;

namespace opdrachten {

using Argumenten = std::vector<wxString>;

// Every tool runs under nice with the user's niceness: "-n+0", "-n-5".
Argumenten metNice(int niceness, const Argumenten& opdracht);

// The child gets SIGTERM when this program dies, however it dies: util-linux's
// setpriv sets the parent-death signal in the child before it executes the
// rest (which keeps it across the exec of nice and of the tool). Without
// setpriv the command is run as it is.
Argumenten metOuderDood(const Argumenten& opdracht);
inline const char* const setprivPad = "/usr/bin/setpriv";

struct GdbServerOpties {
    wxString programma;
    wxString device;
    wxString serienummer;
    bool bigEndian = false;
    bool swd = true;
    bool initRegs = true;
    bool localhostOnly = true;
    unsigned poort = 2331;
    uint16_t snelheid = 0; // kHz, 0 automatic
    bool verify = true;
    bool singleRun = false;
    bool silent = false;
    uint32_t swoMasker = 0;
    uint16_t swoRauwPoort = 2332;
    uint16_t swoFormattedPoort = 2333;
};
Argumenten gdbServer(const GdbServerOpties& o);

// swoFrequentie in Hz; -1 leaves the choice to the viewer.
Argumenten swoViewer(const wxString& programma, const wxString& device, uint32_t masker,
                     int swoFrequentie);

// DDD hands the --debugger value to a shell, so each path in it is quoted
// for that shell.
Argumenten ddd(const wxString& frontend, const wxString& debugger, const wxString& script,
               const wxFileName& beeld);
wxString shellCiteer(const wxString& woord);

// The joined line, for showing it in a log line only.
wxString toon(const Argumenten& argumenten);

// Runs the vector with wxExecute's flags, no shell in between; the result is
// wxExecute's.
long voerUit(const Argumenten& argumenten, int vlaggen, wxProcess* proces);

} // namespace opdrachten
