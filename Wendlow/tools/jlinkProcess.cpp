/*
 * Runs external J-Link tools as asynchronous child processes, each leading its own process group
 * and wrapped with nice and a parent-death wrapper. Their redirected stdout and stderr are read
 * without blocking, through one decoder per stream, into a text control, a string, or both. stop
 * sends SIGTERM and arms a one-shot timer that sends SIGKILL to the group unless OnTerminate has
 * marked it ended first. The destructor and loslaten kill a group that is still running, and the
 * subclasses build the command lines for the GDB server, the debugger front end and the SWO
 * viewer.
 */
#include "tools/jlinkProcess.h"

#include <signal.h>
#include <wx/stream.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {
// Appends what a pipe holds, a line at a time, without ever blocking.
bool kopieer(wxInputStream* stroom, wxTextCtrl* venster, Utf8Stroom& decoder, wxString* kopie) {
    // Returns false when there is no stream or nothing is waiting, so callers can tell whether any
    // output arrived.
    if (!stroom || !stroom->CanRead())
        return false;
    char buffer[4096];
    while (stroom->CanRead()) {
        stroom->Read(buffer, sizeof buffer);
        const size_t n = stroom->LastRead();
        if (n == 0)
            break;
        size_t begin = 0;
        for (size_t i = 0; i < n; ++i) {
            // Each piece up to and including a line feed, and the rest at the end of the buffer,
            // goes through the decoder. Example: with n=10 and a line feed at index 3, the pieces
            // are bytes 0..3 and 4..9.
            if (buffer[i] == '\n' || i + 1 == n) {
                const wxString regel = decoder.voegToe(buffer + begin, i + 1 - begin);
                if (venster && !regel.empty())
                    venster->AppendText(regel);
                if (kopie)
                    *kopie += regel;
                begin = i + 1;
            }
        }
    }
    return true;
}
} // namespace

JLinkProcess::JLinkProcess(wxEvtHandler* handler, int id, int niceness)
    : wxProcess(handler, id), niceness(niceness), killTimer(this) {
    // The pipes must exist before the command is started.
    Redirect();
    // The timer acts only when a group is still set and OnTerminate has not run; it kills the
    // tool's children as well.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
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

// The command is wrapped with nice and then with the parent-death wrapper. Group leadership makes
// the group id equal the pid, so kills with wxKILL_CHILDREN reach the tool's children. A pid of
// zero means the launch failed and gives false.
bool JLinkProcess::start(const opdrachten::Argumenten& opdracht) {
    const opdrachten::Argumenten volledig =
        opdrachten::metOuderDood(opdrachten::metNice(niceness, opdracht));
    wxLogDebug("process commando = %s", opdrachten::toon(volledig));
    procesId = static_cast<int>(
        opdrachten::voerUit(volledig, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, this));
    groep = procesId;
    return procesId != 0;
}

bool JLinkProcess::stop() {
    if (procesId == 0)
        return false;
    wxKillError fout = wxKILL_OK;
    const int uitkomst = wxKill(procesId, wxSIGTERM, &fout, wxKILL_CHILDREN);
    wxLogDebug("kill ret=%d, error=%d", uitkomst, static_cast<int>(fout));
    // A delivered SIGTERM clears procesId but keeps groep, so the timer can still kill the group
    // if the tool ignores the signal.
    if (uitkomst == 0) {
        procesId = 0;
        // A tool that ignores SIGTERM is not left running.
        killTimer.StartOnce(killWachttijdMs);
        return true;
    }
    // When SIGTERM could not be sent, SIGKILL follows at once and procesId is kept.
    wxLogDebug("(JLinkProcess : SIGTERM had no effect, trying SIGKILL");
    wxKill(procesId, wxSIGKILL, nullptr, wxKILL_CHILDREN);
    return false;
}

bool JLinkProcess::printStdOut(wxTextCtrl* venster, wxString* kopie) const {
    return kopieer(GetInputStream(), venster, uitDecoder, kopie);
}

bool JLinkProcess::printStdErr(wxTextCtrl* venster, wxString* kopie) const {
    return kopieer(GetErrorStream(), venster, foutDecoder, kopie);
}

// Reads and drops both pipes without showing them, so a child is not left blocked writing to a
// full pipe.
void JLinkProcess::gooiUitvoerWeg() {
    printStdOut(nullptr);
    printStdErr(nullptr);
}

// Kills a group that is still running and zeroes groep, so the timer and the destructor do nothing
// afterwards; after Detach the toolkit deletes the object when the process ends, with no
// notification.
void JLinkProcess::loslaten() {
    if (groep != 0 && !afgelopen)
        wxKill(groep, wxSIGKILL, nullptr, wxKILL_CHILDREN);
    groep = 0;
    Detach();
}

// Both flags are set before the base call because that call may delete this object.
void JLinkProcess::OnTerminate(int pid, int status) {
    afgelopen = true;
    procesId = 0;
    wxProcess::OnTerminate(pid, status); // may delete this object
}

DebugServerProcess::DebugServerProcess(wxEvtHandler* handler, int id, int niceness,
                                       const wxString& programma, const wxString& serienummer)
    : JLinkProcess(handler, id, niceness), programmaPad(programma), serienummer(serienummer) {
    // By default the server listens on localhost only, with GDB on 2331, raw SWO on 2332 and
    // formatted SWO on 2333.
    zetAdressen(true, 2331, 2332, 2333);
}

DebugServerProcess::~DebugServerProcess() = default;

void DebugServerProcess::zetAdressen(bool localhost, uint16_t gdbPoort, uint16_t rauwPoort,
                                     uint16_t formattedPoort) {
    localhostOnly = localhost;
    serverAdres.Hostname("localhost");
    serverAdres.Service(gdbPoort);
    swoRauwPoort = rauwPoort;
    swoFormattedPoort = formattedPoort;
}

bool DebugServerProcess::startServer(const wxString& device, bool bigEndian, bool swd,
                                     bool initRegs, bool verify, bool singleRun, bool silent,
                                     uint16_t snelheid, uint32_t swoMasker) {
    // Any earlier server is stopped before a new one starts; with none running, stop simply
    // returns false.
    stop();
    opdrachten::GdbServerOpties o;
    o.programma = programmaPad;
    o.device = device;
    o.serienummer = serienummer;
    o.bigEndian = bigEndian;
    o.swd = swd;
    o.initRegs = initRegs;
    o.localhostOnly = localhostOnly;
    o.poort = serverAdres.Service();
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
    // Stops any running viewer, then launches it with the device, channel mask and SWO frequency.
    stop();
    return start(opdrachten::swoViewer(programmaPad, device, masker, swoFrequentie));
}
