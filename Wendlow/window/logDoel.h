#pragma once
// Where log records go. Before the main window exists they are kept (and
// shown on stderr); the window's sink writes each record as one line into
// the log pane and into the log file, and replays what was kept after its
// opening lines.
#include <memory>
#include <vector>
#include <wx/log.h>

#include "window/logBestand.h"

class StartLog : public wxLog {
public:
    // Records kept so far are shown through the active target, in order.
    static void speelAf();
    // Makes a StartLog the active target (the records live outside it).
    static void installeer();

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;
};

class LogVensterDoel : public wxLogTextCtrl {
public:
    // Opens the log file at once, so a failure is known from the start.
    explicit LogVensterDoel(wxTextCtrl* venster);
    const LogBestand& logBestand() const { return bestand; }

    // A tool's output shown in the pane goes into the log file as well, as
    // it came (for bug reports), when this sink is the active target.
    static void bewaarUitvoer(const wxString& uitvoer);

protected:
    void DoLogText(const wxString& msg) override;

private:
    LogBestand bestand;
};
