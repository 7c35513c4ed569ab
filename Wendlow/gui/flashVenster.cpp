// Writing an image to flash, reading flash back, erasing and verifying it,
// and converting images, as the window offers them. The work is the probe
// session's, on the worker; this is what the window asks before and shows
// after.
#include "gui/ids.h"
#include "gui/venster.h"
#include "wxBasis/veiligBestand.h"

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>

// Cancelling either dialog ends without starting a job; the save dialog asks before overwriting.
void JLinkVensterKlasse::converteerBestandHandler(wxCommandEvent&) {
    const wxFileName start(bestandKiezer->GetPath());
    const wxString map = start.GetPath(wxPATH_GET_VOLUME);
    const wxString filter = "ELF files(*.elf)|*.elf|HEX files(*.hex)|*.hex|BIN files (*.bin)|*.bin";
    wxFileDialog open(this, _("Please select the ARM elf/hex/bin file to be converted."), map,
                      start.GetName(), filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (open.ShowModal() != wxID_OK)
        return;
    const wxString bron = open.GetPath();
    wxFileDialog opslaan(this, _("Please enter the new filename and extension."), map,
                         start.GetName(), filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (opslaan.ShowModal() != wxID_OK)
        return;
    conversieGekozen(bron, opslaan.GetPath());
}

// objcopy runs on the worker too: the window never waits for a child.
void JLinkVensterKlasse::conversieGekozen(const wxString& bron, const wxString& doel) {
    // Copied so the job uses the folder as it was set when the job started.
    const wxString arm = ARMDir;
    // The worker returns a second function that the window runs after the job with the code; it
    // captures only copies and this.
    startOpdracht(0, wxString(), [this, arm, bron, doel](ProbeSessie& s, Voortgang&) {
        const int code = s.converteer(arm, bron, doel);
        return std::function<void()>([this, code, bron, doel] {
            const wxFileName b(bron), d(doel);
            if (code == 0)
                printGoed(_("The conversion from ") + b.GetFullName() + _(" to ") +
                          d.GetFullName() + _(" was executed succesfully"));
            else if (code != 1) // a no-op has had its warning
                printFout(_("The conversion from ") + b.GetFullName() + _(" to ") +
                          d.GetFullName() + _(" did not proceed without errors. Aborted."));
        });
    });
}

void JLinkVensterKlasse::schrijfFlashHandler(wxCommandEvent&) {
    // A true answer means the press was taken as a cancel of the running job, so nothing new
    // starts.
    if (annuleerIndienBezig(ID_SCHRIJF_FLASH))
        return;
    const wxString pad = bestandKiezer->GetPath();
    if (wxFileName::FileExists(pad))
        schrijfFlash(pad);
    else
        printFout(_("File ") + pad + _(" does not exist. Writing flash was cancelled."));
}

// Returns startOpdracht's answer, so the result is known before the flash is written.
bool JLinkVensterKlasse::schrijfFlash(const wxString& bestandsNaam) {
    voortgangsBalk->SetValue(0);
    // Checked before anything is converted or halted: a typing error must
    // never send the image to address 0.
    const auto adres = laadAdresVoorGebruik();
    if (!adres)
        return false;
    // The picker is updated before the job starts, whatever its outcome.
    bestandKiezer->SetPath(bestandsNaam);
    const ProbeSessie::BeeldOpties o{bestandsNaam, ARMDir, *adres};
    // Read now, so toggling the check box during the job does not change this write.
    const bool verifieer = verifieerNaSchrijven;
    return startOpdracht(ID_SCHRIJF_FLASH, wxFileName(bestandsNaam).GetFullName(),
                         [this, o, verifieer](ProbeSessie& s, Voortgang& v) {
                             const auto u = s.schrijf(o, verifieer, v);
                             return std::function<void()>([this, u] {
                                 // Success fills the gauge to its range; failure leaves it at 0.
                                 voortgangsBalk->SetValue(u.gelukt ? voortgangsBalk->GetRange()
                                                                   : 0);
                             });
                         });
}

bool JLinkVensterKlasse::verifieerFlash(const wxString& bestandsNaam) {
    voortgangsBalk->SetValue(0);
    // The address is checked before the job starts, as for writing.
    const auto adres = laadAdresVoorGebruik();
    if (!adres)
        return false;
    const ProbeSessie::BeeldOpties o{bestandsNaam, ARMDir, *adres};
    return startOpdracht(ID_VERIFIEER, wxFileName(bestandsNaam).GetFullName(),
                         [this, o](ProbeSessie& s, Voortgang& v) {
                             const auto u = s.verifieer(o, v);
                             return std::function<void()>([this, u] {
                                 // Full only when the flash matched the image.
                                 voortgangsBalk->SetValue(u.gelijk ? voortgangsBalk->GetRange()
                                                                   : 0);
                             });
                         });
}

void JLinkVensterKlasse::verifieerFlashHandler(wxCommandEvent&) {
    if (annuleerIndienBezig(ID_VERIFIEER))
        return;
    const wxString pad = bestandKiezer->GetPath();
    if (wxFileName::FileExists(pad))
        verifieerFlash(pad);
    else
        printFout(_("File ") + pad + _(" does not exist. Verifying flash was cancelled."));
}

void JLinkVensterKlasse::verifieerNaSchrijvenHandler(wxCommandEvent& event) {
    // Takes effect at the next write; a running write keeps the value it copied.
    verifieerNaSchrijven = event.IsChecked();
}

void JLinkVensterKlasse::leesFlashHandler(wxCommandEvent&) {
    if (annuleerIndienBezig(ID_LEES_FLASH))
        return;
    // The read always produces raw bytes, so the name is forced to .bin before the link and
    // overwrite checks.
    wxFileName doel(bestandKiezer->GetPath());
    if (doel.GetExt() != "bin") {
        printWaarschuwing(_("The given file name does not end in .bin. However, your loaded file "
                            "will be a .bin file. Changing extension to .bin"));
        doel.SetExt("bin");
    }
    // Asked about the file that will really be written; a link is followed
    // only when it leads somewhere, and the question says where.
    const wxBasis::Link link = wxBasis::bekijkLink(doel.GetFullPath());
    if (link.isLink && !link.bestaat) {
        printFout(wxString::Format(_("%s is a link to %s, which does not exist: nothing was "
                                     "read."),
                                   doel.GetFullPath(), link.doel));
        return;
    }
    const wxString vraag =
        _("Embedded flash data will be written to an already existing file.\nDo you want to "
          "proceed?");
    // Asked only when the target exists; any answer but Yes cancels.
    if (doel.FileExists() &&
        wxMessageBox(link.isLink ? wxString::Format(_("%s is a link to %s.\n"), doel.GetFullPath(),
                                                    link.doel) +
                                       vraag
                                 : vraag,
                     _("File exists"), wxYES_NO, this) != wxYES)
        return;
    leesFlash(doel.GetFullPath());
}

// Only the dialog and the address check run here; the read and the file write happen after
// startOpdracht.
bool JLinkVensterKlasse::leesFlash(const wxString& bestandsNaam) {
    voortgangsBalk->SetValue(0);
    wxNumberEntryDialog dialoog(
        this, _("Provide the size in KBytes of the binary file to be loaded from embedded flash."),
        _("Size in KBytes"), _("Size of the embedded flash data"), huidigeTarget().MemLaadGrootte,
        0, 2048);
    if (dialoog.ShowModal() != wxID_OK)
        return false;
    const long kBytes = dialoog.GetValue();
    // Stored before the address check, so the size is kept even when no read starts.
    huidigeTarget().MemLaadGrootte = static_cast<int>(kBytes);
    const auto adres = laadAdresVoorGebruik();
    if (!adres)
        return false;
    const uint32_t a = *adres;
    return startOpdracht(ID_LEES_FLASH, wxString(),
                         [this, a, kBytes, bestandsNaam](ProbeSessie& s, Voortgang& v) {
                             // Held in a shared_ptr because std::function needs a copyable
                             // callable; an empty optional means no data came back, and no file is
                             // touched.
                             auto data = std::make_shared<std::optional<std::vector<uint8_t>>>(
                                 s.lees(a, static_cast<uint32_t>(kBytes) * 1024, v));
                             return std::function<void()>([this, data, kBytes, bestandsNaam] {
                                 // The file is written by the returned function, not on the
                                 // worker.
                                 if (*data)
                                     bewaarGelezen(**data, kBytes, bestandsNaam);
                             });
                         });
}

// The old file stays whole until the new one is complete.
void JLinkVensterKlasse::bewaarGelezen(const std::vector<uint8_t>& data, long kBytes,
                                       const wxString& bestandsNaam) {
    wxBasis::TijdelijkBestand bestand(bestandsNaam);
    if (!bestand.geldig()) {
        printFout(_("The given file is not suitable for writing to."));
        return;
    }
    // The move runs only after the write succeeded; either failure gives one message, with the
    // reason from fout().
    if (!bestand.schrijf(data.data(), data.size()) || !bestand.zetOpZijnPlaats()) {
        printFout(wxString::Format(_("Writing the flash data to %s failed (%s); the file was left "
                                     "as it was."),
                                   bestandsNaam, bestand.fout()));
        return;
    }
    printGoed(wxString::Format(_("Successfully read %ld KBytes from memory to file "), kBytes) +
              wxFileName(bestandsNaam).GetFullName());
    // Full range marks a completed read.
    voortgangsBalk->SetValue(voortgangsBalk->GetRange());
}

void JLinkVensterKlasse::eraseFlashHandler(wxCommandEvent&) {
    if (annuleerIndienBezig(ID_ERASE_FLASH))
        return;
    // Reset before the job so that a full gauge from an earlier job is not shown during the erase.
    voortgangsBalk->SetValue(0);
    startOpdracht(ID_ERASE_FLASH, wxString(), [this](ProbeSessie& s, Voortgang& v) {
        const bool gelukt = s.wis(v);
        // wis reports only success or failure, and the gauge shows which.
        return std::function<void()>(
            [this, gelukt] { voortgangsBalk->SetValue(gelukt ? voortgangsBalk->GetRange() : 0); });
    });
}
