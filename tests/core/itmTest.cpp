// The SWO wire's ITM/DWT packets and the line framing of text streams: fed
// in pieces cut anywhere, with garbage, never growing without bound.
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "trace/itm.h"
#include "stroom/regelStroom.h"

namespace {
using Soort = itm::Record::Soort;

wxString beschrijf(const itm::Record& r) {
    static const char* namen[] = {"I", "H", "overflow", "sync", "lts", "gts", "ext", "fout"};
    return wxString::Format("%s:%u:%u:%x", namen[static_cast<int>(r.soort)], r.poort, r.grootte,
                            r.waarde);
}

// Every way of cutting the bytes into two reads gives the same records.
std::vector<wxString> decodeer(const std::vector<uint8_t>& bytes) {
    std::vector<wxString> eerste;
    for (size_t knip = 0; knip <= bytes.size(); ++knip) {
        itm::Decoder d;
        std::vector<wxString> uit;
        auto neem = [&](const itm::Record& r) { uit.push_back(beschrijf(r)); };
        d.voegToe(bytes.data(), knip, neem);
        d.voegToe(bytes.data() + knip, bytes.size() - knip, neem);
        if (knip == 0)
            eerste = uit;
        else
            EXPECT_EQ(uit, eerste) << "cut at " << knip;
    }
    return eerste;
}
} // namespace

TEST(Itm, PakkettenAlsTabel) {
    const struct {
        std::vector<uint8_t> bytes;
        std::vector<const char*> records;
    } gevallen[] = {
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, {"sync:0:0:0"}},
        {{0x01, 'A'}, {"I:0:1:41"}},
        {{0x0A, 'h', 'i'}, {"I:1:2:6968"}},
        {{0x13, 1, 2, 3, 4}, {"I:2:4:4030201"}},
        {{0xFB, 0xEF, 0xBE, 0xAD, 0xDE}, {"I:31:4:deadbeef"}},
        {{0x70}, {"overflow:0:0:0"}},
        {{0x30}, {"lts:0:0:3"}},
        {{0xC0, 0x85, 0x01}, {"lts:0:0:85"}},
        {{0x94, 0x81, 0x80, 0x01}, {"gts:0:0:4001"}},
        {{0x17, 0x34, 0x12, 0x00, 0x08}, {"H:2:4:8001234"}}, // PC sample
        {{0x0E, 0x03, 0x10}, {"H:1:2:1003"}},                // exception trace
        {{0x08}, {"ext:0:0:0"}},
        {{0x04}, {"fout:0:0:0"}}, // reserved header
        // Garbage before a sync: nothing until the sync, then back in step.
        {{0x04, 0x41, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 'Z'},
         {"fout:0:0:0", "sync:0:0:0", "I:0:1:5a"}},
        // A continuation that never ends puts the stream out of step.
        {{0xC0, 0x80, 0x80, 0x80, 0x80, 0x01, 'x'}, {"fout:0:0:0"}},
    };
    for (const auto& g : gevallen) {
        const std::vector<wxString> verwacht(g.records.begin(), g.records.end());
        EXPECT_EQ(decodeer(g.bytes), verwacht) << verwacht.front();
    }
}

TEST(Itm, RegelsPerPoortMetTijdEnMasker) {
    itm::Regels regels(16);
    regels.zetMasker(0x5); // ports 0 and 2
    const std::vector<uint8_t> stroom = {
        0x01, 'o',  0x09, 'n',  0x01, 'k', 0x11, 'z', 0x01, '\n', // port 0 "ok", 1 hidden, 2 "z"
        0x20,                                                     // local timestamp: +2
        0x12, 0x07, '\n',                                         // port 2: \x07 then end
        0x70,                                                     // overflow
        0x01, 0xC3, 0x01, '\n',                                   // a byte that is no text
    };
    std::vector<wxString> uit;
    regels.voegToe(stroom.data(), stroom.size(), uit);
    const std::vector<wxString> verwacht = {"[0] ok", "[2] @0 z\\x07", "[0] @2 \\xC3"};
    EXPECT_EQ(uit, verwacht);
    EXPECT_EQ(regels.tellers().perPoort[1], 1u);
    EXPECT_EQ(regels.tellers().overflows, 1u);
    EXPECT_TRUE(regels.samenvatting().Contains("1 overflows")) << regels.samenvatting();
    EXPECT_TRUE(regels.samenvatting().Contains("1 bytes of unticked ports not shown"));

    // One endless line is cut, never kept whole.
    uit.clear();
    for (int i = 0; i < 40; ++i) {
        const uint8_t b[] = {0x01, 'a'};
        regels.voegToe(b, 2, uit);
    }
    ASSERT_EQ(uit.size(), 2u);
    EXPECT_EQ(uit[0], "[0] @2 aaaaaaaaaaaaaaaa");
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
        EXPECT_EQ(r.tellers().resyncs, 0u);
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
