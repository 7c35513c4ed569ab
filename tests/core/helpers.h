#pragma once
// Small helpers shared by the unit tests.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/string.h>

inline std::string leesBestand(const wxString& pad) {
    std::ifstream in(pad.fn_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void schrijfBestand(const wxString& pad, const std::string& inhoud) {
    std::ofstream(pad.fn_str(), std::ios::binary) << inhoud;
}

inline size_t aantalKeer(const wxString& tekst, const wxString& stuk) {
    size_t n = 0;
    for (size_t p = tekst.find(stuk); p != wxString::npos; p = tekst.find(stuk, p + stuk.length()))
        ++n;
    return n;
}

// Collects log records while it lives.
class LogVanger : public wxLog {
public:
    LogVanger() : vorige(wxLog::SetActiveTarget(this)) {}
    ~LogVanger() override { wxLog::SetActiveTarget(vorige); }
    std::vector<std::pair<wxLogLevel, wxString>> records;
    bool bevat(const wxString& tekst) const {
        for (const auto& r : records)
            if (r.second.Contains(tekst))
                return true;
        return false;
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        records.emplace_back(level, msg);
    }

private:
    wxLog* vorige;
};

// A fresh folder under the system's temporary directory, removed afterwards.
class TijdelijkeMap {
public:
    TijdelijkeMap() {
        char sjabloon[] = "/tmp/wendlow-testXXXXXX";
        pad = mkdtemp(sjabloon);
    }
    ~TijdelijkeMap() { wxFileName::Rmdir(pad, wxPATH_RMDIR_RECURSIVE); }
    wxString operator/(const wxString& naam) const { return pad + "/" + naam; }
    wxString pad;
};

// Sets an environment variable for the life of the object.
class ZetOmgeving {
public:
    ZetOmgeving(const char* naam, const wxString& waarde) : naam(naam) {
        const char* oud = std::getenv(naam);
        hadWaarde = oud != nullptr;
        if (oud)
            vorige = oud;
        setenv(naam, waarde.utf8_str(), 1);
    }
    ~ZetOmgeving() {
        if (hadWaarde)
            setenv(naam, vorige.c_str(), 1);
        else
            unsetenv(naam);
    }

private:
    const char* naam;
    bool hadWaarde = false;
    std::string vorige;
};

#include "probe/melder.h"

// Keeps what probe work tells: lines with their kind, status texts, and the
// progress reports in order.
class VerzamelMelder : public Melder {
public:
    std::vector<wxString> regels; // "goed: ...", "waarschuwing: ...", "fout: ...", "bericht: ..."
    std::vector<wxString> statussen;
    void goed(const wxString& t) override { regels.push_back("goed: " + t); }
    void waarschuwing(const wxString& t) override { regels.push_back("waarschuwing: " + t); }
    void fout(const wxString& t) override { regels.push_back("fout: " + t); }
    void bericht(const wxString& t) override { regels.push_back("bericht: " + t); }
    void status(const wxString& t) override { statussen.push_back(t); }
    // The last line and status, empty when there is none: a failed
    // expectation then stops only its own test.
    wxString laatste() const { return regels.empty() ? wxString() : regels.back(); }
    wxString laatsteStatus() const { return statussen.empty() ? wxString() : statussen.back(); }
    bool bevat(const wxString& stuk) const {
        for (const wxString& r : regels)
            if (r.Contains(stuk))
                return true;
        return false;
    }
    wxString alles() const {
        wxString s;
        for (const wxString& r : regels)
            s << r << "\n";
        return s;
    }
};

class VerzamelVoortgang : public Voortgang {
public:
    struct Melding {
        wxString fase;
        uint64_t gedaan, totaal;
        wxString stap; // a step without bytes: its percentage in `procent`
        int procent = -1;
        wxString wat;
    };
    std::vector<Melding> meldingen;
    // Asks to stop once this many reports have come.
    size_t annuleerNa = SIZE_MAX;
    // The phases by the names the command line's JSON gives them.
    void meld(Fase fase, uint64_t gedaan, uint64_t totaal) override {
        neem({faseNaam(fase), gedaan, totaal, wxString(), -1, wxString()});
    }
    void meldStap(Fase fase, Stap stap, int procent, const wxString& wat) override {
        neem({faseNaam(fase), 0, 0, stapNaam(stap), procent, wat});
    }

private:
    void neem(Melding m) {
        meldingen.push_back(std::move(m));
        if (meldingen.size() >= annuleerNa)
            annuleer();
    }
};
