#pragma once
// A child process run under nice, in a process group of its own so that a
// stop or kill reaches the children it starts too. Its output is copied
// into a text pane when the window polls.
#include <cstdint>
#include <vector>
#include <wx/process.h>
#include <wx/timer.h>

#include "tools/opdrachten.h"
#include "stroom/regelStroom.h"

class JLinkProcess : public wxProcess {
public:
    JLinkProcess(wxEvtHandler* handler, int id, int niceness);
    ~JLinkProcess() override;

    // Starts the argument vector under nice; true when the child has a process id.
    bool start(const opdrachten::Argumenten& opdracht);
    // SIGTERM to the group, and SIGKILL when the child has not ended
    // killWachttijdMs later; when SIGTERM cannot be delivered SIGKILL follows
    // at once and the result is false.
    bool stop();
    static constexpr int killWachttijdMs = 3000;
    // The whole lines the child wrote since the last call, standard output
    // and error alike. At most `perPijp` bytes are read from each pipe per
    // call: a child that floods cannot hold the window, it waits on its
    // full pipe instead, and nothing is lost. True when anything was read.
    bool leesRegels(std::vector<wxString>& regels, size_t perPijp = 64 * 1024);
    // At the end: what is left in the pipes, unfinished lines included.
    void leesRest(std::vector<wxString>& regels);
    // Reads and drops what the child wrote, so it never blocks on a full pipe.
    void gooiUitvoerWeg();
    // The window goes: kill the child and its children, and leave this object
    // to the toolkit, which disposes of it when the child's end is reported.
    void loslaten();

    long geefGroep() const { return groep; }
    // The tool's own name (not nice's), when it was started, and the last
    // non-empty line it wrote.
    const wxString& naam() const { return programmaNaam; }
    wxLongLong gestartOm() const { return startTijd; }
    const wxString& laatsteRegel() const { return laatste; }
    bool beeindigd() const { return afgelopen; }

    void OnTerminate(int pid, int status) override;

protected:
    int niceness;
    int procesId = 0;

private:
    long groep = 0; // the child's pid, kept after a stop for the final kill
    bool afgelopen = false;
    wxTimer killTimer;
    RegelStroom uitRegels, foutRegels;
    wxString programmaNaam;
    wxLongLong startTijd = 0;
    wxString laatste;
    void onthoudLaatste(const std::vector<wxString>& regels, size_t vanaf);
};

class DebugServerProcess : public JLinkProcess {
public:
    DebugServerProcess(wxEvtHandler* handler, int id, int niceness, const wxString& programma,
                       const wxString& serienummer);
    ~DebugServerProcess() override;

    void zetAdressen(bool localhostOnly, uint16_t gdbPoort, uint16_t rauwPoort,
                     uint16_t formattedPoort);
    bool startServer(const wxString& device, bool bigEndian, bool swd, bool initRegs, bool verify,
                     bool singleRun, bool silent, uint16_t snelheid, uint32_t swoMasker);
    bool stopServer() { return stop(); }

private:
    wxString programmaPad;
    wxString serienummer;
    bool localhostOnly = true;
    uint16_t gdbPoort = 2331;
    uint16_t swoRauwPoort = 0;
    uint16_t swoFormattedPoort = 0;
};

class DebuggerProcess : public JLinkProcess {
public:
    DebuggerProcess(wxEvtHandler* handler, int id, int niceness, const wxString& frontend,
                    const wxString& debugger);
    ~DebuggerProcess() override;

    bool startDebugger(const wxString& script, const wxFileName& beeld);
    bool stopDebugger() { return stop(); }

private:
    wxString frontendPad;
    wxString debuggerPad;
};

class SWOViewerProcess : public JLinkProcess {
public:
    SWOViewerProcess(wxEvtHandler* handler, int id, int niceness, const wxString& programma);
    ~SWOViewerProcess() override;

    bool startViewer(const wxString& device, uint32_t cpuFrequentie, uint32_t masker,
                     int swoFrequentie);
    bool stopViewer() { return stop(); }

private:
    wxString programmaPad;
};
