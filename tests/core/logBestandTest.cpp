/*
 * Tests for the rotating log file: it writes lines, moves a full file to a ".1" copy, keeps quiet
 * when it cannot write, and puts its default path under XDG_STATE_HOME.
 */
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include "helpers.h"
#include "log/logBestand.h"

TEST(LogBestand, SchrijftEnRoteertVoorbijDeGrens) {
    TijdelijkeMap map;
    {
        // A limit of 100 bytes; each line is 20 characters plus a newline, so twelve lines (252
        // bytes) force at least one rotation, and the missing "sub" folder must be created on the
        // way.
        LogBestand log(map / "sub/Wendlow.log", 100);
        for (int i = 0; i < 12; ++i)
            log.schrijf(wxString::Format("regel %02d: 0123456789", i));
    }
    ASSERT_TRUE(wxFileExists(map / "sub/Wendlow.log.1"));
    wxString oud, nieuw;
    wxFFile(map / "sub/Wendlow.log.1").ReadAll(&oud);
    wxFFile(map / "sub/Wendlow.log").ReadAll(&nieuw);
    EXPECT_TRUE(nieuw.EndsWith("regel 11: 0123456789\n")) << nieuw;
    // The current file may pass the limit by at most about one line of 21 bytes before it is
    // rotated.
    EXPECT_LE(nieuw.length(), 100u + 22u);
    EXPECT_TRUE(oud.StartsWith("regel ")) << oud;
}

TEST(LogBestand, OnschrijfbaarStoortNiet) {
    // A path under /proc that cannot be created: construction and writing must not throw or stop
    // the test.
    LogBestand log("/proc/onmogelijk/Wendlow.log");
    log.schrijf("niets"); // must simply do nothing
    SUCCEED();
}

TEST(LogBestand, PadVolgtXdgStateHome) {
    ZetOmgeving staat("XDG_STATE_HOME", "/x/state");
    // The default path is XDG_STATE_HOME followed by Wendlow/Wendlow.log.
    EXPECT_EQ(LogBestand::standaardPad(), "/x/state/Wendlow/Wendlow.log");
}
