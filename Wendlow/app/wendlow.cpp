// Process entry and the application object.
#include "app/wendlow.h"
#include "window/logDoel.h"
#include "window/venster.h"

#include <csignal>
#include <wx/socket.h>

namespace {
volatile std::sig_atomic_t signaalOntvangen = 0;
void opSignaal(int) {
    signaalOntvangen = 1;
}
} // namespace

WendlowKlasse::WendlowKlasse() : DesktopApp("Wendlow"), signaalTimer(this) {}

bool WendlowKlasse::OnInit() {
    // The toolkit drops the log target during its own start-up; records
    // logged before the window exists must not pop up a modal box.
    StartLog::installeer();
    wxSocketBase::Initialize();
    auto* venster = new JLinkVensterKlasse(nullptr, wxID_ANY, wxEmptyString);
    zetHoofdVenster(venster);
    venster->Show(true);

    struct sigaction actie {};
    actie.sa_handler = opSignaal;
    for (int signaal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signaal, &actie, nullptr);
    Bind(wxEVT_TIMER, &WendlowKlasse::bewaakSignalen, this);
    signaalTimer.Start(200);
    return true;
}

void WendlowKlasse::bewaakSignalen(wxTimerEvent&) {
    if (!signaalOntvangen)
        return;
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
    return wxEntry(argc, argv);
}
