// The probe serial list: reading the selected probe, adding probes by
// typing, by dialog or from what the library sees, thinning the list, and
// the probe's firmware update.
#include "probe/bibliotheekTekst.h"
#include "probe/versieTeksten.h"
#include "model/getallen.h"
#include "gui/venster.h"

#include <vector>
#include <wx/choicdlg.h>
#include <wx/combobox.h>
#include <wx/numdlg.h>
#include <wx/radiobox.h>

// Falls back in steps: the combo's current text, then the first list entry, then 0. Each text that
// leesSerienummer cannot read has its reason, written into fout, printed first. The method is
// const but still changes the combo's selection when it falls back.
uint32_t JLinkVensterKlasse::leesUSBSerialID() const {
    wxString fout;
    if (const auto serie = leesSerienummer(serialNummerKeuze->GetValue(), fout))
        return *serie;
    printFout(fout);
    // With an empty list there is no entry to fall back on, so 0 is returned as the serial ID.
    if (serialNummerKeuze->GetCount() == 0) {
        printWaarschuwing(_("No serial IDs present - issueing temporary ID 0."));
        return 0;
    }
    // Selecting entry 0 makes the combo show the ID that is actually used, so what is displayed
    // and what is stored agree.
    serialNummerKeuze->SetSelection(0);
    if (const auto nummer = leesSerienummer(serialNummerKeuze->GetValue(), fout)) {
        printWaarschuwing(wxString::Format(
            _("Serial ID %u is used for this target since its own serial number wasn't known."),
            *nummer));
        return *nummer;
    }
    printFout(_("USB Serial ID at index 0 is also not a number - giving up and issueing temporary "
                "ID 0."));
    return 0;
}

// Appends to serialNummerLijst without checking for duplicates, so callers that need unique
// entries check before calling.
void JLinkVensterKlasse::voegToegSerialID(const wxString& tekst) {
    serialNummerLijst.Add(tekst);
    printGoed(_("The following JLink Serial Number was added to your list successfully : ") +
              tekst);
    // The combo is rebuilt from the list. The new entry is then found again, ignoring case, and
    // selected.
    vulSerialKeuze();
    serialNummerKeuze->SetSelection(serialNummerKeuze->FindString(tekst, false));
}

// Adds the typed serial after three checks: blank text, an entry already in the combo, and text
// that is both too large and unreadable.
void JLinkVensterKlasse::voegToegSerialIDHandler(wxCommandEvent&) {
    const wxString tekst = serialNummerKeuze->GetValue();
    // Strip returns a trimmed copy, so text made only of spaces counts as empty. The text that is
    // added keeps its own spacing.
    if (tekst.Strip(wxString::both).empty()) {
        printFout(_("Please type a serial number before pressing Enter."));
        return;
    }
    // FindString with false ignores case, so "12ab" counts as a duplicate of "12AB".
    if (serialNummerKeuze->FindString(tekst, false) != wxNOT_FOUND) {
        printFout(_("The selected JLink is already known and cannot be added."));
        return;
    }
    wxString fout;
    // Text is refused here only when isTeGrootSerienummer flags it and leesSerienummer also fails.
    // The message printed is the one leesSerienummer wrote into fout.
    if (isTeGrootSerienummer(tekst) && !leesSerienummer(tekst, fout)) {
        printFout(fout);
        return;
    }
    voegToegSerialID(tekst);
}

void JLinkVensterKlasse::voegToegSerialIDDialoogHandler(wxCommandEvent&) {
    // The dialog keeps the value between 0 and 1000000000 and returns it as a long, hence %ld. A
    // cancelled dialog adds nothing.
    wxNumberEntryDialog dialoog(
        this,
        _("Please enter the J-Link Serial ID (printed on the back-side of the device) number.\n "
          "The Serial ID ensures you are using a genuine J-Link.\n Multiple J-Links on the USB bus "
          "are distinguished using the Serial ID and can be used concurrently."),
        _("J-Link Serial ID number:"), _("SEGGER J-Link serial ID"), 0, 0, 1000000000);
    if (dialoog.ShowModal() == wxID_OK)
        voegToegSerialID(wxString::Format("%ld", dialoog.GetValue()));
}

void JLinkVensterKlasse::seggerIndexLijstHandler(wxCommandEvent&) {
    // Interface choice 0 asks for USB probes; any other choice asks for network probes only.
    const bool usb = interfaceTypeKeuze->GetSelection() == 0;
    // The job lambda runs with the probe session. The std::function it returns runs afterwards
    // with the result, so the captured probes are copied into it by value.
    startOpdracht(0, wxString(), [this, usb](ProbeSessie& s, Voortgang&) {
        const auto probes = s.probes(usb, !usb);
        return std::function<void()>([this, usb, probes] {
            // When probes holds no value, no dialog appears; an empty vector still opens an empty
            // dialog.
            if (probes)
                kiesUitProbes(*probes, usb);
        });
    });
}

// Lists each probe found as "Unit i : product [serial] USB" or the probe's IP address. Probes not
// yet in serialNummerLijst start ticked, and the ticked ones are added after OK.
void JLinkVensterKlasse::kiesUitProbes(const std::vector<JLINKARM_EMU_CONNECT_INFO>& records,
                                       bool usb) {
    wxArrayString lijnen;
    wxArrayInt aangevinkt;
    for (size_t i = 0; i < records.size(); ++i) {
        const JLINKARM_EMU_CONNECT_INFO& r = records[i];
        wxString lijn = wxString::Format("Unit %zu : %s [%u] ", i, bibliotheekTekst(r.acProduct),
                                         r.SerialNumber);
        lijn += usb ? wxString("USB") : ipAdresTekst(r.aIPAddr);
        lijnen.Add(lijn);
        // The comparison is case-sensitive and uses the serial formatted exactly as it is stored
        // below, so known serials start unticked.
        if (serialNummerLijst.Index(wxString::Format("%u", r.SerialNumber), true) == wxNOT_FOUND)
            aangevinkt.Add(static_cast<int>(i));
    }
    wxMultiChoiceDialog dialoog(
        this, _("Please select the J-Link programmers you would want to add to your active list."),
        _("A list of all JLink programmers found on the USB bus or network"), lijnen);
    dialoog.SetSelections(aangevinkt);
    if (dialoog.ShowModal() != wxID_OK)
        return;
    wxArrayInt gekozen = dialoog.GetSelections();
    // Sorts ascending, so the probes are added in unit order: ticks {3, 1} add unit 1 first, then
    // unit 3.
    gekozen.Sort([](int* a, int* b) { return *a - *b; });
    for (int i : gekozen) {
        const wxString tekst = wxString::Format("%u", records[static_cast<size_t>(i)].SerialNumber);
        // The list is checked again because the user may tick a known probe, or two records may
        // carry the same serial; the second one only gets a warning.
        if (serialNummerLijst.Index(tekst, true) == wxNOT_FOUND) {
            serialNummerLijst.Add(tekst);
            printGoed("J-Link [" + tekst + _("] added to your active list."));
        } else {
            printWaarschuwing("J-Link [" + tekst + _("] already present in your active list."));
        }
    }
    vulSerialKeuze();
    // After refilling, the first entry is selected, not the probe just added.
    serialNummerKeuze->SetSelection(0);
}

// Every entry starts ticked, so unticking one removes it. Cancel leaves the list untouched.
void JLinkVensterKlasse::manageProgrammersID(wxCommandEvent&) {
    wxMultiChoiceDialog dialoog(
        this, _("Please select the programmers you want to maintain in your list"),
        _("A list of all know JLink programmers"), serialNummerLijst);
    wxArrayInt alle;
    for (size_t i = 0; i < serialNummerLijst.GetCount(); ++i)
        alle.Add(static_cast<int>(i));
    dialoog.SetSelections(alle);
    if (dialoog.ShowModal() != wxID_OK)
        return;
    wxArrayInt behouden = dialoog.GetSelections();
    // Sorting keeps the kept entries in their old order, whatever order GetSelections reports.
    behouden.Sort([](int* a, int* b) { return *a - *b; });
    wxArrayString nieuw;
    for (size_t i = 0; i < serialNummerLijst.GetCount(); ++i)
        wxLogDebug("Oude lijst[%zu] :%s", i, serialNummerLijst[i]);
    for (int i : behouden) {
        wxLogDebug("Behouden :%s", serialNummerLijst[static_cast<size_t>(i)]);
        nieuw.Add(serialNummerLijst[static_cast<size_t>(i)]);
    }
    for (size_t i = 0; i < nieuw.GetCount(); ++i)
        wxLogDebug("Nieuwe lijst[%zu] :%s", i, nieuw[i]);
    serialNummerLijst = nieuw;
    vulSerialKeuze();
    // With nothing kept there is no entry to select, so wxNOT_FOUND clears the selection.
    serialNummerKeuze->SetSelection(serialNummerLijst.IsEmpty() ? wxNOT_FOUND : 0);
}

void JLinkVensterKlasse::updateFirmwareHandler(wxCommandEvent&) {
    startOpdracht(0, wxString(), [](ProbeSessie& s, Voortgang&) {
        s.updateFirmware();
        // An empty std::function is returned: there is nothing to show once the update has run.
        return std::function<void()>();
    });
}
