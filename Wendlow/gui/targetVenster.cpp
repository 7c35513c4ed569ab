// The current target's controls, the target list and the recent-file history.
#include "model/getallen.h"
#include "gui/venster.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/spinctrl.h>

namespace {
// Multiplier for each unit choice, by selection index.
const unsigned frequentieFactor[] = {1, 1000, 1000000};

unsigned factorVan(const wxChoice* eenheid) {
    const int keuze = eenheid->GetSelection();
    // No selection (-1) or an index past the table gives factor 1.
    return (keuze >= 0 && keuze < 3) ? frequentieFactor[keuze] : 1;
}
} // namespace

// Relies on huidigeTargetIndex staying below the list count. The add, remove and switch handlers
// below keep it there.
DeviceConfig& JLinkVensterKlasse::huidigeTarget() {
    return deviceConfigLijst[huidigeTargetIndex];
}

void JLinkVensterKlasse::vulTargetKeuze() {
    wxArrayString namen;
    namen.reserve(deviceConfigLijst.GetCount());
    for (size_t i = 0; i < deviceConfigLijst.GetCount(); ++i)
        namen.Add(deviceConfigLijst[i].DebugTarget);
    targetKeuze->Set(namen);
}

void JLinkVensterKlasse::vulSerialKeuze() {
    serialNummerKeuze->Set(serialNummerLijst);
}

// True when the typed name matches a list entry, ignoring case.
bool JLinkVensterKlasse::targetBekend() const {
    return targetKeuze->FindString(targetKeuze->GetValue(), false) != wxNOT_FOUND;
}

// Takes a non-const config because it may replace the serial ID. Callers pass a copy, so the
// stored config changes only when leesKnoppen writes back.
void JLinkVensterKlasse::zetKnoppen(DeviceConfig& target) {
    cpuFreqInvoer->SetValue(
        static_cast<int>(static_cast<unsigned>(target.CPUFreq) / factorVan(freqDimensieKeuze)));
    debugInterfaceKeuze->SetSelection(target.DebugInterface != 0 ? 1 : 0);
    endianKeuze->SetSelection(target.Endianess ? 1 : 0);

    const wxFileName beeld(target.BestandPad);
    bestandKiezer->SetInitialDirectory(beeld.GetPath(wxPATH_GET_VOLUME));
    bestandKiezer->SetPath(target.BestandPad);
    bestandKiezer->SetToolTip(beeld.GetFullPath());

    targetKeuze->SetSelection(targetKeuze->FindString(target.DebugTarget, false));

    // Serial selection falls back in steps: the target's own serial if it is in the list,
    // otherwise the first list entry (which the target then takes), otherwise the target's serial
    // is added to the list.
    const wxString serie = target.convSerialID();
    const int serieIndex = serialNummerKeuze->FindString(serie, false);
    if (serieIndex != wxNOT_FOUND) {
        serialNummerKeuze->SetSelection(serieIndex);
    } else if (!serialNummerLijst.IsEmpty()) {
        target.zetSerialID(serialNummerLijst[0]);
        serialNummerKeuze->SetSelection(0);
    } else {
        voegToegSerialID(serie);
    }

    // Written as lowercase hex with a 0x prefix, for example 134217728 becomes "0x8000000".
    laadAdresInvoer->SetValue(
        wxString::Format("0x%x", static_cast<unsigned>(target.FlashLaadAdres)));

    gdbInitScriptKiezer->SetInitialDirectory(
        wxFileName(target.GDBInitScript).GetPath(wxPATH_GET_VOLUME));
    gdbInitScriptKiezer->SetPath(target.GDBInitScript);
}

// Starts from a copy of the stored target and overwrites each field from the controls. A clock
// that does not fit, or an address that does not parse, keeps the stored value.
DeviceConfig JLinkVensterKlasse::leesKnoppen() const {
    const DeviceConfig& huidig = deviceConfigLijst[huidigeTargetIndex];
    DeviceConfig target(huidig);

    // The product is computed in 64 bits so it cannot wrap before the check: 5000 with factor
    // 1000000 gives 5000000000, which is above UINT32_MAX and is refused.
    const uint64_t klok =
        static_cast<uint64_t>(cpuFreqInvoer->GetValue()) * factorVan(freqDimensieKeuze);
    if (klok > UINT32_MAX)
        printFout(wxString::Format(_("A CPU clock of %d %s does not fit in 32 bits; the stored "
                                     "clock of %u Hz is kept."),
                                   cpuFreqInvoer->GetValue(),
                                   freqDimensieKeuze->GetStringSelection(),
                                   static_cast<unsigned>(huidig.CPUFreq)));
    else
        target.CPUFreq = static_cast<int>(static_cast<uint32_t>(klok));

    target.DebugInterface = debugInterfaceKeuze->GetSelection() != 0 ? 1 : 0;
    target.Endianess = endianKeuze->GetSelection() != 0;
    // A load address that does not parse keeps the stored one rather than
    // turning a typing error into address 0.
    if (const auto adres = laadAdresVoorGebruik())
        target.FlashLaadAdres = static_cast<int>(*adres);
    target.GDBInitScript = gdbInitScriptKiezer->GetPath();
    // leesUSBSerialID may select the first combo entry when the typed serial does not parse.
    target.SerNumberID = leesUSBSerialID();
    target.BestandPad = bestandKiezer->GetPath();
    return target;
}

std::optional<uint32_t> JLinkVensterKlasse::laadAdresVoorGebruik() const {
    const wxString tekst = laadAdresInvoer->GetValue();
    if (const auto adres = leesHexAdres(tekst))
        return adres;
    // The error style is set just before logging, so the message appears in that style.
    logVenster->SetDefaultStyle(foutStijl);
    wxLogError("%s",
               _("Could not convert field value ") + tekst + _(" to hexadecimal load address."));
    return std::nullopt;
}

uint32_t JLinkVensterKlasse::leesLaadAdres() const {
    // A text that cannot be read gives address 0, after the error has been logged.
    return laadAdresVoorGebruik().value_or(0);
}

int JLinkVensterKlasse::vindDeviceConfigIndex(const wxString& naam) const {
    for (size_t i = 0; i < deviceConfigLijst.GetCount(); ++i)
        if (deviceConfigLijst[i].DebugTarget == naam)
            return static_cast<int>(i);
    return -1;
}

void JLinkVensterKlasse::targetWisselHandler(wxCommandEvent&) {
    const int index = vindDeviceConfigIndex(targetKeuze->GetValue());
    if (index == -1 || static_cast<unsigned>(index) == huidigeTargetIndex)
        return;
    // The order matters: leesKnoppen copies the target at the old index, so the edits are saved
    // into the old target before the index moves.
    huidigeTarget() = leesKnoppen();
    huidigeTargetIndex = static_cast<unsigned>(index);
    // A copy, because zetKnoppen may change its serial ID.
    DeviceConfig kopie = deviceConfigLijst[index];
    zetKnoppen(kopie);
}

void JLinkVensterKlasse::voegToeHandler(wxCommandEvent&) {
    const wxString naam = targetKeuze->GetValue();
    if (naam.Strip(wxString::both).empty()) {
        printFout(_("Please type a device name before adding it to your list."));
        return;
    }
    if (targetKeuze->FindString(naam, false) != wxNOT_FOUND) {
        printFout(_("The selected device already exists and cannot be added."));
        return;
    }
    // The new device takes all of the current controls' settings, only under the typed name.
    DeviceConfig nieuw = leesKnoppen();
    nieuw.DebugTarget = naam;
    deviceConfigLijst.Add(nieuw);
    printGoed(_("The following device was added to your list successfully : ") + naam);
    vulTargetKeuze();
    // The duplicate check above ensures this lookup finds the entry just added.
    const int index = targetKeuze->FindString(naam, false);
    huidigeTargetIndex = static_cast<unsigned>(index);
    targetKeuze->SetSelection(index);
}

void JLinkVensterKlasse::verwijderHandler(wxCommandEvent&) {
    // The list must keep at least one device, so huidigeTarget always has an entry to return.
    if (deviceConfigLijst.GetCount() <= 1) {
        printFout(_("Cannot remove last device. At least one device must remain available."));
        return;
    }
    const wxString naam = targetKeuze->GetValue();
    const int index = vindDeviceConfigIndex(naam);
    if (index == -1)
        return;
    printGoed(_("Device ") + naam + _(" was removed from the list."));
    deviceConfigLijst.RemoveAt(index);
    // Removing an earlier entry shifts the current one down: current 3, remove 1, current becomes
    // 2. Removing the current one falls back to 0.
    if (static_cast<unsigned>(index) == huidigeTargetIndex) {
        printWaarschuwing(_("Device ") + naam +
                          _(" was the active target. Active target reset to first in the list."));
        huidigeTargetIndex = 0;
    } else if (static_cast<unsigned>(index) < huidigeTargetIndex) {
        --huidigeTargetIndex;
    }
    vulTargetKeuze();
    targetKeuze->SetSelection(huidigeTargetIndex);
    DeviceConfig kopie = huidigeTarget();
    zetKnoppen(kopie);
}

void JLinkVensterKlasse::freqDimensieHandler(wxCommandEvent&) {
    // The stored clock is shown again in the new unit; a value typed but not yet saved is not
    // converted.
    if (targetKeuze->GetSelection() >= static_cast<int>(deviceConfigLijst.GetCount()))
        return;
    cpuFreqInvoer->SetValue(static_cast<int>(static_cast<unsigned>(huidigeTarget().CPUFreq) /
                                             factorVan(freqDimensieKeuze)));
}

void JLinkVensterKlasse::bestandGekozenHandler(wxFileDirPickerEvent&) {
    // The chosen file is saved into the current target before the history is updated.
    huidigeTarget() = leesKnoppen();
    bestandGeschiedenisUpdater();
}

void JLinkVensterKlasse::gdbInitScriptGekozenHandler(wxFileDirPickerEvent&) {
    huidigeTarget() = leesKnoppen();
}

void JLinkVensterKlasse::bestandGeschiedenisUpdater() {
    const wxString pad = bestandKiezer->GetPath();
    const size_t maximum = static_cast<size_t>(bestandGeschiedenis.GetMaxFiles());
    // When the history is full, its last entry is dropped before the duplicate check. A path
    // already in a full history therefore still costs the last entry.
    if (bestandGeschiedenis.GetCount() >= maximum)
        bestandGeschiedenis.RemoveFileFromHistory(maximum - 1);
    for (size_t i = 0; i < bestandGeschiedenis.GetCount(); ++i)
        if (bestandGeschiedenis.GetHistoryFile(i) == pad)
            return;
    // AddFileToHistory puts the path first in the list.
    bestandGeschiedenis.AddFileToHistory(pad);
}

void JLinkVensterKlasse::openBestandHandler(wxCommandEvent&) {
    const wxFileName huidig(bestandKiezer->GetPath());
    // The dialog opens in the current file's folder with its name filled in, and only accepts a
    // file that exists.
    wxFileDialog dialoog(this, _("Please select an ARM elf/hex/bin file."),
                         huidig.GetPath(wxPATH_GET_VOLUME), huidig.GetName(),
                         "ELF files(*.elf)|*.elf|HEX files(*.hex)|*.hex|BIN files (*.bin)|*.bin",
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialoog.ShowModal() == wxID_OK)
        openBestandGekozen(dialoog.GetPath());
}

void JLinkVensterKlasse::openBestandGekozen(const wxString& pad) {
    // Only the picker and the history change here; the target's BestandPad takes the path the next
    // time leesKnoppen runs.
    bestandKiezer->SetPath(pad);
    bestandKiezer->SetToolTip(pad);
    bestandGeschiedenisUpdater();
}

void JLinkVensterKlasse::oudBestandLadenHandler(wxCommandEvent& event) {
    // The menu id gives the history position: wxID_FILE3 gives position 2. Ids past the history's
    // count are ignored.
    const size_t positie = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (positie < bestandGeschiedenis.GetCount())
        bestandKiezer->SetPath(bestandGeschiedenis.GetHistoryFile(positie));
}
