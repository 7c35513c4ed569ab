// Update-UI handlers: which controls may be used right now, and the two
// output pumps that ride on the polling of the text panes.
#include "gui/ids.h"
#include "gui/venster.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>

// Collects the button, menu-check and choice states that the regels functions decide on, anew for
// each update event; targetBekend is not set here and is filled only by the two device handlers.
regels::Toestand JLinkVensterKlasse::toestand() const {
    regels::Toestand t;
    t.verbonden = verbindKnop->GetValue();
    t.gdbServer = gdbServerKnop->GetValue();
    t.swoClient = gdbSwoClientKnop->GetValue();
    t.swoViewer = swoViewerKnop->GetValue();
    t.seggerBekend = menuBalk->IsChecked(ID_SEGGER_DIR);
    t.armBekend = menuBalk->IsChecked(ID_ARM_DIR);
    t.dddBekend = menuBalk->IsChecked(ID_DDD_PAD);
    // Only the second entry of the interface choice counts as swd.
    t.swd = debugInterfaceKeuze->GetSelection() == 1;
    t.automatisch = swoAutoSnelheidKeuze->GetValue();
    return t;
}

void JLinkVensterKlasse::magDeviceToevoegenHandler(wxUpdateUIEvent& event) {
    regels::Toestand t = toestand();
    t.targetBekend = targetBekend();
    schakel(event, regels::magDeviceToevoegen(t));
}

void JLinkVensterKlasse::magDeviceVerwijderenHandler(wxUpdateUIEvent& event) {
    regels::Toestand t = toestand();
    t.targetBekend = targetBekend();
    schakel(event, regels::magDeviceVerwijderen(t));
}

void JLinkVensterKlasse::connectKnopAktiefHandler(wxUpdateUIEvent& event) {
    schakel(event, regels::connectKnopAktief(toestand()));
}

void JLinkVensterKlasse::knopMagAanHandler(wxUpdateUIEvent& event) {
    schakel(event, regels::knopMagAan(toestand()));
}

// Enables directly instead of through schakel, so this control follows its rule even while a job
// runs.
void JLinkVensterKlasse::nicenessUpdateHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::nicenessAan(toestand()));
}

void JLinkVensterKlasse::debugStandHandler(wxUpdateUIEvent& event) {
    schakel(event, regels::debugStand(toestand()));
}

void JLinkVensterKlasse::dddStandHandler(wxUpdateUIEvent& event) {
    schakel(event, regels::dddStand(toestand()));
}

void JLinkVensterKlasse::debugSWOStandHandler(wxUpdateUIEvent& event) {
    schakel(event, regels::debugSWOStand(toestand()));
}

void JLinkVensterKlasse::connectStandHandler(wxUpdateUIEvent& event) {
    schakel(event, regels::connectStand(toestand()));
}

void JLinkVensterKlasse::swoStandHandler(wxUpdateUIEvent& event) {
    // One rule serves several controls; the flag is true only for the one with ID_SWO_SNELHEID.
    // Like niceness, it is not locked during a job.
    event.Enable(regels::swoStand(toestand(), event.GetId() == ID_SWO_SNELHEID));
}

void JLinkVensterKlasse::swdStandHandler(wxUpdateUIEvent& event) {
    schakel(event, regels::swdStand(toestand()));
}

void JLinkVensterKlasse::swoNegStandHandler(wxUpdateUIEvent& event) {
    schakel(event, regels::swoNegStand(toestand()));
}

// With regel true, the control is enabled whenever no job runs, and during a job only if it is one
// of the exceptions below.
void JLinkVensterKlasse::nietBezigHandler(wxUpdateUIEvent& event) {
    schakel(event, true);
}

// While a job runs: its own control stays (it cancels), and so do Exit
// (which waits for the job), clearing the panes and the gauge that shows it.
void JLinkVensterKlasse::schakel(wxUpdateUIEvent& event, bool regel) const {
    if (!opdracht.loopt) {
        event.Enable(regel);
        return;
    }
    const int id = event.GetId();
    // The gauge still follows its own rule during a job; the other exceptions are enabled whatever
    // their rule says.
    event.Enable(id == opdracht.knop || id == wxID_EXIT || id == wxID_DELETE ||
                 (id == ID_VOORTGANG && regel));
}

// Update-UI events keep arriving while the application is idle, so they serve as a poll that
// drains the server output; the event itself is left as it is.
void JLinkVensterKlasse::gdbServerSTDIOHandler(wxUpdateUIEvent&) {
    pompGDBUitvoer();
}

void JLinkVensterKlasse::swoServerSTDIOHandler(wxUpdateUIEvent&) {
    pompSWOUitvoer();
}
