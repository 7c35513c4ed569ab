/*
 * The "Flash operations" panel: it builds its controls and keeps the image path and the typed load
 * address in the model, in the current target record and its typed fields. Each button or menu
 * entry starts one job through taken(): connect, disconnect, write, verify, read back, erase or
 * convert. A job is refused when another one runs or an input does not parse. Jobs report back
 * through their own callback, which sets the gauge full or empty, and through the progress
 * listener that feeds toonVoortgang. A path typed into the picker waits behind the getypt flag
 * until Enter or focus loss, and model change notices redraw the target fields and the connect
 * toggle.
 */
#include "gui/panelen/flashPaneel.h"
#include "gui/widgets/toegankelijk.h"
#include "gui/ids.h"
#include "gui/panelen/runControlPaneel.h"
#include "gui/widgets/bestandKiezer.h"
#include "gui/widgets/dropTarget.h"
#include "flash/bereik.h"
#include "jobs/taken.h"
#include "model/getallen.h"
#include "wxBasis/veiligBestand.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace {
// Used by the open and convert dialogs, where the filter index picks ELF, HEX or BIN in that
// order.
const char* const beeldFilter =
    "ELF files(*.elf)|*.elf|HEX files(*.hex)|*.hex|BIN files (*.bin)|*.bin";
} // namespace

// The history keeps at most 9 files, and its menu entries get ids counting up from wxID_FILE1,
// which oudBestandLadenHandler turns back into a position.
FlashPaneel::FlashPaneel(wxWindow* ouder, Omgeving& omgeving)
    : Paneel(ouder, omgeving), geschiedenis(9, wxID_FILE1) {
    bestandKiezer = new BestandKiezer(this, wxID_OPEN, wxGetHomeDir(),
                                      _("Please select an ELF, Hex or Binary file"),
                                      "ELF (*.elf)|*.elf|HEX files(*.hex)|*.hex|BIN (*.bin)|*.bin");
    verbindKnop = new wxToggleButton(this, ID_VERBIND, _("Connect"));
    schrijfFlashKnop = new wxButton(this, ID_SCHRIJF_FLASH, _("Write to memory"));
    leesFlashKnop = new wxButton(this, ID_LEES_FLASH, _("Load from memory"));
    eraseFlashKnop = new wxButton(this, ID_ERASE_FLASH, _("Erase memory"));
    laadAdresInvoer = new wxTextCtrl(this, ID_LAAD_ADRES, wxEmptyString);
    // Range 1000: byte progress and percentages are both scaled onto it, so 50 % sets 500.
    voortgangsBalk =
        new wxGauge(this, ID_VOORTGANG, 1000, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    runControl = new RunControlPaneel(this, omgeving);

    bestandKiezer->SetToolTip(_("Select the file that will be written to the target's flash.\n "
                                "You can drag a suitable file to this widget to set the "
                                "location."));
    verbindKnop->SetToolTip(_("Connect to to the target"));
    schrijfFlashKnop->SetToolTip(_("Write the target's main program flash."));
    leesFlashKnop->SetToolTip(_("Write the target's main program flash"));
    eraseFlashKnop->SetToolTip(_("Erase the entire program flash in the target"));
    laadAdresInvoer->SetToolTip(
        _("Provide the load addres (in hex)  at which the program is loaded into the target"));
    voortgangsBalk->SetValue(0);
    geefToegankelijkeNaam(bestandKiezer, _("Target file"));
    geefToegankelijkeNaam(laadAdresInvoer, _("Target memory hex address"));

    auto* flash = groep(_("Flash operations"), wxVERTICAL);
    auto* doelBestand = groep(_("Target file"), wxVERTICAL);
    doelBestand->Add(bestandKiezer, 0, wxALL | wxEXPAND, rand);
    flash->Add(doelBestand, 0, wxEXPAND);
    auto* bediening = new wxBoxSizer(wxVERTICAL);
    bediening->Add(verbindKnop, 0, wxALL | wxEXPAND, rand);
    auto* geheugenKolom = new wxBoxSizer(wxVERTICAL);
    auto* geheugen = groep(_("Memory read and write operations"), wxHORIZONTAL);
    auto* knoppen = new wxBoxSizer(wxVERTICAL);
    for (wxButton* knop : {schrijfFlashKnop, leesFlashKnop, eraseFlashKnop})
        knoppen->Add(knop, 0, wxALL | wxEXPAND, rand);
    geheugen->Add(knoppen, 1, wxEXPAND);
    auto* adres = groep(_("Target memory hex address"), wxVERTICAL);
    adres->Add(laadAdresInvoer, 0, wxALL | wxEXPAND, rand);
    geheugen->Add(adres, 1, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    geheugenKolom->Add(geheugen, 0, wxEXPAND);
    auto* voortgang = groep(_("Progress"), wxVERTICAL);
    voortgangsBalk->SetMinSize(wxSize(-1, 16));
    voortgang->Add(voortgangsBalk, 1, wxALL | wxEXPAND, rand);
    geheugenKolom->Add(voortgang, 0, wxEXPAND);
    bediening->Add(geheugenKolom, 0, wxEXPAND);
    bediening->Add(runControl, 0, wxEXPAND);
    flash->Add(bediening, 0, wxEXPAND);
    SetSizer(flash);

    Bind(wxEVT_TOGGLEBUTTON, &FlashPaneel::verbindHandler, this, ID_VERBIND);
    Bind(wxEVT_BUTTON, &FlashPaneel::schrijfFlashHandler, this, ID_SCHRIJF_FLASH);
    Bind(wxEVT_BUTTON, &FlashPaneel::leesFlashHandler, this, ID_LEES_FLASH);
    Bind(wxEVT_BUTTON, &FlashPaneel::eraseFlashHandler, this, ID_ERASE_FLASH);
    Bind(wxEVT_FILEPICKER_CHANGED, &FlashPaneel::bestandGekozenHandler, this, wxID_OPEN);
    // Each keystroke in the load address field is stored as typed text at once. The record's
    // FlashLaadAdres changes only when the text parses as hex and differs from the stored value,
    // so a half-typed or invalid address leaves the record alone.
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            const wxString tekst = laadAdresInvoer->GetValue();
            model().zetGetypt(&Model::Getypt::laadAdres, tekst);
            if (const auto a = leesHexAdres(tekst);
                a && *a != static_cast<uint32_t>(model().huidigeTarget().FlashLaadAdres))
                model().wijzigHuidigeTarget(
                    [v = *a](DeviceConfig& t) { t.FlashLaadAdres = static_cast<int>(v); });
        },
        ID_LAAD_ADRES);

    // A path that is being typed is no choice yet: the record and the recent
    // files take it on Enter or when the field is left, whole.
    if (wxTextCtrl* veld = bestandKiezer->GetTextCtrl()) {
        veld->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            getypt = true;
            e.Skip();
        });
        veld->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) {
            neemGetyptOver();
            e.Skip();
        });
        veld->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            neemGetyptOver();
            e.Skip();
        });
    }
    // Progress notices from any job go to toonVoortgang. The timer re-shows the last notice, so
    // the seconds of a silent step keep counting, and stops itself once no job is busy.
    TaakLuisteraar luisteraar;
    luisteraar.voortgang = [this](const VoortgangsMelding& m) { toonVoortgang(m); };
    luisterNaarTaken(std::move(luisteraar));
    tikker.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (taken().bezig())
            toonVoortgang(laatste);
        else
            tikker.Stop();
    });
    // Both drop targets get this panel, through which a dropped file reaches programmeerGesleept.
    bestandKiezer->SetDropTarget(new ProgrammeerDropTarget(this));
    schrijfFlashKnop->SetDropTarget(new ProgrammeerDropTarget(this));

    // Fills the fields once from the current record before the model listener takes over later
    // changes.
    toonTarget();
    luister([this](Model::Wijziging w) {
        if (w == Model::Wijziging::TargetGekozen)
            toonTarget();
        else if (w == Model::Wijziging::Verbinding)
            toonVerbinding();
    });
}

void FlashPaneel::toonTarget() {
    // Clears a pending typed path, so the record's path now shown is not later taken over as a
    // typed choice.
    getypt = false;
    const DeviceConfig& target = model().huidigeTarget();
    const wxFileName beeld(target.BestandPad);
    // The picker's dialog opens in the image's folder, volume included so a Windows drive letter
    // is kept.
    bestandKiezer->SetInitialDirectory(beeld.GetPath(wxPATH_GET_VOLUME));
    bestandKiezer->SetPath(target.BestandPad);
    bestandKiezer->SetToolTip(beeld.GetFullPath());
    laadAdresInvoer->ChangeValue(model().getypt().laadAdres);
}

void FlashPaneel::toonVerbinding() {
    // The toggle follows the model, not the click, so a refused or failed connect shows up
    // unpressed.
    verbindKnop->SetValue(model().verbonden());
    // While its own job runs the toggle reads "Cancel"; its label comes back
    // when the job ends.
    if (taken().actie() != Actie::Verbind)
        verbindKnop->SetLabel(model().verbonden() ? _("Disconnect") : _("Connect"));
}

bool FlashPaneel::annuleerIndienBezig(Actie actie) {
    if (!taken().bezig())
        return false;
    // A job of another kind is left running, but true is still returned so the caller starts
    // nothing new.
    if (taken().actie() == actie)
        taken().annuleer();
    return true;
}

void FlashPaneel::zetBalk(bool vol) {
    // Full means the whole range (1000), empty means 0; nothing in between is set here.
    voortgangsBalk->SetValue(vol ? voortgangsBalk->GetRange() : 0);
}

// -------------------------------------------------------------- connecting

void FlashPaneel::verbindMenuHandler(wxCommandEvent& event) {
    // The menu does not flip the toggle itself, so it is flipped here first; verbindHandler then
    // reads the wanted state from it as after a click.
    verbindKnop->SetValue(!verbindKnop->GetValue());
    verbindHandler(event);
}

void FlashPaneel::verbindHandler(wxCommandEvent&) {
    if (annuleerIndienBezig(Actie::Verbind)) {
        // The toggle is "Cancel" now: it keeps its state.
        verbindKnop->SetValue(!verbindKnop->GetValue());
        return;
    }
    // An unpressed toggle means disconnect. If the disconnect job cannot start, the toggle is
    // pressed again, because the connection is still there.
    if (!verbindKnop->GetValue()) {
        if (!taken().start(taken::verbreek())) {
            verbindKnop->SetValue(true);
            return;
        }
        // The model is marked disconnected as soon as the job is accepted, without waiting for its
        // outcome.
        model().zetVerbroken();
        melder().goed(_("Connection terminated"));
        melder().status(_("Disconnected from JLink target"));
        zetBalk(false);
        return;
    }
    // A number longer than 32 bits is no probe's; cut short it would select
    // another one.
    wxString fout;
    const wxString serie = model().getypt().serie;
    // leesSerienummer puts its message in fout; toonVerbinding then resets the toggle, since no
    // connect was started.
    if (isTeGrootSerienummer(serie) && !leesSerienummer(serie, fout)) {
        melder().fout(fout);
        toonVerbinding();
        return;
    }
    verbind();
}

void FlashPaneel::verbind() {
    // The second argument is true only when the stored interface setting is 1.
    Verbinding::Opties o = taken::verbindOpties(model().huidigeTarget(),
                                                model().waarden().JLinkVerbindingInterface == 1,
                                                model().waarden().Snelheid);
    // swoSnelhedenBekend tells the connect job whether the model already holds the SWO speeds.
    o.serie = leesUSBSerialID(model(), melder());
    o.swoSnelhedenBekend = model().swoSnelheden().has_value();
    // The callback runs when the job ends. SWO speeds are stored, keyed by device and CPU
    // frequency, only when the outcome carries them. The model is set connected only on success,
    // and the toggle is redrawn in every case.
    Taak taak = taken::verbind(o, [this, o](const Uitkomst<Verbinding::Verbonden>& u) {
        if (u && u->swoSnelheden)
            model().bewaarSwoSnelheden(o.device, o.cpuFrequentie, *u->swoSnelheden);
        if (u)
            model().zetVerbonden(u->snelheid, u->boom);
        toonVerbinding();
    });
    // A refused start leaves no callback to come, so the toggle is reset here.
    if (!taken().start(std::move(taak), this))
        toonVerbinding();
}

// ------------------------------------------------------------------- flash

void FlashPaneel::zetBestand(const wxString& pad) {
    // The picker now shows a chosen path, not a typed one. The record is written only when the
    // path differs.
    getypt = false;
    bestandKiezer->SetPath(pad);
    bestandKiezer->SetToolTip(pad);
    if (pad != model().huidigeTarget().BestandPad)
        model().wijzigHuidigeTarget([&pad](DeviceConfig& t) { t.BestandPad = pad; });
}

void FlashPaneel::schrijfFlashHandler(wxCommandEvent&) {
    // While a write runs, this button cancels it; while another job runs, it does nothing.
    if (annuleerIndienBezig(Actie::SchrijfFlash))
        return;
    const wxString pad = model().huidigeTarget().BestandPad;
    // geenBestand returns an empty string for a usable path, and otherwise text that fits after
    // "File ".
    if (const wxString fout = bereik::geenBestand(pad); !fout.empty())
        melder().fout(_("File ") + fout + _(". Writing flash was cancelled."));
    else
        schrijfFlash(pad);
}

bool FlashPaneel::schrijfFlash(const wxString& bestandsNaam) {
    // Checked first so that nothing, not even the gauge, changes when a job is already running.
    if (!taken().magStarten(_("Writing ") + wxFileName(bestandsNaam).GetFullName()))
        return false;
    zetBalk(false);
    // Checked before anything is converted or halted: a typing error must
    // never send the image to address 0.
    const auto adres = laadAdresVoorGebruik();
    if (!adres)
        return false;
    // The written file becomes the record's image, which matters for a dropped file.
    zetBestand(bestandsNaam);
    Taak taak = taken::schrijf(
        {bestandsNaam, model().waarden().ARMDir, *adres}, model().waarden().VerifyNaSchrijven,
        [this](const Uitkomst<Flash::Geschreven>& u) { zetBalk(u && u->goed()); });
    return taken().start(std::move(taak), this);
}

bool FlashPaneel::programmeerGesleept(const wxString& bestandsNaam) {
    if (!taken().magStarten(_("Writing ") + wxFileName(bestandsNaam).GetFullName()))
        return false;
    // The drop message appears only after magStarten allowed it. schrijfFlash checks again and may
    // still stop on a bad load address.
    melder().goed(_("File ") + wxFileName(bestandsNaam).GetFullName() +
                  _(" was dragged and dropped on the programmer. Programming the file "
                    "now......"));
    return schrijfFlash(bestandsNaam);
}

bool FlashPaneel::verifieerFlash(const wxString& bestandsNaam) {
    if (!taken().magStarten(_("Verifying ") + wxFileName(bestandsNaam).GetFullName()))
        return false;
    zetBalk(false);
    const auto adres = laadAdresVoorGebruik();
    if (!adres)
        return false;
    Taak taak = taken::verifieer(
        {bestandsNaam, model().waarden().ARMDir, *adres},
        [this](const Uitkomst<Flash::Vergelijking>& u) { zetBalk(u && u->gelijk()); });
    return taken().start(std::move(taak), this);
}

void FlashPaneel::verifieerFlashHandler(wxCommandEvent&) {
    if (annuleerIndienBezig(Actie::Verifieer))
        return;
    const wxString pad = model().huidigeTarget().BestandPad;
    if (const wxString fout = bereik::geenBestand(pad); !fout.empty())
        melder().fout(_("File ") + fout + _(". Verifying flash was cancelled."));
    else
        verifieerFlash(pad);
}

void FlashPaneel::leesFlashHandler(wxCommandEvent&) {
    if (annuleerIndienBezig(Actie::LeesFlash))
        return;
    wxFileName doel(model().huidigeTarget().BestandPad);
    // Reading back always yields raw bytes, so the target name gets .bin; an image.elf becomes
    // image.bin beside it.
    if (doel.GetExt() != "bin") {
        melder().waarschuwing(_("The given file name does not end in .bin. However, your loaded "
                                "file will be a .bin file. Changing extension to .bin"));
        doel.SetExt("bin");
    }
    // Asked about the file that will really be written; a link is followed
    // only when it leads somewhere, and the question says where.
    const wxBasis::Link link = wxBasis::bekijkLink(doel.GetFullPath());
    // A link whose target is missing stops the read with a message; nothing is asked.
    if (link.isLink && !link.bestaat) {
        melder().fout(wxString::Format(_("%s is a link to %s, which does not exist: nothing was "
                                         "read."),
                                       doel.GetFullPath(), link.doel));
        return;
    }
    // The question names the file it is about; when that is the image in
    // the target field itself, it says so, and No is the answer Enter gives.
    const bool isBeeld =
        wxBasis::zelfdeBestand(doel.GetFullPath(), model().huidigeTarget().BestandPad);
    const wxString vraag =
        isBeeld ? wxString::Format(_("Embedded flash data will replace %s, the image in the "
                                     "target field.\nDo you want to proceed?"),
                                   doel.GetFullPath())
                : wxString::Format(_("Embedded flash data will be written to an already "
                                     "existing file:\n%s\nDo you want to proceed?"),
                                   doel.GetFullPath());
    // The question is asked only when the file exists. Any answer other than Yes, including
    // closing the box, cancels, and wxNO_DEFAULT makes Enter mean No.
    if (doel.FileExists() &&
        wxMessageBox(link.isLink ? wxString::Format(_("%s is a link to %s.\n"), doel.GetFullPath(),
                                                    link.doel) +
                                       vraag
                                 : vraag,
                     _("File exists"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) != wxYES)
        return;
    leesFlash(doel.GetFullPath());
}

bool FlashPaneel::leesFlash(const wxString& bestandsNaam) {
    if (!taken().magStarten(_("Reading memory")))
        return false;
    zetBalk(false);
    // The dialog starts at the record's stored size and accepts 0 to 2048 KBytes.
    wxNumberEntryDialog dialoog(
        this, _("Provide the size in KBytes of the binary file to be loaded from embedded flash."),
        _("Size in KBytes"), _("Size of the embedded flash data"),
        model().huidigeTarget().MemLaadGrootte, 0, 2048);
    if (dialoog.ShowModal() != wxID_OK)
        return false;
    const long kBytes = dialoog.GetValue();
    // The chosen size is stored before the address check, so it is kept even when the read then
    // stops on a bad address.
    model().wijzigHuidigeTarget(
        [kBytes](DeviceConfig& t) { t.MemLaadGrootte = static_cast<int>(kBytes); });
    const auto adres = laadAdresVoorGebruik();
    if (!adres)
        return false;
    // Widened to 64 bits before the multiply; 2048 KBytes gives 2097152 bytes.
    Taak taak = taken::lees(*adres, static_cast<uint64_t>(kBytes) * 1024,
                            [this, kBytes, bestandsNaam](const Uitkomst<taken::Gelezen>& data) {
                                // A failed read gets no file and no message here.
                                if (data)
                                    bewaarGelezen(*data, kBytes, bestandsNaam);
                            });
    return taken().start(std::move(taak), this);
}

// The old file stays whole until the new one is complete.
void FlashPaneel::bewaarGelezen(const std::vector<uint8_t>& data, long kBytes,
                                const wxString& bestandsNaam) {
    // geldig() is checked before any byte is written; an unusable target stops with an error.
    wxBasis::TijdelijkBestand bestand(bestandsNaam);
    if (!bestand.geldig()) {
        melder().fout(_("The given file is not suitable for writing to."));
        return;
    }
    // Short-circuit order: the temporary file replaces the target only after every byte was
    // written, and both failures get the same message with the file's own error text.
    if (!bestand.schrijf(data.data(), data.size()) || !bestand.zetOpZijnPlaats()) {
        melder().fout(wxString::Format(_("Writing the flash data to %s failed (%s); the file was "
                                         "left as it was."),
                                       bestandsNaam, bestand.fout()));
        return;
    }
    melder().goed(wxString::Format(_("Successfully read %ld KBytes from memory to file "), kBytes) +
                  wxFileName(bestandsNaam).GetFullName());
    zetBalk(true);
}

void FlashPaneel::eraseFlashHandler(wxCommandEvent&) {
    if (annuleerIndienBezig(Actie::Wis))
        return;
    zetBalk(false);
    // The gauge ends full only when the outcome reports gedaan().
    taken().start(taken::wis([this](const Uitkomst<Flash::Gewist>& u) { zetBalk(u.gedaan()); }),
                  this);
}

std::optional<uint32_t> FlashPaneel::laadAdresVoorGebruik() const {
    // Read from the model's typed text, which the field's text handler keeps up to date, not from
    // the widget.
    const wxString tekst = model().getypt().laadAdres;
    if (const auto adres = leesHexAdres(tekst))
        return adres;
    melder().fout(_("Could not convert field value ") + tekst + _(" to hexadecimal load address."));
    return std::nullopt;
}

// What is known, and only that: bytes and their rate where bytes are
// counted; otherwise the library's step and its percentage; for a step
// that says nothing (erasing one area), what it works on and for how long.
// Time left only once a step has run a second, from that step alone.
void FlashPaneel::toonVoortgang(const VoortgangsMelding& m) {
    // A new phase starts when no notice was seen yet or this one is of another kind than the last;
    // only then does the clock restart, so rates and times left cover the current step alone.
    if (!heeftFase || !m.zelfdeSoort(laatste)) {
        heeftFase = true;
        faseBegin = wxGetLocalTimeMillis();
    }
    laatste = m;
    // Stap::Geen marks a notice that counts bytes instead of naming a library step.
    const bool bytes = m.stap == Stap::Geen;
    // An erase of one area says nothing for seconds: the time still moves.
    if (!bytes && m.procent < 0) {
        if (!tikker.IsRunning())
            tikker.Start(500);
    } else {
        tikker.Stop();
    }

    wxString wat;
    switch (m.fase) {
    case Fase::Schrijven:
        wat = _("Writing ") + taken().beeld();
        break;
    case Fase::Verifieren:
        wat = _("Verifying ") + taken().beeld();
        break;
    case Fase::Lezen:
        wat = _("Reading memory");
        break;
    case Fase::Wissen:
        wat = _("Erasing flash");
        break;
    }
    const double seconden = (wxGetLocalTimeMillis() - faseBegin).ToDouble() / 1000.0;
    wxString tekst;
    if (bytes) {
        // A zero total has nothing to scale and would divide by zero, so the notice is dropped
        // without touching gauge or status.
        if (m.totaal == 0)
            return;
        // Scaled onto the gauge range: 512 KiB done of 2048 KiB sets 1000 × 524288 / 2097152 =
        // 250.
        voortgangsBalk->SetValue(
            static_cast<int>(m.gedaan * voortgangsBalk->GetRange() / m.totaal));
        tekst = wxString::Format(_("%s: %llu of %llu KiB"), wat,
                                 static_cast<unsigned long long>(m.gedaan / 1024),
                                 static_cast<unsigned long long>(m.totaal / 1024));
        // Rate and time left start after a second of the step. For example, 512 KiB done after 2 s
        // gives 256 KiB/s, and with 1536 KiB to go that is 6 s left.
        if (seconden >= 1.0 && m.gedaan > 0) {
            const double snelheid = m.gedaan / 1024.0 / seconden;
            tekst += wxString::Format(_(", %.1f KiB/s, %.0f s left"), snelheid,
                                      (m.totaal - m.gedaan) / 1024.0 / snelheid);
        }
    } else if (m.procent >= 0) {
        wxString stap;
        switch (m.stap) {
        case Stap::Vergelijken:
            stap = _("comparing");
            break;
        case Stap::Wissen:
            stap = _("erasing");
            break;
        case Stap::Programmeren:
            stap = _("programming");
            break;
        case Stap::Verifieren:
        case Stap::Geen:
            stap = _("verifying");
            break;
        }
        voortgangsBalk->SetValue(m.procent * voortgangsBalk->GetRange() / 100);
        tekst = wxString::Format(_("%s: %s, %d %%"), wat, stap, m.procent);
        // Time left grows from the share done so far: 10 s at 25 % gives 10 × 75 / 25 = 30 s left.
        // It is omitted at 0 % (no rate yet) and at 100 %.
        if (seconden >= 1.0 && m.procent > 0 && m.procent < 100)
            tekst += wxString::Format(_(", %.0f s left"), seconden * (100 - m.procent) / m.procent);
    } else {
        // A silent step has no fraction, so the gauge pulses and the text shows the seconds spent
        // in it instead.
        voortgangsBalk->Pulse();
        tekst = wxString::Format(_("%s: %s, %.0f s"), wat, m.wat, seconden);
    }
    melder().status(tekst);
}

// ------------------------------------------------------------------ images

void FlashPaneel::converteerBestandHandler(wxCommandEvent&) {
    // Nothing is asked for a conversion that could not start.
    if (!taken().magStarten(_("Converting an image")))
        return;
    // Both dialogs open in the folder of the current image with its name as default; the source
    // must exist, and the save dialog asks before overwriting.
    const wxFileName start(model().huidigeTarget().BestandPad);
    const wxString map = start.GetPath(wxPATH_GET_VOLUME);
    wxFileDialog open(this, _("Please select the ARM elf/hex/bin file to be converted."), map,
                      start.GetName(), beeldFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (open.ShowModal() != wxID_OK)
        return;
    const wxString bron = open.GetPath();
    wxFileDialog opslaan(this, _("Please enter the new filename and extension."), map,
                         start.GetName(), beeldFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (opslaan.ShowModal() != wxID_OK)
        return;
    conversieGekozen(bron, opslaan.GetPath());
}

// objcopy runs on the worker too: the window never waits for a child.
void FlashPaneel::conversieGekozen(const wxString& bron, const wxString& doel) {
    taken().start(
        taken::converteer(model().waarden().ARMDir, bron, doel,
                          [this, bron, doel](const Uitkomst<Flash::Geconverteerd>& u) {
                              const wxFileName b(bron), d(doel);
                              // Success without work gets no message here, and failure gets the
                              // error line.
                              if (u && !u->nietsTeDoen)
                                  melder().goed(_("The conversion from ") + b.GetFullName() +
                                                _(" to ") + d.GetFullName() +
                                                _(" was executed succesfully"));
                              else if (!u) // a no-op has had its warning
                                  melder().fout(_("The conversion from ") + b.GetFullName() +
                                                _(" to ") + d.GetFullName() +
                                                _(" did not proceed without errors. "
                                                  "Aborted."));
                          }),
        this);
}

void FlashPaneel::openBestandHandler(wxCommandEvent&) {
    const wxFileName huidig(model().huidigeTarget().BestandPad);
    wxFileDialog dialoog(this, _("Please select an ARM elf/hex/bin file."),
                         huidig.GetPath(wxPATH_GET_VOLUME), huidig.GetName(), beeldFilter,
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialoog.ShowModal() == wxID_OK)
        openBestandGekozen(dialoog.GetPath());
}

void FlashPaneel::openBestandGekozen(const wxString& pad) {
    zetBestand(pad);
    bestandGeschiedenisUpdater();
}

void FlashPaneel::oudBestandLadenHandler(wxCommandEvent& event) {
    // Menu id minus wxID_FILE1 gives the history position: wxID_FILE1 + 2 loads the third file.
    // Out-of-range ids are ignored.
    const size_t positie = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (positie < geschiedenis.GetCount())
        zetBestand(geschiedenis.GetHistoryFile(positie));
}

void FlashPaneel::bestandGekozenHandler(wxFileDirPickerEvent&) {
    // While a path is being typed, picker change events are ignored.
    if (getypt)
        return; // taken on Enter or when the field is left
    const wxString pad = bestandKiezer->GetPath();
    if (pad != model().huidigeTarget().BestandPad)
        model().wijzigHuidigeTarget([&pad](DeviceConfig& t) { t.BestandPad = pad; });
    // The history is updated even when the path equals the record's.
    bestandGeschiedenisUpdater();
}

void FlashPaneel::neemGetyptOver() {
    // Does nothing unless a typed path is pending, so Enter followed by focus loss takes the path
    // over once.
    if (!getypt)
        return;
    getypt = false;
    const wxString pad = bestandKiezer->GetTextCtrl()->GetValue();
    // An emptied field clears the flag but leaves the record's path unchanged.
    if (!pad.empty())
        openBestandGekozen(pad);
}

void FlashPaneel::bestandGeschiedenisUpdater() {
    const wxString pad = model().huidigeTarget().BestandPad;
    // When the history is full, the entry at the last index is removed first, whether or not the
    // new path is already listed. An already listed path is then not added a second time.
    const size_t maximum = static_cast<size_t>(geschiedenis.GetMaxFiles());
    if (geschiedenis.GetCount() >= maximum)
        geschiedenis.RemoveFileFromHistory(maximum - 1);
    for (size_t i = 0; i < geschiedenis.GetCount(); ++i)
        if (geschiedenis.GetHistoryFile(i) == pad)
            return;
    geschiedenis.AddFileToHistory(pad);
}
