// RTT through the session, against the simulated board: the block found
// after the library's search, both up buffers' text, a typed line longer
// than the target's down buffer delivered whole, and a block that is not
// there reported with where it was sought. And the virtual terminals of an
// up buffer, however the reads cut the stream.
#include <gtest/gtest.h>
#include <optional>

#include "jobs/taken.h"
#include "jobs/wachtrij.h"
#include "simulatorProef.h"
#include "trace/rttTerminals.h"

namespace {
struct RttProef : VerbondenProef {
    std::map<uint32_t, std::string> tekst;
    std::vector<Rtt::Buffer> op;
    bool afgelopen = false, nietGevonden = false;
    std::vector<std::string> volgorde;
    std::optional<Rtt::Status> laatsteStatus;
    std::shared_ptr<taken::RttInvoer> invoer = std::make_shared<taken::RttInvoer>();
    unsigned start(const taken::RttOpties& o) {
        taken::RttMeldingen m;
        m.gevonden = [this](const auto& o, const auto&) { op = o; };
        m.bytes = [this](uint32_t k, std::vector<uint8_t> b) {
            tekst[k].append(b.begin(), b.end());
        };
        m.nietGevonden = [this] { nietGevonden = true; };
        m.afgelopen = [this] {
            afgelopen = true;
            volgorde.push_back("ended");
        };
        m.geweken = [this] { volgorde.push_back("yielded"); };
        m.status = [this](const Rtt::Status& s) { laatsteStatus = s; };
        return taken->startStroom(taken::rtt(o, invoer, m));
    }
};
} // namespace

TEST_F(RttProef, TekstEnInvoerDoorDeSessie) {
    configuratie("[rtt]\nlines_per_s = 100\nfound_after_ms = 50\n");
    verbind();
    const unsigned nr = start({});
    ASSERT_NE(nr, 0u);
    voerUitTot([&] { return tekst[1].find("log 2:") != std::string::npos; });
    ASSERT_EQ(op.size(), 2u);
    EXPECT_EQ(op[0].naam, "Terminal");
    EXPECT_EQ(op[1].naam, "Log");
    EXPECT_EQ(tekst[0].rfind("tick 1\ntick 2\n", 0), 0u) << tekst[0];
    // 40 bytes through a 16-byte down buffer: taken as the firmware reads.
    invoer->stuur(0, "a line longer than the down buffer\r\n");
    voerUitTot([&] { return tekst[0].find("echo: a line longer") != std::string::npos; });
    EXPECT_NE(tekst[0].find("echo: a line longer than the down buffer\n"), std::string::npos);
    EXPECT_EQ(invoer->wachtend(), 0u);
    // And the lines after it: one that fits at once, then one that does not.
    invoer->stuur(0, "short\n");
    invoer->stuur(0, "and a third line, longer again\n");
    voerUitTot([&] { return tekst[0].find("echo: and a third") != std::string::npos; });
    const size_t tweede = tekst[0].find("echo: short\n");
    EXPECT_NE(tweede, std::string::npos) << tekst[0];
    EXPECT_GT(tekst[0].find("echo: and a third line, longer again\n"), tweede) << tekst[0];
    taken->stopStroom(nr);
    voerUitTot([&] { return afgelopen; });
    EXPECT_TRUE(afgelopen);
    EXPECT_TRUE(melder.alles().Contains("RTT started: searching for the control block in the "
                                        "target's RAM."));
    EXPECT_TRUE(calls().Contains("JLINK_RTTERMINAL_Control(STOP) = 0"));
}

// Probe work that leaves the flash alone only pauses RTT; an erase (new
// firmware may keep its block elsewhere) stops it first, and says so.
TEST_F(RttProef, WijktVoorDeFlashNietVoorEenLezing) {
    configuratie("[rtt]\nlines_per_s = 100\nfound_after_ms = 0\n");
    verbind();
    const unsigned nr = start({});
    voerUitTot([&] { return !tekst[0].empty(); });
    bool gelezen = false;
    ASSERT_TRUE(taken->start(taken::lees(0x08000000, 1024, [&](const auto&) { gelezen = true; })));
    voerUitTot([&] { return gelezen; });
    ASSERT_TRUE(gelezen);
    const size_t voor = tekst[0].size();
    voerUitTot([&] { return tekst[0].size() > voor; });
    EXPECT_TRUE(taken->stroomLoopt(nr)) << "a read only pauses RTT";
    EXPECT_TRUE(volgorde.empty());
    ASSERT_TRUE(taken->start(taken::wis([&](const auto&) { volgorde.push_back("erased"); })));
    voerUitTot([&] { return volgorde.size() == 3; });
    EXPECT_EQ(volgorde, (std::vector<std::string>{"yielded", "ended", "erased"}));
    EXPECT_FALSE(taken->stroomLoopt(nr));
    EXPECT_TRUE(calls().Contains("JLINK_RTTERMINAL_Control(STOP) = 0"));
}

// The library counts its overflows since it was loaded: a second RTT session
// starts from none, and counts its own.
TEST_F(RttProef, OverlopenTellenVanafDeStart) {
    configuratie("[rtt]\nup_buffers = 1\nbytes_per_s = 2000000\nfound_after_ms = 0\n");
    verbind();
    taken::RttOpties traag;
    traag.achterstand.vanEigenaar = [] { return size_t{1} << 30; }; // an owner that takes nothing
    unsigned nr = start(traag);
    voerUitTot([&] { return laatsteStatus && laatsteStatus->overlopen > 0; });
    ASSERT_TRUE(laatsteStatus && laatsteStatus->overlopen > 0) << "the host buffer never overflowed";
    taken->stopStroom(nr);
    voerUitTot([&] { return afgelopen; });
    afgelopen = false;
    laatsteStatus.reset();
    nr = start({});
    voerUitTot([&] { return laatsteStatus && laatsteStatus->gelezen > 0; });
    ASSERT_TRUE(laatsteStatus);
    EXPECT_EQ(laatsteStatus->overlopen, 0) << "the first session's losses counted as new";
    taken->stopStroom(nr);
    voerUitTot([&] { return afgelopen; });
}

TEST_F(RttProef, BlokDatErNietIs) {
    configuratie("[rtt]\nfound_after_ms = 0\n");
    verbind();
    taken::RttOpties o;
    o.blok.soort = Rtt::Blok::Soort::Bereik;
    o.blok.adres = 0x20001000; // above the block at 0x20000400
    o.blok.grootte = 0x1000;
    o.zoekTijd = std::chrono::milliseconds(200);
    start(o);
    voerUitTot([&] { return afgelopen; });
    EXPECT_TRUE(nietGevonden);
    EXPECT_TRUE(melder.alles().Contains("The RTT control block was not found in 0x20001000 to "
                                        "0x20001FFF within 0 s"))
        << melder.alles();
    EXPECT_TRUE(calls().Contains("JLINKARM_ExecCommand(\"SetRTTSearchRanges 0x20001000 0x1000\""));
}

TEST(RttTerminals, WisselsOokOverTweeStukken) {
    const std::string stroom = "boot\n\xFF"
                               "1alarm\n\xFF"
                               "0ok \xFFZ\n";
    for (size_t knip = 0; knip <= stroom.size(); ++knip) {
        RttTerminals t;
        std::vector<RttTerminals::Regel> r;
        const auto* b = reinterpret_cast<const uint8_t*>(stroom.data());
        t.voegToe(b, knip, r);
        t.voegToe(b + knip, stroom.size() - knip, r);
        ASSERT_EQ(r.size(), 3u) << knip;
        EXPECT_EQ(r[0].terminal, 0);
        EXPECT_EQ(r[0].tekst, "boot");
        EXPECT_EQ(r[1].terminal, 1);
        EXPECT_EQ(r[1].tekst, "alarm");
        EXPECT_EQ(r[2].terminal, 0);
        // 0xFF before no digit is no switch: a bad byte in the text.
        EXPECT_EQ(r[2].tekst, wxString::FromUTF8("ok \xEF\xBF\xBDZ")) << knip;
    }
}
