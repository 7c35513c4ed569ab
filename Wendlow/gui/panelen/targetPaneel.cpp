/*
 * Shows and edits the current target's record: the device name, the probe speed, the CPU clock
 * with its display unit, the debug interface, the byte order and the GDB init script. Each control
 * writes to the model through wijzigHuidigeTarget, wijzigWaarden or zetGetypt. The model's change
 * notices refill the controls: Targets refills the name list, TargetGekozen the per-target fields
 * and Instellingen the speed box. The vullen flag is raised while the panel itself sets the name
 * box or the clock, so those writes are not taken as user input. Add and remove act on the typed
 * name, not on the list selection.
 */
#include "gui/panelen/targetPaneel.h"
#include "gui/widgets/toegankelijk.h"
#include "gui/ids.h"
#include "gui/widgets/bestandKiezer.h"
#include "model/webAdres.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/filename.h>
#include <wx/numdlg.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace {
// The clock's unit is only how it is shown: the record holds Hz.
const unsigned frequentieFactor[] = {1, 1000, 1000000};
} // namespace

TargetPaneel::TargetPaneel(wxWindow* ouder, Omgeving& omgeving) : Paneel(ouder, omgeving) {
    // These two names fill the box only at first; vulTargetKeuze, near the end of the constructor,
    // replaces them with the model's list.
    const wxString targets[] = {"STM32F103ZET6", "STM320F050R8"};
    targetKeuze = new wxOwnerDrawnComboBox(this, ID_TARGET, wxEmptyString, wxDefaultPosition,
                                           wxDefaultSize, 2, targets, wxCB_DROPDOWN);
    voegToeKnop = new wxButton(this, wxID_ADD);
    vindDeviceKnop = new wxButton(this, wxID_FIND);
    verwijderKnop = new wxButton(this, wxID_REMOVE);
    const wxString snelheden[] = {_("Auto selection"), _("Adaptive clocking"), _("Manual")};
    // The order of the entries matters: toonSnelheid and speedSettingHandler map index 0 to speed
    // 0, index 1 to 0xFFFF and index 2 to a typed kHz value.
    speedKeuze = new wxRadioBox(this, ID_SPEED, _("Speed"), wxDefaultPosition, wxDefaultSize, 3,
                                snelheden, 0, wxRA_SPECIFY_ROWS);
    // The range of 1 to 1000000000 counts in the shown unit, so in MHz the box accepts clocks far
    // beyond 32 bits; frequentieGetypt refuses those.
    cpuFreqInvoer = new wxSpinCtrl(this, ID_CPU_FREQ, "72000000", wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 1, 1000000000);
    const wxString eenheden[] = {"Hz", "kHz", "MHz"};
    freqDimensieKeuze =
        new wxChoice(this, ID_FREQ_DIMENSIE, wxDefaultPosition, wxDefaultSize, 3, eenheden);
    const wxString protocollen[] = {"JTAG", "SWD"};
    debugInterfaceKeuze =
        new wxChoice(this, ID_DEBUG_INTERFACE, wxDefaultPosition, wxDefaultSize, 2, protocollen);
    const wxString volgorden[] = {_("Little Endian"), _("Big Endian")};
    endianKeuze = new wxChoice(this, ID_ENDIAN, wxDefaultPosition, wxDefaultSize, 2, volgorden);
    gdbInitScriptKiezer =
        new BestandKiezer(this, ID_GDB_INIT_SCRIPT, wxGetHomeDir(),
                          _("Please select the GDB initialisation script"), "GDB (*.gdb)|*.gdb");

    voegToeKnop->SetToolTip(_("Add the device to your list of devices"));
    vindDeviceKnop->SetToolTip(_("Find the device name on Segger's website."));
    verwijderKnop->SetToolTip(_("Remove the device from your list of devices"));
    cpuFreqInvoer->SetToolTip(_("Enter the device's main clock frequency (in Hz)"));
    // Hz is selected first, which gives factor 1, so the initial value is shown as stored.
    freqDimensieKeuze->SetSelection(0);
    debugInterfaceKeuze->SetToolTip(_("Selecte the debugger interface protocol"));
    endianKeuze->SetToolTip(_("Select the target's endianess"));
    geefToegankelijkeNaam(targetKeuze, _("Device name"));
    geefToegankelijkeNaam(cpuFreqInvoer, _("CPU Frequency"));
    geefToegankelijkeNaam(freqDimensieKeuze, _("CPU Frequency unit"));
    geefToegankelijkeNaam(debugInterfaceKeuze, _("Debug interface"));
    geefToegankelijkeNaam(endianKeuze, _("Byte order"));
    geefToegankelijkeNaam(gdbInitScriptKiezer, _("GDB initilisation script"));
    gdbInitScriptKiezer->SetToolTip(_("(Mac OS X/Linux only) Select the GDB script (.gdb) that "
                                      "will be used to start the GDB debugger"));

    auto* targetGroep = groep(_("Target parameters"), wxHORIZONTAL);
    auto* kolom = new wxBoxSizer(wxVERTICAL);
    auto* rij = new wxBoxSizer(wxHORIZONTAL);
    auto* rooster = new wxGridSizer(2, 2, 0, 0);
    rooster->Add(targetKeuze, 0, wxALL | wxEXPAND, rand);
    rooster->Add(voegToeKnop, 0, wxALL | wxEXPAND, rand);
    rooster->Add(vindDeviceKnop, 0, wxALL | wxEXPAND, rand);
    rooster->Add(verwijderKnop, 0, wxALL | wxEXPAND, rand);
    rij->Add(rooster, 1, wxEXPAND);
    rij->Add(speedKeuze, 0, wxALL, rand);
    kolom->Add(rij, 0, wxEXPAND);
    auto* frequentie = groep(_("CPU Frequency"), wxHORIZONTAL);
    frequentie->Add(cpuFreqInvoer, 2, wxALL | wxEXPAND, rand);
    frequentie->Add(freqDimensieKeuze, 1, wxALL | wxEXPAND, rand);
    kolom->Add(frequentie, 0, wxEXPAND);
    auto* interfaceRij = new wxBoxSizer(wxHORIZONTAL);
    auto* keuzeKolom = new wxBoxSizer(wxVERTICAL);
    keuzeKolom->Add(debugInterfaceKeuze, 0, wxALL | wxEXPAND, rand);
    keuzeKolom->Add(endianKeuze, 0, wxALL | wxEXPAND, rand);
    interfaceRij->Add(keuzeKolom, 0, wxEXPAND);
    auto* script = groep(_("GDB initilisation script"), wxHORIZONTAL);
    script->Add(gdbInitScriptKiezer, 1, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    interfaceRij->Add(script, 1, wxEXPAND);
    kolom->Add(interfaceRij, 0, wxEXPAND);
    targetGroep->Add(kolom, 1, wxEXPAND);
    SetSizer(targetGroep);

    Bind(wxEVT_COMBOBOX, &TargetPaneel::targetWisselHandler, this, ID_TARGET);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            // Each change of the text stores the typed name in the model, except while
            // vulTargetKeuze refills the box.
            if (!vullen)
                model().zetGetypt(&Model::Getypt::target, targetKeuze->GetValue());
        },
        ID_TARGET);
    Bind(wxEVT_BUTTON, &TargetPaneel::voegToeHandler, this, wxID_ADD);
    Bind(wxEVT_BUTTON, &TargetPaneel::vindDeviceHandler, this, wxID_FIND);
    Bind(wxEVT_BUTTON, &TargetPaneel::verwijderHandler, this, wxID_REMOVE);
    Bind(wxEVT_RADIOBOX, &TargetPaneel::speedSettingHandler, this, ID_SPEED);
    Bind(wxEVT_CHOICE, &TargetPaneel::freqDimensieHandler, this, ID_FREQ_DIMENSIE);
    // The spin control's value counts once it is taken (Enter, leaving the
    // field, the arrows); its text events come also while it is set.
    Bind(wxEVT_SPINCTRL, &TargetPaneel::frequentieGetypt, this, ID_CPU_FREQ);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            // Any selection other than index 0 (JTAG) stores 1, and index 0 stores 0; zetKnoppen
            // maps it back the same way.
            const int swd = debugInterfaceKeuze->GetSelection() != 0 ? 1 : 0;
            model().wijzigHuidigeTarget([swd](DeviceConfig& t) { t.DebugInterface = swd; });
        },
        ID_DEBUG_INTERFACE);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            // Index 1 (big endian) stores true and index 0 stores false.
            const bool groot = endianKeuze->GetSelection() != 0;
            model().wijzigHuidigeTarget([groot](DeviceConfig& t) { t.Endianess = groot; });
        },
        ID_ENDIAN);
    Bind(wxEVT_FILEPICKER_CHANGED, &TargetPaneel::gdbInitScriptGekozenHandler, this,
         ID_GDB_INIT_SCRIPT);

    // The controls are filled once from the model before the panel listens for changes.
    vulTargetKeuze();
    zetKnoppen();
    toonSnelheid();
    luister([this](Model::Wijziging w) {
        switch (w) {
        case Model::Wijziging::Targets:
            vulTargetKeuze();
            break;
        case Model::Wijziging::TargetGekozen:
            zetKnoppen();
            break;
        case Model::Wijziging::Instellingen:
            toonSnelheid();
            break;
        default:
            break;
        }
    });
}

unsigned TargetPaneel::factor() const {
    const int keuze = freqDimensieKeuze->GetSelection();
    // A missing selection (-1) or an index out of range falls back to factor 1, so the value is
    // shown in Hz.
    return (keuze >= 0 && keuze < 3) ? frequentieFactor[keuze] : 1;
}

void TargetPaneel::vulTargetKeuze() {
    const DeviceConfigLijst& lijst = model().deviceConfigLijst();
    wxArrayString namen;
    namen.reserve(lijst.GetCount());
    for (size_t i = 0; i < lijst.GetCount(); ++i)
        namen.Add(lijst[i].DebugTarget);
    // Refilling the list says nothing about what the user typed.
    vullen = true;
    // Set replaces all items. ChangeValue then puts the typed text back, so the user's unsaved
    // name survives the refill.
    targetKeuze->Set(namen);
    targetKeuze->ChangeValue(model().getypt().target);
    vullen = false;
}

void TargetPaneel::toonFrequentie() {
    vullen = true;
    // Integer division truncates: 72500000 Hz shown in MHz reads 72, and if that value is then
    // taken, the stored clock becomes 72000000.
    cpuFreqInvoer->SetValue(
        static_cast<int>(static_cast<unsigned>(model().huidigeTarget().CPUFreq) / factor()));
    vullen = false;
}

void TargetPaneel::zetKnoppen() {
    const DeviceConfig& target = model().huidigeTarget();
    toonFrequentie();
    debugInterfaceKeuze->SetSelection(target.DebugInterface != 0 ? 1 : 0);
    endianKeuze->SetSelection(target.Endianess ? 1 : 0);
    // The name is looked up without regard to case; a name not in the list gives wxNOT_FOUND.
    targetKeuze->SetSelection(targetKeuze->FindString(target.DebugTarget, false));
    gdbInitScriptKiezer->SetInitialDirectory(
        wxFileName(target.GDBInitScript).GetPath(wxPATH_GET_VOLUME));
    gdbInitScriptKiezer->SetPath(target.GDBInitScript);
}

void TargetPaneel::toonSnelheid() {
    const uint16_t s = model().waarden().Snelheid;
    // 0 selects Auto, 0xFFFF selects Adaptive, and any other value selects Manual.
    speedKeuze->SetSelection(s == 0 ? 0 : s == 0xFFFF ? 1 : 2);
}

// A clock that does not fit in 32 bits keeps the stored one.
void TargetPaneel::frequentieGetypt(wxCommandEvent&) {
    // Ignores events raised while toonFrequentie sets the value itself.
    if (vullen)
        return;
    // The product is computed in 64 bits so that overflow can be seen. For example, 5000 in MHz
    // gives 5000000000, which is above 4294967295 and is refused with a message.
    const uint64_t klok = static_cast<uint64_t>(cpuFreqInvoer->GetValue()) * factor();
    const uint32_t opgeslagen = static_cast<uint32_t>(model().huidigeTarget().CPUFreq);
    if (klok > UINT32_MAX) {
        melder().fout(wxString::Format(_("A CPU clock of %d %s does not fit in 32 bits; the stored "
                                         "clock of %u Hz is kept."),
                                       cpuFreqInvoer->GetValue(),
                                       freqDimensieKeuze->GetStringSelection(), opgeslagen));
        return;
    }
    // An equal value is not written back to the model.
    if (klok != opgeslagen)
        model().wijzigHuidigeTarget(
            [klok](DeviceConfig& t) { t.CPUFreq = static_cast<int>(static_cast<uint32_t>(klok)); });
}

void TargetPaneel::targetWisselHandler(wxCommandEvent&) {
    const int index = model().vindDeviceConfigIndex(targetKeuze->GetValue());
    // An unknown name, or the name of the target already current, does nothing.
    if (index == -1 || static_cast<unsigned>(index) == model().huidigeTargetIndex())
        return;
    model().kiesTarget(static_cast<unsigned>(index));
}

void TargetPaneel::voegToeHandler(wxCommandEvent&) {
    const wxString naam = model().getypt().target;
    // Strip makes a trimmed copy only for this test: a name of spaces alone is refused, but a name
    // with outer spaces is added as typed.
    if (naam.Strip(wxString::both).empty()) {
        melder().fout(_("Please type a device name before adding it to your list."));
        return;
    }
    if (model().heeftTarget(naam)) {
        melder().fout(_("The selected device already exists and cannot be added."));
        return;
    }
    // The new entry copies every setting of the current target and takes only the new name.
    DeviceConfig nieuw = model().huidigeTarget();
    nieuw.DebugTarget = naam;
    model().voegTargetToe(nieuw);
    melder().goed(_("The following device was added to your list successfully : ") + naam);
}

void TargetPaneel::verwijderHandler(wxCommandEvent&) {
    // The list never drops below one entry.
    if (model().deviceConfigLijst().GetCount() <= 1) {
        melder().fout(_("Cannot remove last device. At least one device must remain available."));
        return;
    }
    const wxString naam = model().getypt().target;
    const int index = model().vindDeviceConfigIndex(naam);
    if (index == -1)
        return;
    melder().goed(_("Device ") + naam + _(" was removed from the list."));
    // Compared before verwijderTarget, because removing an entry can shift the indexes.
    const bool wasHuidig = static_cast<unsigned>(index) == model().huidigeTargetIndex();
    if (wasHuidig)
        melder().waarschuwing(_("Device ") + naam +
                              _(" was the active target. Active target reset to first in the "
                                "list."));
    model().verwijderTarget(static_cast<unsigned>(index));
    // When the removed entry was not the current one, the fields are refreshed here.
    if (!wasHuidig)
        zetKnoppen();
}

void TargetPaneel::vindDeviceHandler(wxCommandEvent&) {
    wxTextEntryDialog dialoog(
        this, _("Please give the manufacturer's name of the devices you want to find."),
        _("Manufacturer's name"), model().waarden().favorieteFabrikant, wxOK | wxCANCEL | wxCENTRE);
    // Cancel leaves the stored maker unchanged and opens no page.
    if (dialoog.ShowModal() != wxID_OK)
        return;
    const wxString fabrikant = dialoog.GetValue();
    // The maker is stored before the browser opens, so the dialog proposes it next time.
    model().wijzigWaarden([&fabrikant](auto& w) { w.favorieteFabrikant = fabrikant; });
    melder().goed(_("Segger's device index page was loaded into the external browser. Please "
                    "find the device code and copy this code (e.g STM32F207ZG) into the combobox "
                    "above the find button."));
    wxLaunchDefaultBrowser(apparatenPagina(fabrikant));
}

void TargetPaneel::speedSettingHandler(wxCommandEvent&) {
    uint16_t snelheid = 0;
    // Cancelling the manual dialog leaves snelheid at 0, so the setting is then stored as
    // automatic.
    switch (speedKeuze->GetSelection()) {
    case 0:
        break;
    case 1:
        snelheid = 0xFFFF;
        break;
    case 2: {
        // The dialog's range of 5 to 12000 kHz fits in uint16_t and never reaches 0xFFFF, so a
        // manual value cannot be read back as Adaptive.
        wxNumberEntryDialog dialoog(
            this, _("Please select the value at which J-Link will communicate with the target"),
            _("speed (5-12000) in kHz"), _("J-Link speed selection dialogue"), 1000, 5, 12000);
        if (dialoog.ShowModal() == wxID_OK)
            snelheid = static_cast<uint16_t>(dialoog.GetValue());
        break;
    }
    default:
        melder().fout(_("Unknown speed selection value"));
        return;
    }
    model().wijzigWaarden([snelheid](auto& w) { w.Snelheid = snelheid; });
}

void TargetPaneel::freqDimensieHandler(wxCommandEvent&) {
    // Changing the unit only shows the stored Hz value again; the model is not written.
    toonFrequentie();
}

void TargetPaneel::gdbInitScriptGekozenHandler(wxFileDirPickerEvent&) {
    // The chosen path is stored in the current target as it stands.
    const wxString pad = gdbInitScriptKiezer->GetPath();
    model().wijzigHuidigeTarget([&pad](DeviceConfig& t) { t.GDBInitScript = pad; });
}
