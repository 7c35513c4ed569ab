// The model without a window: what each change tells its listeners, edits
// of the current record, the SWO speeds it keeps, and the rules read from it.
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "helpers.h"
#include "model/model.h"
#include "model/regels.h"

namespace {
// Records every change the model reports, in order.
struct Luisteraar {
    std::vector<Model::Wijziging> gehoord;
    explicit Luisteraar(Model& m) {
        m.luister([this](Model::Wijziging w) { gehoord.push_back(w); });
    }
    // Returns what was heard and empties the record, so each check sees only the changes since the
    // previous one.
    std::vector<Model::Wijziging> neem() { return std::exchange(gehoord, {}); }
};

// Feeds an INI text to the model through wxFileConfig, with the default settings for whatever the
// text leaves out.
void laad(Model& m, const char* tekst) {
    wxStringInputStream in(tekst);
    wxFileConfig config(in);
    m.laad(config, instellingen::Standaarden{});
}

// Two targets with CurrentTarget=1, so B with serial 222 is the current record after loading.
const char* const tweeTargets = "[Configuratie/Targets]\nNumberOfTargets=2\n"
                                "DebugTarget0=A\nCPUFreq0=1000000\nSerNumberID0=111\n"
                                "DebugTarget1=B\nCPUFreq1=2000000\nSerNumberID1=222\n"
                                "CurrentTarget=1\n";
} // namespace

TEST(Model, ElkeWijzigingWordtGemeld) {
    using W = Model::Wijziging;
    Model m;
    Luisteraar l(m);
    laad(m, tweeTargets);
    // Loading reports five kinds of change, in this order.
    EXPECT_EQ(l.neem(), (std::vector<W>{W::Instellingen, W::Gereedschap, W::Probes, W::Targets,
                                        W::TargetGekozen}));
    EXPECT_EQ(m.huidigeTarget().DebugTarget, "B");
    // The typed fields follow the current record after loading, here B's SerNumberID.
    EXPECT_EQ(m.getypt().serie, "222");

    // The cases run in order on one model and build on each other: additions and removals shrink
    // the list to a single record, so the last removal is refused and reports nothing. A setter
    // given the value it already holds reports nothing either.
    const struct {
        const char* naam;
        std::function<void()> wijzig;
        std::vector<W> verwacht;
    } gevallen[] = {
        {"veld",
         [&] { m.wijzigHuidigeTarget([](DeviceConfig& t) { t.CPUFreq = 5; }); },
         {W::TargetGewijzigd}},
        {"kiezen", [&] { m.kiesTarget(0); }, {W::TargetGekozen}},
        {"toevoegen", [&] { m.voegTargetToe(m.huidigeTarget()); }, {W::Targets, W::TargetGekozen}},
        {"niet-huidige verwijderen", [&] { m.verwijderTarget(0); }, {W::Targets}},
        {"huidige verwijderen", [&] { m.verwijderTarget(1); }, {W::Targets, W::TargetGekozen}},
        {"laatste blijft", [&] { EXPECT_FALSE(m.verwijderTarget(0)); }, {}},
        {"getypt", [&] { m.zetGetypt(&Model::Getypt::target, "C"); }, {W::Getypt}},
        {"zelfde getypt", [&] { m.zetGetypt(&Model::Getypt::target, "C"); }, {}},
        {"probes", [&] { m.zetSerieLijst({}); }, {W::Probes}},
        {"gereedschap", [&] { m.zetSeggerDir("/opt/x", true); }, {W::Gereedschap}},
        {"instelling",
         [&] { m.wijzigWaarden([](auto& w) { w.Niceness = 3; }); },
         {W::Instellingen}},
        {"verbonden", [&] { m.zetVerbonden(4000, {"Chip"}); }, {W::Verbinding}},
        {"lopend", [&] { m.zetLopend(&Model::Lopend::gdbServer, true); }, {W::Lopend}},
        {"al lopend", [&] { m.zetLopend(&Model::Lopend::gdbServer, true); }, {}},
    };
    for (const auto& g : gevallen) {
        g.wijzig();
        // The case's name is printed with a failure, since the cases share one loop.
        EXPECT_EQ(l.neem(), g.verwacht) << g.naam;
    }
}

// The edits of the current record reach the list when another record is
// chosen or the settings are saved; a record added from them leaves the
// stored one as it was.
TEST(Model, BewerkingenVanDeHuidigeTarget) {
    Model m;
    laad(m, tweeTargets);
    // The edit changes only the working copy of the current record; the stored entry at index 1
    // keeps 2000000.
    m.wijzigHuidigeTarget([](DeviceConfig& t) { t.CPUFreq = 168000000; });
    EXPECT_EQ(m.deviceConfigLijst()[1].CPUFreq, 2000000);
    DeviceConfig nieuw = m.huidigeTarget();
    nieuw.DebugTarget = "NIEUW";
    // The added record is a copy of the edited one, so the stored entry 1 stays as it was while
    // the new entry 2 gets 168000000.
    m.voegTargetToe(nieuw);
    EXPECT_EQ(m.deviceConfigLijst()[1].CPUFreq, 2000000);
    EXPECT_EQ(m.deviceConfigLijst()[2].CPUFreq, 168000000);

    m.wijzigHuidigeTarget([](DeviceConfig& t) { t.CPUFreq = 8000000; });
    // Choosing another record writes the pending edit of the current one (entry 2) back into the
    // list first.
    m.kiesTarget(0);
    EXPECT_EQ(m.deviceConfigLijst()[2].CPUFreq, 8000000);
    m.wijzigHuidigeTarget([](DeviceConfig& t) { t.CPUFreq = 9; });
    wxFileConfig uit;
    // Saving also writes the pending edit back, both into the list and into the key CPUFreq0 of
    // the config.
    m.slaOp(uit);
    EXPECT_EQ(m.deviceConfigLijst()[0].CPUFreq, 9);
    EXPECT_EQ(uit.Read("/Configuratie/Targets/CPUFreq0", 0L), 9);
    EXPECT_TRUE(m.heeftTarget("nieuw")); // letter case does not count
    // heeftTarget ignores letter case, but vindDeviceConfigIndex does not and finds no "nieuw".
    EXPECT_EQ(m.vindDeviceConfigIndex("nieuw"), -1);
}

TEST(Model, SwoSnelhedenHorenBijDeviceEnKlok) {
    Model m;
    laad(m, tweeTargets);
    EXPECT_FALSE(m.swoSnelheden());
    // The speeds are kept for device B at a clock of 2000000 and are offered only while the
    // current record has both.
    m.bewaarSwoSnelheden("B", 2000000, {1000, 500});
    ASSERT_TRUE(m.swoSnelheden());
    EXPECT_EQ(*m.swoSnelheden(), (std::vector<uint32_t>{1000, 500}));
    m.wijzigHuidigeTarget([](DeviceConfig& t) { t.CPUFreq = 72000000; });
    EXPECT_FALSE(m.swoSnelheden()) << "another clock";
    m.wijzigHuidigeTarget([](DeviceConfig& t) { t.CPUFreq = 2000000; });
    // Going back to the stored clock brings the kept speeds back.
    EXPECT_TRUE(m.swoSnelheden());
    m.kiesTarget(0);
    EXPECT_FALSE(m.swoSnelheden()) << "another device";
}

TEST(Model, SerienummerVoorHetVerbinden) {
    Model m;
    laad(m, tweeTargets);
    VerzamelMelder melder;
    // The current record's serial 222 is used as it is, with no message.
    EXPECT_EQ(leesUSBSerialID(m, melder), 222u);
    EXPECT_TRUE(melder.regels.empty());
    m.zetGetypt(&Model::Getypt::serie, "12a");
    // A typed serial that is not a number is not used: 111 takes its place, is written back into
    // the typed field and is reported.
    EXPECT_EQ(leesUSBSerialID(m, melder), 111u);
    EXPECT_EQ(m.getypt().serie, "111");
    EXPECT_TRUE(melder.bevat("Serial ID 111 is used for this target"));
    m.zetSerieLijst({});
    m.zetGetypt(&Model::Getypt::serie, "");
    EXPECT_EQ(leesUSBSerialID(m, melder), 0u);
    // With no known serials and nothing typed, 0 is used and a warning is given.
    EXPECT_TRUE(melder.bevat("No serial IDs present - issueing temporary ID 0."));
}

TEST(Model, RegelsLezenHetModel) {
    Model m;
    // DebugInterface0=0 reads as not SWD, and SWOAutoSnelheid=1 turns on the automatic SWO speed.
    laad(m, "[Configuratie]\nSWOAutoSnelheid=1\n[Configuratie/Targets]\nNumberOfTargets=1\n"
            "DebugTarget0=A\nDebugInterface0=0\n");
    regels::Toestand t = regels::toestand(m);
    EXPECT_FALSE(t.verbonden);
    EXPECT_FALSE(t.swd);
    EXPECT_TRUE(t.automatisch);
    EXPECT_TRUE(t.targetBekend);
    m.zetVerbonden(4000, {});
    m.zetLopend(&Model::Lopend::swoViewer, true);
    m.zetDDDpad("/usr/bin/ddd", true);
    // A typed target name that is not in the list makes the target unknown.
    m.zetGetypt(&Model::Getypt::target, "B");
    t = regels::toestand(m);
    EXPECT_TRUE(t.verbonden);
    EXPECT_TRUE(t.swoViewer);
    EXPECT_TRUE(t.dddBekend);
    EXPECT_FALSE(t.targetBekend);
    // While the SWO viewer runs, writing the flash is not allowed.
    EXPECT_FALSE(regels::mag(Actie::SchrijfFlash, t)) << "the viewer owns the probe";
}

// Why an action cannot be done now, as what the user can do about it: the one
// change that is enough, else the things that run, stopped together; a job
// that runs is waited for.
TEST(Model, WaaromNietZegtWatTeDoen) {
    // Each state is a copy of the one before with one thing changed: connected with every tool
    // known, then not connected, then with a GDB server, then connected with the viewer running.
    regels::Toestand verbonden;
    verbonden.verbonden = true;
    verbonden.seggerBekend = verbonden.swd = verbonden.armBekend = verbonden.dddBekend = true;
    regels::Toestand los = verbonden;
    los.verbonden = false;
    regels::Toestand metServer = los;
    metServer.gdbServer = true;
    regels::Toestand alles = verbonden;
    alles.swoViewer = true;
    // The table holds references to the states above, so they must outlive the loop.
    const struct {
        Actie actie;
        const regels::Toestand& t;
        const char* reden;
    } gevallen[] = {
        {Actie::Stop, verbonden, "Disconnect first."},
        {Actie::SchrijfFlash, los, "Connect to the probe first."},
        {Actie::SwoViewer, metServer, "Stop the GDB server first."},
        {Actie::Ddd, los, "Start the GDB server first."},
        {Actie::Stop, alles, "Stop the SWO viewer, disconnect first."},
        {Actie::Stop, los, ""},
    };
    // With no job running, the reason names what to stop or start; an empty reason means the
    // action is allowed.
    for (const auto& g : gevallen)
        EXPECT_EQ(regels::waaromNiet(g.actie, g.t, false, Actie::Geen).ToStdString(), g.reden)
            << static_cast<int>(g.actie);
    // While a job runs, the answer is to wait for it, using the description given, whatever the
    // state.
    EXPECT_EQ(regels::waaromNiet(Actie::Halt, verbonden, true, Actie::SchrijfFlash,
                                 "writing blink.elf"),
              "Wait for writing blink.elf to finish.");
}
