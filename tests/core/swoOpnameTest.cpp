// SWO captured by the probe, against the simulated board: the firmware's
// ticks decoded in order while the core runs, a line with bit errors and
// overflows decoded as far as it can be, and the capture ended before the
// session when the program closes.
#include <gtest/gtest.h>

#include "jobs/taken.h"
#include "jobs/wachtrij.h"
#include "simulatorProef.h"
#include "trace/itm.h"

namespace {
// The fixture connects to the simulated board through one TaakBeheer. It gathers every byte the
// SWO stream hands over into bytes, and sets afgelopen when the stream reports its end.
struct Opname : SimulatorProef {
    VerzamelMelder melder;
    WachtrijBezorger bezorger;
    std::unique_ptr<TaakBeheer> taken = std::make_unique<TaakBeheer>(melder, bezorger);
    std::vector<uint8_t> bytes;
    bool afgelopen = false;

    // Runs the bezorger's queue in 10 ms steps until klaar holds or ms/10 steps have passed, so
    // the default 5000 gives at most 500 steps. A timeout is not reported here; callers check
    // their condition afterwards.
    void voerUitTot(const std::function<bool()>& klaar, int ms = 5000) {
        for (int i = 0; i < ms / 10 && !klaar(); ++i)
            bezorger.voerUit(10);
    }
    // The ASSERT inside this void helper only leaves doe on failure, so the test goes on running
    // after a refused job.
    void doe(Taak t) {
        ASSERT_TRUE(taken->start(std::move(t)));
        voerUitTot([&] { return !taken->bezig(); });
    }
    // With swd false the target is connected over JTAG, which the refusal test relies on.
    void verbind(bool swd = true) {
        bool verbonden = false;
        doe(taken::verbind(
            taken::verbindOpties(DeviceConfig("STM32F103ZE", 72000000, swd, false, 0x08000000, 64,
                                              "", 123456789, ""),
                                 false, 0),
            [&](const Uitkomst<Verbinding::Verbonden>& u) { verbonden = u.gedaan(); }));
        ASSERT_TRUE(verbonden) << melder.alles();
    }
    // Starts the capture and returns its stream number, which the tests treat as failed when it is
    // 0. In the first test khz 0 ran at 7200000 Hz from the 72000000 Hz clock, and masker 0x7
    // shows up as stimulus ports 0x00000007.
    unsigned start(uint32_t khz = 0, uint32_t masker = 0x7) {
        return taken->startStroom(taken::swoOpname(
            {72000000, khz, true, masker},
            [this](std::vector<uint8_t> b) { bytes.insert(bytes.end(), b.begin(), b.end()); },
            [this] { afgelopen = true; }));
    }
    // Hands all collected bytes to the decoder in one call; r keeps its counters afterwards for
    // the checks.
    std::vector<std::string> regels(itm::Regels& r) {
        std::vector<std::string> uit;
        r.voegToe(bytes.data(), bytes.size(), [&](const std::string& l) { uit.push_back(l); });
        return uit;
    }
};
} // namespace

TEST_F(Opname, TikkenVanDeLopendeKern) {
    configuratie("[swo]\ntick_ms = 5\n");
    verbind();
    doe(taken::go());
    const unsigned nr = start();
    ASSERT_NE(nr, 0u);
    voerUitTot([&] { return bytes.size() > 2000; });
    // A halted core sends nothing.
    doe(taken::halt());
    // This pause lets bytes already on their way arrive before bijHalt is taken; the next 200 ms
    // must then add none.
    voerUitTot([] { return false; }, 100);
    const size_t bijHalt = bytes.size();
    voerUitTot([] { return false; }, 200);
    EXPECT_EQ(bytes.size(), bijHalt);
    taken->stopStroom(nr);
    voerUitTot([&] { return afgelopen; });
    ASSERT_TRUE(afgelopen);
    EXPECT_TRUE(melder.bevat("SWO capture through the probe at 7200000 Hz (CPU clock 72000000 "
                             "Hz, stimulus ports 0x00000007)."))
        << melder.alles();

    itm::Regels r;
    const std::vector<std::string> uit = regels(r);
    EXPECT_EQ(r.tellers().fouten, 0u);
    EXPECT_EQ(r.tellers().syncs, 1u);
    std::vector<std::string> tikken;
    // Only port 0 lines are kept. The text from " tick " on is taken without its leading space, so
    // "[0] ... tick 3" becomes "tick 3".
    for (const std::string& l : uit)
        if (l.rfind("[0] ", 0) == 0) // the first comes before any timestamp
            tikken.push_back(l.substr(l.find(" tick ") + 1));
    ASSERT_GE(tikken.size(), 20u) << uit.size();
    // The ticks must run 1, 2, 3 … with no gap, which proves none was lost or reordered.
    for (size_t i = 0; i < tikken.size(); ++i)
        EXPECT_EQ(tikken[i], "tick " + std::to_string(i + 1));
    // EnableTarget receives the CPU clock, the chosen SWO speed and the port mask, in that order.
    EXPECT_TRUE(calls().Contains("JLINKARM_SWO_EnableTarget(72000000, 7200000, 0, 0x00000007) = 0"))
        << calls();
    EXPECT_TRUE(calls().Contains("JLINKARM_SWO_DisableTarget(0x00000007) = 0"));
}

// Bit errors and overflows on the line: counted, and the ticks in between
// still come through.
TEST_F(Opname, EenSlechteLijn) {
    configuratie("[swo]\ntick_ms = 2\ncorrupt_every = 500\noverflow_every = 7\n");
    verbind();
    doe(taken::go());
    const unsigned nr = start();
    voerUitTot([&] { return bytes.size() > 20000; });
    taken->stopStroom(nr);
    voerUitTot([&] { return afgelopen; });
    itm::Regels r;
    const std::vector<std::string> uit = regels(r);
    // A flipped bit may show up either as a decoder error or as stray output on port 3, so the sum
    // accepts either.
    EXPECT_GT(r.tellers().overflows, 10u);
    EXPECT_GT(r.tellers().fouten + r.tellers().perPoort[3], 0u) << "the flipped bits show";
    size_t tikken = 0;
    for (const std::string& l : uit)
        tikken += l.find(" tick ") != std::string::npos;
    EXPECT_GT(tikken, 200u);
}

TEST_F(Opname, WeigeringenMetEenRegel) {
    verbind(false); // JTAG: no SWO
    unsigned nr = start();
    voerUitTot([&] { return afgelopen; });
    EXPECT_TRUE(afgelopen);
    EXPECT_FALSE(taken->stroomLoopt(nr));
    EXPECT_TRUE(melder.bevat("it needs a target connected over SWD")) << melder.alles();

    // Reset so that the second refusal proves its own end callback ran.
    afgelopen = false;
    // The two speeds named in the message are 72000000/14 and 72000000/15.
    nr = start(5000); // 72 MHz divides into no 5 MHz
    voerUitTot([&] { return afgelopen; });
    EXPECT_TRUE(melder.bevat("5000 kHz is not an SWO speed the probe can make from a CPU clock "
                             "of 72000000 Hz; the nearest are 5142857 Hz or 4800000 Hz."))
        << melder.alles();
}

// Speeds are Hz, and only one the probe makes exactly from the CPU clock is
// taken: the command line refuses the others before capturing.
TEST_F(Opname, SnelhedenInHertz) {
    verbind();
    // For each case, gevraagd 0 asks for the default speed. gekozen is checked only on success,
    // and regel only on refusal.
    const struct {
        uint32_t cpu, gevraagd;
        Afloop afloop;
        uint32_t gekozen;
        const char* regel;
    } gevallen[] = {
        {72000000, 0, Afloop::Gedaan, 7200000, ""},
        {72000000, 6000000, Afloop::Gedaan, 6000000, ""},
        {72000000, 5142857, Afloop::Gedaan, 5142857, ""},
        // Below the slowest speed the library lists, that one is the nearest.
        {72000000, 999, Afloop::Geweigerd, 0,
         "999 Hz is not an SWO speed the probe can make from a CPU clock of 72000000 Hz; the "
         "nearest are 138195 Hz."},
        {72000000, 5142858, Afloop::Geweigerd, 0, "the nearest are 5538461 Hz or 5142857 Hz."},
        {999999, 0, Afloop::Geweigerd, 0, "(at least 1 MHz), not 999999 Hz"},
        {1000000, 0, Afloop::Gedaan, 1000000, ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.gevraagd);
        // The messages are cleared so that Contains sees only this case's lines.
        melder.regels.clear();
        // u starts as cancelled, so a callback that never runs leaves an outcome that fails the
        // afloop check.
        auto u = Uitkomst<uint32_t>::geannuleerd();
        doe(taken::kiesSwoSnelheid(g.cpu, g.gevraagd, [&](const Uitkomst<uint32_t>& r) { u = r; }));
        EXPECT_EQ(u.afloop(), g.afloop);
        if (u)
            EXPECT_EQ(*u, g.gekozen);
        else
            EXPECT_TRUE(melder.alles().Contains(g.regel)) << melder.alles();
    }
}

TEST_F(Opname, SluitenBeeindigtDeOpnameVoorDeSessie) {
    verbind();
    ASSERT_NE(start(), 0u);
    // Waiting for EnableTarget makes sure the capture is really active before the close.
    voerUitTot([&] { return calls().Contains("SWO_EnableTarget"); });
    taken->sluit();
    bezorger.voerUit();
    const wxString log = calls();
    ASSERT_TRUE(log.Contains("JLINKARM_SWO_DisableTarget")) << log;
    // If Close never appears, Find returns -1 and this check fails.
    EXPECT_LT(log.Find("JLINKARM_SWO_DisableTarget"), log.Find("JLINKARM_Close()"));
}
