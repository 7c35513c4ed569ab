// Process entry and the application object.
#include "app/wendlow.h"
#include "gui/widgets/logDoel.h"
#include "gui/venster.h"
#include "jobs/taakBeheer.h"
#include "tools/nazaten.h"
#include "wxBasis/configuratie.h"

#include <algorithm>
#include <csignal>
#include <dlfcn.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/socket.h>

namespace {
volatile std::sig_atomic_t signaalOntvangen = 0;
void opSignaal(int) {
    signaalOntvangen = 1;
}

// A GTK message box is no toolkit dialog: it runs its own loop inside GTK
// and is answered through GTK. The function is looked up in the process,
// which the toolkit has linked to GTK already.
void beantwoordGtkDialoog(void* dialoog) {
    using Antwoord = void (*)(void*, int);
    static const auto gtkDialogResponse =
        reinterpret_cast<Antwoord>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    const int gtkResponseCancel = -6;
    if (gtkDialogResponse && dialoog)
        gtkDialogResponse(dialoog, gtkResponseCancel);
}
} // namespace

WendlowKlasse::WendlowKlasse() : DesktopApp("Wendlow"), signaalTimer(this) {}

int WendlowKlasse::ModaleDialogen::Enter(wxDialog* dialoog) {
    open.push_back(dialoog);
    return wxID_NONE;
}

void WendlowKlasse::ModaleDialogen::Exit(wxDialog* dialoog) {
    open.erase(std::remove(open.begin(), open.end(), dialoog), open.end());
}

bool WendlowKlasse::tweedeInstantieToegestaan() {
    const long andere = andereInstantie();
    if (andere == 0)
        return true;
    const int antwoord = wxMessageBox(
        wxString::Format(_("Wendlow is already running (process %ld). Start a second window "
                           "anyway? It will not save settings."),
                         andere),
        "Wendlow", wxYES_NO | wxICON_QUESTION);
    // Either way this instance must not write over the other's settings.
    if (wxBasis::Configuratie* c = wxBasis::alsConfiguratie(config))
        c->zetAlleenLezen();
    return antwoord == wxYES;
}

bool WendlowKlasse::OnInit() {
    // The toolkit drops the log target during its own start-up; records
    // logged before the window exists must not pop up a modal box.
    StartLog::installeer();
    // SA_RESTART: a blocking call (a probe transfer, a read) is not cut
    // short by the signal; the timer below acts on it.
    struct sigaction actie {};
    actie.sa_handler = opSignaal;
    actie.sa_flags = SA_RESTART;
    for (int signaal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signaal, &actie, nullptr);
    modaal.Register();
    // What the tools start stays ours, to end at Quit.
    nazaten::wordReaper();
    Bind(wxEVT_TIMER, &WendlowKlasse::bewaakSignalen, this);
    signaalTimer.Start(200);

    if (!tweedeInstantieToegestaan()) {
        // OnExit is not called after a failed start: the configuration
        // object is taken back from the toolkit here.
        OnExit();
        return false;
    }
    wxSocketBase::Initialize();
    auto* venster = new JLinkVensterKlasse(nullptr, wxID_ANY, wxEmptyString);
    zetHoofdVenster(venster);
    venster->Show(true);
    return true;
}

int WendlowKlasse::OnExit() {
    nazaten::beeindigAlle();
    return DesktopApp::OnExit();
}

void WendlowKlasse::beeindigModaleDialogen() {
    for (auto it = modaal.open.rbegin(); it != modaal.open.rend(); ++it) {
        wxDialog* dialoog = *it;
        if (dynamic_cast<wxMessageDialog*>(dialoog))
            beantwoordGtkDialoog(dialoog->GetHandle());
        else if (dialoog->IsModal())
            dialoog->EndModal(wxID_CANCEL);
    }
}

void WendlowKlasse::bewaakSignalen(wxTimerEvent&) {
    if (!signaalOntvangen)
        return;
    // Not from inside a dialog or a nested loop: end the dialogs and look
    // again at the next tick, once their handlers have returned.
    if (!modaal.open.empty() || wxEventLoopBase::GetActive() != GetMainLoop()) {
        beeindigModaleDialogen();
        return;
    }
    signaalOntvangen = 0;
    signaalTimer.Stop();
    if (wxWindow* venster = GetTopWindow())
        venster->Close(true);
    else
        ExitMainLoop();
}

wxIMPLEMENT_APP_NO_MAIN(WendlowKlasse);

int main(int argc, char** argv) {
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    StartLog::installeer();
    return TaakBeheer::verlaat(wxEntry(argc, argv));
}
