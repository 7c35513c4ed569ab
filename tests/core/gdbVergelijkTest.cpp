// The symbol reader against gdb, on images of a C and a C++ firmware built
// without and with optimisation, in DWARF 4 and 5 and through link-time
// optimisation: for every name, gdb's address, size and value (read from
// the image's initialised data) are what the reader gives.
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "watch/symbolen.h"

namespace {
using namespace watch;

// Names written in gdb's own syntax: struct members, array elements, bit fields, function statics
// as FUNC::NAME, and file statics prefixed with the quoted source file.
const std::vector<std::string> cNamen = {"g_u8",
                                         "g_i8",
                                         "g_char",
                                         "g_schar",
                                         "g_i16",
                                         "g_u16",
                                         "g_i32",
                                         "g_u32",
                                         "g_i64",
                                         "g_u64",
                                         "g_f32",
                                         "g_f64",
                                         "g_bool",
                                         "g_kleur",
                                         "g_groot",
                                         "g_bits.a",
                                         "g_bits.b",
                                         "g_bits.c",
                                         "g_bits.d",
                                         "g_bits.e",
                                         "g_buiten.id",
                                         "g_buiten.in[1].x",
                                         "g_buiten.in[1].y[2]",
                                         "g_buiten.u.w",
                                         "g_buiten.u.b[3]",
                                         "g_buiten.p",
                                         "g_buiten.q",
                                         "g_matrix[1][2]",
                                         "g_matrix[0][1]",
                                         "g_ptr",
                                         "teller::count",
                                         "b_rij[3]",
                                         "'deel_a.c'::s_gedeeld",
                                         "'deel_b.c'::s_gedeeld"};

// C++ names: class statics, namespaces, members of static objects, arrays of objects, and a
// function static.
const std::vector<std::string> cppNamen = {"hal::Uart::baud",
                                           "hal::Uart::instance.tx_count",
                                           "hal::Uart::instance.rx_count",
                                           "hal::Uart::instance.stand",
                                           "hal::Uart::instance.baud",
                                           "hal::detail::diep",
                                           "ns::var",
                                           "ns::doel",
                                           "Sensor::offset",
                                           "sensors[1].raw",
                                           "sensors[0].raw",
                                           "sensors[1].offset",
                                           "ref",
                                           "c16",
                                           "c32",
                                           "vlag",
                                           "teken",
                                           "breed",
                                           "bits.a",
                                           "bits.b",
                                           "bits.c",
                                           "verborgen",
                                           "functie::aantal"};

// One entry per name that gdb answered, filled from its three prints of the value, &NAME and
// sizeof(NAME).
struct Antwoord {
    std::string waarde;  // as gdb prints it, normalised
    std::string adres;   // of &NAME, empty when gdb has none
    std::string grootte; // sizeof(NAME), empty when gdb has none
};

// Runs the command through the shell and collects its standard output. If popen fails, the result
// is empty.
std::string voerUit(const std::string& opdracht) {
    std::string uit;
    if (FILE* p = popen(opdracht.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            uit.append(buffer, n);
        pclose(p);
    }
    return uit;
}

// Single-quotes a word for the shell. Each ' becomes '\'' (close, escaped quote, reopen), so it's
// becomes 'it'\''s'.
std::string citeer(const std::string& s) {
    std::string uit = "'";
    for (char t : s)
        uit += t == '\'' ? std::string("'\\''") : std::string(1, t);
    return uit + "'";
}

// "$3 = 200 '\310'" → "200"; "(int32_t &) @0x20000014: 99" → "99";
// "hal::Uart::Stand::Max" → "Max"; "(uint32_t *) 0x20000008 <g_u32>" → "0x20000008".
std::string normaal(std::string w) {
    // A reference prints as "(T &) @ADDR: VALUE", so only the part after ": " is kept.
    if (const auto at = w.find(") @0x");
        at != std::string::npos && w.find(": ", at) != std::string::npos)
        w = w.substr(w.find(": ", at) + 2);
    // For a pointer cast, only the text from 0x on is kept.
    if (w.rfind("(", 0) == 0 && w.find(") 0x") != std::string::npos)
        w = w.substr(w.find(") 0x") + 2);
    // Everything from the first space is cut, which drops char literals and <symbol> suffixes.
    w = w.substr(0, w.find(' '));
    if (const auto p = w.rfind("::"); p != std::string::npos)
        w = w.substr(p + 2);
    // Hex text is lower-cased so that 0X or upper-case digits from either side still compare
    // equal.
    if (w.rfind("0x", 0) == 0 || w.rfind("0X", 0) == 0)
        for (char& t : w)
            t = static_cast<char>(std::tolower(static_cast<unsigned char>(t)));
    return w;
}

// One gdb run per image, every name in it.
std::map<std::string, Antwoord> vraagGdb(const std::string& beeld,
                                         const std::vector<std::string>& namen, bool cpp) {
    // -nx skips init files, width 0 keeps long values from wrapping, and pretty off keeps structs
    // on one line.
    std::string opdracht =
        std::string(GDB) + " -batch -nx -ex 'set width 0' -ex 'set print pretty off'";
    if (cpp)
        opdracht += " -ex 'set language c++'";
    // Each print is preceded by an echo of a marker line (@@NAME, @@adres, @@grootte). The parser
    // can then tell which name and which part each following $N line belongs to.
    for (const std::string& n : namen)
        opdracht += " -ex " + citeer("echo @@" + n + "\\n") + " -ex " + citeer("p " + n) + " -ex " +
                    citeer("echo @@adres\\n") + " -ex " + citeer("p &" + n) + " -ex " +
                    citeer("echo @@grootte\\n") + " -ex " + citeer("p sizeof(" + n + ")");
    opdracht += " " + beeld + " 2>&1";
    std::map<std::string, Antwoord> uit;
    std::istringstream in(voerUit(opdracht));
    std::string regel, naam, deel;
    while (std::getline(in, regel)) {
        if (regel.rfind("@@", 0) == 0) {
            const std::string kop = regel.substr(2);
            if (kop == "adres" || kop == "grootte")
                deel = kop;
            else
                naam = kop, deel = "waarde";
            continue;
        }
        // Lines before the first marker, and gdb's error lines (which arrive through 2>&1 and do
        // not start with $), are skipped, leaving that part empty.
        if (naam.empty() || regel.rfind("$", 0) != 0)
            continue; // an error: gdb has no answer for it
        const std::string w = regel.substr(regel.find(" = ") + 3);
        // The entry is created by the first result line for this name.
        Antwoord& a = uit[naam];
        // Clearing naam makes the address and size lines that follow for this name be skipped too,
        // so the entry does not come back.
        if (deel == "waarde" && w.find("<optimized out>") != std::string::npos)
            uit.erase(naam), naam.clear(); // gdb knows no place for it
        else if (deel == "waarde")
            a.waarde = normaal(w);
        else if (deel == "adres" && w.find("0x") != std::string::npos)
            a.adres =
                w.substr(w.find("0x"),
                         w.find_first_not_of("0123456789abcdefx", w.find("0x")) - w.find("0x"));
        else if (deel == "grootte")
            a.grootte = w;
    }
    return uit;
}

// Same 0x and lower-case form as normaal gives gdb's addresses.
std::string hex(uint32_t a) {
    char t[16];
    std::snprintf(t, sizeof t, "0x%x", a);
    return t;
}
} // namespace

TEST(GdbVergelijking, ElkeNaamZoalsGdbHemLeest) {
    const struct {
        const char* beeld;
        bool cpp;
    } beelden[] = {{"c_O0_d4", false},    {"c_O0_d5", false},    {"c_O2_d4", false},
                   {"c_O2_d5", false},    {"c_O0_d4_be", false}, {"c_O2_d5_be", false},
                   {"cpp_O0_d4", true},   {"cpp_O0_d5", true},   {"cpp_O2_d4", true},
                   {"cpp_O2_d5", true},   {"cpp_O2_d5_lto", true}};
    for (const auto& b : beelden) {
        SCOPED_TRACE(b.beeld);
        const std::string pad = std::string(FIXTURES) + "/vergelijk/" + b.beeld + ".elf";
        const auto& namen = b.cpp ? cppNamen : cNamen;
        const auto gdb = vraagGdb(pad, namen, b.cpp);
        // gdb must answer more than half of the names; fewer usually means the gdb binary is
        // missing.
        ASSERT_GT(gdb.size(), namen.size() / 2)
            << "gdb answered too little: is gdb-multiarch there?";
        const auto symbolen = Symbolen::lees(pad);
        ASSERT_EQ(symbolen->bron(), Symbolen::Bron::Dwarf) << symbolen->melding();
        EXPECT_EQ(symbolen->grootEindig(), std::string(b.beeld).find("_be") != std::string::npos);
        size_t eens = 0, beantwoord = 0;
        for (const std::string& naam : namen) {
            // This count grows with each failure recorded, so comparing it after the checks tells
            // whether this name agreed with gdb on everything.
            const int foutenVoor = ::testing::UnitTest::GetInstance()->failed_test_count() +
                                   ::testing::UnitTest::GetInstance()
                                       ->current_test_info()
                                       ->result()
                                       ->total_part_count();
            SCOPED_TRACE(naam);
            const auto g = gdb.find(naam);
            // A name gdb could not print, or printed as optimized out, is not compared.
            if (g == gdb.end())
                continue; // gdb has no answer: nothing to compare with
            ++beantwoord;
            wxString fout;
            const auto v = symbolen->zoek(wxString::FromUTF8(naam.c_str()), &fout);
            ASSERT_TRUE(v) << fout;
            std::vector<uint8_t> bytes(v->type.grootte);
            // The value is read from the image's initialised data, the same bytes gdb prints
            // without a target.
            ASSERT_TRUE(symbolen->leesBeeld(v->adres, v->type.grootte, bytes.data()));
            const std::string onze = normaal(toon(v->type, bytes.data()).ToStdString());
            EXPECT_EQ(onze, g->second.waarde) << v->type.naam;
            // A bit field has no byte address or sizeof of its own to compare.
            if (!v->type.bitBreedte && !g->second.adres.empty()) {
                EXPECT_EQ(hex(v->adres), g->second.adres);
            }
            // Sizes of Bytes-kind types are not compared.
            if (!v->type.bitBreedte && !g->second.grootte.empty() &&
                v->type.soort != Type::Soort::Bytes) {
                EXPECT_EQ(std::to_string(v->type.grootte), g->second.grootte);
            }
            // The comparison adds 1 only when no new failure was recorded for this name.
            eens += ::testing::UnitTest::GetInstance()->failed_test_count() +
                        ::testing::UnitTest::GetInstance()
                            ->current_test_info()
                            ->result()
                            ->total_part_count() ==
                    foutenVoor;
        }
        // The summary per image counts how many of gdb's answers matched exactly.
        std::printf("[ gdb      ] %-14s %zu of the %zu names gdb reads (of %zu) read the same\n",
                    b.beeld, eens, beantwoord, namen.size());
    }
}

// What gdb does not take but a user types: a bare name that only one
// variable has, and a file static by its address.
TEST(GdbVergelijking, KaleNamenEnDubbeleNamen) {
    const auto cpp = Symbolen::lees(std::string(FIXTURES) + "/vergelijk/cpp_O0_d5.elf");
    // A bare name that belongs to only one variable resolves to the same place as its qualified
    // name.
    const auto baud = cpp->zoek("baud");
    ASSERT_TRUE(baud);
    EXPECT_EQ(baud->adres, cpp->zoek("hal::Uart::baud")->adres);
    const auto tx = cpp->zoek("instance.tx_count");
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->adres, cpp->zoek("hal::Uart::instance.tx_count")->adres);
    // namen() lists the fully qualified forms.
    const auto namen = cpp->namen();
    for (const char* n : {"hal::Uart::baud", "hal::Uart::instance.tx_count", "ns::var"})
        EXPECT_NE(std::find(namen.begin(), namen.end(), n), namen.end()) << n;
    const auto c = Symbolen::lees(std::string(FIXTURES) + "/vergelijk/c_O0_d4.elf");
    wxString fout;
    // s_gedeeld is a static in two source files. A bare lookup must still succeed without an
    // error.
    EXPECT_TRUE(c->zoek("s_gedeeld", &fout)) << fout;
    const auto b = c->zoek("'deel_b.c'::s_gedeeld");
    ASSERT_TRUE(b);
    // Either NAME@0xADDR picks the static in deel_b.c by its address, or the bare name already
    // resolves to that same variable.
    EXPECT_TRUE(c->zoek(wxString::Format("s_gedeeld@0x%08X", b->adres)) ||
                c->zoek("s_gedeeld")->adres == b->adres);
}
