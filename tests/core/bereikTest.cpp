// What may be sent to a probe: ranges below 2^32 and image paths that are
// files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "flash/bereik.h"
#include "helpers.h"

TEST(Bereik, AdresruimteTotEnMet0xFFFFFFFF) {
    const uint64_t kib = 1024;
    const struct {
        uint64_t adres, lengte;
        bool past;
    } gevallen[] = {
        {0, 0, true},
        {0xFFFFFFFF, 1, true},        // the last byte
        {0xFFFFFFFF, 2, false},       // 0xFFFFFFFF + 1
        {0, uint64_t{1} << 32, true}, // the whole space, ending exactly at 2^32
        {1, uint64_t{1} << 32, false},
        {0, (uint64_t{1} << 32) * kib, false}, // 2^32 KiB
        {0xFFFF8000, 64 * kib, false},         // the write that wrapped to 0
        {0xFFFF0000, 64 * kib, true},
        {uint64_t{1} << 32, 0, false},   // no address at all
        {0x08000000, UINT64_MAX, false}, // no overflow in the sum
    };
    for (const auto& g : gevallen) {
        const wxString fout = bereik::buitenAdresruimte(g.adres, g.lengte);
        EXPECT_EQ(fout.empty(), g.past) << std::hex << g.adres << " + " << g.lengte << ": " << fout;
    }
    EXPECT_EQ(bereik::buitenAdresruimte(0xFFFF8000, 65536),
              "65536 bytes from 0xffff8000 reach beyond the 32-bit address space (0xFFFFFFFF); "
              "nothing was sent to the probe.");
}

TEST(Bereik, AlleenBestandenZijnBeelden) {
    TijdelijkeMap map;
    schrijfBestand(map / "beeld.bin", "x");
    mkfifo((map / "pijp.bin").fn_str(), 0600);
    EXPECT_EQ(bereik::geenBestand(map / "beeld.bin"), "");
    EXPECT_EQ(bereik::geenBestand(map / "weg.bin"), map / "weg.bin does not exist");
    EXPECT_EQ(bereik::geenBestand(map.pad), map.pad + " is a directory");
    EXPECT_EQ(bereik::geenBestand(map / "pijp.bin"), map / "pijp.bin is not a regular file");
    EXPECT_EQ(bereik::geenBestand("/dev/zero"), "/dev/zero is not a regular file");
}
