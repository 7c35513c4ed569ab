/*
 * Tests the text-to-number helpers: hexadecimal load addresses, unsigned numbers in a given base,
 * and memory ranges written as start:size.
 */
#include <gtest/gtest.h>

#include "model/getallen.h"

// Hexadecimal with or without 0x in either case, trimmed of spaces. Signs, separators, an empty
// text, a bare prefix and anything above 32 bits fail.
TEST(Getallen, HexadecimaleLaadAdressen) {
    const struct {
        const char* tekst;
        bool geldig;
        uint32_t adres;
    } gevallen[] = {
        {"0x08000000", true, 0x08000000},
        {"8000000", true, 0x08000000},
        {"0X20000000", true, 0x20000000},
        {" 0x10 ", true, 0x10},
        {"FFFFFFFF", true, 0xFFFFFFFF},
        {"0x8000000g", false, 0},
        {"8000_000", false, 0},
        {"-1", false, 0},
        {"+10", false, 0},
        {"", false, 0},
        {"0x", false, 0},
        {"0x100000000", false, 0},
    };
    for (const auto& g : gevallen) {
        const auto adres = leesHexAdres(g.tekst);
        EXPECT_EQ(adres.has_value(), g.geldig) << g.tekst;
        if (adres) {
            EXPECT_EQ(*adres, g.adres) << g.tekst;
        }
    }
}

TEST(Getallen, DecimaalZonderTeken) {
    EXPECT_EQ(leesOngetekend("000123", 10).value(), 123u);
    // 4294967297 is past 32 bits and still read whole, while the 23-digit value beyond 64 bits
    // fails.
    EXPECT_EQ(leesOngetekend("4294967297", 10).value(), 4294967297ull);
    EXPECT_FALSE(leesOngetekend("12a", 10));
    EXPECT_FALSE(leesOngetekend("-1", 10));
    EXPECT_FALSE(leesOngetekend("0x10", 10));
    EXPECT_FALSE(leesOngetekend("99999999999999999999999", 10));
}

TEST(Getallen, BereikAlsBeginEnGrootte) {
    EXPECT_EQ(leesBereik("0x20000000:0x10000"), (Bereik{0x20000000, 0x10000}));
    EXPECT_EQ(leesBereik(" 20000000 : 400 "), (Bereik{0x20000000, 0x400}));
    // 0xFFFFF000 + 0x1000 reaches exactly 0x100000000 and is accepted; 0x1001 goes one byte past
    // the 32-bit space and fails, as do a zero size and a third field.
    EXPECT_EQ(leesBereik("0xFFFFF000:0x1000"), (Bereik{0xFFFFF000, 0x1000}));
    for (const char* fout : {"0x20000000", "0x20000000:", ":0x100", "0x20000000:0",
                             "0xFFFFF000:0x1001", "-1:0x10", "0x20000000:0x10:0x10"})
        EXPECT_FALSE(leesBereik(fout)) << fout;
}
