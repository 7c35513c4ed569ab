// Tool locations for a first start, from a search path and folders of the
// test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filefn.h>

#include "helpers.h"
#include "model/gereedschapZoeker.h"

namespace {
// Makes the parent folders first, then writes a one-line shell script with mode 0755, or 0644 when
// uitvoerbaar is false, so a file can be present by name but not runnable.
void programma(const wxString& pad, bool uitvoerbaar = true) {
    wxFileName::Mkdir(wxPathOnly(pad), 0755, wxPATH_MKDIR_FULL);
    schrijfBestand(pad, "#!/bin/sh\n");
    chmod(pad.fn_str(), uitvoerbaar ? 0755 : 0644);
}
} // namespace

TEST(GereedschapZoeker, UitHetZoekpadOfDeStandaard) {
    TijdelijkeMap m;
    programma(m / "arm/bin/arm-none-eabi-gcc");
    programma(m / "ddd/ddd");
    // Not executable: in the third case it comes first on the search path, yet ddd is expected
    // from m/ddd, so a file without the execute bit is passed over.
    programma(m / "nep/ddd", false);
    programma(m / "segger/JLinkGDBServer");
    const instellingen::Standaarden niets;
    const struct {
        wxString zoekPad, seggerMap;
        wxString arm, ddd, segger;
    } gevallen[] = {
        {m / "arm/bin:" + m / "ddd", m / "segger", m / "arm", m / "ddd/ddd", m / "segger"},
        {"/nergens", "/nergens", niets.armDir, niets.dddPad, niets.seggerDir},
        {m / "nep:" + m / "ddd", m / "arm", niets.armDir, m / "ddd/ddd", niets.seggerDir},
        {"", m / "segger", niets.armDir, niets.dddPad, m / "segger"},
    };
    for (const auto& g : gevallen) {
        const auto s = instellingen::gevondenGereedschap(g.zoekPad, "/thuis", g.seggerMap);
        EXPECT_EQ(s.armDir, g.arm) << g.zoekPad;
        EXPECT_EQ(s.dddPad, g.ddd) << g.zoekPad;
        EXPECT_EQ(s.seggerDir, g.segger) << g.zoekPad;
        // The home folder passed in comes back unchanged in every case.
        EXPECT_EQ(s.thuisMap, "/thuis");
    }
}
