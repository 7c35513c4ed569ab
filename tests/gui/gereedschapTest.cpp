// The GDB server, SWO viewer and DDD as real child processes (the stand-ins
// and small scripts), and the SWO trace clients against the stand-in server.
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/checklst.h>
#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include "harnas.h"
#include "tools/jlinkProcess.h"
#include "gui/ids.h"

namespace {
// Ports nobody listens on now, away from the defaults a developer's tools
// hold: the GDB server's, its SWO port and its telnet (formatted SWO) port.
struct Poorten {
    int gdb = vrijePoort(), rauw = vrijePoort(), opmaak = vrijePoort();
    wxString instellingen() const {
        return wxString::Format("Debugpoort=%d\nSWORauwPoort=%d\nSWOFormattedPoort=%d\n", gdb, rauw,
                                opmaak);
    }
};
const Poorten& poort() {
    static const Poorten p;
    return p;
}

// A folder with tool scripts, as a stand-in for a vendor folder.
struct ScriptMap {
    ScriptMap() {
        map = thuisMap() + "/tools" + wxString::Format("%d", ++teller);
        wxMkdir(map);
    }
    void script(const wxString& naam, const std::string& inhoud) {
        schrijfBestand(map + "/" + naam, "#!/bin/sh\n" + inhoud);
        wxExecute("chmod +x " + map + "/" + naam, wxEXEC_SYNC);
    }
    wxString map;
    static inline int teller = 0;
};

long procesIdUit(const wxString& tekst, const wxString& voor) {
    long pid = 0;
    const int plaats = tekst.Find(voor);
    if (plaats != wxNOT_FOUND)
        tekst.Mid(plaats + voor.length()).BeforeFirst('\n').ToLong(&pid);
    return pid;
}

bool leeft(long pid) {
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) == 0;
}
} // namespace

TEST_F(VensterTest, GdbServerMetSwoClients) {
    open(instellingenVoor("STM32F103ZET6", true, poort().instellingen()));
    menu(ID_GDB_SERVER);
    EXPECT_TRUE(gdbServerKnop()->GetValue());
    EXPECT_EQ(gdbServerKnop()->GetLabel(), "Stop GDB server");
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "JLink GDB server started");
    EXPECT_TRUE(log().Contains(": JLink GDB server session started."));
    EXPECT_TRUE(debug().procesPomp().loopt());
    ASSERT_TRUE(wachtOp([&] { return log().Contains("Waiting for GDB connection"); })) << log();
    // One line per option, in the order they were given.
    const wxString opties[] = {"Option -device = STM32F103ZET6",
                               "Option -endian = little",
                               "Option -if = SWD",
                               "Option -select = usb=123456789",
                               "Option -ir",
                               "Option -localhostonly = 1",
                               wxString::Format("Option -port = %d", poort().gdb),
                               "Option -speed = auto",
                               "Option -vd",
                               "Option -nosilent",
                               wxString::Format("Option -swoport = %d", poort().rauw),
                               wxString::Format("Option -telnetport = %d", poort().opmaak)};
    int vorige = -1;
    for (const wxString& optie : opties) {
        const int plaats = log().Find(optie);
        EXPECT_GT(plaats, vorige) << optie;
        vorige = plaats;
    }
    const long server = procesIdUit(log(), "stand-in, process id ");
    EXPECT_TRUE(leeft(server));

    wissel(gdbSwoClientKnop(), true);
    EXPECT_EQ(gdbSwoClientKnop()->GetLabel(), "Stop GDB SWO Client");
    // The formatted port's text as it comes; the raw port's ITM packets as
    // lines per stimulus port, with the time of the wire.
    ASSERT_TRUE(wachtOp([&] {
        // Whichever tick comes first after the clients connected (late on a slow machine).
        return swoFormattedVenster()->GetValue().Matches("*ITM ch0: tick *\n*") &&
               swoRauwVenster()->GetValue().Matches("*] @* tick *\n*");
    })) << swoFormattedVenster()->GetValue()
        << swoRauwVenster()->GetValue();
    EXPECT_TRUE(swoRauwVenster()->GetValue().Contains("\n[0] @")) << swoRauwVenster()->GetValue();
    debug().logSwoSamenvatting();
    EXPECT_TRUE(laatsteRegel().Contains(": SWO raw trace: ")) << laatsteRegel();
    EXPECT_TRUE(laatsteRegel().Contains(" 0 errors")) << laatsteRegel();
    EXPECT_TRUE(swoFormattedVenster()->GetValue().Contains(wxString::Format(
        "GDB server SWO Formatted Client is connected on port %d\n", poort().opmaak)));
    EXPECT_TRUE(swoRauwVenster()->GetValue().Contains(
        wxString::Format("GDB server SWO Raw Client is connected on port %d\n", poort().rauw)));

    // Copy and save take the formatted pane only.
    menu(ID_KOPIEER_SWO);
    EXPECT_TRUE(laatsteRegel().EndsWith(": ITM Trace output copied to the copy buffer."));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject klembord;
    wxTheClipboard->GetData(klembord);
    wxTheClipboard->Close();
    EXPECT_TRUE(klembord.GetText().StartsWith("GDB server SWO Formatted Client is connected"));
    const wxString bestand = thuisMap() + "/trace.txt";
    uitvoer().swoBestandGekozen(bestand);
    const wxString opgeslagen = wxString::FromUTF8(leesBestand(bestand).c_str());
    EXPECT_TRUE(swoFormattedVenster()->GetValue().StartsWith(opgeslagen));
    EXPECT_FALSE(opgeslagen.Contains("Raw Client"));
    EXPECT_EQ(v->model().waarden().SWOBestandDir, bestand);

    // The server goes: both clients report the loss and the toggles fall back.
    menu(ID_GDB_SERVER);
    EXPECT_TRUE(log().Contains(": JLink GDB server session terminated."));
    EXPECT_EQ(gdbServerKnop()->GetLabel(), "Start GDB Server");
    ASSERT_TRUE(wachtOp([&] { return log().Contains("Debugging session terminated."); }));
    EXPECT_EQ(gdbServerKnop()->GetLabel(), "Start Debugging");
    EXPECT_FALSE(gdbServerKnop()->GetValue());
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "Debugging session ceased");
    EXPECT_FALSE(debug().procesPomp().loopt());
    EXPECT_TRUE(log().Contains("Shutting down..."));
    ASSERT_TRUE(wachtOp([&] {
        return swoFormattedVenster()->GetValue().Contains(wxString::Format(
                   "GDB server SWO Formatted Client was disconnected from port %d\n",
                   poort().opmaak)) &&
               swoRauwVenster()->GetValue().Contains(wxString::Format(
                   "GDB server SWO Raw Client was disconnected from port %d\n", poort().rauw));
    }));
    EXPECT_FALSE(gdbSwoClientKnop()->GetValue());
    EXPECT_EQ(gdbSwoClientKnop()->GetLabel(), "Start GDB SWO Client");
    EXPECT_FALSE(debug().swoClientsVerbonden());
    EXPECT_FALSE(leeft(server));

    // Without a server the clients get only the lost line.
    wissel(gdbSwoClientKnop(), true);
    ASSERT_TRUE(wachtOp([&] { return !gdbSwoClientKnop()->GetValue(); }));
}

TEST_F(VensterTest, GdbServerDieNietBestaatOfSigtermNegeert) {
    ScriptMap tools;
    open(instellingenVoor("STM32F103ZE", true, poort().instellingen()));
    v->model().zetSeggerDir(tools.map, true);
    menu(ID_GDB_SERVER);
    ASSERT_TRUE(wachtOp([&] { return log().Contains("Debugging session terminated."); }));
    EXPECT_TRUE(log().Contains("JLinkGDBServer")) << log();
    EXPECT_TRUE(log().Contains("No such file or directory")) << log();
    EXPECT_EQ(gdbServerKnop()->GetLabel(), "Start Debugging");

    tools.script("JLinkGDBServer", "trap '' TERM\necho \"koppig $$\"\n"
                                   "while true; do sleep 1; done\n");
    menu(ID_GDB_SERVER);
    ASSERT_TRUE(wachtOp([&] { return log().Contains("koppig "); }));
    const long koppig = procesIdUit(log(), "koppig ");
    menu(ID_GDB_SERVER); // SIGTERM is delivered, and ignored
    EXPECT_TRUE(laatsteRegel().EndsWith(": JLink GDB server session terminated."));
    verwerk(300);
    EXPECT_TRUE(leeft(koppig));
    // ... and SIGKILL follows, the window still open.
    EXPECT_TRUE(wachtOp([&] { return !leeft(koppig); }, JLinkProcess::killWachttijdMs + 2000));

    // Closing the window kills what is left at once.
    menu(ID_GDB_SERVER);
    ASSERT_TRUE(wachtOp([&] { return aantalKeer(log(), "koppig ") == 2; }));
    const long tweede = procesIdUit(log().Mid(log().rfind("koppig ")), "koppig ");
    ASSERT_TRUE(leeft(tweede));
    sluit();
    EXPECT_TRUE(wachtOp([&] { return !leeft(tweede) && !leeft(koppig); }, 1000));
}

TEST_F(VensterTest, SwoViewer) {
    Simulator sim;
    open(instellingenVoor("STM32F103ZE", true, "SWOAutoSnelheid=0\nSWOFrequency=999\n"));
    for (unsigned i = 0; i < 32; ++i)
        vink(swoKanalenLijst(), i, false);
    menu(ID_SWO_VIEWER);
    EXPECT_TRUE(laatsteRegel().EndsWith(
        "Error: No ITM Mask bits are set. The SWO Viewer process wil not start."));
    EXPECT_FALSE(swoViewerKnop()->GetValue());
    EXPECT_EQ(swoViewerKnop()->GetLabel(), "Start Listening");

    // A manual speed the probe cannot make lists the speeds and stops.
    vink(swoKanalenLijst(), 0, true);
    vink(swoKanalenLijst(), 3, true);
    wissel(swoViewerKnop(), true);
    EXPECT_TRUE(log().Contains("SWO Speed[62] = 1000 kHz."));
    EXPECT_TRUE(laatsteRegel().EndsWith("Warning: SWO is available but your speed is not "
                                        "listed as a compatible speed. Please check"));
    EXPECT_FALSE(swoViewerKnop()->GetValue());

    zet(swoSnelheidInvoer(), 1000);
    wissel(swoViewerKnop(), true);
    EXPECT_TRUE(swoViewerKnop()->GetValue());
    EXPECT_EQ(swoViewerKnop()->GetLabel(), "Stop Listening");
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "SWO Viewer active");
    ASSERT_TRUE(
        wachtOp([&] { return swoFormattedVenster()->GetValue().Contains("ITM ch3: tick 2"); }));
    const wxString uitvoer = swoFormattedVenster()->GetValue() + swoRauwVenster()->GetValue();
    EXPECT_TRUE(uitvoer.Contains("Option -itmmask = 0x9"));
    EXPECT_TRUE(uitvoer.Contains("Option -swofreq = 1000000"));
    EXPECT_FALSE(uitvoer.Contains("72000000")); // the CPU clock is never passed

    wissel(swoViewerKnop(), false);
    EXPECT_TRUE(log().Contains(": SWO Viewer session terminated."));
    ASSERT_TRUE(wachtOp([&] { return aantalKeer(log(), "SWO Viewer session terminated.") == 2; }));
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "SWO Viewer session ceased");

    // Automatic speed: no speed check and no speed option.
    vink(swoAutoSnelheidKeuze(), true);
    swoFormattedVenster()->Clear();
    menu(ID_SWO_VIEWER);
    ASSERT_TRUE(
        wachtOp([&] { return swoFormattedVenster()->GetValue().Contains("Option -itmmask"); }));
    EXPECT_FALSE(swoFormattedVenster()->GetValue().Contains("-swofreq"));
    menu(ID_SWO_VIEWER);
}

TEST_F(VensterTest, DddKrijgtZijnOpdrachtregel) {
    ScriptMap tools;
    const wxString opgenomen = tools.map + "/argumenten.txt";
    tools.script("ddd", "for a in \"$@\"; do echo \"$a\"; done > '" +
                            std::string(opgenomen.utf8_str()) + "'\nexec sleep 30\n");
    const wxString script = thuisMap() + "/met spatie/s.gdb";
    wxMkdir(thuisMap() + "/met spatie");
    schrijfBestand(script, "target remote localhost:9331\n");
    open(instellingenVoor("STM32F103ZE", true, "DDDpad=" + tools.map + "/ddd\n"));
    kiesBestand(gdbInitScriptKiezer(), script);
    menu(ID_DDD);
    EXPECT_TRUE(dddKnop()->GetValue());
    EXPECT_EQ(dddKnop()->GetLabel(), "Stop DDD Frontend");
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "DDD session started");
    ASSERT_TRUE(
        wachtOp([&] { return leesBestand(opgenomen).find("blink.elf") != std::string::npos; }));
    EXPECT_TRUE(leesBestand(opgenomen) ==
                "--debugger\n'" TOOLCHAIN "/bin/arm-none-eabi-gdb' '-cd=" FIXTURES "' -x '" +
                    std::string(script.utf8_str()) + "'\n" FIXTURES "/blink.elf\n");
    menu(ID_DDD);
    EXPECT_TRUE(log().Contains(": DDD session terminated."));
    ASSERT_TRUE(wachtOp([&] { return aantalKeer(log(), "DDD session terminated.") == 2; }));
    EXPECT_EQ(dddKnop()->GetLabel(), "Start DDD Frontend");
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "DDD session ceased");
}

TEST_F(VensterTest, TimerStoptAlsEenGereedschapEindigt) {
    ScriptMap tools;
    tools.script("JLinkGDBServer", "echo server loopt\nexec sleep 30\n");
    tools.script("JLinkSWOViewer", "exit 0\n");
    open(instellingenVoor("STM32F103ZE", true, "SWOAutoSnelheid=1\n" + poort().instellingen()));
    v->model().zetSeggerDir(tools.map, true);
    menu(ID_GDB_SERVER);
    menu(ID_SWO_VIEWER);
    ASSERT_TRUE(wachtOp([&] { return log().Contains("SWO Viewer session terminated."); }));
    EXPECT_FALSE(debug().procesPomp().loopt());
    EXPECT_TRUE(gdbServerKnop()->GetValue());
    // The server's output still arrives through the idle-time polling.
    EXPECT_TRUE(wachtOp([&] { return log().Contains("server loopt"); }));
    menu(ID_GDB_SERVER);
}

TEST_F(VensterTest, SwoTekstUitEenEigenServer) {
    // A trace server of our own: a character split across two sends, bytes
    // that are no UTF-8, a large burst, and a close in the middle of a line.
    const int luisteraar = socket(AF_INET, SOCK_STREAM, 0);
    const int ja = 1;
    setsockopt(luisteraar, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    const int eigen = vrijePoort(), rauw = vrijePoort();
    adres.sin_port = htons(static_cast<uint16_t>(eigen));
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(luisteraar, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0);
    listen(luisteraar, 2);
    // 10 MB at once, in lines (a single 10 MB line is no trace a target sends).
    std::string groot;
    const std::string regel = std::string(63, 'x') + "\n";
    while (groot.size() < 10 * 1024 * 1024)
        groot += regel;
    std::thread server([&] {
        const int c = accept(luisteraar, nullptr, nullptr);
        auto stuur = [&](const std::string& s) {
            for (size_t n = 0; n < s.size();)
                n += static_cast<size_t>(
                    std::max<ssize_t>(0, send(c, s.data() + n, s.size() - n, 0)));
            usleep(50 * 1000);
        };
        stuur("temp 21\xC2");
        stuur("\xB0"
              "C ok\n\xFF\xFE"
              "weg\n");
        stuur(groot);
        stuur("half af");
        close(c);
    });
    open(wxString::Format("[Configuratie]\nSWOFormattedPoort=%d\nSWORauwPoort=%d\n", eigen, rauw));
    const wxString verbonden =
        wxString::Format("GDB server SWO Formatted Client is connected on port %d\n", eigen);
    const wxString weg =
        wxString::Format("GDB server SWO Formatted Client was disconnected from port %d\n", eigen);
    wissel(gdbSwoClientKnop(), true);
    ASSERT_TRUE(wachtOp([&] { return swoFormattedVenster()->GetValue().Contains("weg\n"); }));
    EXPECT_TRUE(swoFormattedVenster()->GetValue().StartsWith(
        verbonden + wxString::FromUTF8("temp 21\xC2\xB0"
                                       "C ok\n\xEF\xBF\xBD\xEF\xBF\xBDweg\n")))
        << swoFormattedVenster()->GetValue().Left(200);
    const bool klaar = wachtOp(
        [&] {
            return swoFormattedVenster()->GetValue().EndsWith("\nhalf af\n" + weg);
        },
        60000);
    server.join();
    close(luisteraar);
    ASSERT_TRUE(klaar) << swoFormattedVenster()->GetValue().Right(200);
    // Every line arrived; the pane keeps the last 20,000 and says so.
    EXPECT_EQ(
        swoFormattedVenster()->aantalTekens(),
        verbonden.length() +
            wxString::FromUTF8("temp 21\xC2\xB0"
                               "C ok\n\xEF\xBF\xBD\xEF\xBF\xBDweg\n")
                .length() +
            groot.size() + wxString("half af\n").length() + weg.length());
    EXPECT_LE(swoFormattedVenster()->aantalRegels(), 22000u);
    EXPECT_GE(swoFormattedVenster()->aantalRegels(), 20000u);
    EXPECT_TRUE(swoFormattedVenster()->GetValue().StartsWith("... "))
        << swoFormattedVenster()->GetValue().Left(100);
    EXPECT_TRUE(swoFormattedVenster()->GetValue().Contains("older lines were dropped ..."));
}

TEST_F(VensterTest, EchteDddNaastDeGdbServer) {
    if (!wxFileName::IsFileExecutable("/usr/bin/ddd"))
        GTEST_SKIP() << "DDD is not installed";
    open(instellingenVoor("STM32F103ZE", true, poort().instellingen()));
    menu(ID_GDB_SERVER);
    menu(ID_DDD);
    EXPECT_TRUE(dddKnop()->GetValue());
    // DDD and its gdb come up and stay up until they are stopped.
    verwerk(2000);
    EXPECT_TRUE(debug().dddLoopt());
    EXPECT_EQ(aantalKeer(log(), "DDD session terminated."), 0u) << log();
    menu(ID_DDD);
    ASSERT_TRUE(wachtOp([&] { return aantalKeer(log(), "DDD session terminated.") == 2; }, 10000));
    EXPECT_EQ(dddKnop()->GetLabel(), "Start DDD Frontend");
    menu(ID_GDB_SERVER);
    ASSERT_TRUE(wachtOp([&] { return log().Contains("Debugging session terminated."); }));
}

// A tool that writes as fast as it can: the window keeps answering, a stop
// is handled at once, and the pane stays within its limit.
TEST_F(VensterTest, EenOverstromendGereedschap) {
    ScriptMap tools;
    tools.script("JLinkGDBServer", "exec yes 'flood: a GDB server that cannot stop talking'\n");
    open(instellingenVoor("STM32F103ZE", true, poort().instellingen()));
    v->model().zetSeggerDir(tools.map, true);
    int tikken = 0;
    wxTimer klok;
    klok.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++tikken; });
    klok.Start(10);
    menu(ID_GDB_SERVER);
    verwerk(2000);
    EXPECT_GE(tikken, 50) << "the event loop stood still";
    // The sanitizer build fills the pane more slowly; it must still get there.
    EXPECT_TRUE(wachtOp(
        [&] { return log().Contains("older lines were dropped; the full log is in"); }, 30000));
    // The stop goes through the event queue, as a click does.
    // (A generous bound: the sanitizer build on a busy machine is slow; a
    // window that stood still would never get there.)
    wxQueueEvent(v, new wxCommandEvent(wxEVT_MENU, ID_GDB_SERVER));
    EXPECT_TRUE(
        wachtOp([&] { return log().Contains("JLink GDB server session terminated."); }, 3000));
    klok.Stop();
    EXPECT_LE(static_cast<size_t>(logVenster()->GetNumberOfLines()), 22010u);
}

// A tool that cannot start says why in one line, where the user looks.
TEST_F(VensterTest, GereedschapDatMeteenStopt) {
    ScriptMap tools;
    tools.script("JLinkGDBServer", "echo 'SEGGER J-Link GDB Server'\n"
                                   "echo 'ERROR: Could not connect to J-Link.' >&2\nexit 3\n");
    open(instellingenVoor("STM32F103ZE", true, poort().instellingen()));
    v->model().zetSeggerDir(tools.map, true);
    menu(ID_GDB_SERVER);
    ASSERT_TRUE(wachtOp([&] { return log().Contains("Debugging session terminated."); }));
    const wxString regel = "JLinkGDBServer ended with exit status 3 right after it started: "
                           "ERROR: Could not connect to J-Link.";
    EXPECT_TRUE(laatsteRegel().EndsWith("Error: " + regel)) << laatsteRegel();
    EXPECT_EQ(kleurVan(regel), wxColour(255, 0, 0));
}

// SWO straight from the probe: no GDB server, the simulated firmware's ticks
// on the raw page once the core runs, the capture ended by a disconnect and
// saved as the bytes that came.
TEST_F(VensterTest, SwoDoorDeProbe) {
    Simulator sim("[swo]\ntick_ms = 20\n");
    open(instellingenVoor("STM32F103ZE", true, "SWOAutoSnelheid=1\nSWOMaskBits=7\n"));
    auto* opname = zoek<wxToggleButton>(ID_SWO_OPNAME);
    auto* bewaren = zoek<wxButton>(ID_SWO_OPNAME_OPSLAAN);
    werkBij();
    EXPECT_FALSE(opname->IsEnabled()) << "only while connected";
    wissel(verbindKnop(), true);
    knop(restartTargetKnop());
    werkBij();
    ASSERT_TRUE(opname->IsEnabled());
    wissel(opname, true);
    EXPECT_EQ(opname->GetLabel(), "Stop capturing SWO");
    EXPECT_TRUE(wachtOp([&] { return swoRauwVenster()->IsShownOnScreen(); }, 2000))
        << "the raw page comes forward";
    EXPECT_FALSE(gdbServerKnop()->GetValue());
    ASSERT_TRUE(wachtOp([&] {
        return swoRauwVenster()->GetValue().Contains("] @") &&
               swoRauwVenster()->GetValue().Contains(" tick 5\n");
    })) << swoRauwVenster()->GetValue()
        << log();
    EXPECT_TRUE(log().Contains("SWO capture through the probe at 7200000 Hz")) << log();
    werkBij();
    EXPECT_TRUE(bewaren->IsEnabled());

    // Disconnecting ends the capture before the session.
    wissel(verbindKnop(), false);
    ASSERT_TRUE(wachtOp([&] { return !opname->GetValue(); }));
    EXPECT_EQ(opname->GetLabel(), "Capture SWO through the probe");
    EXPECT_TRUE(log().Contains("SWO capture through the probe ended after ")) << log();
    const std::string calls = sim.calls();
    EXPECT_LT(calls.find("JLINKARM_SWO_DisableTarget"), calls.find("JLINKARM_Close()")) << calls;

    const wxString pad = thuisMap() + "/opname.bin";
    paneel<SwoPaneel>().bewaarOpname(pad);
    const std::string bewaard = leesBestand(pad);
    ASSERT_GT(bewaard.size(), 100u);
    EXPECT_EQ(bewaard.substr(0, 6), std::string("\0\0\0\0\0\x80", 6)) << "as the probe gave it";
    EXPECT_TRUE(log().Contains("bytes) was saved to " + pad)) << log();
}

// A firmware that floods faster than the window can show: the window still
// answers a press that comes through its event loop, as a click does, and
// RTT stops.
TEST_F(VensterTest, RttVloedHoudtDeKnopNietOp) {
    Simulator sim("[rtt]\nup_buffers = 1\nbytes_per_s = 100000000\nup_size = 49152\n"
                  "found_after_ms = 10\n");
    open(instellingenVoor("STM32F103ZE", true));
    wissel(verbindKnop(), true);
    werkBij();
    auto* rtt = zoek<wxToggleButton>(ID_RTT);
    wissel(rtt, true);
    RttPaneel& p = paneel<RttPaneel>();
    // A flood on its way: more than the window takes in one turn of its loop.
    ASSERT_TRUE(wachtOp(
        [&] { return p.weergave(0) && p.weergave(0)->aantalTekens() > (1u << 20); }, 20000))
        << (p.weergave(0) ? p.weergave(0)->aantalTekens() : 0) << log();
    bool gedrukt = false;
    wxTimer druk;
    druk.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        gedrukt = true;
        rtt->SetValue(false);
        wxCommandEvent e(wxEVT_TOGGLEBUTTON, ID_RTT);
        e.SetEventObject(rtt);
        rtt->ProcessWindowEvent(e);
    });
    druk.StartOnce(20);
    ASSERT_TRUE(wachtOp([&] { return !p.loopt(); }, 10000)) << "gedrukt: " << gedrukt;
    EXPECT_EQ(rtt->GetLabel(), "Start RTT");
}

// RTT on its page: the block at the image's symbol, the firmware's text on
// both up buffers, a typed line echoed, the block's place kept with the settings, and a disconnect
// that stops RTT before the session; a block that is not there said so.
TEST_F(VensterTest, RttVanDeFirmware) {
    Simulator sim("[rtt]\nlines_per_s = 50\nfound_after_ms = 50\n");
    // The block where the image's symbol says it is.
    open(instellingenVoor("STM32F103ZE", true, "RTTControlBlock=3\n"));
    auto* rtt = zoek<wxToggleButton>(ID_RTT);
    werkBij();
    EXPECT_FALSE(rtt->IsEnabled()) << "only while connected";
    wissel(verbindKnop(), true);
    werkBij();
    ASSERT_TRUE(rtt->IsEnabled());
    wissel(rtt, true);
    EXPECT_EQ(rtt->GetLabel(), "Stop RTT");
    RttPaneel& p = paneel<RttPaneel>();
    ASSERT_TRUE(wachtOp([&] {
        return p.weergave(1) && p.weergave(1)->GetValue().Contains("log 1: temperature");
    })) << log();
    EXPECT_TRUE(p.weergave(0)->GetValue().StartsWith("tick 1\ntick 2\n"));
    EXPECT_TRUE(log().Contains("RTT started: searching for the control block at 0x20000400."))
        << log();
    const wxString logPad = thuisMap() + "/rtt.log";
    p.logNaar(logPad);
    auto* invoer = zoek<wxTextCtrl>(ID_RTT_INVOER);
    invoer->SetValue("hello, board");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_RTT_INVOER);
    enter.SetEventObject(invoer);
    invoer->ProcessWindowEvent(enter);
    EXPECT_TRUE(invoer->GetValue().empty());
    ASSERT_TRUE(wachtOp([&] { return p.weergave(0)->GetValue().Contains("echo: hello, board\n"); }))
        << p.weergave(0)->GetValue() << sim.calls();
    p.logNaar(wxString());
    EXPECT_NE(leesBestand(logPad).find("[0] echo: hello, board\n"), std::string::npos)
        << leesBestand(logPad);

    wissel(verbindKnop(), false);
    ASSERT_TRUE(wachtOp([&] { return !rtt->GetValue(); }));
    EXPECT_EQ(rtt->GetLabel(), "Start RTT");
    const std::string calls = sim.calls();
    EXPECT_LT(calls.find("JLINK_RTTERMINAL_Control(STOP) = 0"), calls.find("JLINKARM_Close()"))
        << calls;

    // A fixed address where nothing is: said after the search gave up.
    zoek<wxChoice>(ID_RTT_BLOK)->SetSelection(1);
    wxCommandEvent keuze(wxEVT_CHOICE, ID_RTT_BLOK);
    keuze.SetInt(1);
    zoek<wxChoice>(ID_RTT_BLOK)->ProcessWindowEvent(keuze);
    zoek<wxTextCtrl>(ID_RTT_BLOK_ADRES)->SetValue("0x20000800");
    EXPECT_EQ(v->model().waarden().RTTBlokSoort, 1);
    EXPECT_EQ(v->model().waarden().RTTBlok, "0x20000800");
    wissel(verbindKnop(), true);
    wissel(rtt, true);
    ASSERT_TRUE(wachtOp([&] { return !rtt->GetValue(); }, 15000));
    EXPECT_TRUE(log().Contains("The RTT control block was not found at 0x20000800 within 10 s"))
        << log();
}
