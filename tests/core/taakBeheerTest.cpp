// The job controller with jobs of the test's own: what it refuses and says,
// a job that throws, cancelling, follow-ups of an owner that is gone, and
// closing while a job runs.
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

#include "jobs/taken.h"
#include "jobs/wachtrij.h"
#include "simulatorProef.h"

namespace {
struct Beheer : SimulatorProef {
    VerzamelMelder melder;
    WachtrijBezorger bezorger;
    std::unique_ptr<TaakBeheer> taken = std::make_unique<TaakBeheer>(melder, bezorger);

    // Runs what the worker delivers until no job runs (or the time is up).
    bool wachtOpEinde(int ms = 5000) {
        for (int i = 0; i < ms / 10 && taken->bezig(); ++i)
            bezorger.voerUit(10);
        return !taken->bezig();
    }
};

// A job that runs until it is released or cancelled; the follow-up counts.
Taak wachtendeTaak(const wxString& naam, std::atomic<bool>& los, int& vervolgd) {
    Taak t;
    t.naam = naam;
    t.werk = [&los, &vervolgd](ProbeSessie&, Voortgang& v) {
        while (!los && !v.geannuleerd())
            wxMilliSleep(2);
        return Taak::Daarna([&vervolgd] { ++vervolgd; });
    };
    return t;
}
} // namespace

TEST_F(Beheer, EenTweedeTaakWordtGeweigerdMetEenRegel) {
    std::atomic<bool> los{false};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Writing blink.elf", los, vervolgd)));
    EXPECT_TRUE(taken->bezig());
    EXPECT_FALSE(taken->start(wachtendeTaak("Erasing the flash", los, vervolgd)));
    EXPECT_FALSE(taken->magStarten("Reading memory"));
    const std::vector<wxString> verwacht = {
        "waarschuwing: Writing blink.elf is still running: Erasing the flash was not started. "
        "Wait for it to end or cancel it.",
        "waarschuwing: Writing blink.elf is still running: Reading memory was not started. Wait "
        "for it to end or cancel it."};
    EXPECT_EQ(melder.regels, verwacht);
    los = true;
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 1); // only the job that ran
    EXPECT_TRUE(taken->start(wachtendeTaak("Erasing the flash", los, vervolgd)));
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 2);
}

TEST_F(Beheer, EenTaakDieGooitEindigtAlsEenMisluktTaak) {
    for (const bool standaard : {true, false}) {
        Taak t;
        t.naam = "Gooien";
        t.werk = [standaard](ProbeSessie&, Voortgang&) -> Taak::Daarna {
            if (standaard)
                throw std::runtime_error("kapot");
            throw 42;
        };
        melder.regels.clear();
        ASSERT_TRUE(taken->start(t));
        ASSERT_TRUE(wachtOpEinde()) << "the busy state clears";
        EXPECT_EQ(melder.regels,
                  std::vector<wxString>{standaard
                                            ? "fout: Gooien stopped on an internal error (kapot)."
                                            : "fout: Gooien stopped on an internal error."});
    }
    // The worker lives on.
    std::atomic<bool> los{true};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Daarna", los, vervolgd)));
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 1);
}

TEST_F(Beheer, AnnulerenEnEenEigenaarDieErNietMeerIs) {
    std::atomic<bool> los{false};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Reading memory", los, vervolgd)));
    taken->annuleer();
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 1); // a cancelled job still ends in its follow-up

    auto eigenaar = std::make_unique<wxEvtHandler>();
    ASSERT_TRUE(
        taken->start(wachtendeTaak("Listing the J-Link devices", los, vervolgd), eigenaar.get()));
    eigenaar.reset();
    los = true;
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 1) << "no follow-up for an owner that is gone";
}

TEST_F(Beheer, SluitenAnnuleertWachtEnSluitDeSessie) {
    bool verbonden = false;
    ASSERT_TRUE(taken->start(
        taken::verbind(taken::verbindOpties(DeviceConfig("STM32F103ZE", 72000000, true, false,
                                                         0x08000000, 64, "", 123456789, ""),
                                            false, 0),
                       [&](const Uitkomst<Verbinding::Verbonden>& u) { verbonden = u.gedaan(); })));
    ASSERT_TRUE(wachtOpEinde());
    ASSERT_TRUE(verbonden) << melder.alles();

    std::atomic<bool> los{false};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Reading memory", los, vervolgd)));
    taken->sluit(); // returns once the worker is joined: the job saw the cancel
    bezorger.voerUit();
    EXPECT_EQ(vervolgd, 0) << "no follow-up while closing";
    EXPECT_TRUE(calls().EndsWith("JLINKARM_Close()\n")) << calls();
    EXPECT_FALSE(taken->start(wachtendeTaak("Erasing the flash", los, vervolgd)));
    EXPECT_TRUE(melder.bevat("The window is closing: Erasing the flash was not started."));
    taken.reset(); // a second close does nothing
}

// A stream runs beside the jobs: a job given meanwhile runs between its
// polls, what it gave arrives in order before its end is told, and an owner
// that is gone hears nothing.
TEST_F(Beheer, EenStroomLooptNaastDeTaken) {
    auto stroom = [](std::atomic<int>& peilingen, std::vector<int>& gekregen, int& einden,
                     int& afgelopen) {
        Stroom s;
        s.naam = "Counting";
        s.peil = [&peilingen, &gekregen](ProbeSessie&, const Stroom::Geef& geef) {
            const int n = ++peilingen;
            geef([&gekregen, n] { gekregen.push_back(n); });
            return true;
        };
        s.einde = [&einden](ProbeSessie&) { ++einden; };
        s.afgelopen = [&afgelopen, &gekregen] { afgelopen = static_cast<int>(gekregen.size()); };
        return s;
    };
    std::atomic<int> peilingen{0};
    std::vector<int> gekregen;
    int einden = 0, afgelopen = -1;
    const unsigned nr = taken->startStroom(stroom(peilingen, gekregen, einden, afgelopen));
    ASSERT_NE(nr, 0u);
    EXPECT_FALSE(taken->bezig()) << "a stream is no job";
    std::atomic<bool> los{true};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Halting the core", los, vervolgd)));
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(vervolgd, 1);
    for (int i = 0; i < 200 && peilingen < 5; ++i)
        bezorger.voerUit(10);
    taken->stopStroom(nr);
    for (int i = 0; i < 200 && taken->stroomLoopt(nr); ++i)
        bezorger.voerUit(10);
    EXPECT_FALSE(taken->stroomLoopt(nr));
    EXPECT_EQ(einden, 1);
    ASSERT_GE(gekregen.size(), 5u);
    EXPECT_EQ(afgelopen, static_cast<int>(gekregen.size())) << "every piece before the end";
    for (size_t i = 0; i < gekregen.size(); ++i)
        EXPECT_EQ(gekregen[i], static_cast<int>(i) + 1);

    auto eigenaar = std::make_unique<wxEvtHandler>();
    std::atomic<int> peilingen2{0};
    std::vector<int> gekregen2;
    int einden2 = 0, afgelopen2 = -1;
    const unsigned nr2 =
        taken->startStroom(stroom(peilingen2, gekregen2, einden2, afgelopen2), eigenaar.get());
    for (int i = 0; i < 200 && peilingen2 < 3; ++i)
        bezorger.voerUit(10);
    eigenaar.reset();
    const size_t voor = gekregen2.size();
    taken->stopStroom(nr2);
    for (int i = 0; i < 200 && taken->stroomLoopt(nr2); ++i)
        bezorger.voerUit(10);
    EXPECT_EQ(gekregen2.size(), voor) << "nothing for an owner that is gone";
    EXPECT_EQ(afgelopen2, -1);
    EXPECT_EQ(einden2, 1) << "the probe side still ends";

    // A job that changes the flash ends the streams that yield to it (told
    // so before their end), and leaves the others running.
    std::atomic<int> p3{0}, p4{0};
    std::vector<int> g3, g4;
    int e3 = 0, e4 = 0, a3 = -1, a4 = -1;
    std::vector<std::string> volgorde;
    Stroom wijkend = stroom(p3, g3, e3, a3);
    wijkend.wijktVoorFlash = true;
    wijkend.geweken = [&volgorde] { volgorde.push_back("yielded"); };
    wijkend.afgelopen = [&volgorde] { volgorde.push_back("ended"); };
    const unsigned nr3 = taken->startStroom(std::move(wijkend));
    const unsigned nr4 = taken->startStroom(stroom(p4, g4, e4, a4));
    Taak schrijven = wachtendeTaak("Writing blink.elf", los, vervolgd);
    schrijven.veranderdFlash = true;
    ASSERT_TRUE(taken->start(std::move(schrijven)));
    ASSERT_TRUE(wachtOpEinde());
    for (int i = 0; i < 200 && taken->stroomLoopt(nr3); ++i)
        bezorger.voerUit(10);
    EXPECT_EQ(volgorde, (std::vector<std::string>{"yielded", "ended"}));
    EXPECT_TRUE(taken->stroomLoopt(nr4));
    taken->stopStroom(nr4);
}

// Every listener hears the jobs start and end, one that was forgotten does
// not, and one may forget itself while it is told.
TEST_F(Beheer, LuisteraarsKomenEnGaan) {
    int a = 0, b = 0;
    const int na = taken->luister({[&a] { ++a; }, {}});
    int nb = 0;
    nb = taken->luister({[&] {
                             ++b;
                             taken->vergeet(nb);
                         },
                         {}});
    std::atomic<bool> los{true};
    int vervolgd = 0;
    ASSERT_TRUE(taken->start(wachtendeTaak("Halting the core", los, vervolgd)));
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(a, 2) << "start and end";
    EXPECT_EQ(b, 1) << "forgot itself at the start";
    taken->vergeet(na);
    ASSERT_TRUE(taken->start(wachtendeTaak("Halting the core", los, vervolgd)));
    ASSERT_TRUE(wachtOpEinde());
    EXPECT_EQ(a, 2);
}

// A library call that never returns (the simulator's hang) cannot hold the
// close: it gives up after its limit with a line, and nothing the worker
// does afterwards reaches the owner.
TEST_F(Beheer, EenProbeDieNietAntwoordtHoudtHetSluitenNietOp) {
    // A probe of its own: the abandoned session keeps it locked.
    configuratie("[probe]\nserial = 42\n[target]\nhang = JLINKARM_ReadMem\n");
    bool verbonden = false;
    ASSERT_TRUE(taken->start(
        taken::verbind(taken::verbindOpties(DeviceConfig("STM32F103ZE", 72000000, true, false,
                                                         0x08000000, 64, "", 42, ""),
                                            false, 0),
                       [&](const Uitkomst<Verbinding::Verbonden>& u) { verbonden = u.gedaan(); })));
    ASSERT_TRUE(wachtOpEinde());
    ASSERT_TRUE(verbonden) << melder.alles();
    bool vervolgd = false;
    ASSERT_TRUE(taken->start(taken::lees(0x08000000, 1024, [&](const auto&) { vervolgd = true; })));
    for (int i = 0; i < 500 && !calls().Contains("JLINKARM_ReadMem() hangs"); ++i)
        bezorger.voerUit(10);
    ASSERT_TRUE(calls().Contains("JLINKARM_ReadMem() hangs"));
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(taken->sluit(std::chrono::milliseconds(300)));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(3));
    EXPECT_EQ(melder.laatste(), "fout: The probe did not answer: Reading memory was left waiting "
                                "for it, and the probe session was not closed.");
    bezorger.voerUit(50);
    EXPECT_FALSE(vervolgd);
    EXPECT_FALSE(taken->start(taken::halt()));
    taken.reset(); // gone while the worker still waits in the library
}

// Closing while RTT and the watch run on the simulated probe: each stream
// ends on the probe's side first (RTT stopped in the library), its end is
// told, and only then is the session closed.
TEST_F(Beheer, SluitenTerwijlRttEnWatchLopen) {
    configuratie("[rtt]\nfound_after_ms = 0\n");
    bool verbonden = false;
    ASSERT_TRUE(taken->start(
        taken::verbind(taken::verbindOpties(DeviceConfig("STM32F103ZE", 72000000, true, false,
                                                         0x08000000, 64, "", 123456789, ""),
                                            false, 0),
                       [&](const Uitkomst<Verbinding::Verbonden>& u) { verbonden = u.gedaan(); })));
    ASSERT_TRUE(wachtOpEinde());
    ASSERT_TRUE(verbonden) << melder.alles();
    bool rttGevonden = false, rttAf = false, watchAf = false;
    size_t monsters = 0;
    taken::RttMeldingen r;
    r.gevonden = [&](const auto&, const auto&) { rttGevonden = true; };
    r.afgelopen = [&] { rttAf = true; };
    ASSERT_NE(taken->startStroom(taken::rtt({}, nullptr, r)), 0u);
    taken::WatchOpties wo;
    wo.plekken = {{0x20000000, 4}};
    wo.hz = 1000;
    taken::WatchMeldingen w;
    w.monsters = [&](watch::Monsters m) { monsters += m.aantal(); };
    w.afgelopen = [&] { watchAf = true; };
    ASSERT_NE(taken->startStroom(taken::watch(wo, w)), 0u);
    for (int i = 0; i < 500 && !(rttGevonden && monsters > 10); ++i)
        bezorger.voerUit(10);
    ASSERT_TRUE(rttGevonden && monsters > 10) << melder.alles();
    EXPECT_TRUE(taken->sluit());
    bezorger.voerUit();
    const wxString log = calls();
    const auto stop = log.rfind("JLINK_RTTERMINAL_Control(STOP");
    ASSERT_NE(stop, wxString::npos) << log.Right(400);
    EXPECT_GT(log.rfind("JLINKARM_Close()"), stop) << "the session closes after the streams";
    EXPECT_TRUE(log.EndsWith("JLINKARM_Close()\n"));
    EXPECT_FALSE(rttAf || watchAf) << "nothing is told while closing";
}
