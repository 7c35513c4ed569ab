/*
 * Handles the tool-location, niceness and verify-after-write settings by reading from and writing
 * to the shared Model and reporting each outcome through the Melder. controleerGereedschap
 * compares each stored location with the instellingen::Standaarden default, writes a line for it
 * and records the location with its validity flag. Each kies*Handler resets to the default when
 * its item is unchecked, and otherwise opens a dialog starting in laatsteMap. A confirmed choice
 * goes to the matching *Gekozen method, which validates it where it can and stores it. Niceness
 * and the verify flag are changed through model.wijzigWaarden.
 */
#include "gui/gereedschapInstellingen.h"
#include "model/model.h"
#include "probe/melder.h"

#include <wx/dirdlg.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/numdlg.h>
#include <wx/utils.h>

GereedschapInstellingen::GereedschapInstellingen(wxWindow* ouder, Model& model, Melder& melder)
    : ouder(ouder), model(model), melder(melder), laatsteMap(wxGetHomeDir()) {}

void GereedschapInstellingen::controleerGereedschap() {
    const instellingen::ConfiguratieWaarden& w = model.waarden();
    // A value-initialised Standaarden holds the default texts, so a stored location equal to one
    // of them means the user never chose it.
    const instellingen::Standaarden s; // what counts as "not set"
    // A location counts as unknown while it still holds its default text,
    // even if that directory exists.
    const bool seggerGezet = w.SeggerDir != s.seggerDir;
    if (!seggerGezet)
        melder.waarschuwing(_("Please provide a valid path to the Segger J-Link directory. It "
                              "must be set before you can use this tool."));
    else if (wxDirExists(w.SeggerDir))
        melder.goed(_("Segger directory is present (") + w.SeggerDir + ")");
    else
        melder.waarschuwing(_("The stored Segger J-Link directory path is invalid. SWO Viewer "
                              "and JLINK GDB Server cannot be started. Please set it correctly."));
    // The flag is true only when the path differs from the default and also exists on disk, so a
    // default path that happens to exist still counts as not set.
    model.zetSeggerDir(w.SeggerDir, seggerGezet && wxDirExists(w.SeggerDir));

    const bool armGezet = w.ARMDir != s.armDir;
    if (!armGezet)
        melder.waarschuwing(_("Please provide a path to the ARM None EABI bin directory. "
                              "Firmware conversion, writing to target and debugging are not "
                              "possible. It must be set before you can use this tool."));
    else if (wxDirExists(w.ARMDir))
        melder.goed(_("ARM EABI toolchain is present (") + w.ARMDir + ")");
    else
        melder.waarschuwing(_("The stored ARM None EABI bin directory path is invalid. Please "
                              "set it correctly."));
    model.zetARMDir(w.ARMDir, armGezet && wxDirExists(w.ARMDir));

    // DDD counts as found as soon as its path differs from the default; unlike the two directories
    // above, the file is not checked on disk here.
    const bool dddGezet = w.DDDpad != s.dddPad;
    model.zetDDDpad(w.DDDpad, dddGezet);
    if (dddGezet)
        melder.goed(_("DDD executable found (") + w.DDDpad + ")");
    else
        melder.waarschuwing(_("Please find (and install) DDD through MacPorts. A debug session "
                              "with DDD can be started once the location is known."));
}

void GereedschapInstellingen::kiesSeggerDirHandler(wxCommandEvent& event) {
    // Unchecking the menu item puts back the default text without asking, and the next start-up
    // check then reports the tool as not set.
    if (!event.IsChecked()) {
        model.zetSeggerDir(instellingen::Standaarden{}.seggerDir, false);
        return;
    }
    wxDirDialog dialoog(ouder, _("Please select the Segger J-Link directory."),
                        laatsteMap.GetPath(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    // On cancel the current value is stored again with the flag false, so the menu item ends up
    // unchecked while the stored path stays as it was.
    if (dialoog.ShowModal() != wxID_OK) {
        model.zetSeggerDir(model.waarden().SeggerDir, false);
        return;
    }
    seggerDirGekozen(dialoog.GetPath());
}

void GereedschapInstellingen::seggerDirGekozen(const wxString& map) {
    // wxFileName treats the last component of a path without a trailing slash as a file name. For
    // example, "/opt/SEGGER/JLink" gives GetPath() "/opt/SEGGER", so the next dialog opens one
    // level up from this choice.
    laatsteMap = wxFileName(map);
    model.zetSeggerDir(map, true);
    melder.goed(_("Segger J-Link directory selected (") + map + ").");
    melder.status(_("Segger J-Link directory selected"));
}

void GereedschapInstellingen::kiesARMDirHandler(wxCommandEvent& event) {
    if (!event.IsChecked()) {
        model.zetARMDir(instellingen::Standaarden{}.armDir, false);
        return;
    }
    wxDirDialog dialoog(ouder, _("Please select the ARM-none-EABI base directory."),
                        laatsteMap.GetPath(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialoog.ShowModal() != wxID_OK) {
        model.zetARMDir(model.waarden().ARMDir, false);
        return;
    }
    armDirGekozen(dialoog.GetPath());
}

void GereedschapInstellingen::armDirGekozen(const wxString& map) {
    laatsteMap = wxFileName(map);
    // The chosen directory must contain the compiler binary. For example, choosing "/opt/arm"
    // requires "/opt/arm/bin/arm-none-eabi-gcc" to be executable. laatsteMap is updated before
    // this test, so it changes even when the choice is rejected.
    if (!wxFileName::IsFileExecutable(map + "/bin/arm-none-eabi-gcc")) {
        melder.fout(_("The selected dir (") + map +
                    _(") does not contain an executable \"bin/arm-none-eabi-gcc\""));
        // When the choice is rejected, the previous path is kept and only its validity flag is
        // cleared.
        model.zetARMDir(model.waarden().ARMDir, false);
        return;
    }
    model.zetARMDir(map, true);
    melder.goed(_("ARM EABI dir found (") + map + ").");
    melder.status(_("ARM EABI toolchain found"));
}

void GereedschapInstellingen::kiesDDDHandler(wxCommandEvent& event) {
    if (!event.IsChecked()) {
        model.zetDDDpad(instellingen::Standaarden{}.dddPad, false);
        return;
    }
    wxFileDialog dialoog(ouder, _("Please select the DDD executable."), laatsteMap.GetPath(),
                         wxEmptyString, wxFileSelectorDefaultWildcardStr,
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialoog.ShowModal() != wxID_OK) {
        model.zetDDDpad(model.waarden().DDDpad, false);
        return;
    }
    dddGekozen(dialoog.GetPath());
}

void GereedschapInstellingen::dddGekozen(const wxString& bestand) {
    laatsteMap = wxFileName(bestand);
    // The dialog already requires that the file exists; this check also requires that it is
    // executable.
    if (!wxFileName::IsFileExecutable(bestand)) {
        melder.fout(_("The selected file (") + bestand + _(") is not an executable"));
        model.zetDDDpad(model.waarden().DDDpad, false);
        return;
    }
    model.zetDDDpad(bestand, true);
    melder.goed(_("DDD executable found (") + bestand + ").");
    melder.status(_("DDD executable found"));
}

void GereedschapInstellingen::nicenessHandler(wxCommandEvent&) {
    wxNumberEntryDialog dialoog(
        ouder,
        _("Please enter the BSD niceness number for the GDB Server/SWO process.\nNiceness "
          "inversely affects the priority of the process.\nThe higher the niceness, the lower the "
          "priority of the process will become."),
        _("Niceness:"), _("BSD process niceness"), model.waarden().Niceness, -20, 20);
    if (dialoog.ShowModal() == wxID_OK) {
        const int niceness = static_cast<int>(dialoog.GetValue());
        // The new value is applied inside wijzigWaarden's callback rather than assigned directly.
        model.wijzigWaarden([niceness](auto& w) { w.Niceness = niceness; });
    }
}

void GereedschapInstellingen::verifieerNaSchrijvenHandler(wxCommandEvent& event) {
    const bool aan = event.IsChecked();
    // The checked state of the menu item becomes the stored verify-after-write flag.
    model.wijzigWaarden([aan](auto& w) { w.VerifyNaSchrijven = aan; });
}
