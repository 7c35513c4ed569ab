#pragma once
// A copy of everything the log pane shows, for bug reports. It lives in
// $XDG_STATE_HOME/Wendlow/Wendlow.log (default ~/.local/state/Wendlow) and is
// rotated to Wendlow.log.1 past a size limit. It never disturbs the program:
// a file that cannot be written is silently left alone.
#include <cstdio>
#include <wx/string.h>

class LogBestand {
public:
    explicit LogBestand(const wxString& pad = standaardPad(), long grens = 5L * 1024 * 1024);
    ~LogBestand();
    LogBestand(const LogBestand&) = delete;
    LogBestand& operator=(const LogBestand&) = delete;

    // One formatted line, without its line feed.
    void schrijf(const wxString& regel);
    const wxString& pad() const { return bestandPad; }

    static wxString standaardPad();

private:
    bool open();
    void roteer();

    wxString bestandPad;
    long grens;
    std::FILE* bestand = nullptr;
    bool mislukt = false;
};
