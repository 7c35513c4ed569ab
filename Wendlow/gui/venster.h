#pragma once
// The one main window: menus, toolbar, status bar, and the panels it owns,
// each with its own controls. What the program knows lives in the model,
// probe work goes through the job controller; the window ties them to the
// panels, decides what may be used when, and closes it all in order.
#include <wx/frame.h>
#include <wx/timer.h>

#include "gui/gereedschapInstellingen.h"
#include "gui/omgeving.h"
#include "gui/panelen/gereedschap.h"
#include "gui/vensterMelder.h"
#include "gui/voorwaarden.h"
#include "jobs/taakBeheer.h"
#include "model/model.h"

class wxConfigBase;
class wxMenu;
class wxMenuBar;
class wxScrolledWindow;
class wxStatusBar;
class DebugPaneel;
class RttPaneel;
class WatchPaneel;
class GeheugenPaneel;
class FlashPaneel;
class SwoPaneel;
class TargetPaneel;
class UitvoerNotebook;
class VerbindingPaneel;

class JLinkVensterKlasse : public wxFrame {
public:
    JLinkVensterKlasse(wxWindow* parent, int id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_FRAME_STYLE);
    ~JLinkVensterKlasse() override;

    // Reporting (dark green, orange, red time-stamped lines in the log pane).
    void printGoed(const wxString& tekst) const;
    void printWaarschuwing(const wxString& tekst) const;
    void printFout(const wxString& tekst) const;
    // Shows the log lines that wait for the pane's next insert at once.
    void toonLog();

    // True while a probe job runs, until its last line and its result are shown.
    bool bezig() const { return taken.bezig(); }
    Model& model() { return wendlowModel; }
    GereedschapInstellingen& instellingenMenu() { return gereedschapInstellingen; }

protected:
    // What the controls need, all of them shown: the first window's size.
    wxSize DoGetBestSize() const override;

private:
    static const char* const* const logo; // for the About box
    void maakMenus();
    void maakToolbar();
    void maakPanelen();
    void koppelMenus();
    // Once the window is on screen: show the log from its start and the top
    // of the controls, with the focus on "Connect".
    void eersteKeerZichtbaar(wxShowEvent& event);
    // The control that started a job reads "Cancel" while it runs.
    void taakVeranderd();
    void toonVinkjes();
    void toonWaaromNietStoppen();

    void eindeHandler(wxCommandEvent& event);
    void sneltoetsHandler(wxKeyEvent& event);
    void sluitVensterHandler(wxCloseEvent& event);
    void overHandler(wxCommandEvent& event);
    void slaOpConfigHandler(wxCommandEvent& event);
    bool magOpslaan() const;
    // Stores the settings and writes the file; false (with an error line)
    // when the file could not be written.
    bool slaOpConfig();
    void zetInstellingenInConfig(); // the values only, no file written

    // How long a close waits for the running job before it goes without it.
    wxTimer taakGeduld;
    bool wachtteAl = false;
    Model wendlowModel;
    VensterMelder melder;
    EvtBezorger bezorger;
    ProcesPomp pomp;
    TaakBeheer taken;
    Omgeving omgeving;
    GereedschapInstellingen gereedschapInstellingen;
    Voorwaarden voorwaarden;
    wxConfigBase* config;

    wxScrolledWindow* hoofdPaneel = nullptr;
    struct Panelen {
        VerbindingPaneel* verbinding = nullptr;
        TargetPaneel* target = nullptr;
        FlashPaneel* flash = nullptr;
        DebugPaneel* debug = nullptr;
        SwoPaneel* swo = nullptr;
        UitvoerNotebook* uitvoer = nullptr;
        RttPaneel* rtt = nullptr;           // a page of the output notebook
        WatchPaneel* watch = nullptr;       // a page of the output notebook
        GeheugenPaneel* geheugen = nullptr; // a page of the output notebook
    } panelen;
    wxMenuBar* menuBalk = nullptr;
    wxStatusBar* statusBalk = nullptr;
    wxMenu* recentToolMenu = nullptr;
    bool alZichtbaar = false;
    struct {
        int knop = 0;
        wxString label; // of the control, while it reads "Cancel"
    } taakKnop;
};
