/*
 * Appends log lines to one file that is opened on first use. A failed open is remembered, so later
 * writes return at once. Past the size limit the file is moved aside, so the next write starts a
 * new one.
 */
#include "log/logBestand.h"
#include "wxBasis/veiligBestand.h"

#include <cerrno>
#include <cstring>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/filename.h>
#include <wx/utils.h>

wxString LogBestand::standaardPad() {
    wxString basis;
    if (!wxGetEnv("XDG_STATE_HOME", &basis) || basis.empty())
        basis = wxGetHomeDir() + "/.local/state";
    return basis + "/Wendlow/Wendlow.log";
}

LogBestand::LogBestand(const wxString& pad, long grens) : bestandPad(pad), grens(grens) {}

LogBestand::~LogBestand() {
    if (bestand)
        std::fclose(bestand);
}

// Nothing in here may log: a record would come straight back to this file.
bool LogBestand::open() {
    if (bestand)
        return true;
    if (mislukt)
        return false;
    // mislukt is set before trying, so each early return below leaves the file given up; only the
    // success path clears it.
    mislukt = true;
    const wxString map = wxPathOnly(bestandPad);
    {
        // wxLogNull silences wx's own messages about the folder, which would otherwise be logged
        // back into this file.
        wxLogNull stil;
        if (!wxFileName::DirExists(map) && !wxFileName::Mkdir(map, 0700, wxPATH_MKDIR_FULL)) {
            foutReden = wxString::Format("cannot create the folder %s", map);
            return false;
        }
    }
    // "e": not inherited by the tools this program starts.
    bestand = std::fopen(bestandPad.utf8_str(), "ae");
    if (!bestand) {
        foutReden = wxBasis::systeemFout(errno);
        return false;
    }
    mislukt = false;
    return true;
}

void LogBestand::roteer() {
    std::fclose(bestand);
    bestand = nullptr;
    const wxString oud = bestandPad + ".1";
    std::rename(bestandPad.utf8_str(), oud.utf8_str());
}

void LogBestand::schrijf(const wxString& regel) {
    if (!open())
        return;
    const wxScopedCharBuffer tekst = regel.utf8_str();
    std::fwrite(tekst.data(), 1, tekst.length(), bestand);
    std::fputc('\n', bestand);
    // The size is checked after writing, so the line that crosses the limit stays in the old file;
    // after roteer the next schrijf opens a fresh one.
    if (std::ftell(bestand) > grens)
        roteer();
}

void LogBestand::spoel() {
    if (bestand)
        std::fflush(bestand);
}
