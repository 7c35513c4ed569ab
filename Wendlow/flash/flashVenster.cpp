// Writing an image to flash, reading flash back, erasing it, and converting
// images, as the window offers them.
#include "flash/conversie.h"
#include "flash/flashReeksen.h"
#include "window/venster.h"
#include "wxBasis/veiligBestand.h"

#include <cstdlib>
#include <wx/busyinfo.h>
#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace {
// A private folder for the converted image: created exclusively, so nobody
// can plant a file under the name we are about to write, and removed with
// its content whatever the outcome.
class TijdelijkeMap {
public:
    // mkdtemp fills in the trailing XXXXXX of the buffer in place and creates the folder readable
    // only by its owner; on failure pad stays empty, which callers test through map().
    TijdelijkeMap() {
        wxCharBuffer sjabloon = (wxFileName::GetTempDir() + "/WendlowXXXXXX").fn_str();
        if (mkdtemp(sjabloon.data()))
            pad = wxString(sjabloon.data(), *wxConvFileName);
    }
    // Removes the folder with everything in it, including the converted image written there.
    ~TijdelijkeMap() {
        if (!pad.empty())
            wxFileName::Rmdir(pad, wxPATH_RMDIR_RECURSIVE);
    }
    const wxString& map() const { return pad; }

private:
    wxString pad;
};

// Splits the elapsed milliseconds for a format with two %ld: 2345 ms gives 2 and 345, shown as
// 2.345 when the format uses %03ld for the second.
wxString duurTekst(wxLongLong begin, const char* opmaak) {
    const long ms = (wxGetLocalTimeMillis() - begin).ToLong();
    return wxString::Format(opmaak, ms / 1000, ms % 1000);
}
} // namespace

// Shows the conversion's own line by its code: 1 as a warning, any other non-zero code as an
// error, and 0 as a success note only when there is text. The code is returned so callers can tell
// these cases apart.
int JLinkVensterKlasse::converteerBestand(const wxFileName& bron, const wxFileName& doel) const {
    const conversie::Resultaat r = conversie::converteer(ARMDir, bron, doel);
    if (r.code == 1)
        printWaarschuwing(r.regel);
    else if (r.code != 0)
        printFout(r.regel);
    else if (!r.regel.empty())
        printGoed(r.regel);
    return r.code;
}

// Both dialogs open in the folder and with the name of the path in the file picker; cancelling
// either one ends without converting.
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

void JLinkVensterKlasse::conversieGekozen(const wxString& bron, const wxString& doel) {
    const wxFileName b(bron), d(doel);
    const int code = converteerBestand(b, d);
    if (code == 0)
        printGoed(_("The conversion from ") + b.GetFullName() + _(" to ") + d.GetFullName() +
                  _(" was executed succesfully"));
    else if (code != 1) // a no-op has had its warning
        printFout(_("The conversion from ") + b.GetFullName() + _(" to ") + d.GetFullName() +
                  _(" did not proceed without errors. Aborted."));
}

// Only existence is checked here; read and conversion failures are reported by schrijfFlash.
void JLinkVensterKlasse::schrijfFlashHandler(wxCommandEvent&) {
    const wxString pad = bestandKiezer->GetPath();
    if (wxFileName::FileExists(pad))
        schrijfFlash(pad);
    else
        printFout(_("File ") + pad + _(" does not exist. Writing flash was cancelled."));
}

bool JLinkVensterKlasse::schrijfFlash(const wxString& bestandsNaam) {
    const wxLongLong begin = wxGetLocalTimeMillis();
    voortgangsBalk->SetValue(0);

    // Checked before anything is converted or halted: a typing error must
    // never send the image to address 0.
    const auto adres = laadAdresVoorGebruik();
    if (!adres)
        return false;

    // Its destructor removes the folder and the converted image on each return below, after the
    // image bytes have been read into memory.
    const TijdelijkeMap tijdelijk;
    if (tijdelijk.map().empty()) {
        printFout(_("Could not create a temporary folder for the converted image."));
        return false;
    }
    const wxFileName bron(bestandsNaam);
    // The source is always converted to a .bin named after it in the private folder, so a .bin
    // source also passes through converteerBestand.
    const wxFileName binair(tijdelijk.map(), bron.GetName() + ".bin");
    // Any non-zero code stops the write, the warning code 1 included; converteerBestand has
    // already printed the reason.
    if (converteerBestand(bron, binair) != 0)
        return false;

    wxBusyCursor bezig;
    // The picker keeps the chosen file only once its conversion has succeeded.
    bestandKiezer->SetPath(bestandsNaam);
    wxLogDebug("convbestand = %s", binair.GetFullPath());

    std::vector<uint8_t> beeld;
    {
        // The inner scope closes the file before the probe is used.
        wxFile bestand(binair.GetFullPath(), wxFile::read);
        const wxFileOffset lengte = bestand.IsOpened() ? bestand.Length() : wxInvalidOffset;
        // wxInvalidOffset covers both an unopened file and a failed Length; more than UINT32_MAX
        // bytes is refused because WriteMem takes its count as U32.
        if (lengte == wxInvalidOffset || lengte > UINT32_MAX) {
            printFout(_("The converted image of ") + bron.GetFullName() +
                      _(" could not be read. Writing flash was cancelled."));
            return false;
        }
        beeld.resize(static_cast<size_t>(lengte));
        // An empty image skips Read and still goes through a download cycle below; a short read
        // counts as failure.
        if (lengte > 0 && bestand.Read(beeld.data(), beeld.size()) != lengte) {
            printFout(_("The converted image of ") + bron.GetFullName() +
                      _(" could not be read. Writing flash was cancelled."));
            return false;
        }
    }

    // A null library ends the write without a message from this method.
    const JLinkApi* j = jlink();
    if (!j)
        return false;
    // The target is halted only after all file work, so a conversion or read failure leaves it as
    // it was.
    haltTarget();
    wxLogDebug("(schrijfFlash()) Begin met schrijven van %zu bytes", beeld.size());

    const flash::SchrijfUitkomst uitkomst = flash::schrijf(*j, *adres, beeld);
    // The gauge moves to 1 whenever EndDownload succeeded, even if WriteMem failed; that case
    // resets it to 0 below. The debug line names block 0 of 1 because the whole image goes out in
    // one WriteMem.
    if (uitkomst.einde >= 0) {
        wxLogDebug("(schrijfFlash()) schrijfgrootte %zu : blok %d van %d geschreven", beeld.size(),
                   0, 1);
        voortgangsBalk->SetValue(1);
    }

    // For example, 3072 bytes gives 3.00 in the %.2f messages.
    const double kBytes = beeld.size() / 1024.0;
    // An EndDownload failure is reported first, with its phase text; the WriteMem code is reported
    // only when EndDownload succeeded.
    if (uitkomst.einde < 0) {
        printFout(flash::eindDownloadFout(uitkomst.einde));
        zetStatus(_("Flash write error"));
        voortgangsBalk->SetValue(0);
        return false;
    }
    if (uitkomst.schrijven < 0) {
        printFout(bron.GetFullName() +
                  wxString::Format(_(" (size = %.2f KBytes) was written to flash with error code "
                                     "%d."),
                                   kBytes, uitkomst.schrijven));
        zetStatus(_("Memory write error"));
        wxLogMessage(_("Flash write cycle exitcodes : (%d,%d)"), uitkomst.schrijven,
                     uitkomst.einde);
        voortgangsBalk->SetValue(0);
        return false;
    }
    printGoed(
        bron.GetFullName() +
        wxString::Format(_(" (size = %.2f KBytes) was written to flash successfully in "), kBytes) +
        duurTekst(begin, "%ld.%03ld seconds."));
    zetStatus(duurTekst(begin, "Flash was written in %ld.%03ld seconds"));
    wxLogMessage(_("Flash write cycle exitcodes : (%d,%d)"), uitkomst.schrijven, uitkomst.einde);
    // An empty image still returns true, with this warning after the success message.
    if (beeld.empty())
        printWaarschuwing(_("The image is empty: nothing was programmed."));
    return true;
}

// The read always produces raw bytes, so the target name is forced to .bin before the link and
// overwrite checks.
void JLinkVensterKlasse::leesFlashHandler(wxCommandEvent&) {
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

bool JLinkVensterKlasse::leesFlash(const wxString& bestandsNaam) {
    voortgangsBalk->SetValue(0);
    // Starts at the size last used for this target; the dialog limits input to 0 through 2048
    // KBytes, so the buffer below is at most 2048 × 1024 = 2097152 bytes.
    wxNumberEntryDialog dialoog(
        this, _("Provide the size in KBytes of the binary file to be loaded from embedded flash."),
        _("Size in KBytes"), _("Size of the embedded flash data"), huidigeTarget().MemLaadGrootte,
        0, 2048);
    if (dialoog.ShowModal() != wxID_OK)
        return false;

    wxBusyCursor bezig;
    const long kBytes = dialoog.GetValue();
    // Stored on the target before the address check, so the size is kept even when no read
    // follows.
    huidigeTarget().MemLaadGrootte = static_cast<int>(kBytes);
    const auto adres = laadAdresVoorGebruik();
    if (!adres)
        return false;
    const JLinkApi* j = jlink();
    if (!j)
        return false;

    // 64 KBytes gives 65536 bytes; 0 gives an empty buffer, and ReadMem is still called with a
    // count of 0.
    std::vector<uint8_t> buffer(static_cast<size_t>(kBytes) * 1024);
    // Anything but 0 is a failed read (the library answers 1).
    if (j->JLINKARM_ReadMem(*adres, static_cast<U32>(buffer.size()), buffer.data()) != 0) {
        printFout(_("Error reading the requested data block from flash memory"));
        zetStatus(_("Memory read error"));
        return false;
    }
    // The old file stays whole until the new one is complete.
    wxBasis::TijdelijkBestand bestand(bestandsNaam);
    if (!bestand.geldig()) {
        printFout(_("The given file is not suitable for writing to."));
        return false;
    }
    // The move runs only after a complete write; both failures share one message, with the reason
    // from fout().
    if (!bestand.schrijf(buffer.data(), buffer.size()) || !bestand.zetOpZijnPlaats()) {
        printFout(wxString::Format(_("Writing the flash data to %s failed (%s); the file was left "
                                     "as it was."),
                                   bestandsNaam, bestand.fout()));
        return false;
    }
    printGoed(wxString::Format(_("Successfully read %ld KBytes from memory to file "), kBytes) +
              wxFileName(bestandsNaam).GetFullName());
    voortgangsBalk->SetValue(1);
    return true;
}

// The time shown counts from here, before the library is looked up.
void JLinkVensterKlasse::eraseFlashHandler(wxCommandEvent&) {
    const wxLongLong begin = wxGetLocalTimeMillis();
    const JLinkApi* j = jlink();
    if (!j)
        return;
    // The busy box stays up until the handler returns.
    wxBusyInfo bezig(_("Busy mass erasing flash"), this);
    const flash::WisUitkomst uitkomst = flash::wis(*j);
    if (uitkomst.geenDevice) {
        printFout(_("Please select a device with \"device <DeviceName>\" before using this "
                    "command."));
        return;
    }
    // Reported but not fatal: wis halts on any state up to 0, so an unreadable state also led to a
    // halt.
    if (uitkomst.runToestand < 0)
        printFout(wxString::Format(_("The core's run state could not be read (error code %d); "
                                     "it was halted before erasing."),
                                   uitkomst.runToestand));
    // A library may leave the record empty, name included.
    printGoed(wxString::Format(_("Erasing device (%s)..."), uitkomst.deviceNaam.empty()
                                                                ? targetKeuze->GetValue()
                                                                : uitkomst.deviceNaam));
    if (uitkomst.maximumBereikt)
        printWaarschuwing(_("maximum number of flash ranges (32) reached."));
    // geenDevice has returned above, so the last branch is reached only when EndDownload succeeded
    // and a WriteMem failed.
    if (!uitkomst.gelukt()) {
        wxString reden;
        // Tested first because wis returns on a bogus area before counting any, so gebieden is 0
        // then too and would hide this reason.
        if (uitkomst.ongeldigGebied)
            reden = wxString::Format(_("the library describes a flash area of %u bytes at "
                                       "0x%08x, beyond the 32-bit address space; nothing was "
                                       "erased."),
                                     uitkomst.gebied.Size, uitkomst.gebied.Addr);
        else if (uitkomst.gebieden == 0)
            reden = _("the library names no flash area for this device; nothing was erased.");
        else if (uitkomst.einde < 0)
            reden = flash::eindDownloadFout(uitkomst.einde);
        else
            reden = wxString::Format(_("writing the erased pattern failed with code %d."),
                                     uitkomst.eersteSchrijfFout);
        printFout(_("Erasing the flash failed: ") + reden);
        zetStatus(_("Flash erase error"));
        return;
    }
    // The format has no unit, so the translated word follows it.
    printGoed(_("Succesfully erased the entire flash in ") + duurTekst(begin, "%ld.%03ld") +
              _(" seconds."));
    zetStatus(_("Succesfully erased the entire flash."));
}
