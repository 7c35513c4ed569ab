// Each panel of the main window built alone in a frame of its own, on a
// model of its own; and the window's way of closing.
#include <wx/fileconf.h>
#include <wx/notebook.h>
#include <wx/sstream.h>

#include "harnas.h"
#include "jobs/taakBeheer.h"

namespace {
const char* const instellingen =
    "[Configuratie]\nJLinkVerbindingInterface=1\nDebugpoort=3000\nDebugLocalhost=1\n"
    "SWOMaskBits=5\n"
    "[Configuratie/Targets]\nNumberOfTargets=2\n"
    "DebugTarget0=A\nCPUFreq0=1000000\nSerNumberID0=111\n"
    "DebugTarget1=B\nCPUFreq1=2000000\nSerNumberID1=222\nDebugInterface1=0\n"
    "BestandPad1=/x/b.elf\nFlashLaadAdres1=134283264\n"
    "CurrentTarget=1\n";

struct PaneelTest : testing::Test {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "paneel");
    Model model;
    VensterMelder melder;
    EvtBezorger bezorger{*frame};
    TaakBeheer taken{melder, bezorger};
    Omgeving omgeving{model, taken, melder};
    ProcesPomp pomp;

    PaneelTest() {
        wxStringInputStream in(instellingen);
        wxFileConfig config(in);
        model.laad(config, instellingen::Standaarden{});
    }
    ~PaneelTest() override {
        taken.sluit();
        // The body runs before any member is destroyed, and the job manager was built on the
        // deliverer that holds this frame, so its jobs are shut down before the frame goes.
        delete frame; // with the panels, while the model lives
    }
    // Unlike the harness's zoek, this gives nullptr without a failure when the id is missing or
    // the control has another type, and the callers dereference it directly.
    template <class T> T* in(int id) { return dynamic_cast<T*>(frame->FindWindow(id)); }
};
} // namespace

TEST_F(PaneelTest, ElkPaneelToontHetModel) {
    new VerbindingPaneel(frame, omgeving);
    // CurrentTarget=1 selects target B, whose SerNumberID1 is 222; the list holds both stored
    // numbers, 111 and 222.
    EXPECT_EQ(in<wxOwnerDrawnComboBox>(ID_SERIAL_NUMMER)->GetValue(), "222");
    EXPECT_EQ(in<wxOwnerDrawnComboBox>(ID_SERIAL_NUMMER)->GetCount(), 2u);
    EXPECT_EQ(in<wxRadioBox>(ID_INTERFACE_TYPE)->GetSelection(), 1);

    new TargetPaneel(frame, omgeving);
    EXPECT_EQ(in<wxOwnerDrawnComboBox>(ID_TARGET)->GetValue(), "B");
    EXPECT_EQ(in<wxSpinCtrl>(ID_CPU_FREQ)->GetValue(), 2000000);
    EXPECT_EQ(in<wxChoice>(ID_DEBUG_INTERFACE)->GetSelection(), 0);

    new FlashPaneel(frame, omgeving);
    EXPECT_EQ(in<wxFilePickerCtrl>(wxID_OPEN)->GetPath(), "/x/b.elf");
    // FlashLaadAdres1=134283264 is shown in hex: 134217728 + 65536 = 0x8010000.
    EXPECT_EQ(in<wxTextCtrl>(ID_LAAD_ADRES)->GetValue(), "0x8010000");
    EXPECT_EQ(in<wxToggleButton>(ID_VERBIND)->GetLabel(), "Connect");

    auto* uitvoer = new UitvoerNotebook(frame, model, melder);
    EXPECT_EQ(uitvoer->GetPageCount(), 4u);
    // The debug and SWO panels share the one output pump and the notebook's SWO pages.
    new DebugPaneel(frame, omgeving, pomp, uitvoer->swoPaginas());
    EXPECT_EQ(in<wxSpinCtrl>(ID_GDB_POORT)->GetValue(), 3000);
    EXPECT_TRUE(in<wxCheckBox>(ID_GDB_LOCALHOST)->GetValue());

    new SwoPaneel(frame, omgeving, pomp, uitvoer->swoPaginas());
    auto* kanalen = in<wxCheckListBox>(ID_SWO_KANALEN);
    // SWOMaskBits=5 is binary 101, so only channels 0 and 2 start ticked.
    ASSERT_EQ(kanalen->GetCount(), 32u);
    for (unsigned i = 0; i < 32; ++i)
        EXPECT_EQ(kanalen->IsChecked(i), i == 0 || i == 2) << i;

    // What the model learns shows at once, in every panel that shows it.
    model.zetVerbonden(4000, {"Chip ID : 0x1ba01477"});
    // No event loop runs between the model change and these checks, so the panels update within
    // zetVerbonden itself.
    EXPECT_EQ(in<wxToggleButton>(ID_VERBIND)->GetLabel(), "Disconnect");
    EXPECT_TRUE(in<wxToggleButton>(ID_VERBIND)->GetValue());
    auto* boom = in<wxDataViewTreeCtrl>(ID_TARGET_INFO);
    ASSERT_EQ(boom->GetChildCount(wxDataViewItem()), 1);
    // Choosing target A refreshes the target, connection and frequency fields together.
    model.kiesTarget(0);
    EXPECT_EQ(in<wxOwnerDrawnComboBox>(ID_TARGET)->GetValue(), "A");
    EXPECT_EQ(in<wxOwnerDrawnComboBox>(ID_SERIAL_NUMMER)->GetValue(), "111");
    EXPECT_EQ(in<wxSpinCtrl>(ID_CPU_FREQ)->GetValue(), 1000000);
    // Only bit 31 set: channel 31 ticks, and channels 0 and 2 from the mask 5 untick.
    model.wijzigWaarden([](auto& w) { w.SWOMaskBits = 0x80000000u; });
    EXPECT_TRUE(kanalen->IsChecked(31));
    EXPECT_FALSE(kanalen->IsChecked(0));
}

// A panel that goes takes what it registered with it: its tool's output
// pump, and its job listeners (a job that starts and ends afterwards would
// otherwise tell a panel that is gone).
TEST_F(PaneelTest, EenPaneelDatGaatNeemtZijnAansluitingenMee) {
    auto* uitvoer = new UitvoerNotebook(frame, model, melder);
    auto* debug = new DebugPaneel(frame, omgeving, pomp, uitvoer->swoPaginas());
    auto* swo = new SwoPaneel(frame, omgeving, pomp, uitvoer->swoPaginas());
    auto* flash = new FlashPaneel(frame, omgeving);
    // After the four widgets are built the pump holds two registrations; destroying the three
    // panels must bring it back to zero.
    EXPECT_EQ(pomp.aantal(), 2u);
    swo->Destroy();
    debug->Destroy();
    flash->Destroy();
    EXPECT_EQ(pomp.aantal(), 0u);
    Taak t;
    t.naam = "Writing x.elf";
    t.actie = Actie::SchrijfFlash;
    t.werk = [](ProbeSessie&, Voortgang& v) {
        v.meld(Fase::Schrijven, 1, 2);
        return Taak::Daarna();
    };
    // The job reports progress after its listening panels are gone; it only ends cleanly if no
    // destroyed panel is still told.
    ASSERT_TRUE(taken.start(std::move(t)));
    // Polls for at most about one second (200 rounds of 5 ms), yielding so the job's events are
    // delivered.
    for (int i = 0; i < 200 && taken.bezig(); ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    EXPECT_FALSE(taken.bezig());
}

TEST_F(PaneelTest, EenBewerkingGaatHetModelIn) {
    new TargetPaneel(frame, omgeving);
    new SwoPaneel(frame, omgeving, pomp, (new UitvoerNotebook(frame, model, melder))->swoPaginas());
    auto* keuze = in<wxChoice>(ID_DEBUG_INTERFACE);
    // SetSelection and Check raise no events of their own, so the user's event is built and sent
    // by hand.
    keuze->SetSelection(1);
    wxCommandEvent e(wxEVT_CHOICE, ID_DEBUG_INTERFACE);
    e.SetEventObject(keuze);
    keuze->ProcessWindowEvent(e);
    EXPECT_EQ(model.huidigeTarget().DebugInterface, 1);
    auto* kanalen = in<wxCheckListBox>(ID_SWO_KANALEN);
    kanalen->Check(7, true);
    wxCommandEvent vink(wxEVT_CHECKLISTBOX, ID_SWO_KANALEN);
    vink.SetEventObject(kanalen);
    kanalen->ProcessWindowEvent(vink);
    // The mask 5 plus channel 7 (0x80) gives 0x85.
    EXPECT_EQ(model.waarden().SWOMaskBits, 0x85u);
}

TEST_F(VensterTest, SluitenTerwijlVerbondenSluitDeSessie) {
    Simulator sim;
    open(instellingenVoor());
    menu(ID_VERBIND);
    ASSERT_TRUE(v->model().verbonden());
    sluit();
    const std::string calls = sim.calls();
    // Searching back from size() - 2 skips the trailing newline and finds the one before the last
    // line; when there is only one line, rfind gives npos and npos + 1 is 0, so the whole text is
    // compared.
    EXPECT_EQ(calls.substr(calls.rfind('\n', calls.size() - 2) + 1), "JLINKARM_Close()\n") << calls;
}
