/*
 * StartLog keeps every record at Info level or more severe in a static vector and echoes it to
 * stderr; speelAf moves the records out and replays them through the active target. LogVensterDoel
 * writes each text both to its pane and to its log file, and bewaarUitvoer sends tool output, line
 * by line, to the file of the active sink.
 */
#include "window/logDoel.h"

#include <cstdio>

namespace {
struct BewaardRecord {
    wxLogLevel niveau;
    wxString tekst;
    wxLogRecordInfo info;
};
// Kept outside the target object: the toolkit may replace or delete the
// active target during its own start-up.
std::vector<BewaardRecord>& bewaard() {
    static std::vector<BewaardRecord> records;
    return records;
}
} // namespace

void StartLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) {
    // Levels above Info, such as debug and trace, are dropped.
    if (level > wxLOG_Info)
        return;
    bewaard().push_back({level, msg, info});
    std::fprintf(stderr, "%s\n", static_cast<const char*>(msg.utf8_str()));
}

void StartLog::installeer() {
    // SetActiveTarget returns the target it replaces, which is deleted here.
    delete wxLog::SetActiveTarget(new StartLog);
}

void StartLog::speelAf() {
    std::vector<BewaardRecord> records;
    // Swapping empties the store first, so a second call replays nothing; if there is no active
    // target, the records are dropped.
    records.swap(bewaard());
    wxLog* doel = wxLog::GetActiveTarget();
    if (!doel)
        return;
    for (const auto& r : records)
        doel->LogRecord(r.niveau, r.tekst, r.info);
}

LogVensterDoel::LogVensterDoel(wxTextCtrl* venster) : wxLogTextCtrl(venster) {
    bestand.open();
}

void LogVensterDoel::bewaarUitvoer(const wxString& uitvoer) {
    auto* doel = dynamic_cast<LogVensterDoel*>(wxLog::GetActiveTarget());
    if (!doel || uitvoer.empty())
        return;
    wxString tekst = uitvoer;
    // A single trailing line feed is removed so the split gives no empty last line: "a\nb\n"
    // writes "a" and "b".
    if (tekst.EndsWith("\n"))
        tekst.RemoveLast();
    for (const wxString& regel : wxSplit(tekst, '\n', 0))
        doel->bestand.schrijf(regel);
}

void LogVensterDoel::DoLogText(const wxString& msg) {
    wxLogTextCtrl::DoLogText(msg);
    // Each text goes to the pane first and then to the file.
    bestand.schrijf(msg);
}
