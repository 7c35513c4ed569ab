/*
 * Runs tool processes as children of this wxProcess. start wraps the argument vector with
 * opdrachten::metNice and opdrachten::metOuderDood and launches it asynchronously as a group
 * leader; stop, the timer, loslaten and the destructor signal that child and its children, and
 * OnTerminate records its end. Output is pulled by the owner's polling through leesRegels, which
 * feeds each pipe into its own RegelStroom so standard output and error keep separate unfinished
 * lines, and remembers the last non-blank line. The three subclasses only build their tool's
 * argument vector from stored paths and options and hand it to start.
 */
#include "tools/jlinkProcess.h"

#include <signal.h>
#include <wx/stream.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace {
// Reads what a pipe holds, up to `maximum` bytes, never waiting for more.
bool lees(wxInputStream* stroom, RegelStroom& regels, std::vector<wxString>& uit, size_t maximum) {
    if (!stroom)
        return false;
    char buffer[4096];
    size_t gelezen = 0;
    // CanRead keeps this from blocking, and maximum caps the bytes per call: a 64 KiB cap with the
    // 4096-byte buffer allows at most 16 reads.
    while (gelezen < maximum && stroom->CanRead()) {
        stroom->Read(buffer, std::min(sizeof buffer, maximum - gelezen));
        const size_t n = stroom->LastRead();
        // A read of zero bytes ends the loop even when CanRead still claims data, so it cannot
        // spin.
        if (n == 0)
            break;
        gelezen += n;
        regels.voegToe(buffer, n, uit);
    }
    return gelezen > 0;
}
} // namespace

JLinkProcess::JLinkProcess(wxEvtHandler* handler, int id, int niceness)
    : wxProcess(handler, id), niceness(niceness), killTimer(this) {
    // Redirect must come before the launch in start so that the pipes exist; the timer bound here
    // carries out the SIGKILL that stop arms.
    Redirect();
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        // groep is kept after stop clears procesId, so this late kill still reaches the child
        // unless OnTerminate has already reported its end.
        if (groep != 0 && !afgelopen) {
            wxLogDebug("(JLinkProcess) %ld ignored SIGTERM, sending SIGKILL", groep);
            wxKill(groep, wxSIGKILL, nullptr, wxKILL_CHILDREN);
        }
    });
}

JLinkProcess::~JLinkProcess() {
    if (groep != 0 && !afgelopen)
        wxKill(groep, wxSIGKILL, nullptr, wxKILL_CHILDREN);
}

bool JLinkProcess::start(const opdrachten::Argumenten& opdracht) {
    const opdrachten::Argumenten volledig =
        opdrachten::metOuderDood(opdrachten::metNice(niceness, opdracht));
    wxLogDebug("process commando = %s", opdrachten::toon(volledig));
    // The name is taken from the caller's first argument, before the wrappers are added, so naam
    // shows the tool and not nice.
    programmaNaam = opdracht.empty() ? wxString() : wxFileName(opdracht.front()).GetFullName();
    startTijd = wxGetLocalTimeMillis();
    procesId = static_cast<int>(
        opdrachten::voerUit(volledig, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, this));
    // The group id equals the pid because the child is made group leader; a pid of 0 means the
    // launch failed, which is what start returns.
    groep = procesId;
    return procesId != 0;
}

bool JLinkProcess::stop() {
    if (procesId == 0)
        return false;
    wxKillError fout = wxKILL_OK;
    const int uitkomst = wxKill(procesId, wxSIGTERM, &fout, wxKILL_CHILDREN);
    wxLogDebug("kill ret=%d, error=%d", uitkomst, static_cast<int>(fout));
    if (uitkomst == 0) {
        // procesId is cleared at once, so a second stop returns false, while groep stays for the
        // timer's kill.
        procesId = 0;
        // A tool that ignores SIGTERM is not left running.
        killTimer.StartOnce(killWachttijdMs);
        return true;
    }
    wxLogDebug("(JLinkProcess : SIGTERM had no effect, trying SIGKILL");
    wxKill(procesId, wxSIGKILL, nullptr, wxKILL_CHILDREN);
    return false;
}

void JLinkProcess::onthoudLaatste(const std::vector<wxString>& regels, size_t vanaf) {
    for (size_t i = regels.size(); i > vanaf; --i)
        if (!regels[i - 1].Strip(wxString::both).empty()) {
            laatste = regels[i - 1];
            return;
        }
}

bool JLinkProcess::leesRegels(std::vector<wxString>& regels, size_t perPijp) {
    const size_t vanaf = regels.size();
    // Standard output is read before standard error, so within one call all output lines come
    // before the error lines, whatever order the child wrote them in.
    const bool uit = lees(GetInputStream(), uitRegels, regels, perPijp);
    const bool fout = lees(GetErrorStream(), foutRegels, regels, perPijp);
    onthoudLaatste(regels, vanaf);
    return uit || fout;
}

void JLinkProcess::leesRest(std::vector<wxString>& regels) {
    // Repeats until neither pipe yields bytes, so the per-call cap does not leave anything behind.
    while (leesRegels(regels)) {
    }
    const size_t vanaf = regels.size();
    for (RegelStroom* r : {&uitRegels, &foutRegels}) {
        const wxString rest = r->rest();
        if (!rest.empty())
            regels.push_back(rest);
    }
    onthoudLaatste(regels, vanaf);
}

void JLinkProcess::gooiUitvoerWeg() {
    std::vector<wxString> weg;
    // Only one capped round is read per pipe, and the lines are dropped with the local vector;
    // unfinished lines stay in the streams.
    leesRegels(weg);
}

void JLinkProcess::loslaten() {
    if (groep != 0 && !afgelopen)
        wxKill(groep, wxSIGKILL, nullptr, wxKILL_CHILDREN);
    // groep is cleared so that neither the timer nor the destructor sends anything later; after
    // Detach the toolkit deletes this object when the end is reported.
    groep = 0;
    Detach();
}

void JLinkProcess::OnTerminate(int pid, int status) {
    // Both fields are set before the base call because that call may delete the object, after
    // which no member may be touched.
    afgelopen = true;
    procesId = 0;
    wxProcess::OnTerminate(pid, status); // may delete this object
}

DebugServerProcess::DebugServerProcess(wxEvtHandler* handler, int id, int niceness,
                                       const wxString& programma, const wxString& serienummer)
    : JLinkProcess(handler, id, niceness), programmaPad(programma), serienummer(serienummer) {
    // Default addresses: GDB on 2331, raw SWO on 2332 and formatted SWO on 2333, on localhost
    // only; zetAdressen can replace them before startServer.
    zetAdressen(true, 2331, 2332, 2333);
}

DebugServerProcess::~DebugServerProcess() = default;

void DebugServerProcess::zetAdressen(bool localhost, uint16_t poort, uint16_t rauwPoort,
                                     uint16_t formattedPoort) {
    localhostOnly = localhost;
    gdbPoort = poort;
    swoRauwPoort = rauwPoort;
    swoFormattedPoort = formattedPoort;
}

bool DebugServerProcess::startServer(const wxString& device, bool bigEndian, bool swd,
                                     bool initRegs, bool verify, bool singleRun, bool silent,
                                     uint16_t snelheid, uint32_t swoMasker) {
    // A server already started from this object is stopped first; when none runs, stop returns
    // false, which is ignored here.
    stop();
    opdrachten::GdbServerOpties o;
    o.programma = programmaPad;
    o.device = device;
    o.serienummer = serienummer;
    o.bigEndian = bigEndian;
    o.swd = swd;
    o.initRegs = initRegs;
    o.localhostOnly = localhostOnly;
    o.poort = gdbPoort;
    o.snelheid = snelheid;
    o.verify = verify;
    o.singleRun = singleRun;
    o.silent = silent;
    o.swoMasker = swoMasker;
    o.swoRauwPoort = swoRauwPoort;
    o.swoFormattedPoort = swoFormattedPoort;
    return start(opdrachten::gdbServer(o));
}

DebuggerProcess::DebuggerProcess(wxEvtHandler* handler, int id, int niceness,
                                 const wxString& frontend, const wxString& debugger)
    : JLinkProcess(handler, id, niceness), frontendPad(frontend), debuggerPad(debugger) {}

DebuggerProcess::~DebuggerProcess() = default;

bool DebuggerProcess::startDebugger(const wxString& script, const wxFileName& beeld) {
    return start(opdrachten::ddd(frontendPad, debuggerPad, script, beeld));
}

SWOViewerProcess::SWOViewerProcess(wxEvtHandler* handler, int id, int niceness,
                                   const wxString& programma)
    : JLinkProcess(handler, id, niceness), programmaPad(programma) {}

SWOViewerProcess::~SWOViewerProcess() = default;

bool SWOViewerProcess::startViewer(const wxString& device, uint32_t, uint32_t masker,
                                   int swoFrequentie) {
    stop();
    return start(opdrachten::swoViewer(programmaPad, device, masker, swoFrequentie));
}
