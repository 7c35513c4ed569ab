#include "gui/vensterMelder.h"
#include "gui/widgets/logDoel.h"

#include <wx/log.h>

namespace {
// The style is set first, so any plain record logged directly afterwards is
// drawn in the colour of the most recent of these lines.
void zetStijl(LogVensterDoel::Stijl stijl) {
    if (LogVensterDoel* doel = LogVensterDoel::actief())
        doel->zetStijl(stijl);
}
} // namespace

void VensterMelder::goed(const wxString& tekst) {
    zetStijl(LogVensterDoel::Goed);
    wxLogMessage("%s", tekst);
}

void VensterMelder::waarschuwing(const wxString& tekst) {
    zetStijl(LogVensterDoel::Waarschuwing);
    wxLogWarning("%s", tekst);
}

void VensterMelder::fout(const wxString& tekst) {
    zetStijl(LogVensterDoel::Fout);
    wxLogError("%s", tekst);
}

void VensterMelder::bericht(const wxString& tekst) {
    wxLogMessage("%s", tekst);
}

void VensterMelder::status(const wxString& tekst) {
    if (statusDoel)
        statusDoel(tekst);
}
