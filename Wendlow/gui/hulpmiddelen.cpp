// Tool locations, niceness, the device finder, the web site and About.
#include "gui/ids.h"
#include "gui/venster.h"
#include "model/webAdres.h"
#include "wxBasis/desktopApp.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/numdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

// This runs the same three location checks as GereedschapInstellingen, but on the window's own
// fields, and it records each result as the check state of a menu item.
void JLinkVensterKlasse::controleerGereedschap() {
    // A location counts as unknown while it still holds its default text,
    // even if that directory exists.
    const bool seggerGezet = SeggerDir != standaardSeggerDir;
    if (!seggerGezet)
        printWaarschuwing(_("Please provide a valid path to the Segger J-Link directory. It must "
                            "be set before you can use this tool."));
    else if (wxDirExists(SeggerDir))
        printGoed(_("Segger directory is present (") + SeggerDir + ")");
    else
        printWaarschuwing(_("The stored Segger J-Link directory path is invalid. SWO Viewer and "
                            "JLINK GDB Server cannot be started. Please set it correctly."));
    // The menu item is checked only when the path is not the default and the directory exists.
    menuBalk->Check(ID_SEGGER_DIR, seggerGezet && wxDirExists(SeggerDir));

    const bool armGezet = ARMDir != standaardARMDir;
    if (!armGezet)
        printWaarschuwing(_("Please provide a path to the ARM None EABI bin directory. Firmware "
                            "conversion, writing to target and debugging are not possible. It "
                            "must be set before you can use this tool."));
    else if (wxDirExists(ARMDir))
        printGoed(_("ARM EABI toolchain is present (") + ARMDir + ")");
    else
        printWaarschuwing(_("The stored ARM None EABI bin directory path is invalid. Please set "
                            "it correctly."));
    menuBalk->Check(ID_ARM_DIR, armGezet && wxDirExists(ARMDir));

    const bool dddGezet = DDDpad != standaardDDDpad;
    // DDD is marked known as soon as its path differs from the default; whether the file exists is
    // not checked here.
    menuBalk->Check(ID_DDD_PAD, dddGezet);
    if (dddGezet)
        printGoed(_("DDD executable found (") + DDDpad + ")");
    else
        printWaarschuwing(_("Please find (and install) DDD through MacPorts. A debug session with "
                            "DDD can be started once the location is known."));
}

void JLinkVensterKlasse::kiesSeggerDirHandler(wxCommandEvent& event) {
    if (!event.IsChecked()) {
        // Unchecking only puts back the default path; the menu item was already unchecked by the
        // click itself.
        SeggerDir = standaardSeggerDir;
        return;
    }
    wxDirDialog dialoog(this, _("Please select the Segger J-Link directory."), laatsteMap.GetPath(),
                        wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialoog.ShowModal() != wxID_OK) {
        // After a cancel the item is unchecked again, while SeggerDir keeps its previous value.
        menuBalk->Check(ID_SEGGER_DIR, false);
        return;
    }
    seggerDirGekozen(dialoog.GetPath());
}

void JLinkVensterKlasse::seggerDirGekozen(const wxString& map) {
    // The Segger directory is accepted as chosen without a further content check, unlike the ARM
    // directory below.
    laatsteMap = wxFileName(map);
    SeggerDir = map;
    menuBalk->Check(ID_SEGGER_DIR, true);
    printGoed(_("Segger J-Link directory selected (") + map + ").");
    zetStatus(_("Segger J-Link directory selected"));
}

void JLinkVensterKlasse::kiesARMDirHandler(wxCommandEvent& event) {
    if (!event.IsChecked()) {
        ARMDir = standaardARMDir;
        return;
    }
    wxDirDialog dialoog(this, _("Please select the ARM-none-EABI base directory."),
                        laatsteMap.GetPath(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialoog.ShowModal() != wxID_OK) {
        menuBalk->Check(ID_ARM_DIR, false);
        return;
    }
    armDirGekozen(dialoog.GetPath());
}

void JLinkVensterKlasse::armDirGekozen(const wxString& map) {
    laatsteMap = wxFileName(map);
    // The choice is accepted only when bin/arm-none-eabi-gcc under it is executable. On failure
    // ARMDir stays unchanged and the item is unchecked.
    if (!wxFileName::IsFileExecutable(map + "/bin/arm-none-eabi-gcc")) {
        printFout(_("The selected dir (") + map +
                  _(") does not contain an executable \"bin/arm-none-eabi-gcc\""));
        menuBalk->Check(ID_ARM_DIR, false);
        return;
    }
    ARMDir = map;
    menuBalk->Check(ID_ARM_DIR, true);
    printGoed(_("ARM EABI dir found (") + map + ").");
    zetStatus(_("ARM EABI toolchain found"));
}

void JLinkVensterKlasse::kiesDDDHandler(wxCommandEvent& event) {
    if (!event.IsChecked()) {
        DDDpad = standaardDDDpad;
        return;
    }
    wxFileDialog dialoog(this, _("Please select the DDD executable."), laatsteMap.GetPath(),
                         wxEmptyString, wxFileSelectorDefaultWildcardStr,
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialoog.ShowModal() != wxID_OK) {
        menuBalk->Check(ID_DDD_PAD, false);
        return;
    }
    dddGekozen(dialoog.GetPath());
}

void JLinkVensterKlasse::dddGekozen(const wxString& bestand) {
    // laatsteMap takes the file's directory, so the next dialog opens next to this executable.
    laatsteMap = wxFileName(bestand);
    if (!wxFileName::IsFileExecutable(bestand)) {
        printFout(_("The selected file (") + bestand + _(") is not an executable"));
        menuBalk->Check(ID_DDD_PAD, false);
        return;
    }
    menuBalk->Check(ID_DDD_PAD, true);
    printGoed(_("DDD executable found (") + bestand + ").");
    zetStatus(_("DDD executable found"));
    // DDDpad is assigned only after the executable test passes.
    DDDpad = bestand;
}

void JLinkVensterKlasse::nicenessHandler(wxCommandEvent&) {
    wxNumberEntryDialog dialoog(
        this,
        _("Please enter the BSD niceness number for the GDB Server/SWO process.\nNiceness "
          "inversely affects the priority of the process.\nThe higher the niceness, the lower the "
          "priority of the process will become."),
        _("Niceness:"), _("BSD process niceness"), Niceness, -20, 20);
    // On OK the value, limited by the dialog to -20..20, is narrowed from long to int.
    if (dialoog.ShowModal() == wxID_OK)
        Niceness = static_cast<int>(dialoog.GetValue());
}

void JLinkVensterKlasse::vindDeviceHandler(wxCommandEvent&) {
    wxTextEntryDialog dialoog(
        this, _("Please give the manufacturer's name of the devices you want to find."),
        _("Manufacturer's name"), favorieteFabrikant, wxOK | wxCANCEL | wxCENTRE);
    if (dialoog.ShowModal() != wxID_OK)
        return;
    // The entered name is kept as the default for the next search, and the device page address is
    // built from it.
    favorieteFabrikant = dialoog.GetValue();
    printGoed(_("Segger's device index page was loaded into the external browser. Please find "
                "the device code and copy this code (e.g STM32F207ZG) into the combobox above the "
                "find button."));
    wxLaunchDefaultBrowser(apparatenPagina(favorieteFabrikant));
}

void JLinkVensterKlasse::brennikWebsiteHandler(wxCommandEvent&) {
    wxLaunchDefaultBrowser(brennikWebAdres);
}

void JLinkVensterKlasse::overHandler(wxCommandEvent&) {
    // When the running application is not a DesktopApp, the About handler shows nothing.
    auto* app = dynamic_cast<DesktopApp*>(wxTheApp);
    if (!app)
        return;
    app->geefCopyright(
        "Wendlow",
        _("This tool provides a GUI wrapper around\n - Segger JLink Commander\n - Segger GDB "
          "Server\n - Segger SWO Viewer\n") +
            _("Linked against JLink library : ") + "5.12.4",
        logo, _("(c) The Wendlow developers and Brennik Embedded Systems Engineering"), "2.2");
}
