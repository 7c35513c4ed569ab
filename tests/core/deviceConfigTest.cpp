/*
 * Checks how DeviceConfig handles a probe's USB serial number: its text form, parsing that logs an
 * error and keeps the old number on bad input, comparison with typed text, and how
 * DeviceConfigLijst copies entries and removes them.
 */
#include <gtest/gtest.h>

#include "helpers.h"
#include "model/deviceConfig.h"

namespace {
// Only the serial number varies between the configurations the tests build.
DeviceConfig voorbeeld(unsigned serie = 0) {
    return DeviceConfig("STM32F051R8", 48000000, false, false, 0x8000000, 64, "", serie, "/home");
}
} // namespace

TEST(DeviceConfig, SerienummersAlsTekst) {
    EXPECT_EQ(voorbeeld(0).convSerialID(), "0");
    EXPECT_EQ(voorbeeld(123456789).convSerialID(), "123456789");
    // Above 2^31 the number printed on the probe, not a negative one.
    EXPECT_EQ(voorbeeld(3000000000u).convSerialID(), "3000000000");
}

TEST(DeviceConfig, SerienummerZettenEnVergelijken) {
    DeviceConfig d = voorbeeld(123);
    {
        LogVanger log;
        // A non-digit refuses the whole text: the number stays 123 and exactly one error is
        // logged.
        d.zetSerialID("12a");
        EXPECT_EQ(d.SerNumberID, 123u);
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].first, wxLOG_Error);
        EXPECT_EQ(log.records[0].second, "USB Serial ID field is not a number.");
    }
    // 2^32 + 1 and a number far beyond 64 bits must both be refused with the number quoted in the
    // message.
    for (const char* teGroot : {"4294967297", "99999999999999999999999"}) {
        // Cut to 32 bits it would name another probe.
        LogVanger log;
        d.zetSerialID(teGroot);
        EXPECT_EQ(d.SerNumberID, 123u);
        EXPECT_TRUE(log.bevat(wxString("The serial number ") + teGroot +
                              " is larger than 4294967295: no J-Link has such a number."));
    }
    d.zetSerialID("4294967295");
    EXPECT_EQ(d.SerNumberID, 4294967295u);

    d.SerNumberID = 123;
    // Leading zeros still match the stored number.
    EXPECT_TRUE(d.isSerialID("000123"));
    EXPECT_FALSE(d.isSerialID("4294967419")); // 2^32 + 123 never matches
    LogVanger log;
    EXPECT_FALSE(d.isSerialID("abc"));
    EXPECT_TRUE(log.bevat("USB Serial ID field is not a number."));
}

TEST(DeviceConfig, LijstKopieertDiepEnVerwijdertVeilig) {
    DeviceConfigLijst lijst;
    lijst.Add(voorbeeld(1));
    lijst.Add(voorbeeld(2));
    // Changing the copy must leave the original untouched.
    DeviceConfigLijst kopie = lijst;
    kopie[0].DebugTarget = "ANDERS";
    kopie[1].SerNumberID = 99;
    EXPECT_EQ(lijst[0].DebugTarget, "STM32F051R8");
    EXPECT_EQ(lijst[1].SerNumberID, 2u);

    lijst.RemoveAt(lijst.GetCount()); // out of range: nothing happens
    EXPECT_EQ(lijst.GetCount(), 2u);
    // Removing index 0 moves the remaining entry down to index 0.
    lijst.RemoveAt(0);
    ASSERT_EQ(lijst.GetCount(), 1u);
    EXPECT_EQ(lijst[0].SerNumberID, 2u);
}
