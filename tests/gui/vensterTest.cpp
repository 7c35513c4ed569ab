// The window as it starts, its log panes and the routing of commands.
#include <wx/display.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>

#include "harnas.h"
#include "wxBasis/configuratie.h"
#include "gui/ids.h"

namespace {
const wxColour donkerGroen() {
    return wxTheColourDatabase->Find("DARK GREEN");
}
const wxColour oranje() {
    return wxColour(179, 89, 0);
}
const wxColour rood(255, 0, 0);
} // namespace

// A size kept on a larger screen (the test screen is 1600x1200) is shrunk to
// this one's work area, and the window lies inside it, its menus on screen.
TEST_F(VensterTest, EenBewaardeGrootteDieNietPastKrimpt) {
    open("[Gebruikersinstellingen/Venster]\nGrootteX=3000\nGrootteY=2500\n");
    verwerk(200);
    const wxRect werk = wxDisplay(0u).GetClientArea();
    const wxRect raam = v->GetScreenRect();
    EXPECT_TRUE(werk.Contains(raam)) << raam.x << "," << raam.y << " " << raam.width << "x"
                                     << raam.height << " outside " << werk.width << "x"
                                     << werk.height;
    // One that fits is kept as it was.
    sluit();
    open("[Gebruikersinstellingen/Venster]\nGrootteX=900\nGrootteY=700\n");
    verwerk(200);
    EXPECT_EQ(v->GetClientSize(), wxSize(900, 700));
    EXPECT_TRUE(werk.Contains(v->GetScreenRect()));
}

TEST_F(VensterTest, EersteStartZonderInstellingen) {
    // A machine without the tools on its search path.
    const wxString pad = wxGetenv("PATH");
    setenv("PATH", "/nergens", 1);
    open();
    setenv("PATH", pad.utf8_str(), 1);
    // Without a stored size the window shows every control whole (the test
    // screen is larger than the content needs).
    const wxRect binnen(v->ClientToScreen(wxPoint(0, 0)), v->GetClientSize());
    size_t bekeken = 0;
    std::function<void(wxWindow*)> bekijk = [&](wxWindow* w) {
        for (wxWindow* kind : w->GetChildren()) {
            // The toolbar and the status bar frame the client area.
            if (!kind->IsShownOnScreen() || dynamic_cast<wxToolBar*>(kind) ||
                dynamic_cast<wxStatusBar*>(kind))
                continue;
            if (dynamic_cast<wxControl*>(kind)) {
                ++bekeken;
                EXPECT_TRUE(binnen.Contains(kind->GetScreenRect()))
                    << kind->GetLabel() << " at " << kind->GetScreenRect().x << ","
                    << kind->GetScreenRect().y << " outside " << binnen.width << "x"
                    << binnen.height;
            }
            bekijk(kind);
        }
    };
    bekijk(v);
    EXPECT_GT(bekeken, 40u);

    const wxArrayString regels = logRegels();
    ASSERT_GE(regels.size(), 7u);
    EXPECT_TRUE(regels[0].EndsWith(": Wendlow ARM tool.")) << regels[0];
    EXPECT_EQ(kleurVan("Wendlow ARM tool."), donkerGroen());
    EXPECT_TRUE(regels.Last().Contains("Please be advised that in order to start SWOViewer"));
    EXPECT_EQ(kleurVan("Please be advised"), donkerGroen());
    // The three tool locations, in order, as orange warnings.
    const wxString l = log();
    const int segger =
        l.Find("Warning: Please provide a valid path to the Segger J-Link directory");
    const int arm = l.Find("Warning: Please provide a path to the ARM None EABI bin directory");
    const int ddd = l.Find("Warning: Please find (and install) DDD through MacPorts.");
    EXPECT_TRUE(segger > 0 && arm > segger && ddd > arm) << l;
    EXPECT_EQ(kleurVan("Please provide a valid path"), oranje());
    for (int id : {ID_SEGGER_DIR, ID_ARM_DIR, ID_DDD_PAD})
        EXPECT_FALSE(v->GetMenuBar()->IsChecked(id));

    // The defaults of a first start.
    EXPECT_EQ(targetKeuze()->GetValue(), "STM32F051R8");
    EXPECT_EQ(cpuFreqInvoer()->GetValue(), 48000000);
    EXPECT_EQ(debugInterfaceKeuze()->GetSelection(), 0);
    EXPECT_EQ(endianKeuze()->GetSelection(), 0);
    EXPECT_EQ(laadAdresInvoer()->GetValue(), "0x8000000");
    EXPECT_EQ(serialNummerKeuze()->GetValue(), "0");
    EXPECT_EQ(serialNummerKeuze()->GetCount(), 1u);
    EXPECT_EQ(gdbPoortInvoer()->GetValue(), 2331);
    EXPECT_EQ(swoRauwPoortInvoer()->GetValue(), 2332);
    EXPECT_EQ(swoFormattedPoortInvoer()->GetValue(), 2333);
    EXPECT_EQ(swoSnelheidInvoer()->GetValue(), 10); // 1 raised to the minimum
    EXPECT_TRUE(gdbStartHaltKeuze()->GetValue());
    EXPECT_TRUE(gdbVerifyKeuze()->GetValue());
    EXPECT_TRUE(gdbLocalhostKeuze()->GetValue());
    ASSERT_EQ(swoKanalenLijst()->GetCount(), 32u);
    EXPECT_EQ(swoKanalenLijst()->GetString(31), "Channel 31");
    for (unsigned i = 0; i < 32; ++i)
        EXPECT_EQ(swoKanalenLijst()->IsChecked(i), i == 0);
    EXPECT_EQ(v->GetTitle(), "Wendlow ARM");
    // The images drawn by the build are there.
    ASSERT_FALSE(v->GetIcons().IsEmpty());
    EXPECT_TRUE(v->GetIcons().GetIconByIndex(0).IsOk());
    const wxBitmap logo = v->GetToolBar()->FindById(ID_WEBSITE)->GetNormalBitmap();
    ASSERT_TRUE(logo.IsOk());
    EXPECT_EQ(logo.GetSize(), wxSize(58, 32));
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "Welcome to the J-Link programming tool");

    // The keyboard focus is on "Connect".
    EXPECT_TRUE(wachtOp([&] { return wxWindow::FindFocus() == verbindKnop(); }, 2000));

    // On a machine with Debian's toolchain and DDD on the search path, a
    // first start finds them, and says so.
    sluit();
    open();
    EXPECT_TRUE(log().Contains(": ARM EABI toolchain is present (/usr)")) << log();
    EXPECT_TRUE(log().Contains(": DDD executable found (/usr/bin/ddd)"));
    EXPECT_TRUE(v->GetMenuBar()->IsChecked(ID_ARM_DIR));
}

TEST_F(VensterTest, LogRegelsKleurenEnVoorvoegsels) {
    open();
    v->printGoed("goed gedaan");
    v->printWaarschuwing("pas op");
    v->printFout("mislukt");
    wxLogMessage("direct na een fout");
    v->printGoed("weer goed");
    wxLogMessage("direct na goed");
    v->printGoed("twee\nregels");

    const wxArrayString regels = logRegels();
    const size_t n = regels.size();
    EXPECT_TRUE(regels[n - 8].Matches("??:??:??*: goed gedaan")) << regels[n - 8];
    EXPECT_TRUE(regels[n - 7].EndsWith(": Warning: pas op")) << regels[n - 7];
    EXPECT_TRUE(regels[n - 6].EndsWith(": Error: mislukt")) << regels[n - 6];
    EXPECT_EQ(regels[n - 1], "regels"); // continuation lines start at the margin
    EXPECT_TRUE(regels[n - 2].EndsWith(": twee"));
    EXPECT_EQ(kleurVan("goed gedaan"), donkerGroen());
    EXPECT_EQ(kleurVan("pas op"), oranje());
    EXPECT_EQ(kleurVan("mislukt"), rood);
    EXPECT_EQ(kleurVan("direct na een fout"), rood);
    EXPECT_EQ(kleurVan("direct na goed"), donkerGroen());

    // What the toolkit logs itself at error or warning level is red or
    // orange, whatever style came before; a warning never looks like an error.
    v->printGoed("groen");
    wxLogError("Impossible to get permissions for file x");
    v->printGoed("groen");
    wxLogWarning("een waarschuwing van elders");
    EXPECT_EQ(kleurVan("Impossible to get permissions"), rood);
    EXPECT_EQ(kleurVan("een waarschuwing van elders"), oranje());
    EXPECT_NE(oranje(), rood);

    // Everything shown is in the log file too.
    const std::string bestand = leesBestand(thuisMap() + "/state/Wendlow/Wendlow.log");
    EXPECT_NE(bestand.find(": Error: mislukt\n"), std::string::npos);
}

TEST_F(VensterTest, LogVenstersLegenLaatDeBoomStaan) {
    open();
    targetInfoBoom()->AppendContainer(wxDataViewItem(), "ARM processor");
    swoFormattedVenster()->AppendText("trace");
    swoRauwVenster()->AppendText("rauw");
    menu(wxID_DELETE);
    EXPECT_EQ(logVenster()->GetValue(), "");
    EXPECT_EQ(swoFormattedVenster()->GetValue(), "");
    EXPECT_EQ(swoRauwVenster()->GetValue(), "");
    EXPECT_EQ(targetInfoBoom()->GetChildCount(wxDataViewItem()), 1);
    v->printWaarschuwing("weer oranje");
    EXPECT_EQ(kleurVan("weer oranje"), oranje());

    // SWO text is blue, whatever the log did.
    v->printFout("rood");
    swoFormattedVenster()->AppendText("ITM ch0: tick 1\n");
    auto* model = static_cast<wxDataViewVirtualListModel*>(swoFormattedVenster()->GetModel());
    wxDataViewItemAttr stijl;
    ASSERT_TRUE(model->GetAttr(model->GetItem(0), 0, stijl));
    EXPECT_EQ(stijl.GetColour(), wxColour(0, 0, 255));
}

TEST_F(VensterTest, OpslaanLooptViaDeEventTabel) {
    open();
    ASSERT_FALSE(wxFileExists(thuisMap() + "/.Wendlow"));
    menu(ID_SLA_OP_CONFIG);
    EXPECT_TRUE(laatsteRegel().EndsWith("Wendlow configuration stored to disk successfully."));
    const wxString tekst = instellingenTekst();
    EXPECT_TRUE(tekst.Contains("[Configuratie]")) << tekst;
    EXPECT_TRUE(tekst.Contains("NumberOfTargets=1")) << tekst;
    EXPECT_TRUE(tekst.Contains("DebugTarget0=STM32F051R8")) << tekst;
    EXPECT_FALSE(tekst.Contains("Statistiek")) << "only the configuration groups were flushed";
}

// A log folder that cannot be made (here: the state folder is a file) costs
// the log file, not the program: one warning, and the window works.
TEST_F(VensterTest, LogMapDieNietKanBestaan) {
    const wxString bestand = thuisMap() + "/geen-map";
    schrijfBestand(bestand, "");
    setenv("XDG_STATE_HOME", bestand.utf8_str(), 1);
    open();
    setenv("XDG_STATE_HOME", (thuisMap() + "/state").utf8_str(), 1);
    EXPECT_EQ(aantalKeer(log(), "could not be opened"), 1u);
    EXPECT_TRUE(log().Contains("Warning: The log file " + bestand +
                               "/Wendlow/Wendlow.log could not be opened (cannot create the "
                               "folder " +
                               bestand + "/Wendlow); this session is not logged to a file."))
        << log();
    v->printFout("nog steeds bruikbaar");
    EXPECT_TRUE(laatsteRegel().EndsWith("Error: nog steeds bruikbaar"));
}

// Out of disk space: "Save Config" says so and the old file stays whole; at
// close the window says it again in a box.
TEST_F(VensterTest, InstellingenOpEenVolleSchijf) {
    KleineSchijf schijf(64);
    if (!schijf.gemount())
        GTEST_SKIP() << schijf.reden;
    const std::string oud = std::string(instellingenVoor().utf8_str());
    schrijfBestand(schijf.map + "/.Wendlow", oud);
    schijf.vul();
    setenv("HOME", schijf.map.utf8_str(), 1);
    open();
    setenv("HOME", thuisMap().utf8_str(), 1);
    menu(ID_SLA_OP_CONFIG);
    EXPECT_TRUE(laatsteRegel().Matches(
        "*Error: The settings could not be saved (*No space left on device); the settings "
        "file was kept as it was."))
        << laatsteRegel();
    EXPECT_FALSE(log().Contains("stored to disk successfully"));
    EXPECT_EQ(leesBestand(schijf.map + "/.Wendlow"), oud);

    VraagVanger melding(wxID_OK);
    wxTEST_DIALOG(sluit(), melding);
    EXPECT_TRUE(melding.vraag->StartsWith("The settings could not be saved:")) << *melding.vraag;
    EXPECT_EQ(leesBestand(schijf.map + "/.Wendlow"), oud);
    wxBasis::alsConfiguratie(wxGetApp().config)->zetAlleenLezen(); // the disk goes away now
}

// The pane keeps the last 20,000 lines and says where the rest is; the log
// file keeps every one.
TEST_F(VensterTest, LogVensterWordtGesnoeid) {
    open();
    for (int i = 0; i < 25000; ++i)
        wxLogMessage("regel %d", i);
    v->toonLog();
    const int regels = logVenster()->GetNumberOfLines();
    EXPECT_LE(regels, 22010);
    EXPECT_GE(regels, 20000);
    EXPECT_TRUE(log().Contains("regel 24999\n"));
    EXPECT_FALSE(log().Contains(": regel 0\n"));
    EXPECT_TRUE(log().Contains("older lines were dropped; the full log is in " + thuisMap() +
                               "/state/Wendlow/Wendlow.log"));
    const std::string bestand = leesBestand(thuisMap() + "/state/Wendlow/Wendlow.log");
    EXPECT_NE(bestand.find(": regel 0\n"), std::string::npos);
    EXPECT_NE(bestand.find(": regel 24999\n"), std::string::npos);
}

// Long lines are bounded by their characters too: a flood of them, or one
// line that never ends, cannot take the memory.
TEST_F(VensterTest, PanelenBegrensdInTekens) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "panelen");
    auto* paneel = new RegelPaneel(frame, wxID_ANY, 100, 10000);
    const wxString lang(wxUniChar('x'), 4096);
    for (int i = 0; i < 50; ++i)
        paneel->voegRegelsToe({lang});
    EXPECT_LE(paneel->aantalTekensNu(), 10000u);
    EXPECT_TRUE(paneel->rij(0).Contains("older lines were dropped"));
    paneel->Clear();
    paneel->AppendText(wxString(wxUniChar('y'), 100000)); // no line feed at all
    EXPECT_LE(paneel->aantalTekensNu(), 10000u);
    for (size_t i = 1; i < paneel->aantalRegels() + 1; ++i)
        EXPECT_LE(paneel->rij(i).length(), 4096u);

    auto* tekst = new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_RICH2);
    const wxTextAttr stijlen[] = {wxTextAttr(*wxBLACK), wxTextAttr(*wxBLACK), wxTextAttr(*wxRED)};
    {
        LogVensterDoel doel(tekst, stijlen, 20000, 10000);
        wxLog* vorige = wxLog::SetActiveTarget(&doel);
        for (int i = 0; i < 100; ++i)
            wxLogMessage("%s", wxString(wxUniChar('z'), 1000));
        doel.toon();
        wxLog::SetActiveTarget(vorige);
    }
    EXPECT_LE(tekst->GetLastPosition(), 11000 + 200);
    EXPECT_TRUE(tekst->GetValue().Contains("older lines were dropped"));
    delete frame;
}
