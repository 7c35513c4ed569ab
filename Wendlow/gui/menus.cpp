// Menus and toolbar of the main window, and where their commands go.
#include "gui/ids.h"
#include "gui/panelen/debugPaneel.h"
#include "gui/panelen/flashPaneel.h"
#include "gui/panelen/swoPaneel.h"
#include "gui/panelen/uitvoerNotebook.h"
#include "gui/panelen/verbindingPaneel.h"
#include "gui/venster.h"
#include "images/afbeeldingen.h"
#include "model/webAdres.h"
#include "wxBasis/desktopApp.h"

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>

// Tools use the same ids as the menu items. wxEVT_TOOL is the same event type as wxEVT_MENU, so
// each Bind in koppelMenus serves both the tool and the menu item.
void JLinkVensterKlasse::maakToolbar() {
    wxToolBar* balk = CreateToolBar(wxTB_DEFAULT_STYLE, wxID_ANY);
    // Fetches stock art at the size meant for toolbars.
    auto kunst = [](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR); };
    // The pointer is kept as a member so the list can be filled later. After SetDropdownMenu the
    // toolbar owns this menu.
    recentToolMenu = new wxMenu;
    // A wxITEM_DROPDOWN tool shows an arrow that opens recentToolMenu, while a click on the button
    // part still sends a wxID_PREVIEW command.
    balk->AddTool(wxID_PREVIEW, _("RecentFiles"), kunst(wxART_EXECUTABLE_FILE), wxNullBitmap,
                  wxITEM_DROPDOWN, _("Recently used files"),
                  _("These are the most recently selected files."));
    balk->SetDropdownMenu(wxID_PREVIEW, recentToolMenu);
    balk->AddTool(wxID_OPEN, _("Open"), kunst(wxART_FILE_OPEN), wxNullBitmap, wxITEM_NORMAL,
                  _("Open a File"), _("This opens an file"));
    balk->AddTool(wxID_SAVEAS, _("SaveAs"), kunst(wxART_FIND_AND_REPLACE), wxNullBitmap,
                  wxITEM_NORMAL, _("Convert and Save a File"),
                  _("Convert to a different format and save a file"));
    balk->AddSeparator();
    balk->AddTool(ID_KOPIEER_SWO, _("Kopieer"), kunst(wxART_COPY), wxNullBitmap, wxITEM_NORMAL,
                  _("Copy ITM Software Trace Output"),
                  _("Copy the SWO output window to the copy buffer"));
    balk->AddTool(wxID_SAVE, _("SlaOp"), kunst(wxART_FILE_SAVE), wxNullBitmap, wxITEM_NORMAL,
                  _("Save ITM Software Trace Output"), _("DSave The ITM Software trace to a file"));
    // The stretchable space pushes the tool after it to the far end of the bar.
    balk->AddStretchableSpace();
    balk->AddTool(ID_WEBSITE, _("BRENNIKESE"), brennikBeeld(), wxNullBitmap, wxITEM_NORMAL,
                  _("Brennik Embedded Systems Engineering"),
                  _("Kom ook Embedded Systems Engineering studeren op de Brennik!!"));
    // Tools added before Realize are not laid out or shown until it is called.
    balk->Realize();
}

void JLinkVensterKlasse::maakMenus() {
    menuBalk = new wxMenuBar;

    auto* bestand = new wxMenu;
    auto* recent = new wxMenu;
    // The submenu starts with a single entry, sixteen underscores wide, under an id of its own, so
    // it is never empty and can be told apart from file entries.
    recent->Append(ID_RECENT_PLAATSHOUDER, wxString('_', 16));
    bestand->Append(ID_RECENTE_BESTANDEN, _("Recent files ....."), recent);
    // The text after the tab is parsed as the accelerator, so Ctrl+O triggers wxID_OPEN anywhere
    // in the frame.
    bestand->Append(wxID_OPEN, _("&Open\tCtrl+O "));
    bestand->Append(wxID_SAVEAS, _("Save As"),
                    _("Save your file in a different executable format"));
    bestand->AppendSeparator();
    bestand->Append(ID_SLA_OP_CONFIG, _("Save Config"),
                    _("Save your configuration,devices and programmers"));
    // wxID_ABOUT and wxID_EXIT are stock ids, which wx on macOS moves into the application menu.
    bestand->Append(wxID_ABOUT, _("About"));
    bestand->Append(ID_WEBSITE, _("Brennik Embedded Systems Engineering"),
                    _("Kom ook Embedded Systems Engineering (ESE) studeren op de Brennik"));
    bestand->AppendSeparator();
    bestand->Append(wxID_EXIT, _("&Exit\tCtrl+Q"));
    menuBalk->Append(bestand, _("File"));

    auto* target = new wxMenu;
    target->Append(ID_VERBIND, _("Connect\tCtrl+K"), _("Connect or disconnect the target"));
    target->Append(ID_SCHRIJF_FLASH, _("Write flash\tCtrl+W"));
    target->Append(ID_VERIFIEER, _("Verify flash against image\tCtrl+Shift+V"),
                   _("Compare the flash with the image, byte for byte"));
    target->Append(ID_ERASE_FLASH, _("Erase flash\tCtrl+E"),
                   _("Erase the entire flash in the microcontroller"));
    menuBalk->Append(target, _("Target"));

    auto* debug = new wxMenu;
    debug->Append(ID_GDB_SERVER, _("Start GDB Server\tCtrl+G"));
    debug->Append(ID_DDD, _("Start DDD (Mac/Linux)\tCtrl+D"));
    debug->Append(ID_SWO_VIEWER, _("Start SWO Listerener\tCtrl+T"));
    menuBalk->Append(debug, _("Debug"));

    auto* jlinkMenu = new wxMenu;
    jlinkMenu->Append(ID_SERIAL_NUMMER, _("Add Serial ID"),
                      _("Add a J-LinkSerial ID to the system"));
    jlinkMenu->Append(wxID_INDEX, _("List all available J-Link debuggers"));
    jlinkMenu->Append(ID_PROGRAMMERS, _("Manage programmers"),
                      _("Manage the programmers you have at your disposal"));
    jlinkMenu->Append(ID_UPDATE_FIRMWARE, _("Update current  programmer firmware"),
                      _("Update your programmer to the latest version"));
    menuBalk->Append(jlinkMenu, _("J-Link"));

    auto* logging = new wxMenu;
    logging->Append(ID_KOPIEER_SWO, _("Copy ITM Software Trace Output\tCtrl+B"));
    logging->Append(wxID_SAVE, _("Save ITM Software Trace Output\tCtrl+S"));
    logging->Append(wxID_DELETE, _("Clear log windows"));
    menuBalk->Append(logging, _("Logging"));

    auto* instellingen = new wxMenu;
    // For a check item, wx flips the mark on each click before the handler runs, so the handler
    // can read the new state from the event.
    instellingen->AppendCheckItem(ID_SEGGER_DIR, _("Set Segger J-Link directory"),
                                  _("When found, SWO and GDB server can be started"));
    instellingen->AppendCheckItem(ID_ARM_DIR, _("Set ARM EABI toolchain directory"),
                                  _("When found, converting binaries to ELF or HEX format is "
                                    "possible, and GDB can be used (on Mac and Linux)"));
    // Unlike its neighbours, niceness is a plain item with no check mark.
    instellingen->Append(ID_NICENESS, _("GDB Server niceness (Mac OS X/Linux)"),
                         _("This settting will alter the GDB server process niceness. If GDB "
                           "server uses too much processing time, this will help you reduce the "
                           "load."));
    instellingen->AppendCheckItem(ID_DDD_PAD, _("Set DDD frontend (Mac OS X/Linux)"),
                                  _("When found, a DDD frontend session for GDB can be started "
                                    "(Mac and Linux only)"));
    instellingen->AppendCheckItem(ID_VERIFIEER_NA_SCHRIJVEN, _("Verify after write"),
                                  _("Read the flash back after every write and compare it "
                                    "with the image"));
    menuBalk->Append(instellingen, _("Settings"));

    // The frame takes ownership of the menu bar and every menu appended to it.
    SetMenuBar(menuBalk);
}

// The commands of menus and toolbar go to the panel that owns what they act
// on; the window keeps what belongs to the whole program.
void JLinkVensterKlasse::koppelMenus() {
    // Each Bind runs the method on the given panel, while the event itself still starts at the
    // frame. The panels must therefore exist before this is called and stay alive while the frame
    // can send menu events.
    FlashPaneel* flash = panelen.flash;
    Bind(wxEVT_MENU, &FlashPaneel::openBestandHandler, flash, wxID_OPEN);
    Bind(wxEVT_MENU, &FlashPaneel::converteerBestandHandler, flash, wxID_SAVEAS);
    Bind(wxEVT_MENU, &FlashPaneel::verbindMenuHandler, flash, ID_VERBIND);
    Bind(wxEVT_MENU, &FlashPaneel::schrijfFlashHandler, flash, ID_SCHRIJF_FLASH);
    Bind(wxEVT_MENU, &FlashPaneel::verifieerFlashHandler, flash, ID_VERIFIEER);
    Bind(wxEVT_MENU, &FlashPaneel::eraseFlashHandler, flash, ID_ERASE_FLASH);
    // All nine ids from wxID_FILE1 to wxID_FILE9 go to one handler, which can tell them apart by
    // the event's id.
    Bind(wxEVT_MENU, &FlashPaneel::oudBestandLadenHandler, flash, wxID_FILE1, wxID_FILE9);
    Bind(wxEVT_MENU, &DebugPaneel::startStopGDBHandler, panelen.debug, ID_GDB_SERVER);
    Bind(wxEVT_MENU, &DebugPaneel::startStopDDDHandler, panelen.debug, ID_DDD);
    Bind(wxEVT_MENU, &SwoPaneel::startStopSWOHandler, panelen.swo, ID_SWO_VIEWER);
    VerbindingPaneel* verbinding = panelen.verbinding;
    Bind(wxEVT_MENU, &VerbindingPaneel::voegToegSerialIDDialoogHandler, verbinding,
         ID_SERIAL_NUMMER);
    Bind(wxEVT_MENU, &VerbindingPaneel::seggerIndexLijstHandler, verbinding, wxID_INDEX);
    Bind(wxEVT_MENU, &VerbindingPaneel::manageProgrammersID, verbinding, ID_PROGRAMMERS);
    Bind(wxEVT_MENU, &VerbindingPaneel::updateFirmwareHandler, verbinding, ID_UPDATE_FIRMWARE);
    UitvoerNotebook* uitvoer = panelen.uitvoer;
    Bind(wxEVT_MENU, &UitvoerNotebook::copySWOHandler, uitvoer, ID_KOPIEER_SWO);
    Bind(wxEVT_MENU, &UitvoerNotebook::saveSWOHandler, uitvoer, wxID_SAVE);
    // Clear log windows goes to the output notebook, not to the window's own handler of the same
    // name.
    Bind(wxEVT_MENU, &UitvoerNotebook::clearLogWindowsHandler, uitvoer, wxID_DELETE);

    GereedschapInstellingen* gereedschap = &gereedschapInstellingen;
    // This table pairs each settings id with a member function pointer. The loop below binds one
    // lambda per entry, and each lambda calls that member on gereedschapInstellingen.
    const std::pair<int, void (GereedschapInstellingen::*)(wxCommandEvent&)> instellingen[] = {
        {ID_SEGGER_DIR, &GereedschapInstellingen::kiesSeggerDirHandler},
        {ID_ARM_DIR, &GereedschapInstellingen::kiesARMDirHandler},
        {ID_NICENESS, &GereedschapInstellingen::nicenessHandler},
        {ID_DDD_PAD, &GereedschapInstellingen::kiesDDDHandler},
        {ID_VERIFIEER_NA_SCHRIJVEN, &GereedschapInstellingen::verifieerNaSchrijvenHandler}};
    // gereedschap points at a member of this window, so the lambdas that use it are valid as long
    // as the window's bindings are.
    for (const auto& [id, handler] : instellingen)
        Bind(
            wxEVT_MENU, [gereedschap, h = handler](wxCommandEvent& e) { (gereedschap->*h)(e); },
            id);

    Bind(wxEVT_MENU, &JLinkVensterKlasse::slaOpConfigHandler, this, ID_SLA_OP_CONFIG);
    Bind(wxEVT_MENU, &JLinkVensterKlasse::overHandler, this, wxID_ABOUT);
    // The same id serves the menu item and the toolbar tool, and both open brennikWebAdres in the
    // default browser.
    Bind(
        wxEVT_MENU, [](wxCommandEvent&) { wxLaunchDefaultBrowser(brennikWebAdres); }, ID_WEBSITE);
    Bind(wxEVT_MENU, &JLinkVensterKlasse::eindeHandler, this, wxID_EXIT);
    // A button with id wxID_EXIT whose click event climbs to this frame ends the program through
    // the same handler as the menu item.
    Bind(wxEVT_BUTTON, &JLinkVensterKlasse::eindeHandler, this, wxID_EXIT);
}

void JLinkVensterKlasse::overHandler(wxCommandEvent&) {
    // If the running application is not a DesktopApp, the cast gives null and About does nothing.
    auto* app = dynamic_cast<DesktopApp*>(wxTheApp);
    if (!app)
        return;
    // Each piece is translated on its own and joined with +, so the library version never becomes
    // part of a translatable string.
    app->geefCopyright(
        "Wendlow",
        _("This tool provides a GUI wrapper around\n - Segger JLink Commander\n - Segger GDB "
          "Server\n - Segger SWO Viewer\n") +
            _("Linked against JLink library : ") + "5.12.4",
        logo, _("(c) The Wendlow developers and Brennik Embedded Systems Engineering"), "2.2");
}
