// The watch: variables by name from an image built here (checked against
// the toolchain's own nm), the image without debug information or without
// symbols, values shown and typed in, reads merged, and sampling through the
// simulated board, whose firmware changes its variables only while it runs.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <tuple>
#include <gtest/gtest.h>
#include <map>
#include <thread>

#include "jobs/taken.h"
#include "jobs/wachtrij.h"
#include "simulatorProef.h"
#include "watch/bemonsteraar.h"
#include "watch/geheugenBeeld.h"
#include "watch/opname.h"
#include "watch/symbolen.h"
#include "watch/symboolLezer.h"

using watch::Symbolen;
using watch::Type;

namespace {
// name → (address, size) as arm-none-eabi-nm -S sees the image.
std::map<std::string, std::pair<uint32_t, uint32_t>> nm(const std::string& pad) {
    std::map<std::string, std::pair<uint32_t, uint32_t>> uit;
    FILE* p = popen(("arm-none-eabi-nm -S " + pad).c_str(), "r");
    char regel[256];
    while (p && std::fgets(regel, sizeof regel, p)) {
        unsigned adres = 0, grootte = 0;
        char soort = 0, naam[128];
        if (std::sscanf(regel, "%x %x %c %127s", &adres, &grootte, &soort, naam) == 4)
            uit[naam] = {adres, grootte};
    }
    if (p)
        pclose(p);
    return uit;
}
} // namespace

TEST(Watch, VariabelenUitDeDebugInformatie) {
    const std::string pad = FIXTURES "/watch.elf";
    const auto tabel = nm(pad);
    ASSERT_FALSE(tabel.empty()) << "arm-none-eabi-nm gave nothing";
    const auto gelezen = Symbolen::lees(pad);
    const Symbolen& s = *gelezen;
    ASSERT_EQ(s.bron(), Symbolen::Bron::Dwarf) << s.melding();
    using S = Type::Soort;
    const struct {
        const char* naam;
        const char* symbool; // whose address nm gives
        uint32_t offset;
        S soort;
        uint32_t grootte;
        const char* type;
    } gevallen[] = {
        {"u8v", "u8v", 0, S::Unsigned, 1, "uint8_t"},
        {"i16v", "i16v", 0, S::Signed, 2, "int16_t"},
        {"u32v", "u32v", 0, S::Unsigned, 4, "uint32_t"},
        {"i64v", "i64v", 0, S::Signed, 8, "int64_t"},
        {"f32v", "f32v", 0, S::Float, 4, "float"},
        {"f64v", "f64v", 0, S::Float, 8, "double"},
        {"flag", "flag", 0, S::Bool, 1, "_Bool"},
        {"mode", "mode", 0, S::Enum, 1, "enum mode"}, // short enums on arm-none-eabi
        {"buf[3]", "buf", 6, S::Unsigned, 2, "uint16_t"},
        {"motor.speed", "motor", 0, S::Signed, 4, "int32_t"},
        {"motor.current", "motor", 4, S::Float, 4, "float"},
        {"motor.flags[2]", "motor", 10, S::Unsigned, 1, "uint8_t"},
        {"motor.hi", "motor", 14, S::Unsigned, 2, "uint16_t"}, // through the anonymous member
        {"ptr", "ptr", 0, S::Pointer, 4, "uint32_t *"},
        {"matrix[1][2]", "matrix", 20, S::Signed, 4, "int"},
        {"hidden", "hidden", 0, S::Unsigned, 4, "uint32_t"},
        {"calls::count", "count.0", 0, S::Unsigned, 4, "uint32_t"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        wxString fout;
        const auto v = s.zoek(g.naam, &fout);
        ASSERT_TRUE(v) << fout;
        ASSERT_TRUE(tabel.count(g.symbool));
        EXPECT_EQ(v->adres, tabel.at(g.symbool).first + g.offset);
        EXPECT_EQ(v->type.soort, g.soort);
        EXPECT_EQ(v->type.grootte, g.grootte);
        EXPECT_EQ(v->type.naam, g.type);
        if (std::string(g.naam) == g.symbool) {
            EXPECT_EQ(tabel.at(g.symbool).second, g.grootte);
        }
    }
    // The enum's names, for the table.
    const auto mode = s.zoek("mode");
    ASSERT_TRUE(mode);
    EXPECT_EQ(watch::toon(mode->type, std::vector<uint8_t>{5}.data()), "MODE_SLOW");
    EXPECT_EQ(watch::toon(mode->type, std::vector<uint8_t>{0xFF}.data()), "MODE_BACK");
    // What is not there says why; a near name is offered.
    const struct {
        const char* naam;
        const char* fout;
    } fouten[] = {
        {"motr.speed", "No variable motr in the image."},
        {"motor.torque", "motor has no member torque."},
        {"buf[8]", "buf has 8 elements."},
        {"u32v.x", "u32v has no members."},
        {"buf[x]", "buf[x]: an index is a number in [ ]."},
    };
    for (const auto& f : fouten) {
        wxString fout;
        EXPECT_FALSE(s.zoek(f.naam, &fout));
        EXPECT_EQ(fout, f.fout);
    }
    const auto dichtbij = s.lijkendOp("motr");
    ASSERT_FALSE(dichtbij.empty());
    EXPECT_EQ(dichtbij.front(), "motor");
    const auto namen = s.namen();
    for (const char* n : {"motor.current", "buf[7]", "calls::count", "matrix[1][2]"})
        EXPECT_NE(std::find(namen.begin(), namen.end(), n), namen.end()) << n;
}

TEST(Watch, ZonderDebugInformatieOfSymbolen) {
    const auto gelezen = Symbolen::lees(FIXTURES "/watch-nodebug.elf");
    const Symbolen& kaal = *gelezen;
    EXPECT_EQ(kaal.bron(), Symbolen::Bron::Symbolentabel);
    const auto tabel = nm(FIXTURES "/watch-nodebug.elf");
    // `vectors` is the table's last entry (readelf -s).
    for (const char* naam : {"u8v", "i16v", "u32v", "f64v", "motor", "vectors"}) {
        SCOPED_TRACE(naam);
        const auto v = kaal.zoek(naam);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->adres, tabel.at(naam).first);
        const uint32_t grootte = tabel.at(naam).second;
        EXPECT_EQ(v->type.soort, grootte <= 8 ? Type::Soort::Unsigned : Type::Soort::Bytes);
        EXPECT_EQ(v->type.grootte, grootte);
    }
    for (const wxString pad : {FIXTURES "/watch-stripped.elf", FIXTURES "/blink.hex"}) {
        const auto gelezenGeen = Symbolen::lees(pad);
        const Symbolen& geen = *gelezenGeen;
        EXPECT_EQ(geen.bron(), Symbolen::Bron::Geen);
        EXPECT_TRUE(geen.melding().Contains("watch by address only")) << geen.melding();
        // By address, always.
        const auto v = geen.zoek("0x20000010:i16");
        ASSERT_TRUE(v);
        EXPECT_EQ(v->adres, 0x20000010u);
        EXPECT_EQ(v->type.soort, Type::Soort::Signed);
        EXPECT_EQ(v->type.grootte, 2u);
        wxString fout;
        EXPECT_FALSE(geen.zoek("0x20000010:q7", &fout));
        EXPECT_TRUE(fout.StartsWith("Unknown type q7")) << fout;
        EXPECT_FALSE(geen.zoek("0xFFFFFFFE:u32", &fout));
    }
}

// Read beside the one who asks, once per file as it is: the same file again
// is the same reading; a rebuilt one is read anew; a reader that is gone
// before the reading ends is told nothing.
TEST(Watch, SymbolenGelezenNaastDeVrager) {
    TijdelijkeMap map;
    const wxString beeld = map / "app.elf";
    ASSERT_TRUE(wxCopyFile(FIXTURES "/watch.elf", beeld));
    WachtrijBezorger bezorger;
    std::vector<std::shared_ptr<const watch::Symbolen>> gekregen;
    auto vraag = [&](watch::SymboolLezer& lezer) {
        lezer.lees(beeld, [&](std::shared_ptr<const watch::Symbolen> s) { gekregen.push_back(s); });
    };
    {
        watch::SymboolLezer lezer(bezorger);
        vraag(lezer);
        vraag(lezer); // while the first reads: one reading for both
        for (int i = 0; i < 500 && gekregen.size() < 2; ++i)
            bezorger.voerUit(10);
        ASSERT_EQ(gekregen.size(), 2u);
        EXPECT_EQ(gekregen[0], gekregen[1]);
        EXPECT_TRUE(gekregen[0]->zoek("u32v"));
        EXPECT_EQ(watch::SymboolLezer::bekend(beeld), gekregen[0]);
        vraag(lezer); // known: no new reading
        bezorger.voerUit(100);
        ASSERT_EQ(gekregen.size(), 3u);
        EXPECT_EQ(gekregen[2], gekregen[0]);
    }
    // Rebuilt: another file as far as the reader knows.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(wxCopyFile(FIXTURES "/blink.elf", beeld));
    EXPECT_FALSE(watch::SymboolLezer::bekend(beeld));
    {
        watch::SymboolLezer lezer(bezorger);
        vraag(lezer);
    } // gone before its reading is done
    for (int i = 0; i < 100 && !watch::SymboolLezer::bekend(beeld); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(watch::SymboolLezer::bekend(beeld));
    bezorger.voerUit(50);
    EXPECT_EQ(gekregen.size(), 3u);
    EXPECT_TRUE(watch::SymboolLezer::bekend(beeld)->zoek("counter"));
}

TEST(Watch, WaardenGetoondEnIngetypt) {
    const auto t = [](const char* k) { return *watch::korteType(k); };
    const struct {
        const char* type;
        std::vector<uint8_t> bytes;
        const char* dec;
        const char* hex;
    } gevallen[] = {
        {"u8", {0xFF}, "255", "0xFF"},
        {"i8", {0xFF}, "-1", "0xFF"},
        {"i16", {0x00, 0x80}, "-32768", "0x8000"},
        {"u32", {0x78, 0x56, 0x34, 0x12}, "305419896", "0x12345678"},
        {"i64", {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "-2", "0xFFFFFFFFFFFFFFFE"},
        {"f32", {0x00, 0x00, 0xC0, 0x3F}, "1.5", "0x3FC00000"},
        {"f64", {0, 0, 0, 0, 0, 0, 0x04, 0xC0}, "-2.5", "0xC004000000000000"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.type);
        EXPECT_EQ(watch::toon(t(g.type), g.bytes.data()), g.dec);
        EXPECT_EQ(watch::toon(t(g.type), g.bytes.data(), true), g.hex);
        // What is shown reads back as the same bytes.
        EXPECT_EQ(watch::leesWaarde(t(g.type), g.dec), g.bytes);
        EXPECT_EQ(watch::leesWaarde(t(g.type), g.hex), g.bytes);
    }
    // Values that do not fit are refused, not cut.
    for (const auto& [type, tekst] : std::vector<std::pair<const char*, const char*>>{
             {"u8", "256"}, {"u8", "-1"}, {"i8", "128"}, {"u16", "zes"}, {"f32", ""}})
        EXPECT_FALSE(watch::leesWaarde(t(type), tekst)) << type << " " << tekst;
}

// Bit fields (their bits of a storage unit, signed or not), big-endian
// units, and enums whose underlying type decides their sign.
TEST(Watch, BitveldenGrootEindigEnEnums) {
    watch::Type veld = *watch::korteType("i32");
    veld.bitOffset = 4;
    veld.bitBreedte = 6; // bits 4..9
    const std::vector<uint8_t> eenheid = {0xCF, 0xFE, 0x00, 0x00}; // bits 4..9 = 0b101100
    EXPECT_EQ(watch::toon(veld, eenheid.data()), "-20");
    EXPECT_EQ(watch::toon(veld, eenheid.data(), true), "0x2C");
    EXPECT_EQ(watch::leesWaarde(veld, "-20"), (std::vector<uint8_t>{0xC0, 0x02, 0, 0}));
    EXPECT_EQ(watch::masker(veld), (std::vector<uint8_t>{0xF0, 0x03, 0, 0}));
    EXPECT_FALSE(watch::leesWaarde(veld, "32")) << "a 6-bit signed field ends at 31";
    EXPECT_TRUE(watch::leesWaarde(veld, "31"));
    EXPECT_TRUE(watch::leesWaarde(veld, "-32"));
    EXPECT_FALSE(watch::leesWaarde(veld, "-33"));

    watch::Type groot = *watch::korteType("u32");
    groot.grootEindig = true;
    const std::vector<uint8_t> be = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(watch::toon(groot, be.data()), "305419896");
    EXPECT_EQ(watch::leesWaarde(groot, "0x12345678"), be);

    // An enum of an unsigned 32-bit type with its top bit set, and a signed one.
    watch::Type e;
    e.soort = watch::Type::Soort::Enum;
    e.grootte = 4;
    e.namen = {{0x80000000LL, "BIG_HI"}, {1, "BIG_LO"}};
    const std::vector<uint8_t> hoog = {0, 0, 0, 0x80};
    EXPECT_EQ(watch::toon(e, hoog.data()), "BIG_HI");
    EXPECT_EQ(watch::alsGetal(e, hoog.data()), 2147483648.0);
    e.enumMetTeken = true;
    e.namen = {{-1, "MIN"}};
    const std::vector<uint8_t> min = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(watch::toon(e, min.data()), "MIN");
    EXPECT_EQ(watch::leesWaarde(e, "-1"), min);
}

TEST(Watch, BurenInEenLezing) {
    // Two close together, one far, one inside another; the order as given.
    const watch::Bemonsteraar b(
        {{0x20000008, 4}, {0x20001000, 2}, {0x20000000, 4}, {0x20000009, 1}});
    ASSERT_EQ(b.lezingen().size(), 2u);
    EXPECT_EQ(b.lezingen()[0].adres, 0x20000000u);
    EXPECT_EQ(b.lezingen()[0].grootte, 12u);
    EXPECT_EQ(b.lezingen()[1].adres, 0x20001000u);
    EXPECT_EQ(b.breedte(), 14u);
    EXPECT_EQ(b.offset(0), 8u);
    EXPECT_EQ(b.offset(1), 12u);
    EXPECT_EQ(b.offset(2), 0u);
    EXPECT_EQ(b.offset(3), 9u);
    EXPECT_EQ(b.lezing(1), 1u);
    // A failed read marks its own variables only.
    std::vector<uint8_t> bytes(b.breedte()), gelukt(2);
    b.neem(
        [](uint32_t a, uint32_t n, uint8_t* d) {
            std::fill(d, d + n, 0xAB);
            return a == 0x20001000 ? -1 : static_cast<int>(n);
        },
        bytes.data(), gelukt.data());
    EXPECT_EQ(gelukt, (std::vector<uint8_t>{1, 0}));
}

namespace {
struct BemonsteringProef : VerbondenProef {
    watch::Monsters alle;
    double tempo = 0;
    unsigned start(taken::WatchOpties o) {
        taken::WatchMeldingen m;
        m.monsters = [this](watch::Monsters r) {
            alle.breedte = r.breedte;
            alle.lezingen = r.lezingen;
            alle.t.insert(alle.t.end(), r.t.begin(), r.t.end());
            alle.bytes.insert(alle.bytes.end(), r.bytes.begin(), r.bytes.end());
            alle.gelukt.insert(alle.gelukt.end(), r.gelukt.begin(), r.gelukt.end());
        };
        m.tempo = [this](double t) { tempo = t; };
        return taken->startStroom(taken::watch(o, m));
    }
    uint32_t u32(size_t i, uint32_t offset) const {
        const uint8_t* r = alle.rij(i) + offset;
        return r[0] | r[1] << 8 | r[2] << 16 | uint32_t{r[3]} << 24;
    }
};
} // namespace

TEST_F(BemonsteringProef, TellerStijgtMetZijnTempoEnStaatStilBijHalt) {
    configuratie("[variable]\naddress = 0x20000100\ntype = u32\nlaw = counter 1000\n"
                 "[variable]\naddress = 0x20000104\ntype = f32\nlaw = sine 10 1\n");
    verbind();
    taken::WatchOpties o;
    o.plekken = {{0x20000100, 4}, {0x20000104, 4}, {0x30000000, 4}}; // the last is no memory
    o.hz = 100;
    const unsigned nr = start(o);
    ASSERT_NE(nr, 0u);
    voerUitTot([&] { return tempo > 0 && alle.aantal() > 100; });
    ASSERT_GT(alle.aantal(), 100u) << melder.alles();
    // 100 Hz asked: never faster, and not far slower even on a busy machine;
    // the counter rose 1000 a second.
    EXPECT_LE(tempo, 110);
    EXPECT_GE(tempo, 25);
    const size_t n = alle.aantal() - 1;
    const double seconden = alle.t[n] - alle.t[0];
    EXPECT_NEAR((u32(n, 0) - u32(0, 0)) / seconden, 1000, 100);
    EXPECT_TRUE(alle.goed(n, 0));
    EXPECT_FALSE(alle.goed(n, 1)); // the range outside memory, on its own
    // Halted, the firmware's variables stand still; the reads go on.
    bool klaar = false;
    taken->start(taken::halt([&](const Uitkomst<Leeg>&) { klaar = true; }));
    voerUitTot([&] { return klaar; });
    const size_t voor = alle.aantal();
    voerUitTot([&] { return alle.aantal() > voor + 20; });
    ASSERT_GT(alle.aantal(), voor + 20);
    // (The first few may have been read before the halt, handed over after it.)
    EXPECT_EQ(u32(alle.aantal() - 10, 0), u32(alle.aantal() - 1, 0));
    // Stopped between two hand-overs: samples were read since the last.
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    taken->stopStroom(nr);
    voerUitTot([&] { return !taken->stroomLoopt(nr); });
    // Every sample read reached the owner, also those of the last moments.
    const wxString log = calls();
    size_t lezingen = 0;
    for (size_t p = log.find("JLINKARM_ReadMemEx(0x20000100"); p != wxString::npos;
         p = log.find("JLINKARM_ReadMemEx(0x20000100", p + 1))
        ++lezingen;
    EXPECT_EQ(lezingen, alle.aantal());
}

TEST(Watch, GeheugenBeeldPerStuk) {
    watch::GeheugenBeeld b;
    b.zet(0x2000FB00, 0x700); // the end of RAM, then beyond: chunks on KiB boundaries
    const auto plekken = b.plekken();
    ASSERT_EQ(plekken.size(), 3u);
    EXPECT_EQ(plekken[0].grootte, 0x100u);
    EXPECT_EQ(plekken[1].adres, 0x2000FC00u);
    EXPECT_EQ(plekken[2].grootte, 0x200u);
    const watch::Bemonsteraar plan(plekken, 0, watch::GeheugenBeeld::stuk);
    ASSERT_EQ(plan.lezingen().size(), 3u) << "each chunk a read of its own";
    // Two reads: the second chunk fails; one byte changes in between.
    auto monster = [&](uint8_t waarde) {
        watch::Monsters m;
        m.breedte = plan.breedte();
        m.lezingen = 3;
        m.t = {0};
        m.bytes.resize(m.breedte);
        m.gelukt.resize(3);
        plan.neem(
            [&](uint32_t a, uint32_t n, uint8_t* d) {
                for (uint32_t i = 0; i < n; ++i)
                    d[i] = static_cast<uint8_t>('A' + i % 26);
                d[5] = waarde;
                return a >= 0x20010000 ? -1 : static_cast<int>(n);
            },
            m.bytes.data(), m.gelukt.data());
        b.neem(m);
    };
    EXPECT_EQ(b.rij(0),
              "2000FB00  -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --  |                |")
        << "not read yet";
    monster(0x41);
    EXPECT_FALSE(b.veranderd(5)) << "nothing to compare with at the first read";
    monster(0x7F);
    EXPECT_TRUE(b.veranderd(5));
    EXPECT_FALSE(b.veranderd(6));
    EXPECT_EQ(b.rij(0),
              "2000FB00  41 42 43 44 45 7F 47 48 49 4A 4B 4C 4D 4E 4F 50  |ABCDE.GHIJKLMNOP|");
    EXPECT_TRUE(b.geldig(0x4FF));
    EXPECT_FALSE(b.geldig(0x500));
    EXPECT_EQ(b.rij(0x500 / 16).substr(10, 6), "?? ?? ") << "could not be read";
    ASSERT_EQ(b.mislukt().size(), 1u);
    EXPECT_EQ(b.mislukt()[0], std::make_pair(0x20010000u, 0x200101FFu));
}

TEST(Watch, OpnameRingEnDecimatie) {
    // A ring that has gone round (and whose size is no multiple of the
    // summaries' blocks), with failed reads: min/max per pixel column and
    // the CSV against the samples themselves, also after samples were
    // written over ones already drawn.
    watch::Opname o(1000);
    o.voegKolomToe();
    o.voegKolomToe();
    std::vector<std::pair<double, double>> bewaard; // t, value of column 1
    auto voeg = [&](int van, int tot, double schaal) {
        for (int i = van; i < tot; ++i) {
            const double t = i * 0.01;
            const double w[3] = {std::sin(i * 0.37) * 10,
                                 i % 7 == 3 ? NAN : ((i * 13 % 101) - 50.0) * schaal, 1.0};
            o.voegToe(t, w);
            bewaard.emplace_back(t, w[1]);
            if (i == 1700)
                o.voegKolomToe(); // added late: NaN before
        }
    };
    auto vergelijk = [&](double t0, double t1, size_t breedte) {
        std::vector<watch::Opname::MinMax> m;
        o.decimeer(1, t0, t1, breedte, m);
        ASSERT_EQ(m.size(), breedte);
        for (size_t x = 0; x < breedte; ++x) {
            const double a = t0 + (t1 - t0) * x / breedte, b = t0 + (t1 - t0) * (x + 1) / breedte;
            double laag = INFINITY, hoog = -INFINITY;
            for (const auto& [t, v] : bewaard)
                if (t >= std::max(a, o.eerste()) && t < b && !std::isnan(v)) {
                    laag = std::min(laag, v);
                    hoog = std::max(hoog, v);
                }
            if (laag > hoog) {
                EXPECT_TRUE(m[x].leeg()) << t0 << " " << x;
            } else {
                EXPECT_EQ(m[x].min, laag) << t0 << " " << x;
                EXPECT_EQ(m[x].max, hoog) << t0 << " " << x;
            }
        }
    };
    voeg(0, 2500, 1);
    ASSERT_EQ(o.aantal(), 1000u);
    EXPECT_DOUBLE_EQ(o.eerste(), 15.0);
    for (const auto& [t0, t1, breedte] : std::vector<std::tuple<double, double, size_t>>{
             {15.0, 25.0, 7}, {14.0, 30.0, 100}, {17.3, 18.1, 3}, {20.0, 24.99, 1000}})
        vergelijk(t0, t1, breedte);
    voeg(2500, 3000, 3); // over blocks whose summaries were made
    vergelijk(20.0, 30.0, 5);
    vergelijk(20.0, 30.0, 333);
    // A sample written over the oldest counts at once.
    const double laag[3] = {0, -1000, 0};
    o.voegToe(30.0, laag);
    EXPECT_EQ(o.bereik(1, 20.0, 30.0).min, -1000);
    EXPECT_GT(o.bereik(1, 20.0, 29.995).min, -151);
    // A failed read (no number) leaves its field empty.
    const double mislukt[3] = {std::nan(""), 5, 0};
    o.voegToe(31.0, mislukt);
    TijdelijkeMap map;
    wxString fout;
    ASSERT_TRUE(o.schrijfCsv(map / "w.csv", {"sine", "a,b", "laat"}, fout)) << fout;
    std::istringstream csv(leesBestand(map / "w.csv"));
    std::string regel;
    std::getline(csv, regel);
    EXPECT_EQ(regel, "t,sine,\"a,b\",laat");
    std::getline(csv, regel);
    EXPECT_EQ(regel.substr(0, 6), "20.02,") << regel; // the one more pushed out 20.01
    std::string voorlaatste, laatste;
    while (std::getline(csv, regel))
        voorlaatste = laatste, laatste = regel;
    EXPECT_EQ(voorlaatste, "30,0,-1000,0");
    EXPECT_EQ(laatste, "31,,5,0");
}

// A bit field is written by read-modify-write: the other bits of its unit
// stay as the firmware left them.
TEST_F(BemonsteringProef, EenBitveldVeranderdAlleenZijnBits) {
    verbind();
    auto schrijf = [&](std::vector<uint8_t> bytes, std::vector<uint8_t> masker) {
        bool klaar = false, gelukt = false;
        taken->start(taken::schrijfRam(
            0x20000100, std::move(bytes),
            [&](const Uitkomst<Leeg>& u) {
                klaar = true;
                gelukt = u.gedaan();
            },
            std::move(masker)));
        voerUitTot([&] { return klaar; });
        return gelukt;
    };
    ASSERT_TRUE(schrijf({0xFF, 0xFF, 0xFF, 0xFF}, {}));
    watch::Type veld = *watch::korteType("u32");
    veld.bitOffset = 4;
    veld.bitBreedte = 4;
    ASSERT_TRUE(schrijf(*watch::leesWaarde(veld, "5"), watch::masker(veld))) << melder.alles();
    bool klaar = false;
    std::vector<uint8_t> terug;
    taken->start(taken::lees(0x20000100, 4, [&](const Uitkomst<taken::Gelezen>& u) {
        klaar = true;
        if (u)
            terug = *u;
    }));
    voerUitTot([&] { return klaar; });
    EXPECT_EQ(terug, (std::vector<uint8_t>{0x5F, 0xFF, 0xFF, 0xFF}));
}
