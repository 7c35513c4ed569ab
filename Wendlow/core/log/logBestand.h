#pragma once
// A copy of everything the log pane shows, for bug reports. It lives in
// $XDG_STATE_HOME/Wendlow/Wendlow.log (default ~/.local/state/Wendlow) and is
// rotated to Wendlow.log.1 past a size limit. It never disturbs the program:
// a file that cannot be opened is given up for the session, and the reason
// is kept for the one line that tells the user.
#include <cstdio>
#include <wx/string.h>

class LogBestand {
public:
    explicit LogBestand(const wxString& pad = standaardPad(), long grens = 5L * 1024 * 1024);
    ~LogBestand();
    LogBestand(const LogBestand&) = delete;
    LogBestand& operator=(const LogBestand&) = delete;

    // One formatted line, without its line feed; buffered until spoel().
    void schrijf(const wxString& regel);
    void spoel();
    const wxString& pad() const { return bestandPad; }
    // Opens the file when it is not open yet; false when it cannot be, then
    // and for the rest of the session, with the reason in reden().
    bool open();
    const wxString& reden() const { return foutReden; }

    static wxString standaardPad();

private:
    void roteer();

    wxString bestandPad;
    long grens;
    std::FILE* bestand = nullptr;
    bool mislukt = false;
    wxString foutReden;
};
