// Construction of the main window: controls, their properties and layout.
#include "gui/venster.h"
#include "images/afbeeldingen.h"
#include "wxBasis/configuratie.h"
#include "gui/widgets/dropTarget.h"
#include "gui/widgets/bestandKiezer.h"
#include "gui/ids.h"
#include "gui/widgets/logDoel.h"
#include "gui/widgets/regelPaneel.h"
#include "gui/widgets/statusBalk.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/imagxpm.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

namespace {
// The controls need more room than a small window gives them, so the panel
// scrolls; it must not jump sideways whenever a control takes the focus.
class HoofdPaneel : public wxScrolledWindow {
public:
    explicit HoofdPaneel(wxWindow* ouder) : wxScrolledWindow(ouder, wxID_ANY) {}

protected:
    bool ShouldScrollToChildOnFocus(wxWindow*) override { return false; }
};
} // namespace

JLinkVensterKlasse::JLinkVensterKlasse(wxWindow* parent, int id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE),
      extProcessTimer(this, ID_PROCES_TIMER), bestandGeschiedenis(9, wxID_FILE1),
      oudeLogTarget(nullptr), config(nullptr), Niceness(0), Snelheid(0), huidigeSnelheid(0),
      huidigeTargetIndex(0), swoSnelheden(), aantalSwoSnelheden(0), gdbServerProces(nullptr),
      dddProces(nullptr), swoViewerProces(nullptr), gdbRawSwoClient(nullptr),
      gdbFormattedSwoClient(nullptr) {
    laatsteMap = wxFileName(wxGetHomeDir());

    const wxFont klein = *wxSMALL_FONT;
    goedStijl = wxTextAttr(wxTheColourDatabase->Find("DARK GREEN"), *wxWHITE, klein);
    // A real orange: the colour database's "ORANGE" (204, 50, 50) is nearly
    // the errors' red. This one is 4.9:1 against the pane's white.
    waarschuwingStijl = wxTextAttr(wxColour(179, 89, 0), *wxWHITE, klein);
    foutStijl = wxTextAttr(*wxRED, *wxWHITE, klein);

    standaardSeggerDir = "/opt/SEGGER";
    standaardARMDir = "/usr/local";
    standaardDDDpad = "/usr/local/bin";

    laadInstellingen();

    maakToolbar();

    hoofdPaneel = new HoofdPaneel(this);
    uitvoerNotebook = new wxNotebook(hoofdPaneel, wxID_ANY);
    for (int i = 0; i < 4; ++i)
        notebookPaginas[i] = new wxPanel(uitvoerNotebook, wxID_ANY, wxDefaultPosition,
                                         wxDefaultSize, i == 1 ? wxBORDER_SIMPLE : wxBORDER_NONE);

    maakMenus();
    statusBalk = new StatusBalk(this);
    SetStatusBar(statusBalk);

    maakBedieningen();
    set_properties();
    do_layout();

    for (int i = 0; i < 32; ++i)
        swoKanalenLijst->Append(wxString::Format("Channel %d", i));

    vulBedieningen();

    // Filled while hidden, the GTK text view would end up scrolled so that its
    // last line is at the top; it is thawed once the window is on screen.
    logVenster->Freeze();
    const wxTextAttr stijlen[] = {goedStijl, waarschuwingStijl, foutStijl};
    logDoel = new LogVensterDoel(logVenster, stijlen);
    oudeLogTarget = wxLog::SetActiveTarget(logDoel);

    printGoed(_("Wendlow ARM tool."));
    wxLogMessage("%s", _("Built on wxWidgets by the Embedded Systems Engineering group."));
    wxLogMessage(
        "%s", _("Probe access through the J-Link library; images through the GNU Arm toolchain."));
    StartLog::speelAf();
    if (!logDoel->logBestand().reden().empty())
        printWaarschuwing(wxString::Format(_("The log file %s could not be opened (%s); this "
                                             "session is not logged to a file."),
                                           logDoel->logBestand().pad(),
                                           logDoel->logBestand().reden()));
    if (const wxBasis::Configuratie* c = wxBasis::alsConfiguratie(config); c && c->isAlleenLezen())
        printWaarschuwing(_("Another Wendlow is running: this window will not save its settings."));

    controleerGereedschap();

    if (wxMenuItem* plaatshouder = menuBalk->FindItem(ID_RECENT_PLAATSHOUDER)) {
        wxMenu* submenu = plaatshouder->GetMenu();
        submenu->Destroy(plaatshouder);
        bestandGeschiedenis.UseMenu(submenu);
    }
    bestandGeschiedenis.UseMenu(recentToolMenu);
    bestandGeschiedenis.Load(*config); // fills the menus it uses

    bestandKiezer->SetDropTarget(new ProgrammeerDropTarget(this));
    schrijfFlashKnop->SetDropTarget(new ProgrammeerDropTarget(this));

    printGoed(
        _("(Mac OSX/Linux) Please be advised that in order to start SWOViewer properly, "
          "connect to the target in SWD mode first, otherwise the SWO viewer will not work."));

    Bind(wxEVT_SHOW, &JLinkVensterKlasse::eersteKeerZichtbaar, this);
}

void JLinkVensterKlasse::eersteKeerZichtbaar(wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown() || alZichtbaar)
        return;
    alZichtbaar = true;
    CallAfter([this] {
        if (logVenster->IsFrozen())
            logVenster->Thaw();
        verbindKnop->SetFocus();
        hoofdPaneel->Scroll(0, 0);
    });
}

void JLinkVensterKlasse::maakBedieningen() {
    wxWindow* p = hoofdPaneel;
    const wxString thuis = wxGetHomeDir();
    const wxString interfaces[] = {"USB", "Ethernet"};
    interfaceTypeKeuze = new wxRadioBox(p, wxID_ANY, _("Interface type"), wxDefaultPosition,
                                        wxDefaultSize, 2, interfaces, 0, wxRA_SPECIFY_ROWS);
    const wxString serienummers[] = {"0"};
    serialNummerKeuze =
        new wxComboBox(p, ID_SERIAL_NUMMER, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1,
                       serienummers, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    indexLabel = new wxStaticText(p, wxID_ANY, _("Find all devices present on the interface:"));
    indexKnop = new wxButton(p, wxID_INDEX);
    const wxString targets[] = {"STM32F103ZET6", "STM320F050R8"};
    targetKeuze = new wxComboBox(p, ID_TARGET, wxEmptyString, wxDefaultPosition, wxDefaultSize, 2,
                                 targets, wxCB_DROPDOWN);
    voegToeKnop = new wxButton(p, wxID_ADD);
    vindDeviceKnop = new wxButton(p, wxID_FIND);
    verwijderKnop = new wxButton(p, wxID_REMOVE);
    const wxString snelheden[] = {_("Auto selection"), _("Adaptive clocking"), _("Manual")};
    speedKeuze = new wxRadioBox(p, ID_SPEED, _("Speed"), wxDefaultPosition, wxDefaultSize, 3,
                                snelheden, 0, wxRA_SPECIFY_ROWS);
    cpuFreqInvoer = new wxSpinCtrl(p, ID_CPU_FREQ, "72000000", wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 1, 1000000000);
    const wxString eenheden[] = {"Hz", "kHz", "MHz"};
    freqDimensieKeuze =
        new wxChoice(p, ID_FREQ_DIMENSIE, wxDefaultPosition, wxDefaultSize, 3, eenheden);
    const wxString protocollen[] = {"JTAG", "SWD"};
    debugInterfaceKeuze =
        new wxChoice(p, ID_DEBUG_INTERFACE, wxDefaultPosition, wxDefaultSize, 2, protocollen);
    const wxString volgorden[] = {_("Little Endian"), _("Big Endian")};
    endianKeuze = new wxChoice(p, ID_ENDIAN, wxDefaultPosition, wxDefaultSize, 2, volgorden);
    gdbInitScriptKiezer =
        new BestandKiezer(p, ID_GDB_INIT_SCRIPT, thuis,
                          _("Please select the GDB initialisation script"), "GDB (*.gdb)|*.gdb");

    const long paneelStijl = wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2;
    logVenster = new wxTextCtrl(notebookPaginas[0], ID_LOG, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, paneelStijl);
    // A native tree (a GTK tree view underneath): every item reaches a
    // screen reader.
    targetInfoBoom = new wxDataViewTreeCtrl(notebookPaginas[1], ID_TARGET_INFO, wxDefaultPosition,
                                            wxDefaultSize, wxDV_NO_HEADER | wxDV_SINGLE);
    swoFormattedVenster = new RegelPaneel(notebookPaginas[2], ID_SWO_FORMATTED_TEKST);
    swoRauwVenster = new RegelPaneel(notebookPaginas[3], ID_SWO_RAUW_TEKST);

    bestandKiezer =
        new BestandKiezer(p, wxID_OPEN, thuis, _("Please select an ELF, Hex or Binary file"),
                          "ELF (*.elf)|*.elf|HEX files(*.hex)|*.hex|BIN (*.bin)|*.bin");
    verbindKnop = new wxToggleButton(p, ID_VERBIND, _("Connect"));
    schrijfFlashKnop = new wxButton(p, ID_SCHRIJF_FLASH, _("Write to memory"));
    leesFlashKnop = new wxButton(p, ID_LEES_FLASH, _("Load from memory"));
    eraseFlashKnop = new wxButton(p, ID_ERASE_FLASH, _("Erase memory"));
    laadAdresInvoer = new wxTextCtrl(p, ID_LAAD_ADRES, wxEmptyString);
    voortgangsBalk =
        new wxGauge(p, ID_VOORTGANG, 1000, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    haltTargetKnop = new wxButton(p, ID_HALT_TARGET, _("Halt target"));
    restartTargetKnop = new wxButton(p, ID_RESTART_TARGET, _("Start target"));
    resetTargetKnop = new wxButton(p, ID_RESET_TARGET, _("Reset target"));
    poortLabel = new wxStaticText(p, wxID_ANY, _("Port :"));
    gdbPoortInvoer = new wxSpinCtrl(p, ID_GDB_POORT, "2331", wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 1024, 10000);
    gdbLocalhostKeuze = new wxCheckBox(p, ID_GDB_LOCALHOST, _("Localhost only"));
    gdbStartHaltKeuze = new wxCheckBox(p, ID_GDB_START_HALT, _("Halt target on GDB start"));
    gdbVerifyKeuze = new wxCheckBox(p, ID_GDB_VERIFY, _("Verify Download"));
    gdbSilentKeuze = new wxCheckBox(p, ID_GDB_SILENT, _("GDB server is silent"));
    gdbSingleRunKeuze = new wxCheckBox(p, ID_GDB_SINGLE_RUN, _("GDB Server does a single run"));
    gdbServerKnop = new wxToggleButton(p, ID_GDB_SERVER, _("Start GDB server"));
    gdbSwoClientKnop = new wxToggleButton(p, ID_GDB_SWO_CLIENT, _("Start GDB SWO client"));
    dddKnop = new wxToggleButton(p, ID_DDD, _("Start DDD frontend"));
    rauwPoortLabel = new wxStaticText(p, wxID_ANY, _("Raw port:"));
    swoRauwPoortInvoer = new wxSpinCtrl(p, ID_SWO_RAUW_POORT, "2332", wxDefaultPosition,
                                        wxDefaultSize, wxSP_ARROW_KEYS, 1024, 10000);
    formattedPoortLabel = new wxStaticText(p, wxID_ANY, _("Formatted port:"));
    swoFormattedPoortInvoer = new wxSpinCtrl(p, ID_SWO_FORMATTED_POORT, "2333", wxDefaultPosition,
                                             wxDefaultSize, wxSP_ARROW_KEYS, 1024, 10000);
    snelheidLabel = new wxStaticText(p, wxID_ANY, _("Speed (kHz):"));
    swoAutoSnelheidKeuze = new wxCheckBox(p, ID_SWO_AUTO_SNELHEID, _("Automatic"));
    swoSnelheidInvoer = new wxSpinCtrl(p, ID_SWO_SNELHEID, "1000", wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, 10, 100000);
    swoKanalenLijst = new wxCheckListBox(p, ID_SWO_KANALEN);
    swoSnelhedenKnop = new wxButton(p, ID_SWO_SNELHEDEN, _("Determine SWO speed values"));
    swoViewerKnop = new wxToggleButton(p, ID_SWO_VIEWER, _("Start listening"));
    stopKnop = new wxButton(p, wxID_EXIT);
}

void JLinkVensterKlasse::set_properties() {
    wxIcon icoon;
    icoon.CopyFromBitmap(logoBeeld());
    SetIcon(icoon);
    SetTitle(_("Wendlow ARM"));
    const int breedte[] = {-1};
    statusBalk->SetStatusWidths(1, breedte);
    statusBalk->SetStatusText(_("Welcome to the J-Link programming tool"), 0);

    interfaceTypeKeuze->SetToolTip(_("Select the connection type to your J-Link"));
    interfaceTypeKeuze->SetSelection(0);
    serialNummerKeuze->SetToolTip(_("Please provide the serial number of your J-Link device. "
                                    "Press enter to add it to the list."));
    indexKnop->SetToolTip(_("Display an index list of all J-Link devices on the USB bus"));
    voegToeKnop->SetToolTip(_("Add the device to your list of devices"));
    vindDeviceKnop->SetToolTip(_("Find the device name on Segger's website."));
    verwijderKnop->SetToolTip(_("Remove the device from your list of devices"));
    speedKeuze->SetSelection(0);
    cpuFreqInvoer->SetToolTip(_("Enter the device's main clock frequency (in Hz)"));
    freqDimensieKeuze->SetSelection(0);
    debugInterfaceKeuze->SetToolTip(_("Selecte the debugger interface protocol"));
    debugInterfaceKeuze->SetSelection(1);
    endianKeuze->SetToolTip(_("Select the target's endianess"));
    endianKeuze->SetSelection(0);
    gdbInitScriptKiezer->SetToolTip(_("(Mac OS X/Linux only) Select the GDB script (.gdb) that "
                                      "will be used to start the GDB debugger"));
    logVenster->SetMinSize(wxSize(400, 350));
    targetInfoBoom->SetMinSize(wxSize(350, 200));
    swoFormattedVenster->SetMinSize(wxSize(400, 350));
    swoRauwVenster->SetMinSize(wxSize(400, 350));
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
    haltTargetKnop->SetToolTip(_("Halt the target"));
    restartTargetKnop->SetToolTip(_("Start the target "));
    resetTargetKnop->SetToolTip(_("Execute a HW reset on the target "));
    gdbPoortInvoer->SetToolTip(_("This is the remote server port number that the GDB server "
                                 "serves at. Segger default is 2331"));
    gdbStartHaltKeuze->SetValue(true);
    gdbVerifyKeuze->SetValue(true);
    gdbServerKnop->SetToolTip(_("Start the external JLink GDB server"));
    gdbSwoClientKnop->SetToolTip(_("Start the SWO client for the GDB Server"));
    rauwPoortLabel->SetToolTip(_("Defines the port number where raw SWO information is sent to"));
    swoRauwPoortInvoer->SetToolTip(
        _("This is the localhost port number for Raw SWO output. (Default value=2332)"));
    formattedPoortLabel->SetToolTip(
        _("Defines the port number where formatted SWO information is sent to"));
    swoFormattedPoortInvoer->SetToolTip(
        _("This is the localhost port number for Formatted SWO output. (Default value=2333)"));
    swoKanalenLijst->SetToolTip(_("Select the SWO channels that will be listened on "));
    swoViewerKnop->SetToolTip(_("Start the external JLink SWO viewer.\n Be advised to FIRST "
                                "connect using SWD before starting the viewer."));
    stopKnop->SetToolTip(_("Quit the program"));
    verbindKnop->SetFocus();
}

namespace {
wxStaticBoxSizer* groep(wxWindow* ouder, const wxString& label, int richting) {
    return new wxStaticBoxSizer(new wxStaticBox(ouder, wxID_ANY, label), richting);
}
} // namespace

void JLinkVensterKlasse::do_layout() {
    wxWindow* p = hoofdPaneel;
    const int rand = 2;

    // Left column: connection, target parameters, output.
    auto* verbinding = groep(p, _(" J-Link connection parameters"), wxVERTICAL);
    auto* verbindingRij = new wxBoxSizer(wxHORIZONTAL);
    verbindingRij->Add(interfaceTypeKeuze, 0, wxALL, rand);
    auto* serieKolom = new wxBoxSizer(wxVERTICAL);
    auto* serie = groep(p, _("Serial number"), wxHORIZONTAL);
    serie->Add(serialNummerKeuze, 1, wxALL | wxEXPAND, rand);
    serieKolom->Add(serie, 0, wxEXPAND);
    auto* indexRij = new wxBoxSizer(wxHORIZONTAL);
    indexRij->Add(indexLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    indexRij->Add(indexKnop, 0, wxALL, rand);
    serieKolom->Add(indexRij, 0, wxEXPAND);
    verbindingRij->Add(serieKolom, 1, wxEXPAND);
    verbinding->Add(verbindingRij, 0, wxEXPAND);

    auto* targetGroep = groep(p, _("Target parameters"), wxHORIZONTAL);
    auto* targetKolom = new wxBoxSizer(wxVERTICAL);
    auto* targetRij = new wxBoxSizer(wxHORIZONTAL);
    auto* rooster = new wxGridSizer(2, 2, 0, 0);
    rooster->Add(targetKeuze, 0, wxALL | wxEXPAND, rand);
    rooster->Add(voegToeKnop, 0, wxALL | wxEXPAND, rand);
    rooster->Add(vindDeviceKnop, 0, wxALL | wxEXPAND, rand);
    rooster->Add(verwijderKnop, 0, wxALL | wxEXPAND, rand);
    targetRij->Add(rooster, 1, wxEXPAND);
    targetRij->Add(speedKeuze, 0, wxALL, rand);
    targetKolom->Add(targetRij, 0, wxEXPAND);
    auto* frequentie = groep(p, _("CPU Frequency"), wxHORIZONTAL);
    frequentie->Add(cpuFreqInvoer, 2, wxALL | wxEXPAND, rand);
    frequentie->Add(freqDimensieKeuze, 1, wxALL | wxEXPAND, rand);
    targetKolom->Add(frequentie, 0, wxEXPAND);
    auto* interfaceRij = new wxBoxSizer(wxHORIZONTAL);
    auto* keuzeKolom = new wxBoxSizer(wxVERTICAL);
    keuzeKolom->Add(debugInterfaceKeuze, 0, wxALL | wxEXPAND, rand);
    keuzeKolom->Add(endianKeuze, 0, wxALL | wxEXPAND, rand);
    interfaceRij->Add(keuzeKolom, 0, wxEXPAND);
    auto* script = groep(p, _("GDB initilisation script"), wxHORIZONTAL);
    script->Add(gdbInitScriptKiezer, 1, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    interfaceRij->Add(script, 1, wxEXPAND);
    targetKolom->Add(interfaceRij, 0, wxEXPAND);
    targetGroep->Add(targetKolom, 1, wxEXPAND);

    const wxString paginaTitels[] = {_("Logging and GDB Server output"), _("Target Information"),
                                     _("SWO ITM formatted text output"),
                                     _("SWO ITM raw text output")};
    wxWindow* paginaInhoud[] = {logVenster, targetInfoBoom, swoFormattedVenster, swoRauwVenster};
    for (int i = 0; i < 4; ++i) {
        auto* paginaSizer = new wxBoxSizer(wxVERTICAL);
        paginaSizer->Add(paginaInhoud[i], 1, wxEXPAND);
        notebookPaginas[i]->SetSizer(paginaSizer);
        uitvoerNotebook->AddPage(notebookPaginas[i], paginaTitels[i]);
    }
    auto* uitvoer = groep(p, _("Logging output"), wxVERTICAL);
    uitvoer->Add(uitvoerNotebook, 1, wxEXPAND);

    auto* links = new wxBoxSizer(wxVERTICAL);
    links->Add(verbinding, 0, wxALL | wxEXPAND, rand);
    links->Add(targetGroep, 0, wxALL | wxEXPAND, rand);
    links->Add(uitvoer, 1, wxALL | wxEXPAND, rand);

    // Right column: flash operations and debug operations.
    auto* flash = groep(p, _("Flash operations"), wxVERTICAL);
    auto* doelBestand = groep(p, _("Target file"), wxVERTICAL);
    doelBestand->Add(bestandKiezer, 0, wxALL | wxEXPAND, rand);
    flash->Add(doelBestand, 0, wxEXPAND);
    auto* bediening = new wxBoxSizer(wxVERTICAL);
    bediening->Add(verbindKnop, 0, wxALL | wxEXPAND, rand);
    auto* geheugenKolom = new wxBoxSizer(wxVERTICAL);
    auto* geheugen = groep(p, _("Memory read and write operations"), wxHORIZONTAL);
    auto* knoppen = new wxBoxSizer(wxVERTICAL);
    knoppen->Add(schrijfFlashKnop, 0, wxALL | wxEXPAND, rand);
    knoppen->Add(leesFlashKnop, 0, wxALL | wxEXPAND, rand);
    knoppen->Add(eraseFlashKnop, 0, wxALL | wxEXPAND, rand);
    geheugen->Add(knoppen, 1, wxEXPAND);
    auto* adres = groep(p, _("Target memory hex address"), wxVERTICAL);
    adres->Add(laadAdresInvoer, 0, wxALL | wxEXPAND, rand);
    geheugen->Add(adres, 1, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    geheugenKolom->Add(geheugen, 0, wxEXPAND);
    auto* voortgang = groep(p, _("Progress"), wxVERTICAL);
    voortgangsBalk->SetMinSize(wxSize(-1, 16));
    voortgang->Add(voortgangsBalk, 1, wxALL | wxEXPAND, rand);
    geheugenKolom->Add(voortgang, 0, wxEXPAND);
    bediening->Add(geheugenKolom, 0, wxEXPAND);
    auto* cpu = groep(p, _("CPU Control"), wxHORIZONTAL);
    cpu->Add(haltTargetKnop, 1, wxALL | wxEXPAND, rand);
    cpu->Add(restartTargetKnop, 1, wxALL | wxEXPAND, rand);
    cpu->Add(resetTargetKnop, 1, wxALL | wxEXPAND, rand);
    bediening->Add(cpu, 0, wxEXPAND);
    flash->Add(bediening, 0, wxEXPAND);

    auto* debug = groep(p, _("Debug operations"), wxVERTICAL);
    auto* debugRij = new wxBoxSizer(wxHORIZONTAL);
    auto* gdb = groep(p, _("J-Link GDB Server"), wxVERTICAL);
    auto* poortRij = new wxBoxSizer(wxHORIZONTAL);
    poortRij->Add(poortLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    poortRij->Add(gdbPoortInvoer, 1, wxALL, rand);
    gdb->Add(poortRij, 0, wxEXPAND);
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             gdbLocalhostKeuze, gdbStartHaltKeuze, gdbVerifyKeuze, gdbSilentKeuze,
             gdbSingleRunKeuze, gdbServerKnop, gdbSwoClientKnop, dddKnop})
        gdb->Add(w, 0, wxALL | wxEXPAND, rand);
    debugRij->Add(gdb, 1, wxEXPAND);
    auto* swo = groep(p, _("J-Link SWO Viewer"), wxVERTICAL);
    auto* swoRooster = new wxFlexGridSizer(3, 2, 0, 0);
    swoRooster->Add(rauwPoortLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    swoRooster->Add(swoRauwPoortInvoer, 0, wxALL | wxEXPAND, rand);
    swoRooster->Add(formattedPoortLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    swoRooster->Add(swoFormattedPoortInvoer, 0, wxALL | wxEXPAND, rand);
    swoRooster->Add(snelheidLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    auto* snelheidRij = new wxBoxSizer(wxHORIZONTAL);
    snelheidRij->Add(swoAutoSnelheidKeuze, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    snelheidRij->Add(swoSnelheidInvoer, 1, wxALL, rand);
    swoRooster->Add(snelheidRij, 0, wxEXPAND);
    swoRooster->AddGrowableCol(1);
    swo->Add(swoRooster, 0, wxEXPAND);
    swo->Add(swoKanalenLijst, 1, wxALL | wxEXPAND, rand);
    auto* swoKnoppen = new wxBoxSizer(wxVERTICAL);
    swoKnoppen->Add(swoSnelhedenKnop, 0, wxALL | wxEXPAND, rand);
    swoKnoppen->Add(swoViewerKnop, 0, wxALL | wxEXPAND, rand);
    swo->Add(swoKnoppen, 0, wxEXPAND);
    debugRij->Add(swo, 1, wxEXPAND);
    debug->Add(debugRij, 1, wxEXPAND);

    auto* rechts = new wxBoxSizer(wxVERTICAL);
    rechts->Add(flash, 0, wxALL | wxEXPAND, rand);
    rechts->Add(debug, 1, wxALL | wxEXPAND, rand);

    auto* bovenRij = new wxBoxSizer(wxHORIZONTAL);
    bovenRij->Add(links, 1, wxEXPAND);
    bovenRij->Add(rechts, 0, wxEXPAND);

    auto* paneelSizer = new wxBoxSizer(wxVERTICAL);
    paneelSizer->Add(bovenRij, 1, wxEXPAND);
    paneelSizer->Add(stopKnop, 0, wxALL | wxEXPAND, rand);
    hoofdPaneel->SetSizer(paneelSizer);
    // The whole layout needs more room than a small first window gives it:
    // scroll rather than crush the controls.
    hoofdPaneel->SetScrollRate(10, 10);
    hoofdPaneel->SetVirtualSize(paneelSizer->GetMinSize());

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(hoofdPaneel, 1, wxEXPAND);
    SetSizer(frameSizer);
    frameSizer->Fit(this);
    Layout();
}
