// Menus, toolbar and the static event table of the main window.
#include "images/afbeeldingen.h"
#include "gui/ids.h"
#include "gui/venster.h"

#include <wx/dataview.h>

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>

void JLinkVensterKlasse::maakToolbar() {
    wxToolBar* balk = CreateToolBar(wxTB_DEFAULT_STYLE, wxID_ANY);
    auto kunst = [](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR); };
    recentToolMenu = new wxMenu;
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
    balk->AddStretchableSpace();
    balk->AddTool(ID_WEBSITE, _("BRENNIKESE"), brennikBeeld(), wxNullBitmap, wxITEM_NORMAL,
                  _("Brennik Embedded Systems Engineering"),
                  _("Kom ook Embedded Systems Engineering studeren op de Brennik!!"));
    balk->Realize();
}

void JLinkVensterKlasse::maakMenus() {
    menuBalk = new wxMenuBar;

    auto* bestand = new wxMenu;
    auto* recent = new wxMenu;
    recent->Append(ID_RECENT_PLAATSHOUDER, wxString('_', 16));
    bestand->Append(ID_RECENTE_BESTANDEN, _("Recent files ....."), recent);
    bestand->Append(wxID_OPEN, _("&Open\tCtrl+O "));
    bestand->Append(wxID_SAVEAS, _("Save As"),
                    _("Save your file in a different executable format"));
    bestand->AppendSeparator();
    bestand->Append(ID_SLA_OP_CONFIG, _("Save Config"),
                    _("Save your configuration,devices and programmers"));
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
    instellingen->AppendCheckItem(ID_SEGGER_DIR, _("Set Segger J-Link directory"),
                                  _("When found, SWO and GDB server can be started"));
    instellingen->AppendCheckItem(ID_ARM_DIR, _("Set ARM EABI toolchain directory"),
                                  _("When found, converting binaries to ELF or HEX format is "
                                    "possible, and GDB can be used (on Mac and Linux)"));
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

    SetMenuBar(menuBalk);
}

// clang-format off
wxBEGIN_EVENT_TABLE(JLinkVensterKlasse, wxFrame)
    EVT_MENU(wxID_OPEN, JLinkVensterKlasse::openBestandHandler)
    EVT_MENU(wxID_SAVEAS, JLinkVensterKlasse::converteerBestandHandler)
    EVT_MENU(ID_SLA_OP_CONFIG, JLinkVensterKlasse::slaOpConfigHandler)
    EVT_MENU(ID_VERIFIEER, JLinkVensterKlasse::verifieerFlashHandler)
    EVT_DATAVIEW_ITEM_CONTEXT_MENU(ID_SWO_RAUW_TEKST, JLinkVensterKlasse::swoRauwMenu)
    EVT_DATAVIEW_ITEM_CONTEXT_MENU(ID_TARGET_INFO, JLinkVensterKlasse::targetInfoMenu)
    EVT_MENU(ID_VERIFIEER_NA_SCHRIJVEN, JLinkVensterKlasse::verifieerNaSchrijvenHandler)
    EVT_MENU(wxID_ABOUT, JLinkVensterKlasse::overHandler)
    EVT_MENU(ID_WEBSITE, JLinkVensterKlasse::brennikWebsiteHandler)
    EVT_MENU(wxID_EXIT, JLinkVensterKlasse::eindeHandler)
    EVT_MENU(ID_VERBIND, JLinkVensterKlasse::verbindMenuHandler)
    EVT_MENU(ID_SCHRIJF_FLASH, JLinkVensterKlasse::schrijfFlashHandler)
    EVT_MENU(ID_ERASE_FLASH, JLinkVensterKlasse::eraseFlashHandler)
    EVT_MENU(ID_GDB_SERVER, JLinkVensterKlasse::startStopGDBHandler)
    EVT_MENU(ID_DDD, JLinkVensterKlasse::startStopDDDHandler)
    EVT_MENU(ID_SWO_VIEWER, JLinkVensterKlasse::startStopSWOHandler)
    EVT_MENU(ID_SERIAL_NUMMER, JLinkVensterKlasse::voegToegSerialIDDialoogHandler)
    EVT_MENU(wxID_INDEX, JLinkVensterKlasse::seggerIndexLijstHandler)
    EVT_MENU(ID_PROGRAMMERS, JLinkVensterKlasse::manageProgrammersID)
    EVT_MENU(ID_UPDATE_FIRMWARE, JLinkVensterKlasse::updateFirmwareHandler)
    EVT_MENU(ID_KOPIEER_SWO, JLinkVensterKlasse::copySWOHandler)
    EVT_MENU(wxID_SAVE, JLinkVensterKlasse::saveSWOHandler)
    EVT_MENU(wxID_DELETE, JLinkVensterKlasse::clearLogWindowsHandler)
    EVT_MENU(ID_SEGGER_DIR, JLinkVensterKlasse::kiesSeggerDirHandler)
    EVT_MENU(ID_ARM_DIR, JLinkVensterKlasse::kiesARMDirHandler)
    EVT_MENU(ID_NICENESS, JLinkVensterKlasse::nicenessHandler)
    EVT_MENU(ID_DDD_PAD, JLinkVensterKlasse::kiesDDDHandler)
    EVT_TEXT_ENTER(ID_SERIAL_NUMMER, JLinkVensterKlasse::voegToegSerialIDHandler)
    EVT_BUTTON(wxID_INDEX, JLinkVensterKlasse::seggerIndexLijstHandler)
    EVT_COMBOBOX(ID_TARGET, JLinkVensterKlasse::targetWisselHandler)
    EVT_BUTTON(wxID_ADD, JLinkVensterKlasse::voegToeHandler)
    EVT_BUTTON(wxID_FIND, JLinkVensterKlasse::vindDeviceHandler)
    EVT_BUTTON(wxID_REMOVE, JLinkVensterKlasse::verwijderHandler)
    EVT_RADIOBOX(ID_SPEED, JLinkVensterKlasse::speedSettingHandler)
    EVT_CHOICE(ID_FREQ_DIMENSIE, JLinkVensterKlasse::freqDimensieHandler)
    EVT_TOGGLEBUTTON(ID_VERBIND, JLinkVensterKlasse::verbindHandler)
    EVT_BUTTON(ID_SCHRIJF_FLASH, JLinkVensterKlasse::schrijfFlashHandler)
    EVT_BUTTON(ID_LEES_FLASH, JLinkVensterKlasse::leesFlashHandler)
    EVT_BUTTON(ID_ERASE_FLASH, JLinkVensterKlasse::eraseFlashHandler)
    EVT_BUTTON(ID_HALT_TARGET, JLinkVensterKlasse::haltTargetHandler)
    EVT_BUTTON(ID_RESTART_TARGET, JLinkVensterKlasse::restartTargetHandler)
    EVT_BUTTON(ID_RESET_TARGET, JLinkVensterKlasse::resetTargetHandler)
    EVT_TOGGLEBUTTON(ID_GDB_SERVER, JLinkVensterKlasse::startStopGDBHandler)
    EVT_TOGGLEBUTTON(ID_GDB_SWO_CLIENT, JLinkVensterKlasse::startGDBSwoHandler)
    EVT_TOGGLEBUTTON(ID_DDD, JLinkVensterKlasse::startStopDDDHandler)
    EVT_BUTTON(ID_SWO_SNELHEDEN, JLinkVensterKlasse::bepaalSWOSnelhedenHandler)
    EVT_TOGGLEBUTTON(ID_SWO_VIEWER, JLinkVensterKlasse::startStopSWOHandler)
    EVT_BUTTON(wxID_EXIT, JLinkVensterKlasse::eindeHandler)
    EVT_END_PROCESS(ID_GDB_PROCES, JLinkVensterKlasse::onGDBServerProcessTerm)
    EVT_END_PROCESS(ID_DDD_PROCES, JLinkVensterKlasse::onDDDProcessTerm)
    EVT_END_PROCESS(ID_SWO_PROCES, JLinkVensterKlasse::onSWOProcessTerm)
    EVT_SOCKET(ID_SWO_FORMATTED_SOCKET, JLinkVensterKlasse::gdbFormattedSwoSocketHandler)
    EVT_SOCKET(ID_SWO_RAUW_SOCKET, JLinkVensterKlasse::gdbRawSwoSocketHandler)
    EVT_FILEPICKER_CHANGED(wxID_OPEN, JLinkVensterKlasse::bestandGekozenHandler)
    EVT_FILEPICKER_CHANGED(ID_GDB_INIT_SCRIPT, JLinkVensterKlasse::gdbInitScriptGekozenHandler)
    EVT_TIMER(ID_PROCES_TIMER, JLinkVensterKlasse::extProcessTimerPollingEventHandler)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, JLinkVensterKlasse::oudBestandLadenHandler)

    EVT_UPDATE_UI(ID_SLA_OP_CONFIG, JLinkVensterKlasse::magOpslaanHandler)
    EVT_CLOSE(JLinkVensterKlasse::sluitVensterHandler)
    EVT_UPDATE_UI(wxID_ADD, JLinkVensterKlasse::magDeviceToevoegenHandler)
    EVT_UPDATE_UI(wxID_REMOVE, JLinkVensterKlasse::magDeviceVerwijderenHandler)
    EVT_UPDATE_UI(ID_SCHRIJF_FLASH, JLinkVensterKlasse::connectKnopAktiefHandler)
    EVT_UPDATE_UI(ID_VERIFIEER, JLinkVensterKlasse::connectKnopAktiefHandler)
    EVT_UPDATE_UI(wxID_INDEX, JLinkVensterKlasse::nietBezigHandler)
    EVT_UPDATE_UI(ID_LEES_FLASH, JLinkVensterKlasse::connectKnopAktiefHandler)
    EVT_UPDATE_UI(ID_VOORTGANG, JLinkVensterKlasse::connectKnopAktiefHandler)
    EVT_UPDATE_UI(ID_UPDATE_FIRMWARE, JLinkVensterKlasse::connectKnopAktiefHandler)
    EVT_UPDATE_UI(ID_RESET_TARGET, JLinkVensterKlasse::connectKnopAktiefHandler)
    EVT_UPDATE_UI(ID_HALT_TARGET, JLinkVensterKlasse::connectKnopAktiefHandler)
    EVT_UPDATE_UI(ID_RESTART_TARGET, JLinkVensterKlasse::connectKnopAktiefHandler)
    EVT_UPDATE_UI(ID_ERASE_FLASH, JLinkVensterKlasse::connectKnopAktiefHandler)
    EVT_UPDATE_UI(wxID_FIND, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(wxID_DELETE, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(wxID_EXIT, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(ID_SEGGER_DIR, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(ID_ARM_DIR, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(ID_DEBUG_INTERFACE, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(ID_ENDIAN, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(ID_TARGET, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(ID_CPU_FREQ, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(ID_FREQ_DIMENSIE, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(ID_SPEED, JLinkVensterKlasse::knopMagAanHandler)
    EVT_UPDATE_UI(ID_NICENESS, JLinkVensterKlasse::nicenessUpdateHandler)
    EVT_UPDATE_UI(ID_DDD_PAD, JLinkVensterKlasse::nicenessUpdateHandler)
    EVT_UPDATE_UI(ID_GDB_INIT_SCRIPT, JLinkVensterKlasse::nicenessUpdateHandler)
    EVT_UPDATE_UI(ID_GDB_SERVER, JLinkVensterKlasse::debugStandHandler)
    EVT_UPDATE_UI(ID_GDB_LOCALHOST, JLinkVensterKlasse::debugStandHandler)
    EVT_UPDATE_UI(ID_GDB_START_HALT, JLinkVensterKlasse::debugStandHandler)
    EVT_UPDATE_UI(ID_GDB_POORT, JLinkVensterKlasse::debugStandHandler)
    EVT_UPDATE_UI(ID_GDB_VERIFY, JLinkVensterKlasse::debugStandHandler)
    EVT_UPDATE_UI(ID_GDB_SILENT, JLinkVensterKlasse::debugStandHandler)
    EVT_UPDATE_UI(ID_GDB_SINGLE_RUN, JLinkVensterKlasse::debugStandHandler)
    EVT_UPDATE_UI(ID_DDD, JLinkVensterKlasse::dddStandHandler)
    EVT_UPDATE_UI(ID_GDB_SWO_CLIENT, JLinkVensterKlasse::debugSWOStandHandler)
    EVT_UPDATE_UI(ID_KOPIEER_SWO, JLinkVensterKlasse::debugStandHandler)
    EVT_UPDATE_UI(wxID_SAVE, JLinkVensterKlasse::debugStandHandler)
    EVT_UPDATE_UI(ID_VERBIND, JLinkVensterKlasse::connectStandHandler)
    EVT_UPDATE_UI(ID_LOG, JLinkVensterKlasse::gdbServerSTDIOHandler)
    EVT_UPDATE_UI(ID_SWO_FORMATTED_TEKST, JLinkVensterKlasse::swoServerSTDIOHandler)
    EVT_UPDATE_UI(ID_SWO_RAUW_TEKST, JLinkVensterKlasse::swoServerSTDIOHandler)
    EVT_UPDATE_UI(ID_SWO_RAUW_POORT, JLinkVensterKlasse::swoStandHandler)
    EVT_UPDATE_UI(ID_SWO_FORMATTED_POORT, JLinkVensterKlasse::swoStandHandler)
    EVT_UPDATE_UI(ID_SWO_VIEWER, JLinkVensterKlasse::swdStandHandler)
    EVT_UPDATE_UI(ID_SWO_SNELHEDEN, JLinkVensterKlasse::swoNegStandHandler)
    EVT_UPDATE_UI(ID_SWO_KANALEN, JLinkVensterKlasse::swoStandHandler)
    EVT_UPDATE_UI(ID_SWO_SNELHEID, JLinkVensterKlasse::swoStandHandler)
    EVT_UPDATE_UI(ID_SWO_AUTO_SNELHEID, JLinkVensterKlasse::swoStandHandler)
wxEND_EVENT_TABLE()
    // clang-format on
