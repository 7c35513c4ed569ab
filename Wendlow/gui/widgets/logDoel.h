#pragma once
// Where log records go. Before the main window exists they are kept (and
// shown on stderr); the window's sink writes each record as one line into
// the log pane and into the log file, and replays what was kept after its
// opening lines.
#include <memory>
#include <vector>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "log/logBestand.h"

class StartLog : public wxLog {
public:
    // Records kept so far are shown through the active target, in order.
    static void speelAf();
    // Makes a StartLog the active target (the records live outside it).
    static void installeer();

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;
};

// The log pane's sink. Lines are gathered and inserted at most every 50 ms
// in one go, the style set only where it changes, so a flood of lines costs
// one insert, not one per line. The pane keeps at most `maximum` lines and
// `maximumTekens` characters; the log file keeps everything, written buffered and flushed with each
// insert, at once for an error, and at the end.
class LogVensterDoel : public wxLog {
public:
    enum Stijl { Goed, Waarschuwing, Fout, Ongestijld };

    LogVensterDoel(wxTextCtrl* venster, const wxTextAttr stijlen[3], size_t maximum = 20000,
                   size_t maximumTekens = 16 * 1024 * 1024);
    ~LogVensterDoel() override;

    // The style of the plain records that follow (errors are always red,
    // warnings orange).
    void zetStijl(Stijl stijl) { huidigeStijl = stijl; }
    // Lines of a tool's output, shown as they came and kept in the log file.
    void voegUitvoerToe(const std::vector<wxString>& regels);
    // Inserts what waits; the timer does this every 50 ms.
    void toon();
    const LogBestand& logBestand() const { return bestand; }

    // The sink of the log pane, when it is the active target.
    static LogVensterDoel* actief() { return dynamic_cast<LogVensterDoel*>(GetActiveTarget()); }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override;

private:
    void voegToe(Stijl stijl, const wxString& tekst);
    void snoei();

    class Klok : public wxTimer {
    public:
        explicit Klok(LogVensterDoel& doel) : doel(doel) {}
        void Notify() override { doel.toon(); }

    private:
        LogVensterDoel& doel;
    };

    wxTextCtrl* venster;
    wxTextAttr stijlen[3];
    size_t maximum, maximumTekens;
    LogBestand bestand;
    Klok klok;
    Stijl huidigeStijl = Goed;
    int getoondeStijl = -1;
    struct Regel {
        Stijl stijl;
        wxString tekst;
    };
    std::vector<Regel> wachtend;
    size_t regelsInPaneel = 0;
    size_t tekensInPaneel = 0;
    unsigned long long weggelaten = 0;
};
