/*
 * These tests feed a Utf8Stroom in pieces and compare what each voegToe call returns. A character
 * split across two calls must come out whole once its last byte arrives. Invalid bytes are
 * replaced, and an unfinished tail is held back until the next piece; vastgehouden reports how
 * many bytes are held.
 */
#include <gtest/gtest.h>

#include "stroom/utf8Stroom.h"

TEST(Utf8Stroom, TekenOverTweeStukkenBlijftHeel) {
    const std::string tekst = "tick \xE2\x82\xAC 3 \xF0\x9F\x98\x80 \xC3\xA9!";
    const wxString verwacht = wxString::FromUTF8(tekst.c_str());
    for (size_t knip = 0; knip <= tekst.size(); ++knip) {
        Utf8Stroom s;
        wxString uit = s.voegToe(tekst.data(), knip);
        uit += s.voegToe(tekst.data() + knip, tekst.size() - knip);
        EXPECT_EQ(uit, verwacht) << "split at " << knip;
        EXPECT_EQ(s.vastgehouden(), 0u);
    }
}

TEST(Utf8Stroom, OngeldigeBytesWordenVervangen) {
    Utf8Stroom s;
    const std::string rommel = "a\xFF"
                               "b\xC0\xAF"
                               "c\xED\xA0\x80"
                               "d\xE2\x28"
                               "e";
    EXPECT_EQ(s.voegToe(rommel.data(), rommel.size()),
              wxString::FromUTF8("a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD\xEF\xBF\xBD"
                                 "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                 "d\xEF\xBF\xBD(e"));
    // An unfinished character at the end waits for the next piece.
    EXPECT_EQ(s.voegToe("\xE2\x82", 2), "");
    EXPECT_EQ(s.vastgehouden(), 2u);
    EXPECT_EQ(s.voegToe("\xAC", 1), wxString::FromUTF8("\xE2\x82\xAC"));
}
