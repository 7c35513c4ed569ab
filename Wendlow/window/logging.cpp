// The three reporting functions and "Clear log windows".
#include "window/logDoel.h"
#include "window/regelPaneel.h"
#include "window/venster.h"

#include <wx/treectrl.h>

// The style is set first, so any plain record logged directly afterwards is
// drawn in the colour of the most recent of these calls.
void JLinkVensterKlasse::printGoed(const wxString& tekst) const {
    zetLogStijl(LogVensterDoel::Goed);
    wxLogMessage("%s", tekst);
}

void JLinkVensterKlasse::printWaarschuwing(const wxString& tekst) const {
    zetLogStijl(LogVensterDoel::Waarschuwing);
    wxLogWarning("%s", tekst);
}

void JLinkVensterKlasse::printFout(const wxString& tekst) const {
    zetLogStijl(LogVensterDoel::Fout);
    wxLogError("%s", tekst);
}

void JLinkVensterKlasse::zetLogStijl(int stijl) const {
    if (logDoel)
        logDoel->zetStijl(static_cast<LogVensterDoel::Stijl>(stijl));
}

void JLinkVensterKlasse::toonLog() {
    if (logDoel)
        logDoel->toon();
}

void JLinkVensterKlasse::clearLogWindowsHandler(wxCommandEvent&) {
    toonLog(); // what waits is cleared too
    logVenster->Clear();
    swoFormattedVenster->Clear();
    swoRauwVenster->Clear();
}

void JLinkVensterKlasse::zetStatus(const wxString& tekst) const {
    statusBalk->SetStatusText(tekst, 0);
}
