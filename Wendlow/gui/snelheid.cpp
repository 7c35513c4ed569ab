// The interface speed: the user's choice and what the probe reports.
#include "gui/venster.h"

#include <wx/numdlg.h>
#include <wx/radiobox.h>

void JLinkVensterKlasse::speedSettingHandler(wxCommandEvent&) {
    switch (speedKeuze->GetSelection()) {
    case 0:
        Snelheid = 0;
        break;
    case 1:
        Snelheid = 0xFFFF;
        break;
    case 2: {
        wxNumberEntryDialog dialoog(
            this, _("Please select the value at which J-Link will communicate with the target"),
            _("speed (5-12000) in kHz"), _("J-Link speed selection dialogue"), 1000, 5, 12000);
        if (dialoog.ShowModal() == wxID_OK) {
            Snelheid = static_cast<uint16_t>(dialoog.GetValue());
        } else {
            Snelheid = 0;
            speedKeuze->SetSelection(0);
        }
        break;
    }
    default:
        printFout(_("Unknown speed selection value"));
        break;
    }
}

// Kept for the event table's sake; the choices are read when connecting.
void JLinkVensterKlasse::targetInterfaceKeuzeHandler(wxCommandEvent&) {}
void JLinkVensterKlasse::targetSpeedKeuzeHandler(wxCommandEvent&) {}
