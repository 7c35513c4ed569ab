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
const char* const drieTargets = "[Configuratie/Targets]\n"
                                "NumberOfTargets=3\n"
                                "DebugTarget0=A\nCPUFreq0=1000000\n"
                                "DebugTarget1=B\nCPUFreq1=2000000\n"
                                "DebugTarget2=C\nCPUFreq2=72500000\nDebugInterface2=1\n"
                                "CurrentTarget=2\n";
} // namespace

TEST_F(VensterTest, HandgeschrevenInstellingenInDeBedieningen) {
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
    EXPECT_EQ(v->interfaceTypeKeuze->GetSelection(), 1);
    EXPECT_EQ(v->speedKeuze->GetSelection(), 2);
    EXPECT_TRUE(v->gdbSingleRunKeuze->GetValue());
    EXPECT_FALSE(v->gdbSilentKeuze->GetValue());
    EXPECT_TRUE(v->swoAutoSnelheidKeuze->GetValue());
    EXPECT_EQ(v->gdbPoortInvoer->GetValue(), 3000);
    for (unsigned i = 0; i < 32; ++i)
        EXPECT_EQ(v->swoKanalenLijst->IsChecked(i), i == 0 || i == 2);
    EXPECT_EQ(v->targetKeuze->GetCount(), 2u);
    EXPECT_EQ(v->targetKeuze->GetValue(), "nRF52832_xxAA");
    EXPECT_EQ(v->endianKeuze->GetSelection(), 1);
    // Serial numbers of 2^31 and above as printed on the probe.
    EXPECT_EQ(v->serialNummerKeuze->GetValue(), "3000000000");
    EXPECT_EQ(v->serialNummerKeuze->GetCount(), 2u);
    EXPECT_EQ(v->bestandGeschiedenis.GetCount(), 2u); // stops at the empty file3
    EXPECT_TRUE(log().Contains("Warning: The stored ARM None EABI bin directory path is invalid."));

    // Checks the channel list and saves: the documented forms come back.
    for (unsigned i = 0; i < 32; ++i)
        v->swoKanalenLijst->Check(i, true);
    menu(ID_SLA_OP_CONFIG);
    const wxString tekst = instellingenTekst();
    for (const char* regel :
         {"armdir=/nergens/arm", "Favoriete\\ Fabrikant=Nordic Semi", "GDBSingleRun=1",
          "GDBSilentRun=0", "SWOMaskBits=4294967295", "SerNumberID1=3000000000",
          "FlashLaadAdres0=2415919104", "NumberOfTargets=2", "CurrentTarget=1", "Endianess1=1",
          "DebugLocalhost=1", "Snelheid=4000"})
        EXPECT_TRUE(tekst.Contains(wxString(regel) + "\n")) << regel << "\n" << tekst;
}

TEST_F(VensterTest, BeschadigdeInstellingenStartenMetWatLeesbaarIs) {
    std::string rommel;
    for (int i = 0; i < 4096; ++i)
        rommel += static_cast<char>((i * 7919) % 251 + 1);
    open(wxString::From8BitData(rommel.data(), rommel.size()));
    EXPECT_EQ(v->targetKeuze->GetValue(), "STM32F051R8");
    sluit();

    open("[Configuratie/Targets]\nNumberOfTargets=2147483647\nDebugTarget0=ECHT\n"
         "DebugTarget5=OOK\nCurrentTarget=-5\n");
    EXPECT_EQ(v->targetKeuze->GetCount(), 2u);
    EXPECT_EQ(v->targetKeuze->GetValue(), "ECHT");
    EXPECT_TRUE(log().Contains("claims 2147483647 targets"));
    EXPECT_TRUE(log().Contains("The stored current target (-5)"));
    sluit();
    const wxString tekst = instellingenTekst();
    EXPECT_TRUE(tekst.Contains("NumberOfTargets=2\n")) << tekst;
    EXPECT_TRUE(tekst.Contains("CurrentTarget=0\n")) << tekst;
}

TEST_F(VensterTest, TargetsToevoegenWisselenVerwijderen) {
    open(drieTargets);
    EXPECT_EQ(v->targetKeuze->GetValue(), "C");
    EXPECT_EQ(v->debugInterfaceKeuze->GetSelection(), 1);

    // Removing A keeps C current, now at index 1.
    v->targetKeuze->SetValue("A");
    knop(v->verwijderKnop);
    EXPECT_TRUE(log().Contains("Device A was removed from the list."));
    EXPECT_EQ(v->huidigeTargetIndex, 1u);
    EXPECT_EQ(v->targetKeuze->GetValue(), "C");
    // Removing C makes B current, with the warning.
    knop(v->verwijderKnop);
    EXPECT_EQ(v->huidigeTargetIndex, 0u);
    EXPECT_EQ(v->targetKeuze->GetValue(), "B");
    EXPECT_TRUE(log().Contains(
        "Warning: Device C was the active target. Active target reset to first in the list."));
    knop(v->verwijderKnop);
    EXPECT_TRUE(logRegels().Last().EndsWith(
        "Error: Cannot remove last device. At least one device must remain available."));

    // Adding a listed name in other letters is refused; a new one is added.
    v->targetKeuze->SetValue("b");
    knop(v->voegToeKnop);
    EXPECT_TRUE(logRegels().Last().EndsWith(
        "Error: The selected device already exists and cannot be added."));
    v->targetKeuze->SetValue("STM32F407VG");
    v->cpuFreqInvoer->SetValue(168000000);
    knop(v->voegToeKnop);
    EXPECT_EQ(v->deviceConfigLijst.GetCount(), 2u);
    EXPECT_EQ(v->huidigeTargetIndex, 1u);
    EXPECT_EQ(v->deviceConfigLijst[1].CPUFreq, 168000000);
    EXPECT_TRUE(log().Contains("The following device was added to your list successfully : "
                               "STM32F407VG"));

    // Switching stores the edits of the old target first.
    v->cpuFreqInvoer->SetValue(100000000);
    v->targetKeuze->SetSelection(0);
    wxCommandEvent kies(wxEVT_COMBOBOX, ID_TARGET);
    kies.SetEventObject(v->targetKeuze);
    v->targetKeuze->ProcessWindowEvent(kies);
    EXPECT_EQ(v->huidigeTargetIndex, 0u);
    EXPECT_EQ(v->deviceConfigLijst[1].CPUFreq, 100000000);
    EXPECT_EQ(v->cpuFreqInvoer->GetValue(), 2000000);
}

TEST_F(VensterTest, FrequentieEenheidEnLaadAdres) {
    open(drieTargets);
    v->freqDimensieKeuze->SetSelection(2);
    wxCommandEvent keuze(wxEVT_CHOICE, ID_FREQ_DIMENSIE);
    keuze.SetEventObject(v->freqDimensieKeuze);
    v->freqDimensieKeuze->ProcessWindowEvent(keuze);
    EXPECT_EQ(v->cpuFreqInvoer->GetValue(), 72); // 72.5 MHz shows as 72
    menu(ID_SLA_OP_CONFIG);
    EXPECT_EQ(v->deviceConfigLijst[2].CPUFreq, 72000000);

    v->cpuFreqInvoer->SetValue(8);
    v->freqDimensieKeuze->SetSelection(1);
    v->freqDimensieKeuze->ProcessWindowEvent(keuze);
    EXPECT_EQ(v->cpuFreqInvoer->GetValue(), 72000); // the typed 8 is lost

    // A clock that does not fit in 32 bits keeps the stored one.
    v->freqDimensieKeuze->SetSelection(2);
    v->cpuFreqInvoer->SetValue(5000);
    EXPECT_EQ(v->leesKnoppen().CPUFreq, 72000000);
    EXPECT_TRUE(log().Contains("A CPU clock of 5000 MHz does not fit in 32 bits"));

    const struct {
        const char* tekst;
        uint32_t adres;
        bool fout;
    } gevallen[] = {{"0x08000000", 0x8000000, false},
                    {"8000000", 0x8000000, false},
                    {"0x8000_000", 0, true},
                    {"-1", 0, true}};
    for (const auto& g : gevallen) {
        v->laadAdresInvoer->SetValue(g.tekst);
        const size_t voor = logRegels().size();
        EXPECT_EQ(v->leesLaadAdres(), g.adres) << g.tekst;
        EXPECT_EQ(logRegels().size() > voor, g.fout) << g.tekst;
    }
    EXPECT_TRUE(logRegels().Last().EndsWith(
        "Error: Could not convert field value -1 to hexadecimal load address."));
}

TEST_F(VensterTest, RecenteBestanden) {
    wxString instellingen = "[Configuratie/Targets]\n";
    for (int i = 1; i <= 9; ++i)
        instellingen += wxString::Format("file%d=/f%d.elf\n", i, i);
    open(instellingen);
    EXPECT_EQ(v->bestandGeschiedenis.GetCount(), 9u);
    // Both menus list each file once, in order, at start and after changes.
    auto menuRegels = [&](wxMenu* menu) {
        wxArrayString regels;
        for (const wxMenuItem* item : menu->GetMenuItems())
            if (item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9)
                regels.Add(item->GetItemLabelText());
        return regels;
    };
    auto controleerMenus = [&] {
        wxMenu* recent = v->menuBalk->FindItem(ID_RECENTE_BESTANDEN)->GetSubMenu();
        for (wxMenu* menu : {recent, v->recentToolMenu}) {
            const wxArrayString regels = menuRegels(menu);
            ASSERT_EQ(regels.size(), v->bestandGeschiedenis.GetCount());
            for (size_t i = 0; i < regels.size(); ++i)
                EXPECT_TRUE(regels[i].StartsWith(wxString::Format("%zu ", i + 1)) &&
                            regels[i].EndsWith(
                                wxFileName(v->bestandGeschiedenis.GetHistoryFile(i)).GetFullName()))
                    << regels[i];
        }
    };
    controleerMenus();
    // An already listed file (not the oldest) still drops the oldest.
    v->bestandKiezer->SetPath("/f3.elf");
    v->bestandGeschiedenisUpdater();
    EXPECT_EQ(v->bestandGeschiedenis.GetCount(), 8u);
    controleerMenus();
    v->openBestandGekozen("/nieuw.elf");
    EXPECT_EQ(v->bestandGeschiedenis.GetHistoryFile(0), "/nieuw.elf");
    controleerMenus();
    menu(wxID_FILE1 + 3);
    EXPECT_EQ(v->bestandKiezer->GetPath(), v->bestandGeschiedenis.GetHistoryFile(3));
    sluit();
    EXPECT_TRUE(instellingenTekst().Contains("file1=/nieuw.elf\n"));
    EXPECT_TRUE(instellingenTekst().Contains("file9=/f8.elf\n"));
    sluit();

    // Free places are written empty; a history with an empty slot lists
    // what comes before it, once.
    open("[Configuratie/Targets]\nfile1=/een.elf\nfile2=\nfile3=/drie.elf\n");
    controleerMenus();
    EXPECT_EQ(menuRegels(v->recentToolMenu).size(), 1u);
    sluit();
    EXPECT_TRUE(instellingenTekst().Contains("file2=\n")) << instellingenTekst();
    EXPECT_TRUE(instellingenTekst().Contains("file9=\n"));
}

TEST_F(VensterTest, GereedschapLocaties) {
    const wxString map = thuisMap() + "/gereedschap";
    wxMkdir(map);
    open("[Configuratie]\nSeggerDir=/opt/SEGGER/\nDDDpad=/bestaat/niet/ddd\n");
    EXPECT_FALSE(v->menuBalk->IsChecked(ID_SEGGER_DIR)); // "/opt/SEGGER/" is set, but absent
    EXPECT_TRUE(log().Contains("The stored Segger J-Link directory path is invalid."));
    EXPECT_TRUE(v->menuBalk->IsChecked(ID_DDD_PAD));
    EXPECT_TRUE(log().Contains("DDD executable found (/bestaat/niet/ddd)"));

    v->armDirGekozen(map);
    EXPECT_FALSE(v->menuBalk->IsChecked(ID_ARM_DIR));
    EXPECT_TRUE(logRegels().Last().EndsWith("Error: The selected dir (" + map +
                                            ") does not contain an executable "
                                            "\"bin/arm-none-eabi-gcc\""));
    v->armDirGekozen(TOOLCHAIN);
    EXPECT_TRUE(v->menuBalk->IsChecked(ID_ARM_DIR));
    EXPECT_EQ(v->ARMDir, TOOLCHAIN);
    EXPECT_EQ(v->statusBalk->GetStatusText(0), "ARM EABI toolchain found");

    v->seggerDirGekozen(SEGGER);
    EXPECT_TRUE(v->menuBalk->IsChecked(ID_SEGGER_DIR));
    // Unticking sets the default back at once.
    v->menuBalk->Check(ID_SEGGER_DIR, false);
    wxCommandEvent uit(wxEVT_MENU, ID_SEGGER_DIR);
    uit.SetInt(0);
    v->ProcessWindowEvent(uit);
    EXPECT_EQ(v->SeggerDir, "/opt/SEGGER");

    // A cancelled directory dialog leaves the item unticked, the setting alone.
    v->menuBalk->Check(ID_ARM_DIR, true);
    wxCommandEvent aan(wxEVT_MENU, ID_ARM_DIR);
    aan.SetInt(1);
    wxTEST_DIALOG(v->ProcessWindowEvent(aan), Annuleer<wxDirDialog>());
    EXPECT_FALSE(v->menuBalk->IsChecked(ID_ARM_DIR));
    EXPECT_EQ(v->ARMDir, TOOLCHAIN);

    v->dddGekozen(thuisMap() + "/.Wendlow");
    EXPECT_TRUE(logRegels().Last().Contains(") is not an executable"));
    v->dddGekozen("/usr/bin/ddd");
    EXPECT_EQ(v->DDDpad, "/usr/bin/ddd");
}

TEST_F(VensterTest, NicenessSnelheidEnFabrikant) {
    open();
    wxTEST_DIALOG(menu(ID_NICENESS), wxExpectModal<wxNumberEntryDialog>(7));
    EXPECT_EQ(v->Niceness, 7);
    wxTEST_DIALOG(menu(ID_NICENESS), wxExpectModal<wxNumberEntryDialog>(3, wxID_CANCEL));
    EXPECT_EQ(v->Niceness, 7);

    // "Manual" always proposes 1000 within 5..12000.
    wxExpectModal<wxNumberEntryDialog> handmatig(4000);
    v->speedKeuze->SetSelection(2);
    wxCommandEvent radio(wxEVT_RADIOBOX, ID_SPEED);
    radio.SetEventObject(v->speedKeuze);
    wxTEST_DIALOG(v->speedKeuze->ProcessWindowEvent(radio), handmatig);
    EXPECT_EQ(handmatig.gezien->begin, 1000);
    EXPECT_EQ(handmatig.gezien->minimum, 5);
    EXPECT_EQ(handmatig.gezien->maximum, 12000);
    EXPECT_EQ(v->Snelheid, 4000);
    wxTEST_DIALOG(v->speedKeuze->ProcessWindowEvent(radio),
                  wxExpectModal<wxNumberEntryDialog>(0, wxID_CANCEL));
    EXPECT_EQ(v->Snelheid, 0);
    EXPECT_EQ(v->speedKeuze->GetSelection(), 0);
    v->speedKeuze->SetSelection(1);
    v->speedKeuze->ProcessWindowEvent(radio);
    EXPECT_EQ(v->Snelheid, 65535);

    wxTEST_DIALOG(knop(v->vindDeviceKnop), wxExpectModal<wxTextEntryDialog>("NXP"));
    EXPECT_EQ(v->favorieteFabrikant, "NXP");
    EXPECT_TRUE(log().Contains("Segger's device index page was loaded into the external browser."));
    sluit();
    EXPECT_TRUE(instellingenTekst().Contains("Favoriete\\ Fabrikant=NXP\n"));
    EXPECT_TRUE(instellingenTekst().Contains("Niceness=7\n"));
}

TEST_F(VensterTest, AfsluitenVraagtNaarEenNieuweNaam) {
    open();
    v->targetKeuze->SetValue("STM32L476RG");
    wxTEST_DIALOG(knop(v->stopKnop), wxExpectModal<wxMessageDialog>(wxNO));
    wachtOp([&] { return !wxTopLevelWindows.Find(v); });
    v = nullptr;
    wxGetApp().config->Flush();
    EXPECT_FALSE(instellingenTekst().Contains("STM32L476RG"));

    open(instellingenTekst());
    v->targetKeuze->SetValue("STM32L476RG");
    wxTEST_DIALOG(menu(wxID_EXIT), wxExpectModal<wxMessageDialog>(wxYES));
    wachtOp([&] { return !wxTopLevelWindows.Find(v); });
    v = nullptr;
    wxGetApp().config->Flush();
    EXPECT_TRUE(instellingenTekst().Contains("DebugTarget1=STM32L476RG\n"));
    EXPECT_TRUE(instellingenTekst().Contains("CurrentTarget=1\n"));

    // A listed name asks nothing and adds nothing.
    open(instellingenTekst());
    EXPECT_EQ(v->targetKeuze->GetValue(), "STM32L476RG");
    wxTEST_DIALOG(menu(wxID_EXIT), wxExpectModal<wxMessageDialog>(wxYES).Optional());
    wachtOp([&] { return !wxTopLevelWindows.Find(v); });
    v = nullptr;
    wxGetApp().config->Flush();
    EXPECT_TRUE(instellingenTekst().Contains("NumberOfTargets=2\n"));
}
