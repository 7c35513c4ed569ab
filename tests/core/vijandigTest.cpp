// Hostile and damaged images for the symbol reader: debug information made
// by hand (a struct that holds itself, an array of 40,000 dimensions, a
// typedef cycle, structs nested 1,000 deep, a struct of 100,000 members),
// an address the debug information gets wrong, a folder, a truncated file,
// an unknown name of 10,000 characters. Each ends at once, in little
// memory, with what gdb would say or a line that says what is wrong.
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

#include "helpers.h"
#include "watch/symbolen.h"

namespace {
using namespace watch;

long maximaalGeheugenKiB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// A C unit's DWARF 4, written out by hand: the abbreviations every DIE
// below uses, then the DIEs.
std::string vijandigeBron() {
    std::ostringstream s;
    s << R"(    .syntax unified
    .section .isr_vector,"a"
    .4byte 0
    .text
    .globl Reset_Handler
    .thumb_func
Reset_Handler:
    b Reset_Handler
    .data
    .globl zelf, rij, kring, diep, breed
zelf: .4byte 1
rij: .4byte 2
kring: .4byte 3
diep: .4byte 4
breed: .4byte 5
    .section .debug_abbrev,"",%progbits
    .uleb128 1, 0x11
    .byte 1
    .uleb128 0x03, 0x08, 0x13, 0x0b, 0, 0
    .uleb128 2, 0x13
    .byte 1
    .uleb128 0x03, 0x08, 0x0b, 0x0b, 0, 0
    .uleb128 3, 0x0d
    .byte 0
    .uleb128 0x49, 0x13, 0x38, 0x0b, 0, 0
    .uleb128 4, 0x34
    .byte 0
    .uleb128 0x03, 0x08, 0x49, 0x13, 0x3f, 0x19, 0x02, 0x18, 0, 0
    .uleb128 5, 0x01
    .byte 1
    .uleb128 0x49, 0x13, 0, 0
    .uleb128 6, 0x21
    .byte 0
    .uleb128 0x37, 0x0b, 0, 0
    .uleb128 7, 0x16
    .byte 0
    .uleb128 0x03, 0x08, 0x49, 0x13, 0, 0
    .uleb128 8, 0x24
    .byte 0
    .uleb128 0x03, 0x08, 0x0b, 0x0b, 0x3e, 0x0b, 0, 0
    .uleb128 9, 0x0d
    .byte 0
    .uleb128 0x03, 0x08, 0x49, 0x13, 0x38, 0x0b, 0, 0
    .byte 0
    .section .debug_info,"",%progbits
cu:
    .4byte cu_eind - cu_begin
cu_begin:
    .2byte 4
    .4byte 0
    .byte 4
    .uleb128 1
    .asciz "vijandig.c"
    .byte 0x0c
S:  .uleb128 2
    .asciz "S"
    .byte 4
    .uleb128 3
    .4byte S - cu
    .byte 0
    .uleb128 3
    .4byte S - cu
    .byte 0
    .byte 0
int: .uleb128 8
    .asciz "int"
    .byte 4, 5
R:  .uleb128 5
    .4byte int - cu
    .rept 40000
    .uleb128 6
    .byte 1
    .endr
    .byte 0
T1: .uleb128 7
    .asciz "T1"
    .4byte T2 - cu
T2: .uleb128 7
    .asciz "T2"
    .4byte T1 - cu
B:  .uleb128 2
    .asciz "B"
    .byte 4
    .rept 100000
    .uleb128 9
    .asciz "m"
    .4byte int - cu
    .byte 0
    .endr
    .byte 0
)";
    // D0 holds D1 anonymously, D1 holds D2, … D999 has the member x.
    for (int i = 0; i < 1000; ++i)
        s << "D" << i << ": .uleb128 2\n    .asciz \"D" << i << "\"\n    .byte 4\n"
          << "    .uleb128 3\n    .4byte D" << (i + 1) << " - cu\n    .byte 0\n    .byte 0\n";
    s << "D1000: .uleb128 2\n    .asciz \"D1000\"\n    .byte 4\n"
      << "    .uleb128 9\n    .asciz \"x\"\n    .4byte int - cu\n    .byte 0\n    .byte 0\n";
    for (const char* v : {"zelf|S", "rij|R", "kring|T1", "diep|D0", "breed|B"}) {
        const std::string naam = std::string(v).substr(0, std::string(v).find('|'));
        const std::string type = std::string(v).substr(naam.size() + 1);
        s << "    .uleb128 4\n    .asciz \"" << naam << "\"\n    .4byte " << type << " - cu\n"
          << "    .uleb128 5\n    .byte 3\n    .4byte " << naam << "\n";
    }
    s << "    .byte 0\ncu_eind:\n";
    return s.str();
}

std::string maakBeeld(const TijdelijkeMap& map) {
    const std::string bron = (map / "vijandig.s").ToStdString();
    const std::string beeld = (map / "vijandig.elf").ToStdString();
    std::ofstream(bron) << vijandigeBron();
    const std::string opdracht = std::string(TOOLCHAIN) +
                                 "/bin/arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -nostdlib -T " +
                                 FIXTURES_BRON + "/vergelijk/link.ld -o " + beeld + " " + bron;
    EXPECT_EQ(std::system(opdracht.c_str()), 0) << opdracht;
    return beeld;
}
} // namespace

TEST(VijandigBeeld, ElkeWandelingIsBegrensd) {
    TijdelijkeMap map;
    const std::string beeld = maakBeeld(map);
    const long voor = maximaalGeheugenKiB();
    const auto begin = std::chrono::steady_clock::now();
    const auto s = Symbolen::lees(beeld);
    ASSERT_EQ(s->bron(), Symbolen::Bron::Dwarf) << s->melding();
    const struct {
        const char* naam;
        const char* fout; // empty: found
    } gevallen[] = {
        {"zelf", ""},
        {"zelf.x", "zelf has no member x."},
        {"rij", ""},
        {"rij[0]", "The image's array has too many dimensions to follow."},
        {"kring", "The image's types nest too deep to follow."},
        {"diep.x", "diep has no member x."},
        {"breed.m", ""},
        {"breed.zzz", "The image's type has too many members to look through."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        wxString fout;
        const auto v = s->zoek(g.naam, &fout);
        EXPECT_EQ(fout, g.fout);
        EXPECT_EQ(v.has_value(), *g.fout == '\0');
    }
    const auto namen = s->namen();
    EXPECT_LE(namen.size(), 20000u);
    EXPECT_NE(std::find(namen.begin(), namen.end(), "breed.m"), namen.end());
    // An unknown name of 10,000 characters: the close names come at once.
    const wxString lang(wxUniChar('q'), 10000);
    EXPECT_TRUE(s->lijkendOp(lang).empty());
    const double seconden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // A walk without bounds runs for minutes and takes gigabytes.
    EXPECT_LT(seconden, 10.0);
    EXPECT_LT(maximaalGeheugenKiB() - voor, 256 * 1024);
}

// The debug information gives g_u32 an address the linker never made: the
// symbol table's is used, and said.
TEST(VijandigBeeld, EenAdresDatNietKlopt) {
    TijdelijkeMap map;
    const std::string bron = std::string(FIXTURES) + "/vergelijk/c_O0_d4.elf";
    const auto goed = Symbolen::lees(bron)->zoek("g_u32");
    ASSERT_TRUE(goed);
    std::string inhoud = leesBestand(bron);
    // DW_OP_addr and g_u32's address, in the debug information only.
    std::string locatie = "\x03";
    for (int i = 0; i < 4; ++i)
        locatie += static_cast<char>((goed->adres >> (8 * i)) & 0xFF);
    const size_t plek = inhoud.find(locatie);
    ASSERT_NE(plek, std::string::npos);
    inhoud[plek + 4] = '\x32'; // 0x20… becomes 0x32…
    const wxString kapot = map / "kapot.elf";
    schrijfBestand(kapot, inhoud);
    const auto s = Symbolen::lees(kapot);
    const auto v = s->zoek("g_u32");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->adres, goed->adres);
    EXPECT_TRUE(s->melding().Contains("the symbol table's is used")) << s->melding();
}

TEST(VijandigBeeld, WatEenBeeldNietIs) {
    TijdelijkeMap map;
    const std::string bron = std::string(FIXTURES) + "/vergelijk/c_O0_d4.elf";
    std::string inhoud = leesBestand(bron);
    inhoud.pop_back();
    schrijfBestand(map / "kort.elf", inhoud);
    const struct {
        wxString pad;
        const char* melding;
    } gevallen[] = {
        {map.pad, "is not a regular file"},
        {"/dev/null", "is not a regular file"},
        {map / "kort.elf", "truncated or damaged ELF image"},
        {map / "er-niet.elf", "Could not open"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.pad);
        const auto s = Symbolen::lees(g.pad);
        EXPECT_EQ(s->bron(), Symbolen::Bron::Geen);
        EXPECT_TRUE(s->melding().Contains(g.melding)) << s->melding();
    }
}
