#pragma once
#include <wx/timer.h>

#include "wxBasis/desktopApp.h"

class WendlowKlasse : public DesktopApp {
public:
    WendlowKlasse();
    bool OnInit() override;

private:
    // SIGTERM, SIGINT and SIGHUP close the window as the window manager
    // would, so settings are saved and no tool outlives the program. The
    // signal handler only sets a flag; this timer acts on it.
    void bewaakSignalen(wxTimerEvent& event);
    wxTimer signaalTimer;
};

wxDECLARE_APP(WendlowKlasse);
