// Connecting through the simulated probe, the probe list and run control.
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/radiobox.h>
#include <wx/tglbtn.h>

#include "harnas.h"
#include "gui/ids.h"

namespace {
// Flattens the tree into text: the first root's label, then each of its direct children indented
// by two spaces. The result is empty when there is no root, and deeper levels or further roots are
// left out.
wxArrayString boom(wxDataViewTreeCtrl* t) {
    wxArrayString items;
    if (t->GetChildCount(wxDataViewItem()) == 0)
        return items;
    const wxDataViewItem wortel = t->GetNthChild(wxDataViewItem(), 0);
    items.Add(t->GetItemText(wortel));
    for (int i = 0; i < t->GetChildCount(wortel); ++i)
        items.Add("  " + t->GetItemText(t->GetNthChild(wortel, static_cast<unsigned>(i))));
    return items;
}
} // namespace

TEST_F(VensterTest, VerbindenViaSwdMetEenStm32) {
    Simulator sim;
    open(instellingenVoor());
    // Toggling the button waits until the connect job is done and shown, so the checks below see
    // its result.
    wissel(verbindKnop(), true);
    EXPECT_TRUE(v->model().verbonden());
    EXPECT_EQ(verbindKnop()->GetLabel(), "Disconnect");
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "Connected to JLink target");
    const wxString l = log();
    // Connecting through SWD also asks for the SWO speeds; the JTAG case below checks that they
    // are missing there.
    for (const char* regel :
         {"USB connection procedure initiated", "Debugger : J-Link Simulator",
          "Found 512 possible SWO speeds.", "Speed Selection: start speed   : Auto detection.",
          "Speed Selection: current speed : 4000 kHz.", "DLL version V5.12d, compiled Dec 12 2026",
          "Firmware: J-Link Simulator compiled", "Hardware: V10.00", "ARM Core ID 0x030000ff",
          "Chip ID : 0x1ba01477"})
        EXPECT_TRUE(l.Contains(regel)) << regel;
    EXPECT_FALSE(l.Contains("Error:")) << l;
    const wxArrayString items = boom(targetInfoBoom());
    const wxString verwacht[] = {"ARM processor",
                                 "  Core Type : Cortex-M3 (0x030000ff)",
                                 "  Chip ID : 0x1ba01477",
                                 "  STM32 F1 High Density",
                                 "  Unique ID:  0x066dff34",
                                 "  VTarget : 3.300V"};
    // Six lines are expected: the root and five details of the board.
    ASSERT_EQ(items.size(), std::size(verwacht));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i], verwacht[i]);
    // The root is left expanded after a connect.
    EXPECT_TRUE(targetInfoBoom()->IsExpanded(targetInfoBoom()->GetNthChild(wxDataViewItem(), 0)));
    // "Copy" gives the tree as indented text.
    EXPECT_EQ(uitvoer().targetInfoTekst(), wxJoin(items, '\n') + "\n");
    uitvoer().kopieerTargetInfo();
    // The clipboard is the X clipboard of the Xvfb display; the copied text must start with the
    // root and its first child.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject klembord;
    wxTheClipboard->GetData(klembord);
    wxTheClipboard->Close();
    EXPECT_TRUE(klembord.GetText().StartsWith("ARM processor\n  Core Type : Cortex-M3"))
        << klembord.GetText();

    // The menu entry disconnects like a click on the toggle.
    menu(ID_VERBIND);
    EXPECT_FALSE(v->model().verbonden());
    EXPECT_EQ(verbindKnop()->GetLabel(), "Connect");
    // Only the end of the line is compared, since some text comes before ": Connection
    // terminated".
    EXPECT_TRUE(laatsteRegel().EndsWith(": Connection terminated"));
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "Disconnected from JLink target");
    // Disconnecting clears the target tree and resets the progress bar to 0.
    EXPECT_EQ(targetInfoBoom()->GetChildCount(wxDataViewItem()), 0);
    EXPECT_EQ(voortgangsBalk()->GetValue(), 0);

    // JTAG does not ask for the SWO speeds.
    sluit();
    Simulator jtag;
    // swd = false makes the settings use JTAG, here with an STM32F0 part.
    open(instellingenVoor("STM32F051R8", false));
    menu(ID_VERBIND);
    EXPECT_TRUE(v->model().verbonden());
    EXPECT_FALSE(v->model().swoSnelheden());
    EXPECT_FALSE(log().Contains("possible SWO speeds"));
    // Index 3 is the line that names the device family.
    EXPECT_EQ(boom(targetInfoBoom())[3], "  STM32 F05x entry Level Cortex-M0");
}

// Each case gives the simulator configuration, the device, the interface choices, the log lines
// that must appear and the status bar text that must remain.
TEST_F(VensterTest, VerbindingsFouten) {
    const struct {
        const char* naam;
        const char* simulator;
        wxString device;
        bool swd;
        bool ethernet;
        std::vector<const char*> regels;
        const char* status;
    } gevallen[] = {
        {"USB-probe ontbreekt",
         "[probe]\nserial = 1\n",
         "STM32F103ZE",
         true,
         false,
         {"Error: No USB J-Link unit with serial number 123456789 number present on USB bus."},
         "Welcome to the J-Link programming tool"},
        // The network selection answers nothing: Open names the problem.
        {"netwerkprobe ontbreekt",
         "",
         "STM32F103ZE",
         true,
         true,
         {"Ethernet connection procedure initiated",
          "Error: Error opening connection to J-Link and the target.\nThe error message is "
          "\"Could not connect to J-Link with S/N 123456789 via TCP/IP\"",
          "Error: Connection setup error"},
         "JLink target connection wasn't established."},
        {"openen mislukt",
         "[library]\nopen_error = Cannot connect to J-Link via USB.\n",
         "STM32F103ZE",
         true,
         false,
         {"Error: Error opening connection to J-Link and the target.\nThe error message is "
          "\"Cannot connect to J-Link via USB.\"",
          "Error: Connection setup error"},
         "JLink target connection wasn't established."},
        {"onbekend device",
         "",
         "ONBEKEND_APPARAAT",
         true,
         false,
         {"Error: Execution of Cmd String resulted in errors.",
          "Error: Unknown device \"ONBEKEND_APPARAAT\" selected", // the library's whole text
          "Error: Selecting \"ONBEKEND_APPARAAT\" as target was not successfull."},
         "Welcome to the J-Link programming tool"},
        {"geen JTAG",
         "[target]\ninterfaces = 2\n",
         "STM32F103ZE",
         false,
         false,
         {"Error: NO JTAG connection logic present on the target"},
         "NO JTAG interface present."},
        {"geen SWD",
         "[target]\ninterfaces = 1\n",
         "STM32F103ZE",
         true,
         false,
         {"Error: No SWD interface logic is present on target."},
         "NO SWD interface present."},
        {"Map Reset geweigerd",
         "[library]\nrefuse_command = Map Reset\n",
         "STM32F103ZE",
         true,
         false,
         {"Error: Execution of Cmd String resulted in errors.",
          "Error: Memory Map Reset on \"STM32F103ZE\" was not successfull."},
         "Connected to JLink target"},
    };
    // Each case gets its own simulator and a fresh window, which is closed again at the end of the
    // loop.
    for (const auto& g : gevallen) {
        Simulator sim(g.simulator);
        // The Ethernet cases add JLinkVerbindingInterface=1 as an extra settings line.
        open(instellingenVoor(g.device, g.swd, g.ethernet ? "JLinkVerbindingInterface=1" : ""));
        menu(ID_VERBIND);
        const wxString l = log();
        for (const char* regel : g.regels) {
            EXPECT_TRUE(l.Contains(regel)) << g.naam << ": " << regel << "\n" << l;
            // For error lines, the colour is looked up by the text after the 7-character "Error: "
            // prefix, and that line must be red.
            if (wxString(regel).StartsWith("Error: ")) {
                EXPECT_EQ(kleurVan(wxString(regel).Mid(7)), wxColour(255, 0, 0)) << g.naam;
            }
        }
        // Every case, including the refused Map Reset, must leave the probe disconnected and the
        // tree empty.
        EXPECT_FALSE(v->model().verbonden()) << g.naam;
        EXPECT_EQ(verbindKnop()->GetLabel(), "Connect") << g.naam;
        EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), g.status) << g.naam;
        EXPECT_EQ(targetInfoBoom()->GetChildCount(wxDataViewItem()), 0) << g.naam;
        const std::string calls = sim.calls();
        // Only when Open returned NULL must Close be the last library call; this uses the same
        // last-line extraction as the closing test.
        if (calls.find("JLINKARM_Open() = NULL") != std::string::npos) {
            EXPECT_EQ(calls.substr(calls.rfind('\n', calls.size() - 2) + 1), "JLINKARM_Close()\n")
                << g.naam << ": the library is closed after a failure";
        }
        sluit();
    }
}

TEST_F(VensterTest, ZonderBibliotheekBlijftAllesBruikbaar) {
    // Overwrites the variable so the library cannot be found; it is removed again at the end of
    // the test.
    setenv("WENDLOW_JLINK_LIB", "/nergens/libjlinkarm.so.5", 1);
    open(instellingenVoor());
    menu(ID_VERBIND);
    EXPECT_FALSE(v->model().verbonden());
    EXPECT_EQ(verbindKnop()->GetLabel(), "Connect");
    // The text after the path and colon is the loader's own reason, so only the start is compared.
    EXPECT_TRUE(log().Contains("Error: The J-Link library could not be loaded (/nergens/"
                               "libjlinkarm.so.5: "));
    EXPECT_TRUE(log().Contains("Install the J-Link software or name the library in "
                               "WENDLOW_JLINK_LIB."));
    // Listing probes without the library repeats the load error instead of opening a dialog.
    knop(indexKnop());
    EXPECT_TRUE(laatsteRegel().Contains("could not be loaded"));
    unsetenv("WENDLOW_JLINK_LIB");
}

TEST_F(VensterTest, NetwerkProbeEnSnelheid) {
    Simulator sim("[probe]\nserial = 123456789\ninterface = ip\nip = 10.0.0.7\n");
    // Snelheid=4000 replaces the auto detection seen in the SWD test with a fixed start speed.
    open(instellingenVoor("STM32F407VG", true, "JLinkVerbindingInterface=1\nSnelheid=4000"));
    menu(ID_VERBIND);
    EXPECT_TRUE(v->model().verbonden());
    EXPECT_TRUE(log().Contains("Ethernet connection procedure initiated"));
    EXPECT_TRUE(log().Contains("Speed Selection: start speed   : 4000 kHz."));
    EXPECT_TRUE(log().Contains("Speed Selection: current speed : 4000 kHz."));
    // The speed the model keeps is the one the library reported back.
    EXPECT_EQ(v->model().huidigeSnelheid(), 4000);
    EXPECT_EQ(boom(targetInfoBoom())[3], "  STM32 F40/1x High Performance Cortex-M4");
    // Whether a probe is connected is not asked before Open: a real library's
    // answer then is unknown, the simulator's is no.
    EXPECT_EQ(sim.calls().find("JLINKARM_EMU_IsConnected"), std::string::npos);
}

// Results as the real library gives them, through the program's own paths.
TEST_F(VensterTest, BibliotheekUitkomstenZoalsDeEchte) {
    {
        // Connect answers a positive value on success.
        Simulator sim("[library]\nconnect_result = 1\n");
        // Uses JTAG, so no SWO speeds are asked during this connect.
        open(instellingenVoor("STM32F103ZE", false));
        menu(ID_VERBIND);
        EXPECT_TRUE(v->model().verbonden()) << log();
        // The simulator logs each call with its return value, here the positive 1 that must count
        // as success.
        EXPECT_TRUE(sim.calls().find("JLINKARM_Connect() = 1\n") != std::string::npos);

        // A failing read during the next identification shows nothing of
        // this board.
        menu(ID_VERBIND);
        // The new configuration takes effect at once for the simulator that is already open.
        sim.configuratie("[target]\nreadmem_u32 = -1\n");
        menu(ID_VERBIND);
        ASSERT_TRUE(v->model().verbonden()) << log();
        const wxArrayString items = boom(targetInfoBoom());
        // There are five lines instead of six: the device line becomes "Unknown ARM device." and
        // no STM32 detail is shown.
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[3], "  Unknown ARM device.");
        EXPECT_FALSE(wxJoin(items, '\n').Contains("STM32"));

        // A run state the library cannot read is an error, not "halted".
        sim.configuratie("[target]\nis_halted = -1\n");
        // The state query fails, so the halt is refused before any Halt call reaches the library.
        knop(haltTargetKnop());
        EXPECT_TRUE(laatsteRegel().EndsWith(
            "Error: The core's run state could not be read (error code -1); it was not halted."));
        EXPECT_EQ(aantalKeer(sim.calls(), "JLINKARM_Halt()"), 0u);
        sluit();
    }
    {
        // A network-only set-up lists its network probes.
        Simulator sim(
            "[probe]\nserial = 222\ninterface = ip\nip = 10.0.0.7\nproduct = J-Link PRO\n");
        // Only the network interface is chosen; there are no targets and no stored serial numbers.
        open("[Configuratie]\nJLinkVerbindingInterface=1\n");
        // Ticks nothing, so no probe is added; the expectation only records the lines that were
        // offered.
        wxExpectModal<wxMultiChoiceDialog> lijst(std::vector<int>{});
        wxTEST_DIALOG(knop(indexKnop()), lijst);
        ASSERT_EQ(lijst.regels->size(), 1u);
        EXPECT_EQ((*lijst.regels)[0], "Unit 0 : J-Link PRO [222] 10.0.0.7");
        // Choosing USB finds no probe there, so no dialog opens and the warning counts the one
        // probe seen on the network.
        kies(interfaceTypeKeuze(), 0);
        knop(indexKnop());
        EXPECT_TRUE(laatsteRegel().EndsWith(
            "Warning: No J-Link devices found on the selected interface, but 1 J-Link devices "
            "were seen the other interface."));
        sluit();
    }
    {
        // Serial numbers beyond 32 bits, typed or stored, select no probe.
        Simulator sim;
        // 5000000000 is above 4294967295, the largest 32-bit value, so loading logs an error and
        // stores 0.
        open("[Configuratie/Targets]\nNumberOfTargets=1\nSerNumberID0=5000000000\n");
        EXPECT_TRUE(log().Contains("Error: The settings file holds "
                                   "/Configuratie/Targets/SerNumberID0 = 5000000000, which is no "
                                   "32-bit number; 0 is used instead."))
            << log();
        EXPECT_EQ(v->model().deviceConfigLijst()[0].SerNumberID, 0u);
        serialNummerKeuze()->SetValue("4418934901"); // 2^32 + 123,966,605
        // The number is checked before the library is used: the connect fails with no library call
        // at all.
        menu(ID_VERBIND);
        EXPECT_FALSE(v->model().verbonden());
        EXPECT_EQ(verbindKnop()->GetLabel(), "Connect");
        EXPECT_TRUE(laatsteRegel().EndsWith(
            "Error: The serial number 4418934901 is larger than 4294967295: no J-Link has such "
            "a number."));
        EXPECT_EQ(sim.calls(), ""); // nothing reached the library
        // Pressing Enter on the same out-of-range number does not add it to the list.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_SERIAL_NUMMER);
        enter.SetEventObject(serialNummerKeuze());
        serialNummerKeuze()->ProcessWindowEvent(enter);
        EXPECT_EQ(v->model().serialNummerLijst().Index("4418934901"), wxNOT_FOUND);
        EXPECT_TRUE(laatsteRegel().EndsWith("no J-Link has such a number."));
    }
}

TEST_F(VensterTest, SerienummerTerugval) {
    VensterMelder melder;
    open("[Configuratie/Targets]\nNumberOfTargets=2\nSerNumberID0=111\nSerNumberID1=222\n");
    serialNummerKeuze()->SetValue("12a");
    // "12a" is not a number, so the read logs an error, falls back to 111 with a warning and
    // writes 111 into the field.
    EXPECT_EQ(leesUSBSerialID(v->model(), melder), 111u);
    const wxArrayString r = logRegels();
    EXPECT_TRUE(r[r.size() - 2].EndsWith("Error: USB Serial ID field is not a number."));
    EXPECT_TRUE(r.Last().EndsWith("Warning: Serial ID 111 is used for this target since its own "
                                  "serial number wasn't known."));
    EXPECT_EQ(serialNummerKeuze()->GetValue(), "111");

    // Enter on a known number is refused; "abc" is taken as typed.
    serialNummerKeuze()->SetValue("222");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_SERIAL_NUMMER);
    enter.SetEventObject(serialNummerKeuze());
    // 222 is already in the list, so Enter refuses it.
    serialNummerKeuze()->ProcessWindowEvent(enter);
    EXPECT_TRUE(
        laatsteRegel().EndsWith("Error: The selected JLink is already known and cannot be added."));
    serialNummerKeuze()->SetValue("abc");
    // The Enter path takes any text that is not already listed, so "abc" is added as a third
    // entry.
    serialNummerKeuze()->ProcessWindowEvent(enter);
    EXPECT_EQ(v->model().serialNummerLijst().Last(), "abc");
    EXPECT_EQ(serialNummerKeuze()->GetValue(), "abc");

    // A dialog entry is added even when it is already there.
    for (int i = 0; i < 2; ++i)
        wxTEST_DIALOG(menu(ID_SERIAL_NUMMER), wxExpectModal<wxNumberEntryDialog>(123456));
    ASSERT_EQ(v->model().serialNummerLijst().size(), 5u);
    EXPECT_EQ(v->model().serialNummerLijst()[3], "123456");
    EXPECT_EQ(v->model().serialNummerLijst()[4], "123456");

    // Unticking everything in the manage dialog empties the list.
    wxExpectModal<wxMultiChoiceDialog> beheer(std::vector<int>{});
    // The manage dialog opens with all five entries ticked; returning with none ticked removes
    // them all from the model and from the combo box.
    wxTEST_DIALOG(menu(ID_PROGRAMMERS), beheer);
    EXPECT_EQ(beheer.vooraf->size(), 5u); // all were ticked
    EXPECT_TRUE(v->model().serialNummerLijst().IsEmpty());
    EXPECT_EQ(serialNummerKeuze()->GetCount(), 0u);
    serialNummerKeuze()->SetValue("");
    // With the field and the list empty, the read gives the temporary ID 0 and a warning.
    EXPECT_EQ(leesUSBSerialID(v->model(), melder), 0u);
    EXPECT_TRUE(
        laatsteRegel().EndsWith("Warning: No serial IDs present - issueing temporary ID 0."));
}

TEST_F(VensterTest, ProbeLijstPerInterface) {
    // There are two USB probes and one network probe; a probe without an interface line counts as
    // USB.
    Simulator sim("[probe]\nserial = 111\nproduct = J-Link PLUS\n"
                  "[probe]\nserial = 222\ninterface = ip\nip = 192.168.1.10\nproduct = J-Link PRO\n"
                  "[probe]\nserial = 3000000000\nproduct = J-Link ULTRA\n");
    open("[Configuratie/Targets]\nNumberOfTargets=1\nSerNumberID0=111\n");
    wxExpectModal<wxMultiChoiceDialog> lijst(std::vector<int>{0, 1});
    // The USB list holds only the two USB probes; 3000000000 fits in 32 bits, so it is listed.
    wxTEST_DIALOG(knop(indexKnop()), lijst);
    ASSERT_EQ(lijst.regels->size(), 2u);
    EXPECT_EQ((*lijst.regels)[0], "Unit 0 : J-Link PLUS [111] USB");
    EXPECT_EQ((*lijst.regels)[1], "Unit 1 : J-Link ULTRA [3000000000] USB");
    // Probe 111 is already in the settings, so only the new probe at index 1 starts ticked;
    // ticking both logs one warning for 111 and one addition.
    ASSERT_EQ(lijst.vooraf->size(), 1u); // only the unknown probe is pre-ticked
    EXPECT_EQ((*lijst.vooraf)[0], 1);
    EXPECT_TRUE(log().Contains("Warning: J-Link [111] already present in your active list."));
    EXPECT_TRUE(log().Contains("J-Link [3000000000] added to your active list."));
    EXPECT_EQ(serialNummerKeuze()->GetValue(), "111"); // the first entry is selected

    // Selecting Ethernet makes the same listing show only the network probe; the menu entry works
    // like the button.
    kies(interfaceTypeKeuze(), 1);
    wxExpectModal<wxMultiChoiceDialog> netwerk(std::vector<int>{0});
    wxTEST_DIALOG(menu(wxID_INDEX), netwerk);
    ASSERT_EQ(netwerk.regels->size(), 1u);
    EXPECT_EQ((*netwerk.regels)[0], "Unit 0 : J-Link PRO [222] 192.168.1.10");

    // With no probes at all, the warning names no interface.
    sim.configuratie("[library]\nprobes = none\n");
    knop(indexKnop());
    EXPECT_TRUE(laatsteRegel().EndsWith("Warning: No J-Link devices found on any interface."));
    sim.configuratie("[probe]\nserial = 5\n");
    // The one probe is on USB while Ethernet stays selected, so the warning counts it on the other
    // interface.
    knop(indexKnop()); // Ethernet is still selected
    EXPECT_TRUE(laatsteRegel().EndsWith(
        "Warning: No J-Link devices found on the selected interface, but 1 J-Link devices were "
        "seen the other interface."));
}

TEST_F(VensterTest, RunControlEnFirmware) {
    Simulator sim("[probe]\nserial = 123456789\nfirmware_update = 4000000000\n");
    open(instellingenVoor());
    menu(ID_VERBIND);
    ASSERT_TRUE(v->model().verbonden());
    // The first halt logs two lines: the request and the confirmation.
    knop(haltTargetKnop());
    wxArrayString r = logRegels();
    EXPECT_TRUE(r[r.size() - 2].EndsWith(": Target is halted and will stop executing code."));
    EXPECT_TRUE(r.Last().EndsWith(": Target is halted."));
    // When the core is already halted, only a warning follows and no second Halt call reaches the
    // library.
    knop(haltTargetKnop());
    EXPECT_TRUE(laatsteRegel().EndsWith("Warning: Target was already halted."));
    EXPECT_EQ(aantalKeer(sim.calls(), "JLINKARM_Halt()"), 1u); // no second halt request

    knop(restartTargetKnop());
    EXPECT_TRUE(laatsteRegel().EndsWith(": Target is restarted and will execute code."));
    // A reset logs three lines: the notice, the delay and the reset type.
    knop(resetTargetKnop());
    r = logRegels();
    EXPECT_TRUE(r[r.size() - 3].EndsWith(": Target will be reset."));
    EXPECT_TRUE(r[r.size() - 2].EndsWith(": Reset delay: 250 ms"));
    EXPECT_TRUE(r.Last().EndsWith(
        ": Reset type NORMAL: Resets core & peripherals via SYSRESETREQ & VECTRESET bit."));

    // The checksum in the message is the firmware_update value from the simulator configuration.
    menu(ID_UPDATE_FIRMWARE);
    EXPECT_TRUE(laatsteRegel().EndsWith(
        ": JLink firmware updated. Checksum of the new firmware =4000000000."));

    // The SWO speeds are asked once and kept.
    knop(swoSnelhedenKnop());
    // The list covers all 512 speeds, from index 0 at 7200 kHz to index 511 at 138 kHz.
    EXPECT_TRUE(log().Contains("SWO Speed[0] = 7200 kHz."));
    EXPECT_TRUE(log().Contains("SWO Speed[511] = 138 kHz."));
    // The second press prints the kept list again without asking the library, so the speed lines
    // appear twice but the count of "possible SWO speeds" from the connect stays at one.
    knop(swoSnelhedenKnop());
    EXPECT_EQ(aantalKeer(log(), "possible SWO speeds"), 1u);
    EXPECT_EQ(aantalKeer(log(), "SWO Speed[0] = 7200 kHz."), 2u);
}
