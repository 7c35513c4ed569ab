// The three reporting functions and "Clear log windows".
#include "window/venster.h"

#include <wx/treectrl.h>

// The style is set first, so any record logged directly afterwards is drawn
// in the colour of the most recent of these calls.
void JLinkVensterKlasse::printGoed(const wxString& tekst) const {
    logVenster->SetDefaultStyle(goedStijl);
    wxLogMessage("%s", tekst);
}

void JLinkVensterKlasse::printWaarschuwing(const wxString& tekst) const {
    logVenster->SetDefaultStyle(waarschuwingStijl);
    wxLogWarning("%s", tekst);
}

void JLinkVensterKlasse::printFout(const wxString& tekst) const {
    logVenster->SetDefaultStyle(foutStijl);
    wxLogError("%s", tekst);
}

void JLinkVensterKlasse::clearLogWindowsHandler(wxCommandEvent&) {
    logVenster->Clear();
    swoFormattedVenster->Clear();
    swoRauwVenster->Clear();
}

void JLinkVensterKlasse::zetStatus(const wxString& tekst) const {
    statusBalk->SetStatusText(tekst, 0);
}
