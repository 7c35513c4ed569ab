#pragma once
// The per-user configuration file every tool of the base uses: a dot followed
// by the application name in the home directory, plus an optional read-only
// system file in /etc.
#include <string>
#include <wx/fileconf.h>

namespace wxBasis {

inline const char* const instelling = "Brennik";

// The toolkit's file configuration, saved so that a crash or a full disk
// never costs the old file: the text goes through a temporary file that is
// flushed and renamed over the old one. It is saved by Flush and when it
// is deleted, then only when its text changed since the last save.
class Configuratie : public wxFileConfig {
public:
    explicit Configuratie(const wxString& appNaam);
    // Saves; a failure is told on standard error, the window being gone.
    ~Configuratie() override;

    // False with the reason in fout() when the file could not be written;
    // the old file is then as it was.
    bool Flush(bool alleenHuidigeGroep = false) override;
    const wxString& fout() const { return reden; }
    const wxString& bestand() const { return pad; }

    // Another instance owns the file: nothing is written, ever.
    void zetAlleenLezen() { alleenLezen = true; }
    bool isAlleenLezen() const { return alleenLezen; }

private:
    wxString pad;
    std::string opgeslagen; // the text last written
    bool alleenLezen = false;
    wxString reden;
};

Configuratie* maakConfiguratie(const wxString& appNaam);

// The base's configuration behind a toolkit pointer, or null.
inline Configuratie* alsConfiguratie(wxConfigBase* config) {
    return dynamic_cast<Configuratie*>(config);
}

// Why the last save of this configuration failed.
inline wxString opslagFout(wxConfigBase* config) {
    const Configuratie* c = alsConfiguratie(config);
    return c && !c->fout().empty() ? c->fout() : wxString("unknown reason");
}

} // namespace wxBasis
