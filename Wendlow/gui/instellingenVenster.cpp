// Loading the settings into the window and saving them back.
#include "model/instellingenIndeling.h"
#include "gui/ids.h"
#include "gui/venster.h"
#include "wxBasis/configuratie.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

using namespace instellingen;

Standaarden JLinkVensterKlasse::standaarden() const {
    // The defaults combine the window's default tool paths with the user's home directory, and
    // both loading and the default target use them.
    Standaarden s;
    s.seggerDir = standaardSeggerDir;
    s.armDir = standaardARMDir;
    s.dddPad = standaardDDDpad;
    s.thuisMap = wxGetHomeDir();
    return s;
}

void JLinkVensterKlasse::laadInstellingen() {
    config = wxConfigBase::Get();
    deviceConfigLijst.Empty();
    const Standaarden stand = standaarden();

    ConfiguratieWaarden& w = geladenWaarden;
    // geladenWaarden keeps the whole loaded set for vulBedieningen, so laadInstellingen must run
    // before vulBedieningen.
    laadConfiguratie(*config, w, stand);
    SeggerDir = w.SeggerDir;
    ARMDir = w.ARMDir;
    DDDpad = w.DDDpad;
    SWOBestandDir = w.SWOBestandDir;
    favorieteFabrikant = w.favorieteFabrikant;
    Snelheid = w.Snelheid;
    // The active speed starts equal to the stored speed.
    huidigeSnelheid = w.Snelheid;
    Niceness = w.Niceness;

    config->SetPath(targetGroep);
    // The target count defaults to 1 when it is missing; targetIndices decides which indices are
    // read.
    const long aantal = leesGetal(*config, aantalTargetsSleutel, 1);
    for (long i : targetIndices(*config, aantal)) {
        const DeviceConfig target = laadTarget(*config, static_cast<int>(i), stand);
        deviceConfigLijst.Add(target);
        const wxString serie = target.convSerialID();
        // Serial numbers are compared case-sensitively, and each one is added once even when
        // several targets share it.
        if (serialNummerLijst.Index(serie, true) == wxNOT_FOUND)
            serialNummerLijst.Add(serie);
    }

    const long huidige = leesGetal(*config, huidigeTargetSleutel, 0);
    // When no target loaded, the default target is added, so deviceConfigLijst holds at least one
    // entry before the index check.
    if (deviceConfigLijst.IsEmpty()) {
        const DeviceConfig standaard = standaardTarget(stand);
        deviceConfigLijst.Add(standaard);
        if (serialNummerLijst.Index(standaard.convSerialID(), true) == wxNOT_FOUND)
            serialNummerLijst.Add(standaard.convSerialID());
    }
    // An index out of range falls back to 0 with a warning. For example, a stored index of 5 with
    // 3 targets selects target 0.
    if (huidige < 0 || huidige >= static_cast<long>(deviceConfigLijst.GetCount())) {
        wxLogWarning(_("The stored current target (%ld) is not in the list of %zu targets; the "
                       "first target is used."),
                     huidige, deviceConfigLijst.GetCount());
        huidigeTargetIndex = 0;
    } else {
        huidigeTargetIndex = static_cast<unsigned int>(huidige);
    }
}

void JLinkVensterKlasse::vulBedieningen() {
    const ConfiguratieWaarden& w = geladenWaarden;
    for (unsigned i = 0; i < 32; ++i)
        swoKanalenLijst->Check(i, (w.SWOMaskBits >> i) & 1u);
    gdbLocalhostKeuze->SetValue(w.DebugLocalhost);
    gdbPoortInvoer->SetValue(w.Debugpoort);
    gdbStartHaltKeuze->SetValue(w.GDBStartTargetHalt);
    gdbVerifyKeuze->SetValue(w.GDBVerifyAan);
    gdbSingleRunKeuze->SetValue(w.GDBSingleRun);
    gdbSilentKeuze->SetValue(w.GDBSilentRun);
    swoAutoSnelheidKeuze->SetValue(w.SWOAutoSnelheid);
    swoRauwPoortInvoer->SetValue(w.SWORauwPoort);
    swoFormattedPoortInvoer->SetValue(w.SWOFormattedPoort);
    swoSnelheidInvoer->SetValue(w.SWOFrequency);
    verifieerNaSchrijven = w.VerifyNaSchrijven;
    menuBalk->Check(ID_VERIFIEER_NA_SCHRIJVEN, verifieerNaSchrijven);
    // Speed 0 selects entry 0 and 0xFFFF selects entry 1; any other value selects entry 2.
    speedKeuze->SetSelection(Snelheid == 0 ? 0 : Snelheid == 0xFFFF ? 1 : 2);

    vulTargetKeuze();
    vulSerialKeuze();
    zetKnoppen(huidigeTarget());
    // Only the value 1 selects the second interface; anything else selects the first.
    interfaceTypeKeuze->SetSelection(w.JLinkVerbindingInterface == 1 ? 1 : 0);
}

void JLinkVensterKlasse::zetInstellingenInConfig() {
    ConfiguratieWaarden w;
    w.JLinkVerbindingInterface = interfaceTypeKeuze->GetSelection();
    w.SeggerDir = SeggerDir;
    w.ARMDir = ARMDir;
    w.DDDpad = DDDpad;
    w.SWOBestandDir = SWOBestandDir;
    w.favorieteFabrikant = favorieteFabrikant;
    w.Snelheid = Snelheid;
    w.Niceness = Niceness;
    w.DebugLocalhost = gdbLocalhostKeuze->GetValue();
    w.Debugpoort = gdbPoortInvoer->GetValue();
    w.GDBStartTargetHalt = gdbStartHaltKeuze->GetValue();
    w.GDBVerifyAan = gdbVerifyKeuze->GetValue();
    w.GDBSingleRun = gdbSingleRunKeuze->GetValue();
    w.GDBSilentRun = gdbSilentKeuze->GetValue();
    w.SWOAutoSnelheid = swoAutoSnelheidKeuze->GetValue();
    w.SWORauwPoort = swoRauwPoortInvoer->GetValue();
    w.SWOFormattedPoort = swoFormattedPoortInvoer->GetValue();
    w.SWOFrequency = swoSnelheidInvoer->GetValue();
    w.VerifyNaSchrijven = verifieerNaSchrijven;
    w.SWOMaskBits = leesSWOMaskBits();
    slaConfiguratieOp(*config, w);

    config->SetPath(targetGroep);
    config->Write(aantalTargetsSleutel, wxString::Format("%zu", deviceConfigLijst.GetCount()));
    // The controls are copied into the current target before the target list is written, so edits
    // to it that were not yet stored are saved as well.
    huidigeTarget() = leesKnoppen();
    for (size_t i = 0; i < deviceConfigLijst.GetCount(); ++i)
        slaTargetOp(*config, static_cast<int>(i), deviceConfigLijst[i]);
    config->Write(huidigeTargetSleutel, wxString::Format("%u", huidigeTargetIndex));
}

// Success is only told once the file is really on disk.
bool JLinkVensterKlasse::slaOpConfig() {
    zetInstellingenInConfig();
    // Flush decides the outcome: success is printed only when it returns true, and otherwise the
    // reason from opslagFout is shown.
    if (config->Flush()) {
        printGoed(_("Wendlow configuration stored to disk successfully."));
        return true;
    }
    printFout(wxString::Format(_("The settings could not be saved (%s); the settings file was "
                                 "kept as it was."),
                               wxBasis::opslagFout(config)));
    return false;
}

void JLinkVensterKlasse::slaOpConfigHandler(wxCommandEvent&) {
    slaOpConfig();
}

// Another instance owns the settings file.
void JLinkVensterKlasse::magOpslaanHandler(wxUpdateUIEvent& event) {
    const wxBasis::Configuratie* c = wxBasis::alsConfiguratie(config);
    // Saving stays enabled when the configuration is not a wxBasis::Configuratie, and is disabled
    // only for one that reports read-only.
    event.Enable(!c || !c->isAlleenLezen());
}

uint32_t JLinkVensterKlasse::leesSWOMaskBits() const {
    uint32_t masker = 0;
    // Only the first 32 entries, and no more than the list holds, are read. For example, with
    // channels 0 and 3 checked the mask is 0x9.
    for (unsigned i = 0; i < 32 && i < swoKanalenLijst->GetCount(); ++i)
        if (swoKanalenLijst->IsChecked(i))
            masker |= 1u << i;
    return masker;
}
