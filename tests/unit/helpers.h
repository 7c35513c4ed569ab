#pragma once
// Small helpers shared by the unit tests.
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/string.h>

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
class Omgeving {
public:
    Omgeving(const char* naam, const wxString& waarde) : naam(naam) {
        const char* oud = std::getenv(naam);
        hadWaarde = oud != nullptr;
        if (oud)
            vorige = oud;
        setenv(naam, waarde.utf8_str(), 1);
    }
    ~Omgeving() {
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
