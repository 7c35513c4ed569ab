#pragma once
// The per-user configuration file every tool of the base uses: a dot followed
// by the application name in the home directory, plus an optional read-only
// system file in /etc.
#include <memory>
#include <string>
#include <wx/fileconf.h>
#include <wx/log.h>

namespace wxBasis {

inline const char* const instelling = "Brennik";

// UTF-8 that keeps every byte: a byte that is no UTF-8 becomes a private
// code point when read and the same byte again when written, so a file
// with a broken name in it comes back as it was.
wxMBConv& byteGetrouw();
// Whether a text holds such a byte.
bool bevatGeenUtf8(const wxString& tekst);

// Counts the warnings and errors logged while it lives (they still reach the
// log): how a reader learns that the toolkit complained about its input.
class KlachtenTeller : public wxLogChain {
public:
    KlachtenTeller() : wxLogChain(nullptr) {}
    int aantal = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override {
        if (level <= wxLOG_Warning)
            ++aantal;
        wxLogChain::DoLogRecord(level, msg, info);
    }
};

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

    // The file as read had errors (the toolkit's reader complained, or a
    // value was unusable): its first save keeps the old file beside it as
    // a backup, and says so.
    void zetFouten() { hadFouten = true; }
    bool heeftFouten() const { return hadFouten; }
    wxString reserveBestand() const { return pad + ".bak"; }

private:
    // The counter lives while the toolkit's constructor reads the file.
    Configuratie(const wxString& appNaam, std::unique_ptr<wxLogChain> teller);

    wxString pad;
    std::string opgeslagen;     // the text last written
    std::string oorspronkelijk; // the file as it was read
    bool alleenLezen = false;
    bool hadFouten = false;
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
