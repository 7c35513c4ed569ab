#pragma once
#include <vector>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include "wxBasis/desktopApp.h"

class WendlowKlasse : public DesktopApp {
public:
    WendlowKlasse();
    bool OnInit() override;
    // Whatever the tools left running goes with the program.
    int OnExit() override;

private:
    // SIGTERM, SIGINT and SIGHUP close the window as the window manager
    // would, so settings are saved and no tool outlives the program. The
    // signal handler only sets a flag; this timer acts on it, and only from
    // the outermost event loop: open modal dialogs are ended first, and a
    // nested loop (a synchronous child) is waited for, so no handler finds
    // its window gone when its dialog returns.
    void bewaakSignalen(wxTimerEvent& event);
    wxTimer signaalTimer;

    // The modal dialogs open right now, innermost last.
    class ModaleDialogen : public wxModalDialogHook {
    public:
        std::vector<wxDialog*> open;

    protected:
        int Enter(wxDialog* dialoog) override;
        void Exit(wxDialog* dialoog) override;
    };
    ModaleDialogen modaal;
    void beeindigModaleDialogen();

    // Another instance runs: asks whether to go on without saving settings.
    bool tweedeInstantieToegestaan();
};

wxDECLARE_APP(WendlowKlasse);
