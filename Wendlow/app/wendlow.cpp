// Process entry and the application object.
#include "app/wendlow.h"
#include "window/logDoel.h"
#include "window/venster.h"

#include <wx/socket.h>

WendlowKlasse::WendlowKlasse() : DesktopApp("Wendlow") {}

bool WendlowKlasse::OnInit() {
    // The toolkit drops the log target during its own start-up; records
    // logged before the window exists must not pop up a modal box.
    StartLog::installeer();
    wxSocketBase::Initialize();
    auto* venster = new JLinkVensterKlasse(nullptr, wxID_ANY, wxEmptyString);
    zetHoofdVenster(venster);
    venster->Show(true);
    return true;
}

wxIMPLEMENT_APP_NO_MAIN(WendlowKlasse);

int main(int argc, char** argv) {
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    StartLog::installeer();
    return wxEntry(argc, argv);
}
