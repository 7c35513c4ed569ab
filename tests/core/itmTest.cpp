// The SWO wire's ITM/DWT packets and the line framing of text streams: fed
// in pieces cut anywhere, with garbage, never growing without bound.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "trace/itm.h"
#include "stroom/regelStroom.h"

namespace {
using Soort = itm::Record::Soort;

std::string beschrijf(const itm::Record& r) {
    char tekst[96];
    switch (r.soort) {
    case Soort::Instrumentatie:
    case Soort::Hardware:
        std::snprintf(tekst, sizeof tekst, "%s%u:%u:%llx", r.soort == Soort::Hardware ? "hw" : "sw",
                      r.poort, r.grootte, static_cast<unsigned long long>(r.waarde));
        break;
    case Soort::Overflow:
        return "overflow";
    case Soort::Sync:
        return "sync";
    case Soort::LokaleTijd:
        std::snprintf(tekst, sizeof tekst, "lts:%llu:tc%u",
                      static_cast<unsigned long long>(r.waarde), r.tc);
        break;
    case Soort::GlobaleTijd1:
        std::snprintf(tekst, sizeof tekst, "gts1:%llx%s%s",
                      static_cast<unsigned long long>(r.waarde), r.wrap ? ":wrap" : "",
                      r.klokWissel ? ":clkch" : "");
        break;
    case Soort::GlobaleTijd2:
        std::snprintf(tekst, sizeof tekst, "gts2:%llx", static_cast<unsigned long long>(r.waarde));
        break;
    case Soort::Extensie:
        std::snprintf(tekst, sizeof tekst, "ext:%llx:sh%d",
                      static_cast<unsigned long long>(r.waarde), r.sh);
        break;
    case Soort::Fout:
        return std::string("error:") + itm::naam(r.fout);
    }
    return tekst;
}

// The records of a whole stream (with its end), checked to be the same
// when the bytes come one at a time and in two reads cut anywhere.
std::vector<std::string> decodeer(const std::vector<uint8_t>& bytes) {
    auto met = [&bytes](const std::vector<size_t>& knippen) {
        itm::Decoder d;
        std::vector<std::string> uit;
        auto neem = [&](const itm::Record& r) { uit.push_back(beschrijf(r)); };
        size_t van = 0;
        for (size_t knip : knippen) {
            d.voegToe(bytes.data() + van, knip - van, neem);
            van = knip;
        }
        d.voegToe(bytes.data() + van, bytes.size() - van, neem);
        d.einde(neem);
        return uit;
    };
    const std::vector<std::string> heel = met({});
    std::vector<size_t> elk;
    for (size_t i = 1; i < bytes.size(); ++i) {
        elk.push_back(i);
        EXPECT_EQ(met({i}), heel) << "cut at " << i;
    }
    EXPECT_EQ(met(elk), heel) << "byte by byte";
    return heel;
}
} // namespace

// Each packet of the ITM/DWT protocol (ARMv7-M appendix D4), and what a
// real line does to them.
TEST(Itm, PakkettenAlsTabel) {
    const struct {
        const char* wat;
        std::vector<uint8_t> bytes;
        std::vector<std::string> records;
    } gevallen[] = {
        {"sync", {0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, {"sync"}},
        {"long sync", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, {"sync"}},
        {"1 byte", {0x01, 'A'}, {"sw0:1:41"}},
        {"2 bytes", {0x0A, 'h', 'i'}, {"sw1:2:6968"}},
        {"4 bytes", {0x13, 1, 2, 3, 4}, {"sw2:4:4030201"}},
        {"port 31", {0xFB, 0xEF, 0xBE, 0xAD, 0xDE}, {"sw31:4:deadbeef"}},
        {"overflow", {0x70}, {"overflow"}},
        {"lts short", {0x30}, {"lts:3:tc0"}},
        {"lts tc0", {0xC0, 0x85, 0x01}, {"lts:133:tc0"}},
        {"lts tc1", {0xD0, 0x05}, {"lts:5:tc1"}},
        {"lts tc2", {0xE0, 0x81, 0x01}, {"lts:129:tc2"}},
        {"lts tc3", {0xF0, 0xFF, 0xFF, 0xFF, 0x7F}, {"lts:268435455:tc3"}},
        {"gts1 short", {0x94, 0x81, 0x01}, {"gts1:81"}},
        {"gts1 full", {0x94, 0xFF, 0xFF, 0xFF, 0x7F}, {"gts1:3ffffff:wrap:clkch"}},
        {"gts1 wrap", {0x94, 0x80, 0x80, 0x80, 0x41}, {"gts1:200000:wrap"}},
        {"gts2 48 bits", {0xB4, 0xFF, 0xFF, 0xFF, 0x01}, {"gts2:3fffff"}},
        {"gts2 64 bits", {0xB4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}, {"gts2:3fffffffff"}},
        {"pc sample", {0x17, 0x34, 0x12, 0x00, 0x08}, {"hw2:4:8001234"}},
        {"exception", {0x0E, 0x03, 0x10}, {"hw1:2:1003"}},
        {"event counter", {0x05, 0x20}, {"hw0:1:20"}},
        {"ext short", {0x78}, {"ext:7:sh0"}},
        {"ext hardware", {0x1C}, {"ext:1:sh1"}},
        {"ext payload at bit 3", {0xF8, 0x32}, {"ext:197:sh0"}},
        {"ext 32 bits", {0xF8, 0xFF, 0xFF, 0xFF, 0xFF}, {"ext:ffffffff:sh0"}},
        // An extension with SH = 0 sets the page; a sync sets it back.
        {"page",
         {0x18, 0x01, 'a', 0x38, 0xF9, 'b', 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 'c'},
         {"ext:1:sh0", "sw32:1:61", "ext:3:sh0", "sw127:1:62", "sync", "sw0:1:63"}},
        {"hw ext keeps the page", {0x18, 0x1C, 0x01, 'a'}, {"ext:1:sh0", "ext:1:sh1", "sw32:1:61"}},
        // Reserved headers: each is one error, the next byte is read again.
        {"reserved",
         {0x04, 0x80, 0xA0, 0x84, 0x01, 'Z'},
         {"error:bad header", "error:bad header", "error:bad header", "error:bad header",
          "sw0:1:5a"}},
        {"over-long lts",
         {0xC0, 0x80, 0x80, 0x80, 0x80, 0x01, 'x'},
         {"error:over-long", "sw0:1:78"}},
        {"over-long gts1",
         {0x94, 0x80, 0x80, 0x80, 0x80, 0x01, 'x'},
         {"error:over-long", "sw0:1:78"}},
        {"over-long gts2",
         {0xB4, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 'x'},
         {"error:over-long", "sw0:1:78"}},
        // A packet that lost its end, then a sync that began in its payload.
        {"sync inside a packet",
         {0x03, 0x41, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 0x5A, 0x01, 0x0A},
         {"error:truncated", "sync", "sw0:1:5a", "sw0:1:a"}},
        {"sync inside a timestamp",
         {0xC0, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
         {"error:truncated", "sync"}},
        // A packet that ends in zeros, then a whole sync: both are sound.
        {"zeros then a sync",
         {0x03, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
         {"sw0:4:41", "sync"}},
        {"zeros then a packet", {0x02, 0x00, 0x00, 0x01, 'k'}, {"sw0:2:0", "sw0:1:6b"}},
        // A payload's own zeros are no padding: with the padding after them
        // they make no sync that did not end (short of five loose zeros).
        {"payload zeros, then padding",
         {0x03, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 'k'},
         {"sw0:4:41", "sw0:1:6b"}},
        {"payload zeros, then five loose zeros",
         {0x03, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 'k'},
         {"sw0:4:41", "error:bad header", "sw0:1:6b"}},
        {"padding", {0x00, 0x00, 0x01, 'k'}, {"sw0:1:6b"}},
        // Junk that reads as a packet whose payload the sync's zeros took.
        {"sync after junk",
         {0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 'k'},
         {"error:truncated", "sync", "sw0:1:6b"}},
        // The byte after a sync's zeros that is no 0x80 is read as a header.
        {"sync that does not end",
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x01, 'k'},
         {"error:bad header", "lts:4:tc0", "sw0:1:6b"}},
        {"truncated at the end", {0x01, 'a', 0x13, 1, 2}, {"sw0:1:61", "error:truncated"}},
        {"continuation cut at the end", {0x94, 0x81}, {"error:truncated"}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(decodeer(g.bytes), g.records) << g.wat;
}

namespace {
// A random valid stream of every packet kind, with what each packet must
// decode to and where it begins. Syncs every so many packets when asked.
struct ProefStroom {
    std::vector<uint8_t> bytes;
    std::vector<std::string> records;
    std::vector<size_t> begin;
};

ProefStroom willekeurigeStroom(int pakketten, int syncElke, uint32_t zaad) {
    ProefStroom s;
    uint32_t toeval = zaad;
    auto volgende = [&toeval] { return (toeval = toeval * 1103515245u + 12345u) >> 8; };
    auto voegToe = [&s](std::initializer_list<uint8_t> bytes, const char* formaat, auto... w) {
        s.begin.push_back(s.bytes.size());
        s.bytes.insert(s.bytes.end(), bytes);
        char tekst[64];
        std::snprintf(tekst, sizeof tekst, formaat, w...);
        s.records.push_back(tekst);
    };
    auto vervolg = [&s](uint8_t kop, uint64_t waarde, int bytes) {
        s.begin.push_back(s.bytes.size());
        s.bytes.push_back(kop);
        for (int i = 0; i < bytes; ++i, waarde >>= 7)
            s.bytes.push_back(static_cast<uint8_t>((waarde & 0x7F) | (i + 1 < bytes ? 0x80 : 0)));
    };
    unsigned pagina = 0;
    for (int i = 0; i < pakketten; ++i) {
        if (syncElke && i % syncElke == 0) {
            voegToe({0, 0, 0, 0, 0, 0x80}, "sync");
            pagina = 0;
            continue;
        }
        const uint32_t soort = volgende() % 20;
        if (soort < 12) { // software, values with zero bytes among them
            const unsigned poort = volgende() % 32;
            const uint8_t groottes[] = {1, 2, 4};
            const uint8_t grootte = groottes[volgende() % 3];
            s.begin.push_back(s.bytes.size());
            s.bytes.push_back(static_cast<uint8_t>(poort << 3 | (grootte == 4 ? 3 : grootte)));
            uint64_t waarde = 0;
            for (uint8_t j = 0; j < grootte; ++j) {
                const uint8_t b = volgende() % 3 == 0 ? 0 : static_cast<uint8_t>(volgende());
                s.bytes.push_back(b);
                waarde |= uint64_t{b} << (8 * j);
            }
            char tekst[48];
            std::snprintf(tekst, sizeof tekst, "sw%u:%u:%llx", pagina * 32 + poort, grootte,
                          static_cast<unsigned long long>(waarde));
            s.records.push_back(tekst);
        } else if (soort == 12) {
            const uint32_t pc = 0x08000000u + volgende() % 0x10000 * 2;
            voegToe({0x17, static_cast<uint8_t>(pc), static_cast<uint8_t>(pc >> 8),
                     static_cast<uint8_t>(pc >> 16), static_cast<uint8_t>(pc >> 24)},
                    "hw2:4:%x", pc);
        } else if (soort == 13) {
            const unsigned delta = 1 + volgende() % 6;
            voegToe({static_cast<uint8_t>(delta << 4)}, "lts:%u:tc0", delta);
        } else if (soort == 14) {
            const unsigned tc = volgende() % 4, delta = volgende() % (1u << 28);
            int bytes = 1;
            while (bytes < 4 && (delta >> (7 * bytes)))
                ++bytes;
            vervolg(static_cast<uint8_t>(0xC0 | tc << 4), delta, bytes);
            char tekst[48];
            std::snprintf(tekst, sizeof tekst, "lts:%u:tc%u", delta, tc);
            s.records.push_back(tekst);
        } else if (soort == 15) {
            const uint64_t bits = volgende() % (1u << 21);
            vervolg(0x94, bits, 3);
            char tekst[48];
            std::snprintf(tekst, sizeof tekst, "gts1:%llx", static_cast<unsigned long long>(bits));
            s.records.push_back(tekst);
        } else if (soort == 16) {
            const uint64_t bits = (uint64_t{volgende()} << 16 | volgende()) & ((1ull << 38) - 1);
            vervolg(0xB4, bits, 6);
            char tekst[48];
            std::snprintf(tekst, sizeof tekst, "gts2:%llx", static_cast<unsigned long long>(bits));
            s.records.push_back(tekst);
        } else if (soort == 17) {
            voegToe({0x70}, "overflow");
        } else { // a new stimulus port page
            pagina = volgende() % 8;
            voegToe({static_cast<uint8_t>(pagina << 4 | 0x08)}, "ext:%x:sh0", pagina);
        }
    }
    return s;
}
} // namespace

// A long stream without syncs, one reserved byte put in before a packet:
// everything after it comes out as it went in.
TEST(Itm, HerstelNaEenSlechteByte) {
    ProefStroom s = willekeurigeStroom(400, 0, 12345);
    std::vector<std::string> verwacht = s.records;
    s.bytes.insert(s.bytes.begin() + static_cast<long>(s.begin[200]), 0xA4);
    verwacht.insert(verwacht.begin() + 200, "error:bad header");
    EXPECT_EQ(decodeer(s.bytes), verwacht);
}

// A capture that begins anywhere, also inside a packet: from its first sync
// on, the records are those of the whole stream.
TEST(Itm, BeginOveralInDeStroom) {
    const ProefStroom s = willekeurigeStroom(3000, 40, 777);
    uint32_t toeval = 99;
    for (int proef = 0; proef < 300; ++proef) {
        toeval = toeval * 1103515245u + 12345u;
        const size_t knip = (toeval >> 8) % (s.bytes.size() - 400);
        size_t eersteSync = 0;
        while (s.records[eersteSync] != "sync" || s.begin[eersteSync] < knip)
            ++eersteSync;
        itm::Decoder d;
        std::vector<std::string> uit;
        d.voegToe(s.bytes.data() + knip, s.bytes.size() - knip,
                  [&](const itm::Record& r) { uit.push_back(beschrijf(r)); });
        d.einde([&](const itm::Record& r) { uit.push_back(beschrijf(r)); });
        const auto sync = std::find(uit.begin(), uit.end(), "sync");
        ASSERT_EQ(std::vector<std::string>(sync, uit.end()),
                  std::vector<std::string>(s.records.begin() + static_cast<long>(eersteSync),
                                           s.records.end()))
            << "cut at " << knip;
    }
}

TEST(Itm, RegelsPerPoortMetTijdEnMasker) {
    itm::Regels regels(16);
    regels.zetMasker(0x5); // ports 0 and 2
    const std::vector<uint8_t> stroom = {
        0x01, 'o',  0x09, 'n',  0x01, 'k', 0x01, '\n', // port 0 "ok", port 1 hidden
        0x11, 'z',                                     // port 2 begins
        0x20,                                          // local timestamp: +2, dates 'z'
        0x12, 0x07, '\n',                              // port 2: \x07 then end: shown at once
        0x01, 0xC3, 0x01, '\n',                        // waits for its timestamp
        0x70,                                          // overflow
        0x38, 0x01, 'p',  0x01, '\n',                  // page 3: port 96, shown without a tick
        0xC0, 0x05,                                    // +5 dates both
        0x08, 0x01, 'r',                               // page 0; never ends, never dated
    };
    std::vector<wxString> uit;
    regels.voegToe(stroom.data(), stroom.size(), uit);
    EXPECT_EQ(uit, (std::vector<wxString>{"[0] ok", "[2] @2 z\\x07", "[0] @7 \\xC3", "[96] @7 p"}));
    uit.clear();
    regels.einde(uit);
    EXPECT_EQ(uit, std::vector<wxString>{"[0] @? r"});
    EXPECT_EQ(regels.tellers().perPoort[1], 1u);
    EXPECT_EQ(regels.tellers().overflows, 1u);
    EXPECT_TRUE(regels.samenvatting().Contains("1 overflows")) << regels.samenvatting();
    EXPECT_TRUE(regels.samenvatting().Contains("1 bytes of unticked ports not shown"));

    // A line dated while it was written ends after another that still waits
    // for its time: it does not overtake it.
    itm::Regels volgorde(16);
    const std::vector<uint8_t> ingehaald = {
        0x11, 'z',             // port 2 begins
        0x20,                  // +2 dates it
        0x01, 'b', 0x01, '\n', // port 0: a whole line, waiting for its time
        0x11, '\n',            // port 2's line ends, dated already
        0x30,                  // +3 dates port 0's line
    };
    uit.clear();
    volgorde.voegToe(ingehaald.data(), ingehaald.size(), uit);
    EXPECT_EQ(uit, (std::vector<wxString>{"[0] @5 b", "[2] @2 z"}));

    // One endless line is cut, never kept whole.
    itm::Regels lang(16);
    uit.clear();
    for (int i = 0; i < 40; ++i) {
        const uint8_t b[] = {0x01, 'a'};
        lang.voegToe(b, 2, uit);
    }
    ASSERT_EQ(uit.size(), 2u);
    EXPECT_EQ(uit[0], "[0] aaaaaaaaaaaaaaaa");
}

// Lines into a text block, as swo decode writes them, are the same lines:
// also timestamps of every number of digits.
TEST(Itm, RegelsAlsBlok) {
    // A local timestamp of `delta` (up to 28 bits): header, then 7 bits a byte.
    auto lts = [](std::vector<uint8_t>& s, uint32_t delta) {
        s.push_back(0xC0);
        do {
            const auto b = static_cast<uint8_t>(delta & 0x7F);
            delta >>= 7;
            s.push_back(static_cast<uint8_t>(b | (delta ? 0x80 : 0)));
        } while (delta);
    };
    std::vector<uint8_t> stroom;
    std::vector<std::string> verwacht;
    uint64_t tijd = 0;
    for (uint64_t doel : {9ull, 10ull, 99ull, 100ull, 99999ull, 100000ull, 999999999ull,
                          1000000000ull, 9999999999ull, 10000000000ull, 12345678901234ull}) {
        // To one before, then the line, then +1 dates it.
        for (uint64_t rest = doel - 1 - tijd; rest > 0;) {
            const auto stap = static_cast<uint32_t>(std::min<uint64_t>(rest, (1u << 28) - 1));
            lts(stroom, stap);
            rest -= stap;
        }
        for (uint8_t b : {'t', '\n'})
            stroom.insert(stroom.end(), {0x01, b});
        lts(stroom, 1);
        tijd = doel;
        verwacht.push_back("[0] @" + std::to_string(doel) + " t");
    }
    stroom.insert(stroom.end(), {0x09, 'x'}); // port 1, never ended, never dated
    verwacht.push_back("[1] @? x");

    std::vector<wxString> regels;
    itm::Regels perRegel;
    perRegel.voegToe(stroom.data(), stroom.size(), regels);
    perRegel.einde(regels);
    std::string blok;
    itm::Regels alsBlok;
    for (size_t i = 0; i < stroom.size(); i += 5)
        alsBlok.voegToe(stroom.data() + i, std::min<size_t>(5, stroom.size() - i), blok);
    alsBlok.einde(blok);
    std::string samen;
    for (const wxString& r : regels)
        samen += r.ToStdString() + "\n";
    std::string ook;
    for (const std::string& r : verwacht)
        ook += r + "\n";
    EXPECT_EQ(samen, ook);
    EXPECT_EQ(blok, ook);
}

// A line that waits for a timestamp that does not come (the firmware's last
// before it stops) goes out undated once it has waited 100 ms; one that its
// timestamp dates in time keeps it.
TEST(Itm, EenRegelWachtNietVoorAltijdOpZijnTijd) {
    using Klok = std::chrono::steady_clock;
    itm::Regels regels;
    std::vector<wxString> uit;
    // +1, then "a", then +3 dates it.
    const std::vector<uint8_t> gedateerd = {0x10, 0x01, 'a', 0x01, '\n', 0x30};
    regels.voegToe(gedateerd.data(), gedateerd.size(), uit);
    ASSERT_EQ(uit, std::vector<wxString>{"[0] @4 a"});
    uit.clear();
    const std::vector<uint8_t> laatste = {0x11, 'b', 0x11, '\n'}; // port 2, no timestamp after
    regels.voegToe(laatste.data(), laatste.size(), uit);
    EXPECT_TRUE(uit.empty()) << "it waits for its time";
    const Klok::time_point t0 = Klok::now();
    for (int ms : {0, 50, 99}) {
        regels.verloop(t0 + std::chrono::milliseconds(ms), uit);
        EXPECT_TRUE(uit.empty()) << ms;
    }
    regels.verloop(t0 + std::chrono::milliseconds(100), uit);
    EXPECT_EQ(uit, std::vector<wxString>{"[2] @? b"});
    // A later line waits its own 100 ms, counted from when it began to wait.
    uit.clear();
    regels.voegToe(laatste.data(), laatste.size(), uit);
    const std::vector<uint8_t> tijd = {0x20};
    regels.verloop(t0 + std::chrono::milliseconds(150), uit);
    regels.voegToe(tijd.data(), tijd.size(), uit);
    EXPECT_EQ(uit, std::vector<wxString>{"[2] @6 b"}) << "dated in time";
}

// A capture of the stand-in GDB server's raw port decodes to its text lines
// however it is cut.
TEST(Itm, OpnameVanDeStandIn) {
    std::ifstream in(FIXTURES_BRON "/itm/standin.bin", std::ios::binary);
    const std::vector<uint8_t> opname((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
    ASSERT_GT(opname.size(), 100u);
    std::vector<wxString> heel;
    itm::Regels(4096).voegToe(opname.data(), opname.size(), heel);
    ASSERT_GE(heel.size(), 3u);
    EXPECT_TRUE(heel.front().StartsWith("[0] @")) << heel.front();
    EXPECT_TRUE(heel.front().Contains("tick")) << heel.front();
    for (size_t stuk : {1u, 7u, 64u}) {
        itm::Regels r(4096);
        std::vector<wxString> uit;
        for (size_t i = 0; i < opname.size(); i += stuk)
            r.voegToe(opname.data() + i, std::min(stuk, opname.size() - i), uit);
        EXPECT_EQ(uit, heel) << "pieces of " << stuk;
        EXPECT_GE(r.tellers().hardware, 1u);
        EXPECT_EQ(r.tellers().fouten, 0u);
    }
}

TEST(RegelStroom, RegelsOverStukkenEnLangeRegels) {
    RegelStroom s(8);
    std::vector<wxString> uit;
    s.voegToe("een\ntw", 6, uit);
    s.voegToe("ee\r\n0123456789abcdefXY", 22, uit);
    const std::vector<wxString> verwacht = {"een", "twee", "01234567", "89abcdef"};
    EXPECT_EQ(uit, verwacht);
    EXPECT_EQ(s.rest(), "XY");
    EXPECT_EQ(s.rest(), "");
    uit.clear();
    s.voegToe("\xFF\n", 2, uit);
    EXPECT_EQ(uit, std::vector<wxString>{wxString::FromUTF8("\xEF\xBF\xBD")});

    // A line of exactly the wrap length is one line, not one and an empty one.
    uit.clear();
    s.voegToe("01234567\nab\n", 12, uit);
    EXPECT_EQ(uit, (std::vector<wxString>{"01234567", "ab"}));
}
