// Update-UI handlers: which controls may be used right now, and the two
// output pumps that ride on the polling of the text panes.
#include "window/ids.h"
#include "window/venster.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>

// A snapshot of the toggle buttons, menu checks and choices that the regels functions decide from;
// swd means choice index 1. targetBekend is left at its default here and filled only by the two
// device handlers.
regels::Toestand JLinkVensterKlasse::toestand() const {
    regels::Toestand t;
    t.verbonden = verbindKnop->GetValue();
    t.gdbServer = gdbServerKnop->GetValue();
    t.swoClient = gdbSwoClientKnop->GetValue();
    t.swoViewer = swoViewerKnop->GetValue();
    t.seggerBekend = menuBalk->IsChecked(ID_SEGGER_DIR);
    t.armBekend = menuBalk->IsChecked(ID_ARM_DIR);
    t.dddBekend = menuBalk->IsChecked(ID_DDD_PAD);
    t.swd = debugInterfaceKeuze->GetSelection() == 1;
    t.automatisch = swoAutoSnelheidKeuze->GetValue();
    return t;
}

void JLinkVensterKlasse::magDeviceToevoegenHandler(wxUpdateUIEvent& event) {
    regels::Toestand t = toestand();
    t.targetBekend = targetBekend();
    event.Enable(regels::magDeviceToevoegen(t));
}

void JLinkVensterKlasse::magDeviceVerwijderenHandler(wxUpdateUIEvent& event) {
    regels::Toestand t = toestand();
    t.targetBekend = targetBekend();
    event.Enable(regels::magDeviceVerwijderen(t));
}

void JLinkVensterKlasse::connectKnopAktiefHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::connectKnopAktief(toestand()));
}

void JLinkVensterKlasse::knopMagAanHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::knopMagAan(toestand()));
}

void JLinkVensterKlasse::nicenessUpdateHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::nicenessAan(toestand()));
}

void JLinkVensterKlasse::debugStandHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::debugStand(toestand()));
}

void JLinkVensterKlasse::dddStandHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::dddStand(toestand()));
}

void JLinkVensterKlasse::debugSWOStandHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::debugSWOStand(toestand()));
}

void JLinkVensterKlasse::connectStandHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::connectStand(toestand()));
}

void JLinkVensterKlasse::swoStandHandler(wxUpdateUIEvent& event) {
    // One handler serves several controls; whether the event comes from the SWO speed control is
    // passed on, so regels can treat that control apart.
    event.Enable(regels::swoStand(toestand(), event.GetId() == ID_SWO_SNELHEID));
}

void JLinkVensterKlasse::swdStandHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::swdStand(toestand()));
}

void JLinkVensterKlasse::swoNegStandHandler(wxUpdateUIEvent& event) {
    event.Enable(regels::swoNegStand(toestand()));
}

// These two update-UI handlers enable and disable nothing; the repeated update-UI events are used
// to move waiting server output into its panes.
void JLinkVensterKlasse::gdbServerSTDIOHandler(wxUpdateUIEvent&) {
    pompGDBUitvoer();
}

void JLinkVensterKlasse::swoServerSTDIOHandler(wxUpdateUIEvent&) {
    pompSWOUitvoer();
}
