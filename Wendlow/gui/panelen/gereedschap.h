#pragma once
// What the window does with its external tools (the GDB server, DDD, the
// SWO viewer): one polling timer that copies their output, and per tool
// its process behind a toggle button, its stop and its end.
#include <functional>
#include <memory>
#include <vector>
#include <wx/event.h>
#include <wx/timer.h>

#include "model/model.h"

class JLinkProcess;
class Melder;
class wxProcessEvent;
class wxToggleButton;

// The 500 ms timer that copies the tools' output into the panes while a
// tool runs; the panes also take it at idle time. Any tool that is stopped
// or ends stops it; the others' output keeps arriving at idle time.
class ProcesPomp : public wxEvtHandler {
public:
    ProcesPomp();
    ~ProcesPomp() override;
    // A pump for as long as its Aansluiting lives (a panel's, which goes
    // with the panel).
    class Aansluiting {
    public:
        Aansluiting(ProcesPomp& pomp, int nummer) : pomp(pomp), nummer(nummer) {}
        ~Aansluiting() { pomp.vergeet(nummer); }
        Aansluiting(const Aansluiting&) = delete;
        Aansluiting& operator=(const Aansluiting&) = delete;

    private:
        ProcesPomp& pomp;
        int nummer;
    };
    [[nodiscard]] std::unique_ptr<Aansluiting> voegToe(std::function<void()> pomp);
    size_t aantal() const { return pompen.size(); }
    void start() { extProcessTimer.Start(500); }
    void stop() { extProcessTimer.Stop(); }
    bool loopt() const { return extProcessTimer.IsRunning(); }
    void extProcessTimerPollingEventHandler(wxTimerEvent& event);

private:
    void vergeet(int nummer);

    wxTimer extProcessTimer;
    std::vector<std::pair<int, std::function<void()>>> pompen;
    int volgende = 1;
};

class Gereedschap {
public:
    struct Teksten {
        wxString startLabel; // of the released toggle after a stop or end
        wxString stopStatus; // the status bar's text then
        wxString stopRegel;  // and the log line
    };
    Gereedschap(wxToggleButton* knop, Melder& melder, Model& model, bool Model::Lopend::*vlag,
                ProcesPomp& pomp, Teksten bijStop, Teksten bijEinde);
    // The window goes: the tool and its children are killed.
    ~Gereedschap();

    JLinkProcess* proces() const { return lopend; }
    bool loopt() const { return lopend != nullptr; }
    // After a start: the toggle pressed with its new label, the line and
    // status; or, when the process did not start, released with the error.
    void gestart(JLinkProcess* proces, bool gelukt, const wxString& stopLabel,
                 const wxString& status, const wxString& regel, const wxString& fout,
                 const wxString& mislukLabel);
    // SIGTERM (SIGKILL after a while); the end-of-process event follows.
    void stop();
    // The end-of-process event; `toon` gets what the tool wrote last.
    void beeindigd(wxProcessEvent& event,
                   const std::function<void(const std::vector<wxString>&)>& toon);

private:
    void gereedschapGestopt(const Teksten& teksten);

    wxToggleButton* knop;
    Melder& melder;
    Model& model;
    bool Model::Lopend::*vlag;
    ProcesPomp& pomp;
    Teksten bijStop, bijEinde;
    JLinkProcess* lopend = nullptr;
    // Stopped launchers wait here for their end-of-process event.
    std::vector<JLinkProcess*> gestopteProcessen;
};
