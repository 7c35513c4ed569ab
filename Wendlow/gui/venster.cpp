// Construction of the main window, its panels and layout, and its end.
#include "gui/venster.h"
#include "gui/ids.h"
#include "gui/panelen/debugPaneel.h"
#include "gui/panelen/flashPaneel.h"
#include "gui/panelen/rttPaneel.h"
#include "gui/panelen/geheugenPaneel.h"
#include "gui/panelen/watchPaneel.h"
#include "gui/panelen/swoPaneel.h"
#include "gui/panelen/targetPaneel.h"
#include "gui/panelen/uitvoerNotebook.h"
#include "gui/panelen/verbindingPaneel.h"
#include "gui/widgets/gtkInstellingen.h"
#include "gui/widgets/logDoel.h"
#include "gui/widgets/statusBalk.h"
#include "images/afbeeldingen.h"
#include "model/gereedschapZoeker.h"
#include "wxBasis/configuratie.h"
#include "wxBasis/desktopApp.h"

#include <functional>
#include <memory>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <vector>

namespace {
// The controls need more room than a small window gives them, so the panel
// scrolls; it must not jump sideways whenever a control takes the focus.
class HoofdPaneel : public wxScrolledWindow {
public:
    explicit HoofdPaneel(wxWindow* ouder) : wxScrolledWindow(ouder, wxID_ANY) {}

protected:
    bool ShouldScrollToChildOnFocus(wxWindow*) override { return false; }
};
} // namespace

JLinkVensterKlasse::JLinkVensterKlasse(wxWindow* parent, int id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE), taakGeduld(this),
      bezorger(*this), taken(melder, bezorger), omgeving{wendlowModel, taken, melder},
      gereedschapInstellingen(this, wendlowModel, melder),
      voorwaarden(wendlowModel, taken, [this] { return magOpslaan(); }),
      config(wxConfigBase::Get()) {
    zonderAnimaties();
    // A tool location never stored is taken from this machine.
    const instellingen::Standaarden stand =
        instellingen::gevondenGereedschap(wxGetenv("PATH"), wxGetHomeDir());
    // A damaged file is kept beside the one the first save writes.
    if (wendlowModel.laad(*config, stand) > 0)
        if (wxBasis::Configuratie* c = wxBasis::alsConfiguratie(config))
            c->zetFouten();

    maakToolbar();
    hoofdPaneel = new HoofdPaneel(this);
    maakMenus();
    statusBalk = new StatusBalk(this);
    SetStatusBar(statusBalk);
    melder.zetStatusDoel([this](const wxString& t) { statusBalk->SetStatusText(t, 0); });
    maakPanelen();
    koppelMenus();

    wxIcon icoon;
    icoon.CopyFromBitmap(logoBeeld());
    SetIcon(icoon);
    SetTitle(_("Wendlow ARM"));
    const int breedte[] = {-1};
    statusBalk->SetStatusWidths(1, breedte);
    statusBalk->SetStatusText(_("Welcome to the J-Link programming tool"), 0);

    panelen.uitvoer->startLog();
    printGoed(_("Wendlow ARM tool."));
    wxLogMessage("%s", _("Built on wxWidgets by the Embedded Systems Engineering group."));
    wxLogMessage(
        "%s", _("Probe access through the J-Link library; images through the GNU Arm toolchain."));
    StartLog::speelAf();
    const LogBestand& logBestand = panelen.uitvoer->logDoel()->logBestand();
    if (!logBestand.reden().empty())
        printWaarschuwing(wxString::Format(_("The log file %s could not be opened (%s); this "
                                             "session is not logged to a file."),
                                           logBestand.pad(), logBestand.reden()));
    if (!magOpslaan())
        printWaarschuwing(_("Another Wendlow is running: this window will not save its settings."));

    gereedschapInstellingen.controleerGereedschap();

    if (wxMenuItem* plaatshouder = menuBalk->FindItem(ID_RECENT_PLAATSHOUDER)) {
        wxMenu* submenu = plaatshouder->GetMenu();
        submenu->Destroy(plaatshouder);
        panelen.flash->bestandGeschiedenis().UseMenu(submenu);
    }
    panelen.flash->bestandGeschiedenis().UseMenu(recentToolMenu);
    panelen.flash->bestandGeschiedenis().Load(*config); // fills the menus it uses

    printGoed(
        _("(Mac OSX/Linux) Please be advised that in order to start SWOViewer properly, "
          "connect to the target in SWD mode first, otherwise the SWO viewer will not work."));

    toonVinkjes();
    wendlowModel.luister([this](Model::Wijziging w) {
        if (w == Model::Wijziging::Gereedschap || w == Model::Wijziging::Instellingen)
            toonVinkjes();
        else if (w == Model::Wijziging::Verbinding)
            toonWaaromNietStoppen();
    });
    TaakLuisteraar luisteraar;
    luisteraar.veranderd = [this] { taakVeranderd(); };
    taken.luister(std::move(luisteraar));
    Bind(wxEVT_SHOW, &JLinkVensterKlasse::eersteKeerZichtbaar, this);
    Bind(wxEVT_CLOSE_WINDOW, &JLinkVensterKlasse::sluitVensterHandler, this);
    // The job a close waits for did not end in time: the window goes without it.
    taakGeduld.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (!taken.bezig())
            return;
        wachtteAl = true;
        Close(true);
    });
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        if (!voorwaarden.pas(e))
            e.Skip();
    });
    // A shortcut whose menu item cannot act now would do nothing at all:
    // it says why instead.
    Bind(wxEVT_CHAR_HOOK, &JLinkVensterKlasse::sneltoetsHandler, this);
}

void JLinkVensterKlasse::sneltoetsHandler(wxKeyEvent& event) {
    event.Skip();
    const int vlaggen = (event.ControlDown() ? wxACCEL_CTRL : 0) |
                        (event.ShiftDown() ? wxACCEL_SHIFT : 0) | (event.AltDown() ? wxACCEL_ALT : 0);
    if (!(vlaggen & (wxACCEL_CTRL | wxACCEL_ALT)))
        return; // typing, not a shortcut
    const int toets = wxToupper(event.GetKeyCode());
    std::function<wxMenuItem*(wxMenu*)> zoekIn = [&](wxMenu* menu) -> wxMenuItem* {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->GetSubMenu()) {
                if (wxMenuItem* gevonden = zoekIn(item->GetSubMenu()))
                    return gevonden;
                continue;
            }
            const std::unique_ptr<wxAcceleratorEntry> sneltoets(item->GetAccel());
            if (sneltoets && sneltoets->GetFlags() == vlaggen &&
                wxToupper(sneltoets->GetKeyCode()) == toets)
                return item;
        }
        return nullptr;
    };
    for (size_t i = 0; i < menuBalk->GetMenuCount(); ++i) {
        wxMenuItem* item = zoekIn(menuBalk->GetMenu(i));
        if (!item)
            continue;
        const wxString waarom = voorwaarden.waaromNiet(item->GetId());
        if (waarom.empty())
            return;
        const std::unique_ptr<wxAcceleratorEntry> sneltoets(item->GetAccel());
        const wxString wat =
            wxString::Format(_("%s (%s) cannot be done now: %s"), item->GetItemLabelText(),
                             sneltoets ? sneltoets->ToString() : wxString(), waarom);
        melder.waarschuwing(wat);
        statusBalk->SetStatusText(wat, 0);
        event.Skip(false);
        return;
    }
}

void JLinkVensterKlasse::maakPanelen() {
    wxWindow* p = hoofdPaneel;
    const int rand = 2;
    auto groep = [p](const wxString& label, int richting) {
        return new wxStaticBoxSizer(new wxStaticBox(p, wxID_ANY, label), richting);
    };
    panelen.verbinding = new VerbindingPaneel(p, omgeving);
    panelen.target = new TargetPaneel(p, omgeving);
    panelen.uitvoer = new UitvoerNotebook(p, wendlowModel, melder);
    panelen.flash = new FlashPaneel(p, omgeving);
    panelen.debug = new DebugPaneel(p, omgeving, pomp, panelen.uitvoer->swoPaginas());
    panelen.swo = new SwoPaneel(p, omgeving, pomp, panelen.uitvoer->swoPaginas());
    panelen.rtt = new RttPaneel(panelen.uitvoer, omgeving);
    panelen.uitvoer->AddPage(panelen.rtt, _("RTT"));
    panelen.watch = new WatchPaneel(panelen.uitvoer, omgeving);
    panelen.uitvoer->AddPage(panelen.watch, _("Watch"));
    panelen.geheugen = new GeheugenPaneel(panelen.uitvoer, omgeving);
    panelen.uitvoer->AddPage(panelen.geheugen, _("Memory"));
    auto* stopKnop = new wxButton(p, wxID_EXIT);
    stopKnop->SetToolTip(_("Quit the program"));

    auto* uitvoer = groep(_("Logging output"), wxVERTICAL);
    uitvoer->Add(panelen.uitvoer, 1, wxEXPAND);
    auto* links = new wxBoxSizer(wxVERTICAL);
    links->Add(panelen.verbinding, 0, wxALL | wxEXPAND, rand);
    links->Add(panelen.target, 0, wxALL | wxEXPAND, rand);
    links->Add(uitvoer, 1, wxALL | wxEXPAND, rand);

    auto* debug = groep(_("Debug operations"), wxVERTICAL);
    auto* debugRij = new wxBoxSizer(wxHORIZONTAL);
    debugRij->Add(panelen.debug, 1, wxEXPAND);
    debugRij->Add(panelen.swo, 1, wxEXPAND);
    debug->Add(debugRij, 1, wxEXPAND);
    auto* rechts = new wxBoxSizer(wxVERTICAL);
    rechts->Add(panelen.flash, 0, wxALL | wxEXPAND, rand);
    rechts->Add(debug, 1, wxALL | wxEXPAND, rand);

    auto* bovenRij = new wxBoxSizer(wxHORIZONTAL);
    bovenRij->Add(links, 1, wxEXPAND);
    bovenRij->Add(rechts, 0, wxEXPAND);
    auto* paneelSizer = new wxBoxSizer(wxVERTICAL);
    paneelSizer->Add(bovenRij, 1, wxEXPAND);
    paneelSizer->Add(stopKnop, 0, wxALL | wxEXPAND, rand);
    hoofdPaneel->SetSizer(paneelSizer);
    // The whole layout needs more room than a small first window gives it:
    // scroll rather than crush the controls.
    hoofdPaneel->SetScrollRate(10, 10);
    hoofdPaneel->SetVirtualSize(paneelSizer->GetMinSize());
    // Its own minimum is small: else the toolkit keeps the window as large as
    // the whole layout, wider than a small screen, and nothing scrolls.
    hoofdPaneel->SetMinSize(wxSize(320, 240));
    vasteSchuifbalken(hoofdPaneel);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(hoofdPaneel, 1, wxEXPAND);
    SetSizer(frameSizer);
    frameSizer->Fit(this);
    Layout();
    FindWindow(ID_VERBIND)->SetFocus();
}

wxSize JLinkVensterKlasse::DoGetBestSize() const {
    if (!hoofdPaneel || !hoofdPaneel->GetSizer())
        return wxFrame::DoGetBestSize();
    return ClientToWindowSize(hoofdPaneel->GetSizer()->GetMinSize());
}

void JLinkVensterKlasse::eersteKeerZichtbaar(wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown() || alZichtbaar)
        return;
    alZichtbaar = true;
    CallAfter([this] {
        wxTextCtrl* log = panelen.uitvoer->logPaneel();
        if (log->IsFrozen())
            log->Thaw();
        FindWindow(ID_VERBIND)->SetFocus();
        hoofdPaneel->Scroll(0, 0);
    });
}

void JLinkVensterKlasse::toonVinkjes() {
    const Model::Bekend& bekend = wendlowModel.bekend();
    menuBalk->Check(ID_SEGGER_DIR, bekend.segger);
    menuBalk->Check(ID_ARM_DIR, bekend.arm);
    menuBalk->Check(ID_DDD_PAD, bekend.ddd);
    menuBalk->Check(ID_VERIFIEER_NA_SCHRIJVEN, wendlowModel.waarden().VerifyNaSchrijven);
}

// Quit stays disabled while a probe is connected; it says why.
void JLinkVensterKlasse::toonWaaromNietStoppen() {
    const wxString waarom = wendlowModel.verbonden() ? _("Disconnect first") : wxString();
    if (wxWindow* stop = FindWindow(wxID_EXIT))
        stop->SetToolTip(waarom.empty() ? _("Quit the program") : waarom);
    menuBalk->SetHelpString(wxID_EXIT, waarom);
}

void JLinkVensterKlasse::taakVeranderd() {
    if (taken.bezig() && taakKnop.knop == 0) {
        taakKnop.knop = Voorwaarden::knopVoor(taken.actie());
        if (wxWindow* w = taakKnop.knop ? FindWindow(taakKnop.knop) : nullptr) {
            taakKnop.label = w->GetLabel();
            w->SetLabel(_("Cancel"));
        }
    } else if (!taken.bezig()) {
        if (wxWindow* w = taakKnop.knop ? FindWindow(taakKnop.knop) : nullptr)
            w->SetLabel(taakKnop.label);
        taakKnop = {};
        // A close that waited for the job goes on now.
        if (taken.sluitend())
            CallAfter([this] { Close(false); });
    }
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

// ------------------------------------------------------------------ logging

void JLinkVensterKlasse::printGoed(const wxString& tekst) const {
    const_cast<VensterMelder&>(melder).goed(tekst);
}

void JLinkVensterKlasse::printWaarschuwing(const wxString& tekst) const {
    const_cast<VensterMelder&>(melder).waarschuwing(tekst);
}

void JLinkVensterKlasse::printFout(const wxString& tekst) const {
    const_cast<VensterMelder&>(melder).fout(tekst);
}

void JLinkVensterKlasse::toonLog() {
    panelen.uitvoer->toonLog();
}

// ------------------------------------------------------------------ closing

// Quitting is the last chance to keep a typed device name.
void JLinkVensterKlasse::eindeHandler(wxCommandEvent&) {
    const wxString tekst = wendlowModel.getypt().target;
    if (!tekst.Strip(wxString::both).empty() && !wendlowModel.targetBekend()) {
        const int antwoord = wxMessageBox(
            _("You entered a device name (") + tekst +
                _(") that wasn't added to your settings with the \"Add\" button.\nWould you like "
                  "to add it now?"),
            _("Confirm storing ") + tekst, wxYES_NO, this);
        if (antwoord == wxYES) {
            DeviceConfig nieuw = wendlowModel.huidigeTarget();
            nieuw.DebugTarget = tekst;
            wendlowModel.voegTargetToe(nieuw);
        }
    }
    Close(false);
}

// Every way of closing comes here. A running job is asked to stop and the
// window closes once it has (a close that cannot wait goes on at once);
// then the probe session is closed and the worker joined, while the window
// can still say that saving the settings failed.
void JLinkVensterKlasse::sluitVensterHandler(wxCloseEvent& event) {
    if (taken.bezig() && event.CanVeto() && !taakGeduld.IsRunning()) {
        // Said at once: the window goes only when the job has stopped.
        wxString naam = taken.naam();
        if (!naam.empty())
            naam[0] = wxTolower(naam[0]);
        statusBalk->SetStatusText(wxString::Format(_("Closing after %s has finished..."), naam));
        taken.begintTeSluiten();
        // A probe that does not answer cannot keep the window open.
        taakGeduld.StartOnce(static_cast<int>(TaakBeheer::standaardGrens.count()));
        event.Veto();
        return;
    }
    if (taken.bezig() && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
    taakGeduld.Stop();
    // Whatever still runs had its time while the close waited for it.
    taken.sluit(wachtteAl ? std::chrono::milliseconds(0) : TaakBeheer::standaardGrens);
    zetInstellingenInConfig();
    if (config->Flush())
        return;
    wxMessageBox(wxString::Format(_("The settings could not be saved:\n%s\n\nThe settings file "
                                    "was kept as it was."),
                                  wxBasis::opslagFout(config)),
                 _("Settings not saved"), wxOK | wxICON_ERROR, this);
}

JLinkVensterKlasse::~JLinkVensterKlasse() {
    auto* app = dynamic_cast<DesktopApp*>(wxTheApp);
    if (app && app->GetTopWindow() == this)
        app->bewaarHoofdVensterGrootte();
    taken.sluit();
    // Written to the file by the application's end, which tells a failure
    // on standard error.
    zetInstellingenInConfig();
    // The panels go now, while the model, the controller and the timer they
    // use are still there; their lines must not reach the log pane.
    panelen.uitvoer->stopLog();
    delete hoofdPaneel;
}

// ----------------------------------------------------------------- settings

namespace {
// The history writes the names it holds; records past them (a "file4" after
// an empty "file3" in a hand-edited file) would come back at the next start.
void vergeetBestandRecords(wxConfigBase& config) {
    std::vector<wxString> weg;
    wxString naam;
    long index = 0;
    for (bool meer = config.GetFirstEntry(naam, index); meer;
         meer = config.GetNextEntry(naam, index))
        if (naam.StartsWith("file") && naam.Mid(4).IsNumber())
            weg.push_back(naam);
    for (const wxString& n : weg)
        config.DeleteEntry(n, false);
}
} // namespace

void JLinkVensterKlasse::zetInstellingenInConfig() {
    wendlowModel.slaOp(*config);
    vergeetBestandRecords(*config);
    panelen.flash->bestandGeschiedenis().Save(*config);
}

// Success is only told once the file is really on disk.
bool JLinkVensterKlasse::slaOpConfig() {
    zetInstellingenInConfig();
    if (config->Flush()) {
        printGoed(_("Wendlow configuration stored to disk successfully."));
        return true;
    }
    printFout(wxString::Format(_("The settings could not be saved (%s); the settings file was "
                                 "kept as it was."),
                               wxBasis::opslagFout(config)));
    return false;
}

void JLinkVensterKlasse::slaOpConfigHandler(wxCommandEvent&) {
    slaOpConfig();
}

// Another instance owns the settings file.
bool JLinkVensterKlasse::magOpslaan() const {
    const wxBasis::Configuratie* c = wxBasis::alsConfiguratie(config);
    return !c || !c->isAlleenLezen();
}
