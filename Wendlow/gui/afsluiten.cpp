// Quitting: the last chance to keep a typed device name, and what the window
// stores and releases while it is destroyed.
#include "gui/venster.h"
#include "wxBasis/configuratie.h"
#include "wxBasis/desktopApp.h"

#include <wx/combobox.h>
#include <wx/msgdlg.h>

void JLinkVensterKlasse::eindeHandler(wxCommandEvent&) {
    const wxString tekst = targetKeuze->GetValue();
    if (!tekst.Strip(wxString::both).empty() &&
        targetKeuze->FindString(tekst, false) == wxNOT_FOUND) {
        const int antwoord = wxMessageBox(
            _("You entered a device name (") + tekst +
                _(") that wasn't added to your settings with the \"Add\" button.\nWould you like "
                  "to add it now?"),
            _("Confirm storing ") + tekst, wxYES_NO, this);
        if (antwoord == wxYES) {
            DeviceConfig nieuw = leesKnoppen();
            nieuw.DebugTarget = tekst;
            huidigeTargetIndex = static_cast<unsigned>(targetKeuze->Append(tekst));
            deviceConfigLijst.Add(nieuw);
        }
    }
    Close(false);
}

// The settings are written while the window can still say that this failed.
void JLinkVensterKlasse::sluitVensterHandler(wxCloseEvent& event) {
    // A running job is asked to stop and the window closes when it is done;
    // a close that cannot wait lets the job finish while the window goes.
    if (opdracht.loopt && event.CanVeto()) {
        annuleerOpdracht();
        opdracht.sluitNa = true;
        event.Veto();
        return;
    }
    event.Skip();
    zetInstellingenInConfig();
    bestandGeschiedenis.Save(*config);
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
    // Written to the file by the application's end, which tells a failure
    // on standard error.
    zetInstellingenInConfig();
    bestandGeschiedenis.Save(*config);
    extProcessTimer.Stop();
    beeindigGereedschap();
    // Records logged from here on must not reach the pane that is about to go.
    logDoel = nullptr;
    delete wxLog::SetActiveTarget(oudeLogTarget);
    oudeLogTarget = nullptr;
}
