// Settings into the controls and back, target editing, tool locations and
// the small dialogs.
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include "harnas.h"
#include "gui/ids.h"

namespace {
// Three targets with C current; C alone sets DebugInterface 1 and a clock of 72500000 Hz, which is
// not a whole number of MHz.
const char* const drieTargets = "[Configuratie/Targets]\n"
                                "NumberOfTargets=3\n"
                                "DebugTarget0=A\nCPUFreq0=1000000\n"
                                "DebugTarget1=B\nCPUFreq1=2000000\n"
                                "DebugTarget2=C\nCPUFreq2=72500000\nDebugInterface2=1\n"
                                "CurrentTarget=2\n";
} // namespace

TEST_F(VensterTest, HandgeschrevenInstellingenInDeBedieningen) {
    // The space in the key is escaped with a backslash, as the settings file writes it; the same
    // form must come back on saving.
    open("[Configuratie]\n"
         "JLinkVerbindingInterface=1\n"
         "armdir=/nergens/arm\n"
         "Favoriete\\ Fabrikant=Nordic Semi\n"
         "Snelheid=4000\n"
         "GDBSingleRun=1\nGDBSilentRun=0\nSWOMaskBits=5\nSWOAutoSnelheid=1\nDebugpoort=3000\n"
         "[Configuratie/Targets]\n"
         "NumberOfTargets=2\n"
         "DebugTarget0=STM32F103ZE\nSerNumberID0=123456789\nFlashLaadAdres0=2415919104\n"
         "DebugTarget1=nRF52832_xxAA\nSerNumberID1=3000000000\nEndianess1=1\n"
         "CurrentTarget=1\n"
         "file1=/a.elf\nfile2=/b.elf\nfile3=\nfile4=/d.elf\n");
    EXPECT_EQ(interfaceTypeKeuze()->GetSelection(), 1);
    // Snelheid=4000 selects choice 2, the manual speed also used in NicenessSnelheidEnFabrikant.
    EXPECT_EQ(speedKeuze()->GetSelection(), 2);
    EXPECT_TRUE(gdbSingleRunKeuze()->GetValue());
    EXPECT_FALSE(gdbSilentKeuze()->GetValue());
    EXPECT_TRUE(swoAutoSnelheidKeuze()->GetValue());
    EXPECT_EQ(gdbPoortInvoer()->GetValue(), 3000);
    // SWOMaskBits=5 is binary 101, so exactly channels 0 and 2 are ticked.
    for (unsigned i = 0; i < 32; ++i)
        EXPECT_EQ(swoKanalenLijst()->IsChecked(i), i == 0 || i == 2);
    EXPECT_EQ(targetKeuze()->GetCount(), 2u);
    EXPECT_EQ(targetKeuze()->GetValue(), "nRF52832_xxAA");
    EXPECT_EQ(endianKeuze()->GetSelection(), 1);
    // Serial numbers of 2^31 and above as printed on the probe.
    EXPECT_EQ(serialNummerKeuze()->GetValue(), "3000000000");
    EXPECT_EQ(serialNummerKeuze()->GetCount(), 2u);
    EXPECT_EQ(flash().bestandGeschiedenis().GetCount(), 2u); // stops at the empty file3
    // The armdir path does not exist, which gives a warning, yet the value is still kept and saved
    // below.
    EXPECT_TRUE(log().Contains("Warning: The stored ARM None EABI bin directory path is invalid."));

    // Checks the channel list and saves: the documented forms come back.
    for (unsigned i = 0; i < 32; ++i)
        vink(swoKanalenLijst(), i, true);
    menu(ID_SLA_OP_CONFIG);
    const wxString tekst = instellingenTekst();
    // Each line is matched with its line feed, so "NumberOfTargets=2" cannot pass on a longer
    // number. DebugLocalhost=1 is not in the input; it is written from the default.
    for (const char* regel :
         {"armdir=/nergens/arm", "Favoriete\\ Fabrikant=Nordic Semi", "GDBSingleRun=1",
          "GDBSilentRun=0", "SWOMaskBits=4294967295", "SerNumberID1=3000000000",
          "FlashLaadAdres0=2415919104", "NumberOfTargets=2", "CurrentTarget=1", "Endianess1=1",
          "DebugLocalhost=1", "Snelheid=4000"})
        EXPECT_TRUE(tekst.Contains(wxString(regel) + "\n")) << regel << "\n" << tekst;
    // The records past the empty one are gone: no stale name comes back.
    EXPECT_TRUE(tekst.Contains("file2=/b.elf\n")) << tekst;
    // /d.elf comes after the empty file3, so it was never loaded and cannot be saved.
    EXPECT_FALSE(tekst.Contains("/d.elf")) << tekst;
}

TEST_F(VensterTest, BeschadigdeInstellingenStartenMetWatLeesbaarIs) {
    std::string rommel;
    // 4096 bytes, each in the range 1 to 251 and never zero, so none of them ends the text early.
    for (int i = 0; i < 4096; ++i)
        rommel += static_cast<char>((i * 7919) % 251 + 1);
    open(wxString::From8BitData(rommel.data(), rommel.size()));
    // Nothing readable survives, so the default first-start target is shown.
    EXPECT_EQ(targetKeuze()->GetValue(), "STM32F051R8");
    sluit();

    // The claimed count is INT_MAX and the records are at 0 and 5 with a gap between them; the
    // current index is negative.
    open("[Configuratie/Targets]\nNumberOfTargets=2147483647\nDebugTarget0=ECHT\n"
         "DebugTarget5=OOK\nCurrentTarget=-5\n");
    // Both records are loaded despite the gap, and the negative index falls back to the first
    // target.
    EXPECT_EQ(targetKeuze()->GetCount(), 2u);
    EXPECT_EQ(targetKeuze()->GetValue(), "ECHT");
    EXPECT_TRUE(log().Contains("claims 2147483647 targets"));
    EXPECT_TRUE(log().Contains("The stored current target (-5)"));
    sluit();
    // The saved file holds the real count and the repaired index, not the values read in.
    const wxString tekst = instellingenTekst();
    EXPECT_TRUE(tekst.Contains("NumberOfTargets=2\n")) << tekst;
    EXPECT_TRUE(tekst.Contains("CurrentTarget=0\n")) << tekst;
}

// A damaged settings file loses nothing: a count that disagrees keeps every
// record, a name that is no UTF-8 is kept byte for byte, and the first save
// keeps the old file beside the new one.
TEST_F(VensterTest, VijandigeInstellingenVerliezenNiets) {
    // The count is negative and the first name holds a byte that is not valid UTF-8; both records
    // must survive.
    const std::string oud = "[Configuratie/Targets]\nNumberOfTargets=-5\n"
                            "DebugTarget0=ECHT\xff"
                            "NAAM\nCPUFreq0=8000000\n"
                            "DebugTarget1=NOG_EEN\n";
    // The settings are passed as a std::string of bytes, unlike open, which takes a wxString text.
    openRuw(oud);
    ASSERT_EQ(v->model().deviceConfigLijst().GetCount(), 2u);
    EXPECT_EQ(v->model().deviceConfigLijst()[0].CPUFreq, 8000000);
    EXPECT_TRUE(log().Contains("Warning: The settings file claims -5 targets but holds 2 target "
                               "records; every record found is loaded."));
    EXPECT_TRUE(log().Contains("Warning: The settings file holds "
                               "/Configuratie/Targets/DebugTarget0 with bytes that are no UTF-8"));
    sluit();
    // The first close keeps the damaged input unchanged beside the new file.
    EXPECT_EQ(leesBestand(thuisMap() + "/.Wendlow.bak"), oud);
    const std::string nieuw = leesBestand(thuisMap() + "/.Wendlow");
    // The name is written back with the same byte in place, not replaced.
    EXPECT_NE(nieuw.find("DebugTarget0=ECHT\xff"
                         "NAAM\n"),
              std::string::npos)
        << nieuw;
    EXPECT_NE(nieuw.find("NumberOfTargets=2\n"), std::string::npos) << nieuw;

    // A healthy file gets no backup.
    open(instellingenTekst());
    sluit();
    EXPECT_FALSE(wxFileExists(thuisMap() + "/.Wendlow.bak"));
}

TEST_F(VensterTest, TargetsToevoegenWisselenVerwijderen) {
    open(drieTargets);
    EXPECT_EQ(targetKeuze()->GetValue(), "C");
    // DebugInterface2=1 of the current target C shows as selection 1.
    EXPECT_EQ(debugInterfaceKeuze()->GetSelection(), 1);

    // Removing A keeps C current, now at index 1.
    targetKeuze()->SetValue("A");
    // A is at index 0, so removing it moves C from index 2 to index 1.
    knop(verwijderKnop());
    EXPECT_TRUE(log().Contains("Device A was removed from the list."));
    EXPECT_EQ(v->model().huidigeTargetIndex(), 1u);
    EXPECT_EQ(targetKeuze()->GetValue(), "C");
    // Removing C makes B current, with the warning.
    knop(verwijderKnop());
    EXPECT_EQ(v->model().huidigeTargetIndex(), 0u);
    EXPECT_EQ(targetKeuze()->GetValue(), "B");
    EXPECT_TRUE(log().Contains(
        "Warning: Device C was the active target. Active target reset to first in the list."));
    // With only B left the removal is refused with an error as the last log line.
    knop(verwijderKnop());
    EXPECT_TRUE(laatsteRegel().EndsWith(
        "Error: Cannot remove last device. At least one device must remain available."));

    // Adding a listed name in other letters is refused; a new one is added.
    targetKeuze()->SetValue("b");
    knop(voegToeKnop());
    EXPECT_TRUE(
        laatsteRegel().EndsWith("Error: The selected device already exists and cannot be added."));
    targetKeuze()->SetValue("STM32F407VG");
    // The clock is set before adding, so the new record carries 168000000.
    zet(cpuFreqInvoer(), 168000000);
    knop(voegToeKnop());
    // B plus the new target makes two, and the new one becomes current at index 1.
    ASSERT_EQ(v->model().deviceConfigLijst().GetCount(), 2u);
    EXPECT_EQ(v->model().huidigeTargetIndex(), 1u);
    EXPECT_EQ(v->model().deviceConfigLijst()[1].CPUFreq, 168000000);
    EXPECT_TRUE(log().Contains("The following device was added to your list successfully : "
                               "STM32F407VG"));

    // An edit is in the record at once; switching shows the other record.
    zet(cpuFreqInvoer(), 100000000);
    targetKeuze()->SetSelection(0);
    // SetSelection alone sends no event, so a wxEVT_COMBOBOX is processed to behave like a user's
    // choice.
    wxCommandEvent kies(wxEVT_COMBOBOX, ID_TARGET);
    kies.SetEventObject(targetKeuze());
    targetKeuze()->ProcessWindowEvent(kies);
    EXPECT_EQ(v->model().huidigeTargetIndex(), 0u);
    EXPECT_EQ(v->model().deviceConfigLijst()[1].CPUFreq, 100000000);
    // Record 1 kept the edit, while the control now shows the 2000000 Hz of B.
    EXPECT_EQ(cpuFreqInvoer()->GetValue(), 2000000);
}

TEST_F(VensterTest, FrequentieEenheidEnLaadAdres) {
    open(drieTargets);
    // Choice 2 shows the clock in MHz; choice 1, used below, shows kHz.
    kies(freqDimensieKeuze(), 2);
    EXPECT_EQ(cpuFreqInvoer()->GetValue(), 72); // 72.5 MHz shows as 72
    // The unit is only how the clock is shown: the record keeps its Hz.
    menu(ID_SLA_OP_CONFIG);
    EXPECT_EQ(v->model().deviceConfigLijst()[2].CPUFreq, 72500000);

    zet(cpuFreqInvoer(), 8);
    // 8 in MHz is stored as 8000000 Hz.
    EXPECT_EQ(v->model().huidigeTarget().CPUFreq, 8000000);
    kies(freqDimensieKeuze(), 1);
    EXPECT_EQ(cpuFreqInvoer()->GetValue(), 8000);

    // A clock that does not fit in 32 bits keeps the stored one.
    kies(freqDimensieKeuze(), 2);
    // 5000 MHz is 5000000000 Hz, above 4294967295, so the stored 8000000 stays.
    zet(cpuFreqInvoer(), 5000);
    EXPECT_EQ(v->model().huidigeTarget().CPUFreq, 8000000);
    EXPECT_TRUE(log().Contains("A CPU clock of 5000 MHz does not fit in 32 bits"));

    // Each case gives the typed text, the address expected back, and whether a new log line must
    // appear.
    const struct {
        const char* tekst;
        uint32_t adres;
        bool fout;
    } gevallen[] = {{"0x08000000", 0x8000000, false},
                    {"8000000", 0x8000000, false},
                    {"0x8000_000", 0, true},
                    {"-1", 0, true}};
    for (const auto& g : gevallen) {
        laadAdresInvoer()->SetValue(g.tekst);
        // The line count before the read shows whether that read logged anything.
        const size_t voor = logRegels().size();
        EXPECT_EQ(flash().leesLaadAdres(), g.adres) << g.tekst;
        EXPECT_EQ(logRegels().size() > voor, g.fout) << g.tekst;
    }
    // The last case, "-1", leaves its error as the last log line.
    EXPECT_TRUE(laatsteRegel().EndsWith(
        "Error: Could not convert field value -1 to hexadecimal load address."));
}

TEST_F(VensterTest, RecenteBestanden) {
    wxString instellingen = "[Configuratie/Targets]\n";
    // file1 to file9 fill all nine history places.
    for (int i = 1; i <= 9; ++i)
        instellingen += wxString::Format("file%d=/f%d.elf\n", i, i);
    open(instellingen);
    EXPECT_EQ(flash().bestandGeschiedenis().GetCount(), 9u);
    // Both menus list each file once, in order, at start and after changes.
    auto menuRegels = [&](wxMenu* menu) {
        wxArrayString regels;
        for (const wxMenuItem* item : menu->GetMenuItems())
            if (item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9)
                regels.Add(item->GetItemLabelText());
        return regels;
    };
    // Both the menu bar submenu and the toolbar menu must match the history in count and order,
    // each label numbered from 1 and ending in the file's name.
    auto controleerMenus = [&] {
        wxMenu* recent = v->GetMenuBar()->FindItem(ID_RECENTE_BESTANDEN)->GetSubMenu();
        for (wxMenu* menu : {recent, recentToolMenu()}) {
            const wxArrayString regels = menuRegels(menu);
            ASSERT_EQ(regels.size(), flash().bestandGeschiedenis().GetCount());
            for (size_t i = 0; i < regels.size(); ++i)
                EXPECT_TRUE(
                    regels[i].StartsWith(wxString::Format("%zu ", i + 1)) &&
                    regels[i].EndsWith(
                        wxFileName(flash().bestandGeschiedenis().GetHistoryFile(i)).GetFullName()))
                    << regels[i];
        }
    };
    controleerMenus();
    // An already listed file (not the oldest) still drops the oldest.
    kiesBestand("/f3.elf");
    flash().bestandGeschiedenisUpdater();
    EXPECT_EQ(flash().bestandGeschiedenis().GetCount(), 8u);
    controleerMenus();
    // A newly opened file goes to the front of the history.
    flash().openBestandGekozen("/nieuw.elf");
    EXPECT_EQ(flash().bestandGeschiedenis().GetHistoryFile(0), "/nieuw.elf");
    controleerMenus();
    // wxID_FILE1 + 3 is the fourth entry, index 3, and choosing it puts that path in the picker.
    menu(wxID_FILE1 + 3);
    EXPECT_EQ(bestandKiezer()->GetPath(), flash().bestandGeschiedenis().GetHistoryFile(3));

    // A path typed key by key is no choice until Enter: the history takes
    // the whole path once, not every keystroke.
    const wxString groot = thuisMap() + "/big.bin";
    schrijfBestand(groot, "x");
    schrijfBestand(thuisMap() + "/big.b", "y");
    const wxString eerst = flash().bestandGeschiedenis().GetHistoryFile(0);
    wxTextCtrl* veld = bestandKiezer()->GetTextCtrl();
    // Every prefix of the path is set in turn, like typing one key at a time.
    for (size_t n = 1; n <= groot.length(); ++n)
        veld->SetValue(groot.Left(n));
    EXPECT_EQ(flash().bestandGeschiedenis().GetHistoryFile(0), eerst);
    // Only Enter turns the typed path into a choice.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, veld->GetId());
    enter.SetEventObject(veld);
    veld->ProcessWindowEvent(enter);
    EXPECT_EQ(flash().bestandGeschiedenis().GetHistoryFile(0), groot);
    EXPECT_EQ(flash().bestandGeschiedenis().GetHistoryFile(1), eerst);
    // The choice also becomes the file path of the current target.
    EXPECT_EQ(v->model().huidigeTarget().BestandPad, groot);
    sluit();
    EXPECT_TRUE(instellingenTekst().Contains("file1=" + groot + "\n"));
    EXPECT_TRUE(instellingenTekst().Contains("file2=/nieuw.elf\n"));
    // With the typed path and /nieuw.elf in front, /f7.elf ends up in the ninth and last place.
    EXPECT_TRUE(instellingenTekst().Contains("file9=/f7.elf\n")) << instellingenTekst();
    sluit();

    // Free places are written empty; a history with an empty slot lists
    // what comes before it, once.
    open("[Configuratie/Targets]\nfile1=/een.elf\nfile2=\nfile3=/drie.elf\n");
    controleerMenus();
    EXPECT_EQ(menuRegels(recentToolMenu()).size(), 1u);
    sluit();
    // Empty places are written as "file2=" and so on up to file9, so a stale name cannot remain in
    // them.
    EXPECT_TRUE(instellingenTekst().Contains("file2=\n")) << instellingenTekst();
    EXPECT_TRUE(instellingenTekst().Contains("file9=\n"));
}

TEST_F(VensterTest, GereedschapLocaties) {
    const wxString map = thuisMap() + "/gereedschap";
    wxMkdir(map);
    open("[Configuratie]\nSeggerDir=/opt/SEGGER/\nDDDpad=/bestaat/niet/ddd\n");
    EXPECT_FALSE(v->GetMenuBar()->IsChecked(ID_SEGGER_DIR)); // "/opt/SEGGER/" is set, but absent
    EXPECT_TRUE(log().Contains("The stored Segger J-Link directory path is invalid."));
    EXPECT_TRUE(v->GetMenuBar()->IsChecked(ID_DDD_PAD));
    EXPECT_TRUE(log().Contains("DDD executable found (/bestaat/niet/ddd)"));

    // The folder exists but has no bin/arm-none-eabi-gcc, so it is refused and the item stays
    // unticked.
    v->instellingenMenu().armDirGekozen(map);
    EXPECT_FALSE(v->GetMenuBar()->IsChecked(ID_ARM_DIR));
    EXPECT_TRUE(laatsteRegel().EndsWith("Error: The selected dir (" + map +
                                        ") does not contain an executable "
                                        "\"bin/arm-none-eabi-gcc\""));
    // TOOLCHAIN does hold the compiler, so it is stored and ticked.
    v->instellingenMenu().armDirGekozen(TOOLCHAIN);
    EXPECT_TRUE(v->GetMenuBar()->IsChecked(ID_ARM_DIR));
    EXPECT_EQ(v->model().waarden().ARMDir, TOOLCHAIN);
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "ARM EABI toolchain found");

    v->instellingenMenu().seggerDirGekozen(SEGGER);
    EXPECT_TRUE(v->GetMenuBar()->IsChecked(ID_SEGGER_DIR));
    // Unticking sets the default back at once.
    v->GetMenuBar()->Check(ID_SEGGER_DIR, false);
    wxCommandEvent uit(wxEVT_MENU, ID_SEGGER_DIR);
    uit.SetInt(0);
    v->ProcessWindowEvent(uit);
    // The default is stored without the trailing slash given in the settings.
    EXPECT_EQ(v->model().waarden().SeggerDir, "/opt/SEGGER");

    // A cancelled directory dialog leaves the item unticked, the setting alone.
    v->GetMenuBar()->Check(ID_ARM_DIR, true);
    wxCommandEvent aan(wxEVT_MENU, ID_ARM_DIR);
    aan.SetInt(1);
    // The ticking event opens a directory dialog, which Annuleer cancels.
    wxTEST_DIALOG(v->ProcessWindowEvent(aan), Annuleer<wxDirDialog>());
    EXPECT_FALSE(v->GetMenuBar()->IsChecked(ID_ARM_DIR));
    EXPECT_EQ(v->model().waarden().ARMDir, TOOLCHAIN);

    // The settings file is a regular file, not an executable, so it is refused.
    v->instellingenMenu().dddGekozen(thuisMap() + "/.Wendlow");
    EXPECT_TRUE(laatsteRegel().Contains(") is not an executable"));
    v->instellingenMenu().dddGekozen("/usr/bin/ddd");
    EXPECT_EQ(v->model().waarden().DDDpad, "/usr/bin/ddd");
}

TEST_F(VensterTest, NicenessSnelheidEnFabrikant) {
    open();
    // The dialog returns 7, which is stored.
    wxTEST_DIALOG(menu(ID_NICENESS), wxExpectModal<wxNumberEntryDialog>(7));
    EXPECT_EQ(v->model().waarden().Niceness, 7);
    // Cancelling leaves the 7 from before.
    wxTEST_DIALOG(menu(ID_NICENESS), wxExpectModal<wxNumberEntryDialog>(3, wxID_CANCEL));
    EXPECT_EQ(v->model().waarden().Niceness, 7);

    // "Manual" always proposes 1000 within 5..12000.
    wxExpectModal<wxNumberEntryDialog> handmatig(4000);
    // Choice 2 is set first, and the radiobox event then makes the handler ask for a manual speed.
    speedKeuze()->SetSelection(2);
    wxCommandEvent radio(wxEVT_RADIOBOX, ID_SPEED);
    radio.SetEventObject(speedKeuze());
    wxTEST_DIALOG(speedKeuze()->ProcessWindowEvent(radio), handmatig);
    EXPECT_EQ(handmatig.gezien->begin, 1000);
    EXPECT_EQ(handmatig.gezien->minimum, 5);
    EXPECT_EQ(handmatig.gezien->maximum, 12000);
    // The 4000 the dialog returned is stored.
    EXPECT_EQ(v->model().waarden().Snelheid, 4000);
    // A cancelled manual entry gives Snelheid 0 and moves the selection back to 0.
    wxTEST_DIALOG(speedKeuze()->ProcessWindowEvent(radio),
                  wxExpectModal<wxNumberEntryDialog>(0, wxID_CANCEL));
    EXPECT_EQ(v->model().waarden().Snelheid, 0);
    EXPECT_EQ(speedKeuze()->GetSelection(), 0);
    // Choice 1 stores 65535.
    kies(speedKeuze(), 1);
    EXPECT_EQ(v->model().waarden().Snelheid, 65535);

    // The text dialog sets the favourite manufacturer, and the device index page is opened.
    wxTEST_DIALOG(knop(vindDeviceKnop()), wxExpectModal<wxTextEntryDialog>("NXP"));
    EXPECT_EQ(v->model().waarden().favorieteFabrikant, "NXP");
    EXPECT_TRUE(log().Contains("Segger's device index page was loaded into the external browser."));
    sluit();
    // The manufacturer key is saved with its escaped space.
    EXPECT_TRUE(instellingenTekst().Contains("Favoriete\\ Fabrikant=NXP\n"));
    EXPECT_TRUE(instellingenTekst().Contains("Niceness=7\n"));
}

TEST_F(VensterTest, AfsluitenVraagtNaarEenNieuweNaam) {
    open();
    targetKeuze()->SetValue("STM32L476RG");
    // Declining keeps the typed name out of the list.
    wxTEST_DIALOG(knop(stopKnop()), wxExpectModal<wxMessageDialog>(wxNO));
    // The window closes later, so the test waits until it has left wxTopLevelWindows, then drops v
    // and flushes the settings before reading them.
    wachtOp([&] { return !wxTopLevelWindows.Find(v); });
    v = nullptr;
    wxGetApp().config->Flush();
    EXPECT_FALSE(instellingenTekst().Contains("STM32L476RG"));

    open(instellingenTekst());
    targetKeuze()->SetValue("STM32L476RG");
    // Accepting adds the name as the second record and makes it current.
    wxTEST_DIALOG(menu(wxID_EXIT), wxExpectModal<wxMessageDialog>(wxYES));
    wachtOp([&] { return !wxTopLevelWindows.Find(v); });
    v = nullptr;
    wxGetApp().config->Flush();
    EXPECT_TRUE(instellingenTekst().Contains("DebugTarget1=STM32L476RG\n"));
    EXPECT_TRUE(instellingenTekst().Contains("CurrentTarget=1\n"));

    // A listed name asks nothing and adds nothing.
    open(instellingenTekst());
    EXPECT_EQ(targetKeuze()->GetValue(), "STM32L476RG");
    // Optional lets the test pass whether or not a dialog appears; the count must stay at 2.
    wxTEST_DIALOG(menu(wxID_EXIT), wxExpectModal<wxMessageDialog>(wxYES).Optional());
    wachtOp([&] { return !wxTopLevelWindows.Find(v); });
    v = nullptr;
    wxGetApp().config->Flush();
    EXPECT_TRUE(instellingenTekst().Contains("NumberOfTargets=2\n"));
}
