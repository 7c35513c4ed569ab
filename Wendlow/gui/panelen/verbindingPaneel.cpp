/*
 * Lets the user pick how the J-Link is reached (USB or Ethernet) and which probe, by serial
 * number. The combo box lists the model's serial list. Text typed into it is stored as the model's
 * typed serial and, when it parses as a serial number, also written into the current target
 * record. A model listener refills the list, reselects on a target change, mirrors a typed value
 * set elsewhere and re-reads the interface choice. The `vullen` flag keeps events raised while
 * refilling from writing to the model. Probe discovery runs as a task, and its result feeds a
 * multiple-choice dialog; another dialog prunes the list.
 */
#include "gui/panelen/verbindingPaneel.h"
#include "gui/widgets/toegankelijk.h"
#include "gui/ids.h"
#include "jobs/taken.h"
#include "model/getallen.h"
#include "probe/bibliotheekTekst.h"
#include "probe/versieTeksten.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/odcombo.h>
#include <wx/log.h>
#include <wx/numdlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

VerbindingPaneel::VerbindingPaneel(wxWindow* ouder, Omgeving& omgeving) : Paneel(ouder, omgeving) {
    const wxString interfaces[] = {"USB", "Ethernet"};
    interfaceTypeKeuze =
        new wxRadioBox(this, ID_INTERFACE_TYPE, _("Interface type"), wxDefaultPosition,
                       wxDefaultSize, 2, interfaces, 0, wxRA_SPECIFY_ROWS);
    const wxString serienummers[] = {"0"};
    // wxTE_PROCESS_ENTER is what makes Enter raise the wxEVT_TEXT_ENTER bound below.
    serialNummerKeuze = new wxOwnerDrawnComboBox(this, ID_SERIAL_NUMMER, wxEmptyString,
                                                 wxDefaultPosition, wxDefaultSize, 1, serienummers,
                                                 wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    indexLabel = new wxStaticText(this, wxID_ANY, _("Find all devices present on the interface:"));
    indexKnop = new wxButton(this, wxID_INDEX);

    interfaceTypeKeuze->SetToolTip(_("Select the connection type to your J-Link"));
    serialNummerKeuze->SetToolTip(_("Please provide the serial number of your J-Link device. "
                                    "Press enter to add it to the list."));
    indexKnop->SetToolTip(_("Display an index list of all J-Link devices on the USB bus"));
    geefToegankelijkeNaam(serialNummerKeuze, _("Serial number"));

    auto* verbinding = groep(_(" J-Link connection parameters"), wxVERTICAL);
    auto* rij = new wxBoxSizer(wxHORIZONTAL);
    rij->Add(interfaceTypeKeuze, 0, wxALL, rand);
    auto* kolom = new wxBoxSizer(wxVERTICAL);
    auto* serie = groep(_("Serial number"), wxHORIZONTAL);
    serie->Add(serialNummerKeuze, 1, wxALL | wxEXPAND, rand);
    kolom->Add(serie, 0, wxEXPAND);
    auto* indexRij = new wxBoxSizer(wxHORIZONTAL);
    indexRij->Add(indexLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    indexRij->Add(indexKnop, 0, wxALL, rand);
    kolom->Add(indexRij, 0, wxEXPAND);
    rij->Add(kolom, 1, wxEXPAND);
    verbinding->Add(rij, 0, wxEXPAND);
    SetSizer(verbinding);

    Bind(wxEVT_TEXT_ENTER, &VerbindingPaneel::voegToegSerialIDHandler, this, ID_SERIAL_NUMMER);
    // Both typing and picking from the drop-down go to serieGetypt.
    Bind(wxEVT_TEXT, &VerbindingPaneel::serieGetypt, this, ID_SERIAL_NUMMER);
    Bind(wxEVT_COMBOBOX, &VerbindingPaneel::serieGetypt, this, ID_SERIAL_NUMMER);
    Bind(wxEVT_BUTTON, &VerbindingPaneel::seggerIndexLijstHandler, this, wxID_INDEX);
    interfaceTypeKeuze->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) {
        const int keuze = interfaceTypeKeuze->GetSelection();
        // The radio index is stored directly: 0 for USB, 1 for Ethernet.
        model().wijzigWaarden([keuze](auto& w) { w.JLinkVerbindingInterface = keuze; });
    });

    // The list must be filled before toonSerie(), because toonSerie() searches the combo's
    // entries.
    vulSerialKeuze();
    toonSerie();
    // Any stored value other than 1 is shown as USB.
    interfaceTypeKeuze->SetSelection(model().waarden().JLinkVerbindingInterface == 1 ? 1 : 0);
    luister([this](Model::Wijziging w) {
        switch (w) {
        case Model::Wijziging::Probes:
            vulSerialKeuze();
            break;
        case Model::Wijziging::TargetGekozen:
            toonSerie();
            break;
        case Model::Wijziging::Getypt:
            toonGetypt();
            break;
        case Model::Wijziging::Instellingen:
            interfaceTypeKeuze->SetSelection(model().waarden().JLinkVerbindingInterface == 1 ? 1
                                                                                             : 0);
            break;
        default:
            break;
        }
    });
}

void VerbindingPaneel::vulSerialKeuze() {
    // Refilling the list says nothing about what the user typed.
    vullen = true;
    serialNummerKeuze->Set(model().serialNummerLijst());
    serialNummerKeuze->ChangeValue(model().getypt().serie);
    vullen = false;
}

// A typed number that parses is the record's probe at once; one that does
// not is told when it is used.
void VerbindingPaneel::neemSerieOver(const wxString& tekst) {
    // The typed text is always kept, even when it does not parse.
    model().zetGetypt(&Model::Getypt::serie, tekst);
    wxString fout;
    // The record is only changed when the number parses and differs from the one it already holds.
    if (const auto serie = leesSerienummer(tekst, fout);
        serie && *serie != model().huidigeTarget().SerNumberID)
        model().wijzigHuidigeTarget([n = *serie](DeviceConfig& t) { t.SerNumberID = n; });
}

// The typed number changed elsewhere (a fallback to the first listed one).
void VerbindingPaneel::toonGetypt() {
    const wxString getypt = model().getypt().serie;
    // When the combo already shows this value, as after the user's own typing, nothing more is
    // done.
    if (serialNummerKeuze->GetValue() == getypt)
        return;
    // A case-sensitive match selects the listed entry. Otherwise the text is written with
    // ChangeValue, which raises no text event.
    const int index = serialNummerKeuze->FindString(getypt, true);
    if (index != wxNOT_FOUND)
        serialNummerKeuze->SetSelection(index);
    else
        serialNummerKeuze->ChangeValue(getypt);
    neemSerieOver(getypt);
}

void VerbindingPaneel::serieGetypt(wxCommandEvent&) {
    // Skipped while vulSerialKeuze() runs, so Set and ChangeValue during a refill do not overwrite
    // the typed value or the record.
    if (!vullen)
        neemSerieOver(serialNummerKeuze->GetValue());
}

void VerbindingPaneel::kiesSerie(int index) {
    // SetSelection raises no event, so the new value is taken over explicitly.
    serialNummerKeuze->SetSelection(index);
    neemSerieOver(serialNummerKeuze->GetValue());
}

void VerbindingPaneel::toonSerie() {
    const wxString serie = model().huidigeTarget().convSerialID();
    // The search ignores case. There are three outcomes: the record's number is listed and is
    // selected; it is not listed but the list has entries, so the record takes the first one; or
    // the list is empty, so the record's number is added.
    const int index = serialNummerKeuze->FindString(serie, false);
    if (index != wxNOT_FOUND) {
        kiesSerie(index);
    } else if (!model().serialNummerLijst().IsEmpty()) {
        const wxString eerste = model().serialNummerLijst()[0];
        model().wijzigHuidigeTarget([&eerste](DeviceConfig& t) { t.zetSerialID(eerste); });
        kiesSerie(0);
    } else {
        voegToegSerialID(serie);
    }
}

// Added as asked, also when it is listed already.
void VerbindingPaneel::voegToegSerialID(const wxString& tekst) {
    // The whole list is copied, extended and stored back, so duplicates are possible here.
    wxArrayString lijst = model().serialNummerLijst();
    lijst.Add(tekst);
    model().zetSerieLijst(lijst);
    melder().goed(_("The following JLink Serial Number was added to your list successfully : ") +
                  tekst);
    // This selects the first entry that equals the text, ignoring case.
    kiesSerie(serialNummerKeuze->FindString(tekst, false));
}

void VerbindingPaneel::voegToegSerialIDHandler(wxCommandEvent&) {
    // This uses the model's typed value, which serieGetypt keeps in step with the combo.
    const wxString tekst = model().getypt().serie;
    // Strip works on a copy, so text made only of blanks is refused while the stored value keeps
    // its spaces.
    if (tekst.Strip(wxString::both).empty()) {
        melder().fout(_("Please type a serial number before pressing Enter."));
        return;
    }
    // Unlike voegToegSerialID itself, this refuses a number already listed (compared ignoring
    // case).
    if (serialNummerKeuze->FindString(tekst, false) != wxNOT_FOUND) {
        melder().fout(_("The selected JLink is already known and cannot be added."));
        return;
    }
    // A number longer than 32 bits is no probe's; cut short it would select
    // another one.
    wxString fout;
    // Only text flagged as too large that also fails to parse is refused, with the parser's
    // message. Any other text is added as typed.
    if (isTeGrootSerienummer(tekst) && !leesSerienummer(tekst, fout)) {
        melder().fout(fout);
        return;
    }
    voegToegSerialID(tekst);
}

void VerbindingPaneel::voegToegSerialIDDialoogHandler(wxCommandEvent&) {
    wxNumberEntryDialog dialoog(
        this,
        _("Please enter the J-Link Serial ID (printed on the back-side of the device) number.\n "
          "The Serial ID ensures you are using a genuine J-Link.\n Multiple J-Links on the USB bus "
          "are distinguished using the Serial ID and can be used concurrently."),
        _("J-Link Serial ID number:"), _("SEGGER J-Link serial ID"), 0, 0, 1000000000);
    // The dialog accepts 0 to 1000000000, and the number is stored as decimal text.
    if (dialoog.ShowModal() == wxID_OK)
        voegToegSerialID(wxString::Format("%ld", dialoog.GetValue()));
}

void VerbindingPaneel::seggerIndexLijstHandler(wxCommandEvent&) {
    // Any stored value other than 1 searches USB, matching the radio box.
    const bool usb = model().waarden().JLinkVerbindingInterface != 1;
    // The callback acts only on a successful, non-empty result; a failure or an empty search ends
    // without a dialog.
    taken().start(taken::probes(usb, !usb,
                                [this, usb](const Uitkomst<taken::Probes>& probes) {
                                    if (probes && !probes->empty())
                                        kiesUitProbes(*probes, usb);
                                }),
                  this);
}

void VerbindingPaneel::kiesUitProbes(const std::vector<JLINKARM_EMU_CONNECT_INFO>& records,
                                     bool usb) {
    const wxArrayString& bekend = model().serialNummerLijst();
    wxArrayString lijnen;
    wxArrayInt aangevinkt;
    for (size_t i = 0; i < records.size(); ++i) {
        const JLINKARM_EMU_CONNECT_INFO& r = records[i];
        // For example, "Unit 0 : <product> [123] USB", or the probe's IP address in place of "USB"
        // for a network search.
        wxString lijn = wxString::Format("Unit %zu : %s [%u] ", i, bibliotheekTekst(r.acProduct),
                                         r.SerialNumber);
        lijn += usb ? wxString("USB") : ipAdresTekst(r.aIPAddr);
        lijnen.Add(lijn);
        // Probes whose decimal serial is not yet listed (exact case) start ticked.
        if (bekend.Index(wxString::Format("%u", r.SerialNumber), true) == wxNOT_FOUND)
            aangevinkt.Add(static_cast<int>(i));
    }
    wxMultiChoiceDialog dialoog(
        this, _("Please select the J-Link programmers you would want to add to your active list."),
        _("A list of all JLink programmers found on the USB bus or network"), lijnen);
    dialoog.SetSelections(aangevinkt);
    if (dialoog.ShowModal() != wxID_OK)
        return;
    wxArrayInt gekozen = dialoog.GetSelections();
    // Sorting the indices ascending adds the ticked probes in the order the dialog shows them.
    gekozen.Sort([](int* a, int* b) { return *a - *b; });
    wxArrayString lijst = bekend;
    for (int i : gekozen) {
        const wxString tekst = wxString::Format("%u", records[static_cast<size_t>(i)].SerialNumber);
        // A serial already in the list, including one ticked twice in the same search, is reported
        // instead of being added again.
        if (lijst.Index(tekst, true) == wxNOT_FOUND) {
            lijst.Add(tekst);
            melder().goed("J-Link [" + tekst + _("] added to your active list."));
        } else {
            melder().waarschuwing("J-Link [" + tekst + _("] already present in your active list."));
        }
    }
    // The list is stored even when nothing was added, and then the first entry is selected.
    model().zetSerieLijst(lijst);
    kiesSerie(0);
}

void VerbindingPaneel::manageProgrammersID(wxCommandEvent&) {
    const wxArrayString lijst = model().serialNummerLijst();
    wxMultiChoiceDialog dialoog(
        this, _("Please select the programmers you want to maintain in your list"),
        _("A list of all know JLink programmers"), lijst);
    // Every entry starts ticked, so unticking one is what removes it.
    wxArrayInt alle;
    for (size_t i = 0; i < lijst.GetCount(); ++i)
        alle.Add(static_cast<int>(i));
    dialoog.SetSelections(alle);
    if (dialoog.ShowModal() != wxID_OK)
        return;
    wxArrayInt behouden = dialoog.GetSelections();
    // The kept entries are sorted so they stay in their original order.
    behouden.Sort([](int* a, int* b) { return *a - *b; });
    wxArrayString nieuw;
    for (int i : behouden)
        nieuw.Add(lijst[static_cast<size_t>(i)]);
    model().zetSerieLijst(nieuw);
    // An empty list has no entry 0 to select, so the selection and the typed value are cleared
    // instead.
    if (nieuw.IsEmpty()) {
        serialNummerKeuze->SetSelection(wxNOT_FOUND);
        model().zetGetypt(&Model::Getypt::serie, wxString());
    } else {
        kiesSerie(0);
    }
}

void VerbindingPaneel::updateFirmwareHandler(wxCommandEvent&) {
    taken().start(taken::updateFirmware());
}
