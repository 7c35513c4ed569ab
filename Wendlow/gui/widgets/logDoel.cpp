/*
 * Records logged before the log pane exists are stored in a function-local static list and echoed
 * to stderr by StartLog; speelAf later hands them to whatever target is active. LogVensterDoel,
 * the pane's sink, queues every line with a style and writes it to the log file at once. A
 * repeating timer calls toon, which inserts the queue into the text control in runs of one style
 * and then calls snoei. snoei trims the oldest lines with some slack and leaves one note line in
 * their place.
 */
#include "gui/widgets/logDoel.h"

#include <algorithm>
#include <cstdio>

namespace {
// A record as it arrived, so that replay hands the later target the same level, text and record
// info.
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
    // Levels above wxLOG_Info, such as debug and trace, are neither kept nor printed.
    if (level > wxLOG_Info)
        return;
    bewaard().push_back({level, msg, info});
    std::fprintf(stderr, "%s\n", static_cast<const char*>(msg.utf8_str()));
}

void StartLog::installeer() {
    // SetActiveTarget returns the target it replaces, and that target is deleted here.
    delete wxLog::SetActiveTarget(new StartLog);
}

void StartLog::speelAf() {
    std::vector<BewaardRecord> records;
    // The store is emptied before the replay, so a record logged during it lands in the empty
    // store and not in the list being walked.
    records.swap(bewaard());
    wxLog* doel = wxLog::GetActiveTarget();
    // With no active target, the records already taken out are dropped.
    if (!doel)
        return;
    for (const auto& r : records)
        doel->LogRecord(r.niveau, r.tekst, r.info);
}

LogVensterDoel::LogVensterDoel(wxTextCtrl* venster, const wxTextAttr stijlen[3], size_t maximum,
                               size_t maximumTekens)
    : venster(venster), stijlen{stijlen[0], stijlen[1], stijlen[2]}, maximum(maximum),
      maximumTekens(maximumTekens), klok(*this) {
    bestand.open();
    // A repeating 50 ms timer whose Notify calls toon.
    klok.Start(50);
}

LogVensterDoel::~LogVensterDoel() {
    // The timer is stopped first, so no tick calls toon on a sink that is being destroyed.
    klok.Stop();
    bestand.spoel();
}

void LogVensterDoel::voegToe(Stijl stijl, const wxString& tekst) {
    wachtend.push_back({stijl, tekst});
    bestand.schrijf(tekst);
}

void LogVensterDoel::DoLogTextAtLevel(wxLogLevel level, const wxString& msg) {
    // Plain records take the style last set through zetStijl, while fatal and error levels are
    // always Fout and warnings always Waarschuwing.
    Stijl stijl = huidigeStijl;
    if (level <= wxLOG_Error)
        stijl = Fout;
    else if (level == wxLOG_Warning)
        stijl = Waarschuwing;
    voegToe(stijl, msg);
    if (stijl == Fout)
        bestand.spoel(); // an error is on disk at once
}

void LogVensterDoel::voegUitvoerToe(const std::vector<wxString>& regels) {
    for (const wxString& r : regels)
        voegToe(Ongestijld, r);
}

void LogVensterDoel::toon() {
    bestand.spoel();
    if (wachtend.empty())
        return;
    // One insert per run of lines in the same style.
    size_t i = 0;
    while (i < wachtend.size()) {
        const Stijl stijl = wachtend[i].stijl;
        wxString tekst;
        size_t j = i;
        for (; j < wachtend.size() && wachtend[j].stijl == stijl; ++j)
            tekst << wachtend[j].tekst << '\n';
        // Unstyled output keeps whatever default style the pane last had. getoondeStijl starts at
        // -1, so the first styled run always sets its style.
        if (stijl != Ongestijld && stijl != getoondeStijl) {
            venster->SetDefaultStyle(stijlen[stijl]);
            getoondeStijl = stijl;
        }
        venster->AppendText(tekst);
        regelsInPaneel += j - i;
        tekensInPaneel += tekst.length();
        i = j;
    }
    wachtend.clear();
    snoei();
}

// Trimmed in steps, so the pane is rewritten now and then, not per line;
// by lines, and by characters when the lines are long.
void LogVensterDoel::snoei() {
    // The 10% slack keeps the pane from being rewritten every tick. With maximum 20000, nothing
    // happens until there are 22001 lines, and then 2001 go.
    if (regelsInPaneel <= maximum + maximum / 10 &&
        tekensInPaneel <= maximumTekens + maximumTekens / 10)
        return;
    size_t weg = regelsInPaneel > maximum ? regelsInPaneel - maximum : 0;
    if (tekensInPaneel > maximumTekens)
        weg = std::max(weg, static_cast<size_t>(static_cast<double>(regelsInPaneel) *
                                                (tekensInPaneel - maximumTekens) / tekensInPaneel) +
                                1);
    // At least one line always stays.
    weg = std::min(weg, regelsInPaneel - 1);
    // The offset where line `weg` begins. A result of 0 or below means there is nothing to cut.
    const long tot = venster->XYToPosition(0, static_cast<long>(weg));
    if (tot <= 0)
        return;
    weggelaten += weg;
    venster->Replace(0, tot,
                     wxString::Format(_("... %llu older lines were dropped; the full log is in "
                                        "%s\n"),
                                      weggelaten, bestand.pad()));
    // The note takes the place of the removed lines and counts as one line. The character count is
    // read back from the control instead of being computed.
    regelsInPaneel = regelsInPaneel - weg + 1;
    tekensInPaneel = static_cast<size_t>(venster->GetLastPosition());
}
