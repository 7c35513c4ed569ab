// The watch page against the simulated board, whose firmware changes its
// variables while the core runs: variables added by name and address, their
// values changing in the table, a value written into RAM (flash refused),
// the samples exported as CSV, and a disconnect that ends the sampling.
#include <sstream>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "gui/ids.h"
#include "gui/panelen/geheugenPaneel.h"
#include "gui/panelen/watchPaneel.h"
#include "harnas.h"

TEST_F(VensterTest, WatchVanDeFirmware) {
    Simulator sim("[variable]\naddress = 0x20002000\ntype = u32\nlaw = counter 1000\n"
                  "[variable]\naddress = 0x20002004\ntype = f32\nlaw = sine 2 1\n");
    open(instellingenVoor());
    WatchPaneel& p = paneel<WatchPaneel>();
    auto* start = zoek<wxToggleButton>(ID_WATCH_START);
    auto* veld = zoek<wxTextCtrl>(ID_WATCH_VARIABELE);
    EXPECT_EQ(veld->GetName(), "Variable");
    EXPECT_EQ(zoek<wxButton>(ID_WATCH_TOEVOEGEN)->GetLabel(), "Add watch");
    // By name from the image, and by address; a misspelt name offers the right one.
    // The first waits for the image's names, read beside the window.
    for (const char* naam : {"counter", "sine", "state", "0x20002012:u16"}) {
        veld->SetValue(naam);
        wxCommandEvent klik(wxEVT_BUTTON, ID_WATCH_TOEVOEGEN);
        zoek<wxButton>(ID_WATCH_TOEVOEGEN)->ProcessWindowEvent(klik);
        EXPECT_TRUE(wachtOp([&] { return veld->GetValue().empty(); })) << naam << log();
    }
    EXPECT_FALSE(p.voegToe("conter"));
    EXPECT_TRUE(log().Contains("Watch: No variable conter in the image. Close: counter")) << log();
    // Said on the page too, where it was typed, until the field changes.
    auto opDePagina = [&](const wxString& tekst) {
        for (wxWindow* kind : p.GetChildren())
            if (auto* t = dynamic_cast<wxStaticText*>(kind); t && t->GetLabel().Contains(tekst))
                return true;
        return false;
    };
    EXPECT_TRUE(opDePagina("No variable conter in the image. Close: counter"));
    veld->SetValue("co");
    EXPECT_FALSE(opDePagina("No variable conter"));
    wxDataViewListCtrl* tabel = p.tabel();
    ASSERT_EQ(tabel->GetItemCount(), 4);
    EXPECT_EQ(tabel->GetTextValue(1, 2), "float");
    EXPECT_EQ(tabel->GetTextValue(2, 2), "enum state");
    EXPECT_EQ(tabel->GetTextValue(3, 3), "0x20002012");

    werkBij();
    EXPECT_FALSE(start->IsEnabled()) << "only while connected";
    wissel(verbindKnop(), true);
    werkBij();
    ASSERT_TRUE(start->IsEnabled());
    wissel(start, true);
    EXPECT_EQ(start->GetLabel(), "Stop watching");
    // The counter's value changes in the table, and the sine is recorded.
    ASSERT_TRUE(wachtOp([&] { return !tabel->GetTextValue(0, 4).empty(); })) << log();
    const wxString eerst = tabel->GetTextValue(0, 4);
    ASSERT_TRUE(wachtOp([&] { return tabel->GetTextValue(0, 4) != eerst; })) << log();
    EXPECT_EQ(tabel->GetTextValue(2, 4), "STATE_IDLE");
    ASSERT_TRUE(wachtOp([&] { return p.opname().aantal() > 50; }));

    // A value typed in for setpoint goes into RAM; flash is refused.
    ASSERT_TRUE(p.schrijfWaarde(3, "1234"));
    ASSERT_TRUE(wachtOp([&] { return tabel->GetTextValue(3, 4) == "1234"; })) << log();
    EXPECT_TRUE(log().Contains("0x20002012:u16 = 1234 written to 0x20002012.")) << log();
    ASSERT_TRUE(p.voegToe("0x08000000:u32"));
    wachtOpWerk();
    ASSERT_TRUE(p.schrijfWaarde(4, "7"));
    ASSERT_TRUE(wachtOp([&] { return log().Contains("lies in flash"); })) << log();

    // The samples as CSV: time, then a column per variable.
    const wxString csv = thuisMap() + "/watch.csv";
    ASSERT_TRUE(p.exporteer(csv));
    std::istringstream in(leesBestand(csv));
    std::string kop, regel, laatste;
    std::getline(in, kop);
    EXPECT_EQ(kop, "t,counter,sine,state,0x20002012:u16,0x08000000:u32");
    size_t rijen = 0;
    while (std::getline(in, regel)) {
        ++rijen;
        laatste = regel;
    }
    EXPECT_GT(rijen, 50u);
    double t = 0, teller = 0;
    ASSERT_EQ(std::sscanf(laatste.c_str(), "%lf,%lf", &t, &teller), 2) << laatste;
    EXPECT_GT(teller, 0);

    // A disconnect ends the sampling.
    wissel(verbindKnop(), false);
    ASSERT_TRUE(wachtOp([&] { return !start->GetValue(); }));
    EXPECT_EQ(start->GetLabel(), "Start watching");

    // The list, with what is not plotted, is there again at the next start.
    p.zetPlot(0, false);
    sluit();
    const wxString bewaard = instellingenTekst();
    EXPECT_TRUE(
        bewaard.Contains("WatchVariables=!counter;sine;state;0x20002012:u16;0x08000000:u32"))
        << bewaard;
    open(bewaard);
    WatchPaneel& terug = paneel<WatchPaneel>();
    ASSERT_TRUE(wachtOp([&] { return terug.tabel()->GetItemCount() == 5; }));
    EXPECT_FALSE(terug.tabel()->GetToggleValue(0, 0));
    EXPECT_TRUE(terug.tabel()->GetToggleValue(1, 0));
}

TEST_F(VensterTest, GeheugenLiveEnSchrijven) {
    Simulator sim("[variable]\naddress = 0x20002000\ntype = u32\nlaw = counter 1000\n");
    open(instellingenVoor());
    GeheugenPaneel& p = paneel<GeheugenPaneel>();
    wissel(verbindKnop(), true);
    zoek<wxTextCtrl>(ID_GEHEUGEN_ADRES)->SetValue("0x20002000");
    zoek<wxTextCtrl>(ID_GEHEUGEN_LENGTE)->SetValue("32");
    // Live: the counter's bytes change and are marked.
    auto* live = zoek<wxToggleButton>(ID_GEHEUGEN_LIVE);
    werkBij();
    ASSERT_TRUE(live->IsEnabled());
    wissel(live, true);
    ASSERT_TRUE(wachtOp([&] { return p.beeld().gelezen() && p.beeld().veranderd(0); })) << log();
    EXPECT_TRUE(p.beeld().rij(0).StartsWith("20002000  ")) << p.beeld().rij(0);
    EXPECT_FALSE(p.beeld().veranderd(0x12)) << "nothing changes there";
    // A half-word into RAM shows up at the next read.
    ASSERT_TRUE(p.schrijf("0x20002012", "0xBEEF", 1));
    ASSERT_TRUE(wachtOp([&] {
        return p.beeld().byte(0x12) == 0xEF && p.beeld().byte(0x13) == 0xBE;
    })) << log();
    EXPECT_TRUE(log().Contains("0xBEEF written to 0x20002012.")) << log();
    wissel(live, false);
    ASSERT_TRUE(wachtOp([&] { return !p.loopt(); }));
    // Beyond the end of RAM: the line names what failed.
    zoek<wxTextCtrl>(ID_GEHEUGEN_ADRES)->SetValue("0x2000FF00");
    zoek<wxTextCtrl>(ID_GEHEUGEN_LENGTE)->SetValue("0x200");
    ASSERT_TRUE(p.lees(false));
    ASSERT_TRUE(wachtOp([&] { return log().Contains("Memory: reading"); })) << log();
    EXPECT_TRUE(log().Contains("Memory: reading 0x20010000–0x200100FF failed.")) << log();
    EXPECT_TRUE(p.beeld().geldig(0));
    EXPECT_FALSE(p.schrijf("0x20002012", "0x10000", 1));
    EXPECT_TRUE(log().Contains("Memory: 0x10000 does not fit in a uint16_t.")) << log();
}

TEST_F(VensterTest, WatchVolgtEenNieuwBeeld) {
    Simulator sim;
    // The target file is rebuilt between two starts: the watch finds its
    // variables again where the new image keeps them, and drops what is gone.
    const wxString beeld = thuisMap() + "/app.elf";
    ASSERT_TRUE(wxCopyFile(FIXTURES "/blink.elf", beeld));
    open(instellingenVoor("STM32F103ZE", true, wxString(), beeld));
    WatchPaneel& p = paneel<WatchPaneel>();
    ASSERT_TRUE(p.voegToe("counter"));
    ASSERT_TRUE(p.voegToe("teller"));
    ASSERT_TRUE(p.voegToe("0x20000010:u8"));
    ASSERT_TRUE(wachtOp([&] { return p.tabel()->GetItemCount() == 3; })) << log();
    ASSERT_TRUE(wxCopyFile(FIXTURES "/watch.elf", beeld)); // no counter; u32v elsewhere
    wissel(verbindKnop(), true);
    wissel(zoek<wxToggleButton>(ID_WATCH_START), true);
    ASSERT_TRUE(wachtOp([&] { return log().Contains("no longer watched: counter, teller."); }))
        << log();
    ASSERT_EQ(p.tabel()->GetItemCount(), 1u);
    EXPECT_EQ(p.tabel()->GetTextValue(0, 1), "0x20000010:u8");
    wissel(verbindKnop(), false);
}

// Removing a row while sampling runs: the samples already on their way (read
// for the old list) still reach the rows of their own variables, not the row
// that took the removed one's place (where a float's bytes would read as a
// huge counter).
TEST_F(VensterTest, MonstersBlijvenBijHunVariabeleNaVerwijderen) {
    Simulator sim("[variable]\naddress = 0x20002000\ntype = u32\nlaw = counter 10\n"
                  "[variable]\naddress = 0x20002004\ntype = f32\nlaw = sine 1000 1\n");
    open(instellingenVoor("STM32F103ZE", true, "WatchRate=4\n")); // as fast as the probe goes
    WatchPaneel& p = paneel<WatchPaneel>();
    auto* veld = zoek<wxTextCtrl>(ID_WATCH_VARIABELE);
    for (const char* naam : {"sine", "counter"}) { // once the image's names are read
        veld->SetValue(naam);
        wxCommandEvent voegToe(wxEVT_BUTTON, ID_WATCH_TOEVOEGEN);
        zoek<wxButton>(ID_WATCH_TOEVOEGEN)->ProcessWindowEvent(voegToe);
        ASSERT_TRUE(wachtOp([&] { return veld->GetValue().empty(); })) << naam << log();
    }
    wissel(verbindKnop(), true);
    wissel(zoek<wxToggleButton>(ID_WATCH_START), true);
    ASSERT_TRUE(wachtOp([&] { return p.opname().aantal() > 200; })) << log();
    wxDataViewListCtrl* tabel = p.tabel();
    tabel->SelectRow(0);
    // Samples pile up for the window meanwhile, read for both variables.
    wxMilliSleep(150);
    wxCommandEvent klik(wxEVT_BUTTON, ID_WATCH_VERWIJDEREN);
    zoek<wxButton>(ID_WATCH_VERWIJDEREN)->ProcessWindowEvent(klik);
    ASSERT_EQ(tabel->GetItemCount(), 1);
    EXPECT_EQ(tabel->GetTextValue(0, 1), "counter");
    const size_t voor = p.opname().aantal();
    ASSERT_TRUE(wachtOp([&] { return p.loopt() && p.opname().aantal() > voor + 200; })) << log();
    verwerk(200); // the table's pace
    double max = 0;
    ASSERT_TRUE(tabel->GetTextValue(0, 6).ToCDouble(&max)) << tabel->GetTextValue(0, 6);
    EXPECT_LE(max, 1000) << "the sine's bytes reached the counter's row";
}
